/*
 * Helpers that create and place the header controls of document windows. Campo places the label 4
 * pixels below the top of its box, then lays out the buttons to the right of the box. For example,
 * with x 100 and ancho 200, the first button goes at 304; a "..." button is 28 wide, so the next
 * one goes at 336.
 */
#include "shared/general/KitDocumento.h"

#include "platform/forms/StdCtrls.h"

namespace documento {

TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  return l;
}

void Lugar(TControl* c, int izquierda, int arriba, int ancho) {
  c->Left = izquierda;
  c->Top = arriba;
  if (ancho) c->Width = ancho;
}

void Campo(TLabel* rotulo, int xRotulo, TControl* caja, int x, int arriba, int ancho,
           std::initializer_list<TControl*> botones) {
  if (rotulo) Lugar(rotulo, xRotulo, arriba + 4, 0);
  Lugar(caja, x, arriba, ancho);
  int siguiente = x + ancho + 4;
  for (TControl* b : botones) {
    Lugar(b, siguiente, arriba, b->Caption == "..." ? 28 : 0);
    siguiente += b->Width + 4;
  }
}

void Dato(TLabel* rotulo, int xRotulo, TLabel* dato, int x, int arriba, int ancho) {
  Lugar(rotulo, xRotulo, arriba, 0);
  Lugar(dato, x, arriba, ancho);
}

void Cortado(std::initializer_list<TLabel*> rotulos) {
  for (TLabel* l : rotulos) {
    l->AutoSize = false;
    l->EllipsisPosition = epEndEllipsis;
  }
}

void EnRenglones(TLabel* rotulo, int alto) {
  rotulo->AutoSize = false;
  rotulo->WordWrap = true;
  rotulo->Height = alto;
}

}  // namespace documento
