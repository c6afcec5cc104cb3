/*
 * Edits the name and the four yes/no flags of the account at the current row of DM->TblPlan and
 * passes the result to tv::motor::CambiarCuenta. FormActivate loads the row into the controls and
 * then clears the four toco flags and the Modified marks. The radio-group handlers set those flags
 * and show or hide the code and unit edits. BtnAceptarClick validates, sends only the groups the
 * user touched together with the version read on activation, then refreshes the table and returns
 * to the same code. The account code is shown only in a label and cannot be edited here.
 */
#include "ledger/FrmModifCuenta.h"

#include "app/DataModule.h"
#include "ledger/VentanaCuenta.h"
#include "ledger/motor/PlanCuentas.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

TFrmModifCuenta* FrmModifCuenta = nullptr;

TFrmModifCuenta::TFrmModifCuenta(TComponent* Owner) : TForm(Owner) {
  Name = "FrmModifCuenta";
  Caption = "Modificar Cuenta";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Cuenta:";
  LblCuenta = Make<TLabel>(this, "LblCuenta");
  LblCuenta->Caption = "";
  LblCuenta->Font->Style = {fsBold};
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Nombre:";
  EdNombre = Make<TEdit>(this, "EdNombre");
  EdNombre->MaxLength = 60;
  EdNombre->Width = 320;
  Label2->FocusControl = EdNombre;
  RadioGroup1 = cuenta::GrupoSiNo(this, "RadioGroup1", "Exige Tercero");
  RadioGroup2 = cuenta::GrupoSiNo(this, "RadioGroup2", "Codigo de Verificación");
  RadioGroup3 = cuenta::GrupoSiNo(this, "RadioGroup3", "Unidad de Kardex");
  RadioGroup4 = cuenta::GrupoSiNo(this, "RadioGroup4", "Exige Centro de Costo");
  Lbl = Make<TLabel>(this, "Lbl");
  Lbl->Caption = "Escriba Codigo de Verificacion:";
  EdCodigo = Make<TEdit>(this, "EdCodigo");
  EdCodigo->CharCase = ecUpperCase;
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
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Kind = bkOK;
  BtnAceptar->Caption = "Aceptar";
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Salir";
  cuenta::Disponer(this, {Label1, LblCuenta, Label2, EdNombre, {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4},
                          Lbl, EdCodigo, Lbl2, EdUnidad, BtnAceptar, BitBtn2});

  OnActivate = [this](TObject* s) { FormActivate(s); };
  RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
  RadioGroup2->OnClick = [this](TObject* s) { RadioGroup2Click(s); };
  RadioGroup3->OnClick = [this](TObject* s) { RadioGroup3Click(s); };
  RadioGroup4->OnClick = [this](TObject* s) { RadioGroup4Click(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
}

void TFrmModifCuenta::FormActivate(TObject*) {
  TTable* plan = DM->TblPlan;
  // La versión antes que los campos: lo que se muestra nunca es más viejo que ella.
  versionTraida_ =
      tv::motor::VersionCuenta("Contabilidad", plan->FieldByName("numecuen")->AsString.str());
  EdNombre->Text = plan->FieldByName("nombcuen")->AsString;
  LblCuenta->Caption = plan->FieldByName("numecuen")->AsString;
  // Solo "S" exige: "N" (que acepta la rejilla del plan) se muestra como "No".
  RadioGroup1->ItemIndex = plan->FieldByName("exigterc")->AsString == "S" ? 0 : 1;
  RadioGroup4->ItemIndex = plan->FieldByName("centcost")->AsString == "S" ? 0 : 1;
  AnsiString codigo = plan->FieldByName("CodiVeri")->AsString;
  if (!codigo.IsEmpty()) {
    RadioGroup2->ItemIndex = 0;
    EdCodigo->Text = codigo;
  }
  // Visibility follows the stored code rather than the group, so an account with no code shows no
  // code edit.
  Lbl->Visible = !codigo.IsEmpty();
  EdCodigo->Visible = !codigo.IsEmpty();
  bool kardex = plan->FieldByName("Cantidad")->AsString == "S";
  if (kardex) {
    RadioGroup3->ItemIndex = 0;
    EdUnidad->Text = plan->FieldByName("Unidades")->AsString;
  }
  Lbl2->Visible = kardex;
  EdUnidad->Visible = kardex;
  // Lo anterior no cuenta como cambio del usuario.
  tocoTercero = tocoCodigo = tocoKardex = tocoCCosto = false;
  EdCodigo->Modified = false;
  EdUnidad->Modified = false;
}

void TFrmModifCuenta::RadioGroup1Click(TObject*) { tocoTercero = true; }

void TFrmModifCuenta::RadioGroup4Click(TObject*) { tocoCCosto = true; }

// Choosing Sí shows the code edit and moves focus into it, but only while the form is active.
// Choosing No only hides the edit, and BtnAceptarClick then sends an empty code, whatever was
// typed.
void TFrmModifCuenta::RadioGroup2Click(TObject*) {
  tocoCodigo = true;
  bool si = RadioGroup2->ItemIndex == 0;
  Lbl->Visible = si;
  EdCodigo->Visible = si;
  if (si && Active()) EdCodigo->SetFocus();
}

void TFrmModifCuenta::RadioGroup3Click(TObject*) {
  tocoKardex = true;
  bool si = RadioGroup3->ItemIndex == 0;
  Lbl2->Visible = si;
  EdUnidad->Visible = si;
  if (Active()) EdNombre->SetFocus();
}

// Checks run in order and stop at the first failure with a message. Text in a hidden edit is not
// checked, and nothing is trimmed, so blank-only text counts as filled.
bool TFrmModifCuenta::Validar() {
  if (EdNombre->Text.get().IsEmpty()) {
    ShowMessage("Debe Digitar Nombre de Cuenta");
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

void TFrmModifCuenta::BtnAceptarClick(TObject*) {
  if (!Validar()) return;
  tv::motor::CambioCuenta c;
  // The code comes from the label filled in FormActivate, so the change targets the account that
  // was current on activation, together with the version read then.
  c.codigo = AnsiString(LblCuenta->Caption).str();
  c.versionTraida = versionTraida_;
  c.nombre = AnsiString(EdNombre->Text).str();
  // Un grupo que el usuario no tocó deja su campo como estaba.
  if (tocoTercero) c.exigterc = RadioGroup1->ItemIndex == 0 ? "S" : "";
  // An edited code counts even if the group was never clicked. For example, with the group on Sí
  // and the code changed from AB to CD, tocoCodigo is false but Modified is true, so codiveri
  // becomes CD.
  if (tocoCodigo || EdCodigo->Modified)
    c.codiveri =
        RadioGroup2->ItemIndex == 0 ? EdCodigo->Text.get().UpperCase().str() : std::string();
  if (tocoKardex || EdUnidad->Modified) {
    // The flag and the unit travel together: No clears both, and Sí sends S and the unit text.
    bool si = RadioGroup3->ItemIndex == 0;
    c.cantidad = si ? "S" : "";
    c.unidades = si ? AnsiString(EdUnidad->Text).str() : std::string();
  }
  if (tocoCCosto) c.centcost = RadioGroup4->ItemIndex == 0 ? "S" : "";
  tv::motor::Resultado r = tv::motor::CambiarCuenta("Contabilidad", c);
  // A refusal is shown, but the table is still refreshed and relocated, so the grid shows what is
  // stored either way.
  if (!r.Grabado()) ShowMessage(r.Texto().c_str());
  TTable* plan = DM->TblPlan;
  plan->Refresh();
  plan->Locate("numecuen", Variant(AnsiString(LblCuenta->Caption)));
}
