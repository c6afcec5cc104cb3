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
// Un campo del encabezado (número, fecha, tercero, objeto): el rótulo en `xRotulo`, con su
// texto a la altura del de la caja; la caja en `x`, `arriba`, de `ancho`; y a la derecha de la
// caja sus botones, a 4 píxeles uno de otro: los "..." de 28, los demás con su ancho.
void Campo(TLabel* rotulo, int xRotulo, TControl* caja, int x, int arriba, int ancho,
           std::initializer_list<TControl*> botones = {});
// Un dato guardado con su rótulo, en un renglón: el dato en `x`, de `ancho`.
void Dato(TLabel* rotulo, int xRotulo, TLabel* dato, int x, int arriba, int ancho);
// Un renglón de texto guardado: lo que no cabe se corta con "…".
void Cortado(std::initializer_list<TLabel*> rotulos);
// Texto guardado en renglones de su ancho, en `alto` píxeles.
void EnRenglones(TLabel* rotulo, int alto);

}  // namespace documento
