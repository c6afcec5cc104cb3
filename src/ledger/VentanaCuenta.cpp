/*
 * Creates the Sí/No radio groups and gives every control of the account window a fixed place.
 * GrupoSiNo builds each group, and Disponer takes the filled Controles, sizes the window and sets
 * each control's bounds.
 */
#include "ledger/VentanaCuenta.h"

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace cuenta {

TRadioGroup* GrupoSiNo(TComponent* owner, const char* nombre, const char* titulo) {
  auto* g = Make<TRadioGroup>(owner, nombre);
  g->Caption = titulo;
  g->Columns = 2;
  g->Items->Add("Sí");
  g->Items->Add("No");
  // Index 1 is the second item, "No", so every group starts on "No".
  g->ItemIndex = 1;
  return g;
}

void Disponer(TForm* ventana, const Controles& c) {
  // A client height of 338 fits the lowest row: the buttons start at y 296 and are 30 high, so
  // they end at 326.
  ventana->ClientWidth = 498;
  ventana->ClientHeight = 338;
  c.rotuloCuenta->SetBounds(12, 14, 70, 18);
  c.cuenta->SetBounds(90, 10, 160, 24);
  c.rotuloNombre->SetBounds(12, 46, 70, 18);
  c.nombre->SetBounds(90, 42, 396, 24);
  c.grupos[0]->SetBounds(12, 76, 232, 66);
  c.grupos[1]->SetBounds(254, 76, 232, 66);
  c.grupos[2]->SetBounds(12, 150, 232, 66);
  c.grupos[3]->SetBounds(254, 150, 232, 66);
  c.rotuloCodigo->SetBounds(12, 232, 220, 18);
  c.codigo->SetBounds(236, 228, 140, 24);
  c.rotuloUnidad->SetBounds(12, 262, 220, 18);
  c.unidad->SetBounds(236, 258, 140, 24);
  c.aceptar->SetBounds(150, 296, 90, 30);
  c.salir->SetBounds(260, 296, 90, 30);
}

}  // namespace cuenta
