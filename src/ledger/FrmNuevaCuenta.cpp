/*
 * Creates a new account in the plan. The dialog collects a code, a name and four yes/no flags.
 * Validar rejects an empty or already present code, and any Sí group whose edit is empty.
 * BitBtn1Click builds a CuentaNueva for tv::motor::CrearCuenta, refreshes DM->TblPlan and moves to
 * the new code only when it was saved. The caller may fill the code and name edits after
 * construction and before ShowModal.
 */
#include "ledger/FrmNuevaCuenta.h"

#include "app/DataModule.h"
#include "ledger/VentanaCuenta.h"
#include "ledger/motor/PlanCuentas.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

TFrmNuevaCuenta* FrmNuevaCuenta = nullptr;

TFrmNuevaCuenta::TFrmNuevaCuenta(TComponent* Owner) : TForm(Owner) {
  Name = "FrmNuevaCuenta";
  Caption = "Nueva  Cuenta";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Código:";
  EdICuenta = Make<TMaskEdit>(this, "EdICuenta");
  EdICuenta->MaxLength = 18;
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Nombre:";
  EdNombre = Make<TEdit>(this, "EdNombre");
  EdNombre->MaxLength = 60;
  EdNombre->Width = 320;
  Label1->FocusControl = EdICuenta;
  Label2->FocusControl = EdNombre;
  RadioGroup1 = cuenta::GrupoSiNo(this, "RadioGroup1", "Exige Tercero");
  RadioGroup2 = cuenta::GrupoSiNo(this, "RadioGroup2", "Codigo de Verificación");
  RadioGroup3 = cuenta::GrupoSiNo(this, "RadioGroup3", "Uso de Kardex");
  RadioGroup4 = cuenta::GrupoSiNo(this, "RadioGroup4", "Exige Centro de Costos");
  Lbl = Make<TLabel>(this, "Lbl");
  Lbl->Caption = "Escriba Codigo de Verificacion:";
  EdCodigo = Make<TEdit>(this, "EdCodigo");
  EdCodigo->MaxLength = 10;
  Lbl2 = Make<TLabel>(this, "Lbl2");
  Lbl2->Caption = "Escriba Unidad de Kardex";
  EdUnidad = Make<TEdit>(this, "EdUnidad");
  EdUnidad->MaxLength = 10;
  Lbl->FocusControl = EdCodigo;
  Lbl2->FocusControl = EdUnidad;
  Lbl->Visible = false;
  EdCodigo->Visible = false;
  Lbl2->Visible = false;
  EdUnidad->Visible = false;
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Kind = bkOK;
  BitBtn1->Caption = "Aceptar";
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Salir";
  cuenta::Disponer(this, {Label1, EdICuenta, Label2, EdNombre, {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4},
                          Lbl, EdCodigo, Lbl2, EdUnidad, BitBtn1, BitBtn2});

  // Only the code and kardex groups get handlers, because only they show or hide another control.
  // The tercero and cost-centre groups are read only at save time.
  RadioGroup2->OnClick = [this](TObject* s) { RadioGroup2Click(s); };
  RadioGroup3->OnClick = [this](TObject* s) { RadioGroup3Click(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };

  ActiveControl = EdICuenta;
  // El cursor queda tras el código del padre que el llamador deja en la casilla.
  Application->Post([this] {
    Word fin = VK_END;
    EdICuenta->KeyDown(fin, {});
  });
}

void TFrmNuevaCuenta::RadioGroup2Click(TObject*) {
  bool si = RadioGroup2->ItemIndex == 0;
  Lbl->Visible = si;
  EdCodigo->Visible = si;
}

void TFrmNuevaCuenta::RadioGroup3Click(TObject*) {
  bool si = RadioGroup3->ItemIndex == 0;
  Lbl2->Visible = si;
  EdUnidad->Visible = si;
}

bool TFrmNuevaCuenta::Validar() {
  // The trimmed code is written back into the edit, so the duplicate check, the saved code and the
  // final Locate all use the same text. For example, " 1105 " becomes "1105".
  AnsiString codigo = EdICuenta->Text.get().Trim();
  EdICuenta->Text = codigo;
  if (codigo.IsEmpty()) {
    ShowMessage("Debe Digitar Codigo de Cuenta");
    return false;
  }
  TTable* plan = DM->TblPlan;
  // Locate searches the shared TblPlan; when it finds the code, the cursor is left on that
  // existing account.
  if (plan->Locate("numecuen", Variant(codigo))) {
    ShowMessage("Codigo de Cuenta Ya Existe");
    return false;
  }
  if (RadioGroup2->ItemIndex == 0 && EdCodigo->Text.get().IsEmpty()) {
    ShowMessage("Debe Ingresar Un Codigo de Verificación");
    return false;
  }
  if (RadioGroup3->ItemIndex == 0 && EdUnidad->Text.get().IsEmpty()) {
    ShowMessage("Debe Ingresar Una Descripcion de Cantidad");
    return false;
  }
  return true;
}

void TFrmNuevaCuenta::BitBtn1Click(TObject*) {
  if (!Validar()) return;
  tv::motor::CuentaNueva c;
  c.codigo = AnsiString(EdICuenta->Text).str();
  c.nombre = AnsiString(EdNombre->Text).str();
  // Every flag is sent as a plain bool, whether or not the user clicked its group.
  c.exigeTercero = RadioGroup1->ItemIndex == 0;
  // El editor compara el código en mayúsculas: se guarda así.
  if (RadioGroup2->ItemIndex == 0) c.codiveri = EdCodigo->Text.get().UpperCase().str();
  c.cantidad = RadioGroup3->ItemIndex == 0;
  if (c.cantidad) c.unidades = AnsiString(EdUnidad->Text).str();
  c.centroCosto = RadioGroup4->ItemIndex == 0;
  tv::motor::Resultado r = tv::motor::CrearCuenta("Contabilidad", c);
  if (!r.Grabado()) ShowMessage(r.Texto().c_str());
  TTable* plan = DM->TblPlan;
  plan->Refresh();
  // Only a saved account is located; after a refusal the cursor stays wherever the refresh leaves
  // it.
  if (r.Grabado()) plan->Locate("numecuen", Variant(EdICuenta->Text.get()));
}
