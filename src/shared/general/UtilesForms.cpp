// Ayudas sobre formularios: centrar un control y vaciar las cajas de edición.
#include "platform/core/SysUtils.h"
#include "platform/db/DB.h"
#include "platform/db/ServerErrors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/FallaAlGrabar.h"
#include "shared/general/Utiles.h"

void Centra(TControl* Obj) {
  // A control without a parent is left where it is.
  TWinControl* padre = Obj->Parent;
  if (!padre) return;
  int ancho = padre->Width, alto = padre->Height;
  // For a form, the client width and height replace the outer size when they are positive. A
  // client width of 400 and a control width of 100 give Left 150.
  if (auto* f = dynamic_cast<TForm*>(padre)) {
    if (f->ClientWidth > 0) ancho = f->ClientWidth;
    if (f->ClientHeight > 0) alto = f->ClientHeight;
  }
  int izq = ancho / 2 - Obj->Width / 2;
  int arriba = alto / 2 - Obj->Height / 2;
  // Negative positions are clamped to 0, so a control larger than its parent sits at the top-left
  // corner.
  Obj->Left = izq < 0 ? 0 : izq;
  Obj->Top = arriba < 0 ? 0 : arriba;
}

void limpiarEdits(TForm* aForm, const AnsiString& aEditName, const AnsiString& aEditName2) {
  // Both names are lowercased for comparison, and an empty exception name matches no box.
  AnsiString excepto1 = LowerCase(aEditName), excepto2 = LowerCase(aEditName2);
  for (int i = 0; i < aForm->ComponentCount(); ++i) {
    // Solo cajas de edición simples: las de máscara (fechas, montos) conservan su texto.
    auto* ed = dynamic_cast<TEdit*>(aForm->Components(i));
    if (!ed) continue;
    AnsiString nombre = LowerCase(ed->Name);
    // Only edit boxes whose name starts with "ed", in any case, are cleared.
    if (nombre.SubString(1, 2) != "ed") continue;
    if ((!excepto1.IsEmpty() && nombre == excepto1) || (!excepto2.IsEmpty() && nombre == excepto2))
      continue;
    ed->Text = "";
  }
}

void MostrarFallaAlGrabar(const Exception& e, const std::function<void()>& releer, const AnsiString& noSeGrabo) {
  try {
    // The reread runs before any message is shown, and any failure in it is swallowed.
    if (releer) releer();
  } catch (...) {
    // (la ventana se lee de nuevo cuando el servidor vuelva)
  }
  auto* motor = dynamic_cast<const EDBEngineError*>(&e);
  bool sinSaber = motor && (motor->ErrorCode() == DBIERR_COMMITUNKNOWN || motor->ErrorCode() == DBIERR_COMMITFOUND);
  // An empty noSeGrabo, or an engine error with a commit-unknown or commit-found code, gets the
  // standard exception display. Every other error is shown with noSeGrabo in front of its message.
  if (noSeGrabo.IsEmpty() || sinSaber) {
    Application->ShowException(&e);
    return;
  }
  Application->MessageBox(noSeGrabo + e.Message, "Error", MB_OK);
}
