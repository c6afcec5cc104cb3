/*
 * A dialog that deletes one posted voucher, chosen by document type and number. The constructor
 * builds the controls, wires their handlers and fills the type list from the data module's
 * documents table. Accepting reads the document's version and header, asks for confirmation, and
 * hands the deletion to the engine along with that version. It then refreshes the movement tables
 * and, unless the engine refused for a reason other than the number, removes this workstation's
 * work lines for the same document.
 */
#include "ledger/FrmBorrarAsiento.h"

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "ledger/VersionDocumento.h"
#include "ledger/motor/BorradoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/PrivateTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

TFrmBorrarAsiento* FrmBorrarAsiento = nullptr;

TFrmBorrarAsiento::TFrmBorrarAsiento(TComponent* Owner) : TForm(Owner) {
  Name = "FrmBorrarAsiento";
  Caption = "Borrar Asiento";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ShowHint = true;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Documento:";
  CBDocumentos = Make<TComboBox>(this, "CBDocumentos");
  CBDocumentos->Sorted = true;
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Número:";
  EdDocumentos = Make<TEdit>(this, "EdDocumentos");
  Label1->FocusControl = CBDocumentos;
  Label2->FocusControl = EdDocumentos;
  btnAceptar = Make<TBitBtn>(this, "btnAceptar");
  btnAceptar->Caption = "Aceptar";
  btnAceptar->Default = true;
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Salir";
  StatusBar = Make<TStatusBar>(this, "StatusBar");
  StatusBar->SimplePanel = true;
  Query1 = Make<TQuery>(this, "Query1");
  Query1->DatabaseName = "Contabilidad";

  btnAceptar->OnClick = [this](TObject* s) { btnAceptarClick(s); };
  auto f1 = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyDown = f1;
  CBDocumentos->OnKeyDown = f1;
  EdDocumentos->OnKeyDown = f1;
  // Builds a mouse-move handler that shows a fixed hint in the status bar, so each control gets
  // its text with a single call.
  auto estado = [this](const char* texto) {
    return [this, texto](TObject*, TShiftState, int, int) {
      StatusBar->SimpleText = texto;
      StatusBar->Invalidate();
    };
  };
  CBDocumentos->OnEnter = [this](TObject*) {
    StatusBar->SimpleText = "Seleccione el tipo de documento.";
    StatusBar->Invalidate();
  };
  EdDocumentos->OnMouseMove = estado("Ingrese el numero e asiento a borrar");
  btnAceptar->OnMouseMove = estado("Borrar Asiento");
  OnMouseMove = estado("Borrar Asiento: Para obtener ayuda persione F1");

  FillCBFromTbl(CBDocumentos, DM->TblDocumentos, "CodiDocu", "NombDocu");
  // With no document types loaded, no item is selected and the combo stays blank.
  if (CBDocumentos->Items->Count() > 0) CBDocumentos->ItemIndex = 0;
}

void TFrmBorrarAsiento::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  AnsiString pagina = PathOrigen + "/help/Asientoborrar.html", error;
  // F1 is handled on the form and on both input controls, so help opens from whichever one has
  // focus.
  if (!tv::os::OpenHelpPage(pagina, AnsiString(), &error))
    ShowMessage("No se pudo abrir la ayuda " + pagina + ": " + error);
}

void TFrmBorrarAsiento::btnAceptarClick(TObject*) {
  AnsiString numero = EdDocumentos->Text;
  if (numero.IsEmpty()) {
    ShowMessage("Por favor Ingrese un Numero de Documento");
    return;
  }
  // The type code is taken from the combo's text, so text typed by hand is accepted as well as a
  // listed item.
  AnsiString codigo = CodigoDeItem(CBDocumentos->Text);
  AnsiString donde = " where DescDocu=" + TextoSQL(codigo) + "  and Numedocu=" + TextoSQL(numero);
  // Lo que se pregunta es lo que se borra: el motor rehúsa si otro lo cambió entretanto.
  long long version = VersionDeDocumento(codigo, numero);
  HagaSQL("Contabilidad", Query1, "select *  from mvtMaestro" + donde);
  // When no header exists, no question is asked and the deletion still goes to the engine, which
  // reports whether anything was there.
  if (!Query1->IsEmpty()) {
    Query1->First();
    AnsiString pregunta = "Realmente desea borrar a " + Query1->FieldByName("descDocu")->AsString + " " +
                          Query1->FieldByName("numeDocu")->AsString + " con un valor de " +
                          AnsiString(Punto(Query1->FieldByName("valor")->AsFloat, 2)) + "?";
    if (Application->MessageBox(pregunta, "Advertencia", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  }
  Query1->Close();
  tv::motor::Resultado r = tv::motor::BorrarDocumentoDiario("Contabilidad", codigo.str(), numero.str(), version);
  // Both tables are refreshed whatever the outcome, so the grids match the books even after a
  // refusal.
  for (TTable* t : {DM->TblMovimiento, DM->tblMvtMaestro})
    if (t->Active) t->Refresh();
  // A refusal flagged "numero" is not shown as an error: it falls through, the work lines are
  // still cleared, and the message says the document does not exist.
  if (!r.Grabado() && !r.Tiene("numero")) {
    Application->MessageBox(r.Texto().c_str(), "Error", MB_OK | MB_ICONSTOP);
    return;
  }
  // Las líneas de trabajo de este puesto (solo suyas) se van con el documento.
  tv::db::UsePrivateTable("Contabilidad", "asientos");
  HagaSQL("Contabilidad", Query1, "delete  from asientos" + donde);
  ShowMessage(r.Grabado() ? "Documento Borrado" : "Documento no existe.");
}
