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
