#pragma once
// Lo que comparten "Nueva Cuenta" y "Modificar Cuenta": los grupos Sí/No y un lugar fijo para
// cada control, también para las casillas que aparecen con "Sí", de modo que al mostrarlas la
// ventana no crece y sus botones no quedan fuera de la vista en ninguna pantalla.
#include "platform/forms/Forms.h"

class TControl;
class TLabel;
class TEdit;
class TRadioGroup;

namespace cuenta {

// Un grupo de dos columnas, "Sí" y "No", que empieza en "No".
TRadioGroup* GrupoSiNo(TComponent* owner, const char* nombre, const char* titulo);

struct Controles {
  TLabel* rotuloCuenta;
  TControl* cuenta;  // la casilla del código nuevo o el rótulo de la cuenta que se modifica
  TLabel* rotuloNombre;
  TEdit* nombre;
  TRadioGroup* grupos[4];  // tercero, código de verificación, kárdex, centro de costo
  TLabel* rotuloCodigo;
  TEdit* codigo;
  TLabel* rotuloUnidad;
  TEdit* unidad;
  TControl* aceptar;
  TControl* salir;
};

// Pone cada control en su lugar y da a la ventana el tamaño que los contiene a todos.
void Disponer(TForm* ventana, const Controles& c);

}  // namespace cuenta
