/*
 * Builds in code the five modal dialogs used around the entry editor, and reports each answer
 * through a public field or the form's ModalResult. TFrmPreAsientos checks the save permission and
 * opens the editor, TFrmAsientos, with the chosen month. TFrmTercAsiento puts a third-party id in
 * Terc, either created or found. TFrmCodiVeri sets result when the typed code matches Codigo.
 * TFrmIngresoCantidad sets Acep. TFrmDetalle reads and writes the general detail of the document
 * that the editor, reached through the FrmAsientos global, has in hand. Each caller assigns the
 * matching global pointer and hands the form to a unique_ptr that deletes it once the modal call
 * returns.
 */
#include "ledger/DialogosAsiento.h"

#include <memory>

#include "app/DataModule.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "ledger/FrmAsientos.h"
#include "ledger/VersionDocumento.h"
#include "ledger/motor/DetalleDiario.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/BdeUtil.h"
#include "shared/general/Utiles.h"

#include "ledger/FrmNuevoTercero.h"

// Globals naming the dialog being shown; whoever creates a dialog assigns it here before use.
TFrmPreAsientos* FrmPreAsientos = nullptr;
TFrmTercAsiento* FrmTercAsiento = nullptr;
TFrmCodiVeri* FrmCodiVeri = nullptr;
TFrmIngresoCantidad* FrmIngresoCantidad = nullptr;
TFrmDetalle* FrmDetalle = nullptr;

// ---- periodo ----------------------------------------------------------------------------------

TFrmPreAsientos::TFrmPreAsientos(TComponent* Owner) : TForm(Owner) {
  Name = "FrmPreAsientos";
  Caption = "Asientos";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Mes";
  EdMes = Make<TComboBox>(this, "EdMes");
  EdMes->Style = csDropDownList;
  // Item 0 is January, so FormActivate sets ItemIndex to the current month minus one.
  for (const char* m : {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                        "Septiembre", "Octubre", "Noviembre", "Diciembre"})
    EdMes->Items->Add(m);
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Año:";
  // The year label and box are hidden; FormActivate still fills the box, but BtnAceptarClick takes
  // the year from anioGlobal instead.
  Label2->Visible = false;
  EdAnio = Make<TMaskEdit>(this, "EdAnio");
  // VCL mask format: four required digits, literals saved with the text, and a space as the blank
  // character.
  EdAnio->EditMask = "0000;1; ";
  EdAnio->MaxLength = 4;
  EdAnio->Visible = false;
  RadioGroup1 = Make<TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->Caption = "Al Asentar Permitir:";
  RadioGroup1->Items->Add("Solo el mes especificado");
  RadioGroup1->Items->Add("Cualquier Mes del Año");
  RadioGroup1->ItemIndex = 0;
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Kind = bkOK;
  BtnAceptar->Caption = "Aceptar";
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Salir";

  // Runs on every activation, including the return from the editor, so year and month are reset to
  // the current ones each time.
  OnActivate = [this](TObject* s) { FormActivate(s); };
  RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
}

void TFrmPreAsientos::FormActivate(TObject*) {
  EdAnio->Text = AnsiString(static_cast<int>(GetAnioActual()));
  EdMes->ItemIndex = GetMesActual() - 1;
}

void TFrmPreAsientos::RadioGroup1Click(TObject*) {
  // Item 1, any month, greys out the month and year pickers; item 0 enables them again.
  bool cualquiera = RadioGroup1->ItemIndex == 1;
  EdMes->Enabled = !cualquiera;
  EdAnio->Enabled = !cualquiera;
}

void TFrmPreAsientos::BtnAceptarClick(TObject*) {
  // Without the save permission the editor is never created.
  if (!Permisos.GetPermisoGrabar()) {
    Application->MessageBox("No tiene permisos para grabar asientos.", "Error", MB_OK | MB_ICONSTOP);
    return;
  }
  // The global lets TFrmDetalle and other code reach the open editor; the unique_ptr deletes it
  // after ShowModal, and the editor's destructor clears the global.
  FrmAsientos = new TFrmAsientos(this);
  std::unique_ptr<TFrmAsientos> f(FrmAsientos);
  f->CBMes->ItemIndex = EdMes->ItemIndex;
  // El año sale siempre de la contabilidad abierta.
  f->Anio->Text = AnsiString(static_cast<int>(anioGlobal));
  // With option 0 the editor cannot change the month chosen here; with option 1 its month combo
  // stays editable.
  if (RadioGroup1->ItemIndex == 0) f->CBMes->Enabled = false;
  f->ShowModal();
}

// ---- tercero que no existe --------------------------------------------------------------------

