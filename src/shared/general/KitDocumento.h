#pragma once
// Lo que las ventanas de documento (certificado, registro, orden de pago) arman igual en su
// encabezado: rótulos, lugares, y los rótulos del texto guardado (objeto, rubro, nombre), que
// caben en su espacio sin correr los campos vecinos. Arreglado aquí, queda arreglado en todas.
#include <initializer_list>

class TControl;
class TLabel;
class TWinControl;

namespace documento {

TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto);
// Izquierda y arriba; el ancho solo cuando no es cero.
void Lugar(TControl* c, int izquierda, int arriba, int ancho);
// Un renglón de texto guardado: lo que no cabe se corta con "…".
void Cortado(std::initializer_list<TLabel*> rotulos);
// Texto guardado en renglones de su ancho, en `alto` píxeles.
void EnRenglones(TLabel* rotulo, int alto);

}  // namespace documento