TFrmTercAsiento::TFrmTercAsiento(TComponent* Owner) : TForm(Owner) {
  Name = "FrmTercAsiento";
  Caption = "Terceros";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Tercero no Existe .";
  RadioButton1 = Make<TRadioButton>(this, "RadioButton1");
  RadioButton1->Caption = "Desea crearlo ahora";
  RadioButton2 = Make<TRadioButton>(this, "RadioButton2");
  RadioButton2->Caption = "Buscar terceros similares";

  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  // Sin botones: Esc cierra como la caja de cierre, con el número escrito.
  KeyPreview = true;
  OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
    // Only a plain Esc closes the form; zeroing Key keeps the control from handling it too. Terc
    // keeps the number the caller wrote.
    if (Key != VK_ESCAPE || !Shift.Empty()) return;
    Key = 0;
    Close();
  };
}

void TFrmTercAsiento::RadioButton1Click(TObject*) {
  // The new-third-party form starts with the missing id already typed.
  FrmNuevoTercero = new TFrmNuevoTercero(this);
  {
    // The inner scope deletes the dialog before the terceros table is read.
    std::unique_ptr<TFrmNuevoTercero> f(FrmNuevoTercero);
    f->EdCedula->Text = Terc;
    f->ShowModal();
  }
  // Terc takes the id from whatever record TblTerceros is on when the dialog returns.
  Terc = DM->TblTerceros->FieldByName("CedulaNit")->AsString;
  Close();
}

void TFrmTercAsiento::RadioButton2Click(TObject*) {
  // Search over the terceros data source by CedulaNit and Nombre; GetContenido1 gives the
  // CedulaNit of the chosen row.
  FrmBuscTabla = new TFrmBuscTabla(this, DM->DSTerceros, "Cedula", "Nombre", "CedulaNit", "Nombre",
                                   false, "");
  std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
  f->ShowModal();
  Terc = f->GetContenido1();
  // The search form is deleted before this form closes.
  f.reset();
  Close();
}

// ---- código de verificación -------------------------------------------------------------------

TFrmCodiVeri::TFrmCodiVeri(TComponent* Owner) : TForm(Owner) {
  Name = "FrmCodiVeri";
  Caption = "Codigo de Verificación Cuenta";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Cuenta:";
  LblCuenta = Make<TLabel>(this, "LblCuenta");
  LblCuenta->Font->Style = TFontStyles{fsBold};
  LblCuenta->Font->Color = clNavy;
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Escriba el codigo de verificacion de la Cuenta:";
  EdCodiVeri = Make<TEdit>(this, "EdCodiVeri");
  // ecUpperCase turns what is typed into upper case, which is why the stored code is upper-cased
  // before the comparison.
  EdCodiVeri->CharCase = ecUpperCase;
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "F2:para Buscar codigo       Enter:Para salir";
  Label3->Font->Style = TFontStyles{fsBold};
  Label3->Font->Color = clBlue;

  // The same handler is set on the form and on the edit box; KeyPreview is off, so the box needs
  // its own copy while it has the focus.
  auto teclas = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyDown = teclas;
  EdCodiVeri->OnKeyDown = teclas;
  ActiveControl = EdCodiVeri;
}

void TFrmCodiVeri::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F2) {
    // F2 opens a search over the account plan; GetContenido2 gives the codiveri column of the
    // chosen account, which replaces the box text.
    FrmBuscTabla = new TFrmBuscTabla(this, DM->DSPlan, "Codigo", "Codi Verif", "numecuen", "codiveri",
                                     false, "");
    std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
    f->ShowModal();
    EdCodiVeri->Text = f->GetContenido2();
    Key = 0;
  } else if (Key == VK_RETURN) {
    // result is reset on each Enter. Only a match sets it and closes with mrOk; an empty or wrong
    // code shows a message and keeps the form open. Example: a Codigo of "ab1" is accepted when
    // AB1 is typed.
    result = false;
    AnsiString texto = EdCodiVeri->Text;
    if (texto.IsEmpty()) {
      ShowMessage("Digite El codigo Primero");
    } else if (texto == Codigo.UpperCase()) {
      // La caja escribe en mayúsculas: el código guardado se compara igual.
      result = true;
      ModalResult = mrOk;
    } else {
      ShowMessage("Codigo Incorrecto");
    }
    // Key is zeroed so that Enter does nothing further once it has been handled here.
    Key = 0;
  }
}

// ---- cantidad ----------------------------------------------------------------------------------

TFrmIngresoCantidad::TFrmIngresoCantidad(TComponent* Owner) : TForm(Owner) {
  Name = "FrmIngresoCantidad";
  Caption = "Ingreso de Cantidades";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Codigo de Cuenta:";
  LblCuenta = Make<TLabel>(this, "LblCuenta");
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Cantidad:";
  EdCantidad = Make<TEdit>(this, "EdCantidad");
  LblUnidades = Make<TLabel>(this, "LblUnidades");
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "Las salidas deben entrarse con signo negativo";
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Caption = "Aceptar";
  // Default makes Enter in the amount box click this button; with no Kind set, the button closes
  // the form only through the ModalResult that BitBtn1Click assigns.
  BitBtn1->Default = true;
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Cancelar";

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  ActiveControl = EdCantidad;
}

void TFrmIngresoCantidad::BitBtn1Click(TObject*) {
  // Only emptiness is checked; the caller takes the text as typed and writes it into the line's
  // CANTIDAD field.
  if (EdCantidad->Text.get().IsEmpty()) {
    ShowMessage("Ingrese Una Cantidad");
    return;
  }
  // Acep tells the caller to use EdCantidad; leaving through Cancel keeps it false.
  Acep = true;
  ModalResult = mrOk;
}

// ---- detalle del documento --------------------------------------------------------------------

TFrmDetalle::TFrmDetalle(TComponent* Owner) : TForm(Owner) {
  Name = "FrmDetalle";
  Caption = "Ingresos del detalle del Comprobante";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 460;
  ClientHeight = 240;

  Memo1 = Make<TMemo>(this, "Memo1");
  Memo1->ScrollBars = ssVertical;
  BtnGrabar = Make<TBitBtn>(this, "BtnGrabar");
  BtnGrabar->Caption = "Grabar";
  BtnSalir = Make<TBitBtn>(this, "BtnSalir");
  BtnSalir->Kind = bkCancel;
  BtnSalir->Caption = "Salir";

  BtnGrabar->OnClick = [this](TObject* s) { BtnGrabarClick(s); };
  BtnSalir->OnClick = [this](TObject* s) { BtnSalirClick(s); };
  ActiveControl = Memo1;

  // Key and version of the document as the editor has it now; BtnGrabarClick passes this version
  // on only while type and number still match these.
  if (FrmAsientos) {
    tipoLeido_ = FrmAsientos->CompDlle;
    numeroLeido_ = FrmAsientos->EdNumDoc->Text;
    versionLeida_ = VersionDeDocumento(tipoLeido_, numeroLeido_);
    TTable* m = DM->tblMvtMaestro;
    // Locate on the header table by type and number; a found row fills the memo and sets YaExiste.
    if (m->Locate("descdocu;numedocu", VarArrayOf({Variant(FrmAsientos->CompDlle),
                                                    Variant(AnsiString(FrmAsientos->EdNumDoc->Text))}))) {
      Memo1->Text = m->FieldByName("DETALLE")->AsString;
      YaExiste = true;
    }
  }
  // Cleared after loading, so BtnSalirClick asks only about text the user changed.
  Memo1->Modified = false;
}

void TFrmDetalle::BtnGrabarClick(TObject*) {
  TFrmAsientos* e = FrmAsientos;
  if (!e) return;
  // The date comes from the editor's year box, month index plus one, and day box; StrToInt raises
  // when either box is not a number.
  TDateTime fecha = EncodeDate(StrToInt(e->Anio->Text), e->CBMes->ItemIndex + 1, StrToInt(e->EdDia->Text));
  AnsiString numero = e->EdNumDoc->Text;
  tv::motor::DetalleDocumento d;
  d.tipo = Comp.str();
  d.numero = numero.str();
  d.fecha = FormatDateTime("yyyy-mm-dd", fecha).str();
  d.detalle = AnsiString(Memo1->Text).str();
  // When type or number changed since the form opened, the version read then does not apply to
  // this document.
  if (Comp == tipoLeido_ && numero == numeroLeido_) d.versionLeida = versionLeida_;
  // antes is the version this write starts from: the one read at open, or, when versionLeida is
  // negative, the one stored now.
  long long antes = d.versionLeida >= 0 ? d.versionLeida : VersionDeDocumento(Comp, numero);
  tv::motor::Resultado r = tv::motor::GrabarDetalleDiario("Contabilidad", d);
  // Refreshed whether or not the save succeeded, so later Locate calls see the table as stored.
  DM->tblMvtMaestro->Refresh();
  if (!r.Grabado()) {
    // A nonzero code goes to CheckDbiError; a failure with code 0 shows the result's text.
    if (r.codigo != 0) CheckDbiError(r.codigo, "asientos", __LINE__);
    else Application->MessageBox(r.Texto().c_str(), "Error", MB_OK | MB_ICONSTOP);
    return;
  }
  // El editor sigue la versión que deja esta escritura suya, no la toma como de otro puesto.
  e->EscrituraPropia(Comp, numero, antes, r.version);
  ModalResult = mrOk;
}

void TFrmDetalle::BtnSalirClick(TObject*) {
  // With an unmodified memo nothing is done here, and the Cancel kind closes the form.
  if (!Memo1->Modified) return;
  if (Application->MessageBox("¿Desea perder lo digitado?", "Cuidado", MB_YESNO | MB_ICONEXCLAMATION) !=
      IDYES) {
    // Answering No undoes the Cancel button's close by resetting ModalResult to mrNone, and sends
    // the focus back to the memo.
    ModalResult = mrNone;
    Memo1->SetFocus();
  }
}
