/*
 * Handles entering, editing, printing and saving a payment order tied to a budget registration,
 * along with its accounting entry. The user types the registration number, which is looked up for
 * its date, rubros, object and pending amount, and then the order number, which either loads a
 * saved order through CargarOrden or starts a new one through initNuevo. The entry grid's accounts
 * come from a programmed entry template chosen in the combo. Amounts are typed in by hand or
 * filled by the withholding calculation, and getMvt reloads the stored entry for a saved order. On
 * save, validar gathers every form error, Registro builds a tv::motor::OrdenPago, and
 * GrabarOrdenPago stores it inside the motor's transaction; the result code decides what the form
 * proposes next. A text snapshot taken after each load or save (TomarDigitado) lets closing warn
 * about unsaved changes.
 */
#include "payments/FrmOrdenPago.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/Explorado.h"
#include "budget/NumeroDocumento.h"
#include "ledger/FrmNuevoTercero.h"
#include "ledger/FrmVerImprimir.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/FrmExplOrdPago.h"
#include "payments/FrmRptOrdenPago.h"
#include "payments/RteFte.h"
#include "payments/motor/ReglasAsiento.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/general/KitDocumento.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"
#include "shared/motor/Numeracion.h"
#include "shared/general/FallaAlGrabar.h"

TfrmOrdenPago* frmOrdenPago = nullptr;

namespace {

// Los títulos y anchos de la rejilla del asiento, haya o no plantilla.
void TitulosDelAsiento(TStringGrid* g) {
  static const char* const titulos[] = {"Cód. Cuenta", "Cuenta", "D/C", "valor"};
  // La columna del valor cabe hasta -999.999.999.999,99.
  static const int anchos[] = {100, 250, 30, 140};
  // Row 0 is the fixed header row, and column 3 holds the amount.
  for (int c = 0; c < 4; ++c) {
    g->Cells[c][0] = titulos[c];
    g->ColWidths[c] = anchos[c];
  }
}

const char* const kAlias = "Contabilidad";
// This is what EditText shows for the date mask "!99/99/0000;1; " when nothing has been typed: the
// literals are kept and each blank is a space.
const char* const kFechaVacia = "  /  /    ";
const char* const kSinCDP = "Registro presupuestal inexistente o sin CDP";
// El mensaje dice también dónde se define el asiento: en una instalación nueva no hay ninguno.
const char* const kSinPlantilla =
    "En la configuración de los asientos programados debe definir el asiento de la orden de pago "
    "(menú \"Configuración\" > \"Asientos programados\").";
const char* const kCancelado = "No debe hacer Orden de Pago. Este Reg. Presupuestal ya está cancelado!";
const TColor kVerdeNuevo = static_cast<TColor>(10143652);  // RGB(164, 199, 154)

using documento::Etiqueta;
using documento::Campo;
using documento::Dato;
using documento::Lugar;

// A null field becomes empty text instead of being read through its AsString or AsDateTime value.
AnsiString TextoCampo(TField* f) { return f->IsNull ? AnsiString() : AnsiString(f->AsString); }
AnsiString FechaCampo(TField* f) { return f->IsNull ? AnsiString() : DateToStr(f->AsDateTime); }

// Número de documento escrito por el usuario, exacto; los textos que no lo son nunca llegan a
// un SQL.
bool EsNumero(const AnsiString& texto, std::int64_t& n) {
  // A failed parse leaves 0, and EscribirRegistro stores that 0 as the registration number.
  n = 0;
  return tv::motor::NumeroDocumento(texto.Trim().str(), n);
}

AnsiString Entero(std::int64_t n) { return AnsiString(std::to_string(n).c_str()); }

AnsiString Monto(std::int64_t centavos) { return FloatToStr(tv::motor::MontoDe(centavos)); }

// Fecha guardada (ISO) como la ve el usuario.
AnsiString FechaIso(const std::string& iso) {
  // An empty stored date shows as an empty field. Text that does not parse as ISO is shown as it
  // is, so loading an order never stops on its dates.
  if (iso.empty()) return "";
  try {
    return DateToStr(IsoToDate(iso.c_str()));
  } catch (const Exception&) {
    return iso.c_str();
  }
}


}  // namespace

// Builds every control in code, lays them out, wires the events, reads the defaults from the ini
// file and leaves the form ready for a new order. TomarDigitado runs last, so an untouched new
// form closes without asking.
TfrmOrdenPago::TfrmOrdenPago(TComponent* Owner) : TForm(Owner) {
  Name = "frmOrdenPago";
  Caption = "Orden de Pago";
  Position = poScreenCenter;
  ClientWidth = 800;
  ClientHeight = 512;

  Label1 = Etiqueta(this, "Label1", "Registro presupuestal al cual pertenece");
  Label1->Font->Style = TFontStyles{fsBold};
  Label2 = Etiqueta(this, "Label2", "Número:");
  edIRP = Make<TEdit>(this, "edIRP");
  btnLintRegPptal = Make<TBitBtn>(this, "btnLintRegPptal");
  btnLintRegPptal->Caption = "...";
  Label23 = Etiqueta(this, "Label23", "*");
  Label23->Font->Color = clRed;
  Label8 = Etiqueta(this, "Label8", "Fecha RP:");
  Label9 = Etiqueta(this, "Label9", "*");
  Label10 = Etiqueta(this, "Label10", "Pendiente de pago:");
  lblPendientePagoRP = Etiqueta(this, "lblPendientePagoRP", "*");
  Label12 = Etiqueta(this, "Label12", "Rubro presupuestal:");
  lblIrubroPptal = Etiqueta(this, "lblIrubroPptal", "*");
  Label13 = Etiqueta(this, "Label13", "Objeto del gasto:");
  lblObjetoGasto = Etiqueta(this, "lblObjetoGasto", "*");
  Label3 = Etiqueta(this, "Label3", "Datos generales de la órden de pago");
  Label3->Font->Style = TFontStyles{fsBold};
  Label4 = Etiqueta(this, "Label4", "No:");
  edIordenPago = Make<TEdit>(this, "edIordenPago");
  edIordenPago->Hint =
      "Si digita uno existente, se le presentan sus datos y los puede cambiar. Si es nuevo puede digitarlos.";
  edIordenPago->ShowHint = true;
  btnLintOrdenPago = Make<TBitBtn>(this, "btnLintOrdenPago");
  btnLintOrdenPago->Caption = "...";
  Label5 = Etiqueta(this, "Label5", "Fecha expedición:");
  edFechaExp = Make<TMaskEdit>(this, "edFechaExp");
  // Literals are saved with the text, and a blank position shows as a space; validar relies on
  // this through kFechaVacia.
  edFechaExp->EditMask = "!99/99/0000;1; ";
  btnFechaExp = Make<TButton>(this, "btnFechaExp");
  btnFechaExp->Caption = "...";
  Label6 = Etiqueta(this, "Label6", "Fecha vencimiento:");
  edFechaVenc = Make<TMaskEdit>(this, "edFechaVenc");
  edFechaVenc->EditMask = "!99/99/0000;1; ";
  btnFechaVenc = Make<TButton>(this, "btnFechaVenc");
  btnFechaVenc->Caption = "...";
  Label7 = Etiqueta(this, "Label7", "Cédula o NIT:");
  edItercero = Make<TEdit>(this, "edItercero");
  btnLintCedula = Make<TBitBtn>(this, "btnLintCedula");
  btnLintCedula->Caption = "...";
  btnNuevTerc = Make<TButton>(this, "btnNuevTerc");
  btnNuevTerc->Caption = "Nuevo";
  lblNtercero = Etiqueta(this, "lblNtercero", "");
  Label14 = Etiqueta(this, "Label14", "Valor del asiento:");
  edValor = Make<TMaskEdit>(this, "edValor");
  Label15 = Etiqueta(this, "Label15", "Objeto del gasto:");
  edObjetoGasto = Make<TEdit>(this, "edObjetoGasto");
  edObjetoGasto->MaxLength = 254;
  Label16 = Etiqueta(this, "Label16", "Valor del cheque:");
  edValorCheque = Make<TEdit>(this, "edValorCheque");
  Label17 = Etiqueta(this, "Label17", "Número cheque");
  edNumeroCheque = Make<TEdit>(this, "edNumeroCheque");
  Label18 = Etiqueta(this, "Label18", "Banco:");
  edBanco = Make<TEdit>(this, "edBanco");
  Label19 = Etiqueta(this, "Label19", "Valor en efectivo:");
  edEfectivo = Make<TEdit>(this, "edEfectivo");
  chbRecibi = Make<TCheckBox>(this, "chbRecibi");
  chbRecibi->Caption = "Colocar \"RECIBÍ\" al imprimir";
  Label20 = Etiqueta(this, "Label20", "Movimiento contable");
  Label20->Font->Style = TFontStyles{fsBold};
  Label21 = Etiqueta(this, "Label21", "Tipo de documento:");
  cbAsientosProg = Make<TComboBox>(this, "cbAsientosProg");
  BitBtn3 = Make<TBitBtn>(this, "BitBtn3");
  BitBtn3->Caption = "...";
  Label22 = Etiqueta(this, "Label22", "Número:");
  edNumeDocu = Make<TEdit>(this, "edNumeDocu");
  Label24 = Etiqueta(this, "Label24", "(debería ser el mismo de la Orden de Pago)");
  Label24->Font->Color = clGreen;
  lblCtaMayor = Etiqueta(this, "lblCtaMayor", "");
  lblCtaMayor->Font->Style = TFontStyles{fsBold};
  SGAsiento = Make<TStringGrid>(this, "SGAsiento");
  SGAsiento->ColCount = 4;
  SGAsiento->RowCount = 2;
  SGAsiento->FixedCols = 0;
  SGAsiento->FixedRows = 1;
  SGAsiento->Options =
      TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goColSizing};
  Label25 = Etiqueta(this, "Label25", "Total:");
  lblTotal = Etiqueta(this, "lblTotal", "");
  lblTotal->AutoSize = false;
  btnAgregarCuenta = Make<TButton>(this, "btnAgregarCuenta");
  btnAgregarCuenta->Caption = "Agregar Cuenta";
  btnRteFte = Make<TButton>(this, "btnRteFte");
  btnRteFte->Caption = "Calcular RteFte";
  btnConfRteFte = Make<TButton>(this, "btnConfRteFte");
  btnConfRteFte->Caption = "Configurar RteFte";
  Label11 = Etiqueta(this, "Label11",
                     "Digite primero el valor base(cuenta 5) y el IVA para poder calcular las retenciones");
  Label11->Font->Color = clRed;
  Label11->Font->Style = TFontStyles{fsBold};
  btnAceptar = Make<TBitBtn>(this, "btnAceptar");
  btnAceptar->Caption = "&Grabar";
  btnAceptar->Default = true;
  btnImprimir = Make<TBitBtn>(this, "btnImprimir");
  btnImprimir->Caption = "&Imprimir";
  btnImpTradicional = Make<TBitBtn>(this, "btnImpTradicional");
  btnImpTradicional->Caption = "Imprimir como comprobante";
  btnNavegar = Make<TBitBtn>(this, "btnNavegar");
  btnNavegar->Caption = "&Explorar";
  btnCancelar = Make<TBitBtn>(this, "btnCancelar");
  btnCancelar->Kind = bkCancel;
  btnCancelar->Caption = "&Salir";
  queryGral = Make<TQuery>(this, "queryGral");
  Query2 = Make<TQuery>(this, "Query2");
  dsRegPptal = Make<TDataSource>(this, "dsRegPptal");
  // These sources browse tables of the shared data module: the search dialogs list their rows, and
  // the form locates rows in them.
  dsRegPptal->DataSet = DM->tblMvtRegPptal;
  dsOrdenPago = Make<TDataSource>(this, "dsOrdenPago");
  dsOrdenPago->DataSet = DM->tblMvtOrdenPago;
  dsTerceros = Make<TDataSource>(this, "dsTerceros");
  dsTerceros->DataSet = DM->TblTerceros;
  dsCuenta = Make<TDataSource>(this, "dsCuenta");
  dsCuenta->DataSet = DM->TblPlan;
  dsAsientosProgCfg = Make<TDataSource>(this, "dsAsientosProgCfg");
  dsAsientosProgCfg->DataSet = DM->tblAsientosProgCfg;

  Lugar(Label1, 12, 4, 0);
  Campo(Label2, 12, edIRP, 140, 20, 100, {btnLintRegPptal});
  Lugar(Label23, 284, 24, 300);
  Dato(Label8, 12, Label9, 140, 48, 120);
  Dato(Label10, 284, lblPendientePagoRP, 410, 48, 150);
  Dato(Label12, 12, lblIrubroPptal, 140, 64, 640);
  Dato(Label13, 12, lblObjetoGasto, 140, 80, 640);
  Lugar(Label3, 12, 122, 0);
  Campo(Label4, 12, edIordenPago, 140, 138, 100, {btnLintOrdenPago});
  Campo(Label5, 284, edFechaExp, 410, 138, 90, {btnFechaExp});
  Campo(Label6, 540, edFechaVenc, 664, 138, 90, {btnFechaVenc});
  btnNuevTerc->Width = 60;
  Campo(Label7, 12, edItercero, 140, 164, 130, {btnLintCedula, btnNuevTerc});
  Lugar(lblNtercero, 376, 168, 400);
  Campo(Label14, 12, edValor, 140, 190, 130);
  // Los montos se ven agrupados mientras no se escribe en ellos.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edValor, edValorCheque, edEfectivo}) e->AmountDisplay = true;
  Campo(Label15, 284, edObjetoGasto, 410, 190, 376);
  Campo(Label16, 12, edValorCheque, 140, 216, 130);
  Campo(Label17, 284, edNumeroCheque, 410, 216, 120);
  Campo(Label18, 540, edBanco, 600, 216, 186);
  Campo(Label19, 12, edEfectivo, 140, 242, 130);
  Lugar(chbRecibi, 284, 244, 300);
  Lugar(Label20, 12, 270, 0);
  Campo(Label21, 12, cbAsientosProg, 140, 288, 260, {BitBtn3});
  Campo(Label22, 444, edNumeDocu, 500, 288, 100);
  Lugar(Label24, 606, 292, 190);
  Lugar(lblCtaMayor, 12, 314, 560);
  Lugar(SGAsiento, 12, 332, 560);
  SGAsiento->Height = 124;
  Lugar(Label25, 380, 460, 0);
  Lugar(lblTotal, 430, 460, 142);
  lblTotal->Height = 16;
  Lugar(btnAgregarCuenta, 584, 332, 200);
  Lugar(btnRteFte, 584, 360, 200);
  Lugar(btnConfRteFte, 584, 388, 200);
  Lugar(Label11, 584, 416, 200);
  Label11->WordWrap = true;
  Label11->Height = 44;
  Lugar(btnAceptar, 12, 478, 100);
  Lugar(btnImprimir, 120, 478, 100);
  Lugar(btnImpTradicional, 228, 478, 200);
  Lugar(btnNavegar, 436, 478, 100);
  Lugar(btnCancelar, 544, 478, 100);
  // Lo guardado se corta en su espacio: nunca corre los renglones de abajo. El objeto del
  // registro se ve en dos renglones.
  documento::Cortado({Label9, lblIrubroPptal, lblNtercero, lblCtaMayor});
  documento::EnRenglones(lblObjetoGasto, 36);
  Label2->FocusControl = edIRP;
  Label4->FocusControl = edIordenPago;

  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  edIRP->OnExit = [this](TObject* s) { edIRPExit(s); };
  btnLintRegPptal->OnClick = [this](TObject* s) { btnLintRegPptalClick(s); };
  edIordenPago->OnExit = [this](TObject* s) { edIordenPagoExit(s); };
  btnLintOrdenPago->OnClick = [this](TObject* s) { btnLintOrdenPagoClick(s); };
  btnFechaExp->OnClick = [this](TObject* s) { btnFechaExpClick(s); };
  btnFechaVenc->OnClick = [this](TObject* s) { btnFechaVencClick(s); };
  btnLintCedula->OnClick = [this](TObject* s) { btnLintCedulaClick(s); };
  btnNuevTerc->OnClick = [this](TObject* s) { btnNuevTercClick(s); };
  // The third party's name is looked up again whenever the ID field is left, even if it did not
  // change.
  edItercero->OnExit = [this](TObject*) { lblNtercero->Caption = Tercero(edItercero->Text).getNtercero(); };
  edObjetoGasto->OnEnter = [this](TObject* s) { edObjetoGastoEnter(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  btnImpTradicional->OnClick = [this](TObject* s) { btnImpTradicionalClick(s); };
  cbAsientosProg->OnChange = [this](TObject* s) { cbAsientosProgChange(s); };
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
  SGAsiento->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { SGAsientoSelectCell(s, c, r, ok); };
  // Only the amount cells, column 3 below the header, get the custom drawing; the other cells keep
  // the default drawing.
  SGAsiento->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
    if (c == 3 && r > 0) DibujarCeldaMonto(SGAsiento, c, r, rect);
  };
  btnAgregarCuenta->OnClick = [this](TObject* s) { btnAgregarCuentaClick(s); };
  btnRteFte->OnClick = [this](TObject* s) { btnRteFteClick(s); };
  btnConfRteFte->OnClick = [this](TObject* s) { btnConfRteFteClick(s); };
  btnAceptar->OnClick = [this](TObject* s) { btnAceptarClick(s); };
  btnNavegar->OnClick = [this](TObject*) {
    // The explorer is owned by the unique_ptr, so it is freed as soon as its modal run ends.
    std::unique_ptr<TfrmExplOrdPago> e(new TfrmExplOrdPago(this));
    e->filtrado = false;
    e->setIrp(0);
    e->ShowModal();
  };

  {
    // Scoping the TIniFile to this block ends its lifetime before setup goes on. DESCDOCU, "_OP"
    // by default, is the document type under which the order's entry is searched for in mvt.
    TIniFile ini(ArchivoIni());
    DESCDOCU = ini.ReadString("ACTION", "descDocuOP", "_OP");
    edBanco->Text = ini.ReadString("ACTION", "banco", "");
    chbRecibi->Checked = ini.ReadBool("ACTION", "printRecibiOP", true);
  }
  Color = kVerdeNuevo;
  nuevo = true;
  // The default due date is the last day of the working year anioGlobal.
  edFechaVenc->Text = FormatDateTime("dd/MM/yyyy", EncodeDate(anioGlobal, 12, 31));
  // Only order templates appear in the combo. The filter sits on a table of the shared data
  // module, so FormClose removes it.
  DM->tblAsientosProgCfg->Filter = "descdocu='OP' or descdocu='_OP'";
  DM->tblAsientosProgCfg->Filtered = true;
  FillCBFromTbl(cbAsientosProg, DM->tblAsientosProgCfg, "iAstoProg", "nAstoProg");
  TitulosDelAsiento(SGAsiento);
  // La primera plantilla queda elegida en la lista, no solo escrita.
  int primera = cbAsientosProg->Items->IndexOf(cbAsientosProg->Text);
  if (primera >= 0) cbAsientosProg->ItemIndex = primera;
  cbAsientosProgChange(cbAsientosProg);
  // The same next free number is proposed for both the order and its entry, which keeps the hint
  // in Label24 true by default.
  AnsiString siguiente = TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::OrdenPago));
  EscribirOrden(siguiente);
  edNumeDocu->Text = siguiente;
  TomarDigitado();
}

TfrmOrdenPago::~TfrmOrdenPago() {
  // The global pointer is cleared only when it still points at this form, so a newer instance is
  // not cut off from it.
  if (frmOrdenPago == this) frmOrdenPago = nullptr;
}

// Un solo "data.ini" para el formulario, el explorador y la impresión.
AnsiString TfrmOrdenPago::ArchivoIni() const { return ArchivoIniSesion(); }

void TfrmOrdenPago::EscribirOrden(const AnsiString& texto) {
  edIordenPago->Text = texto;
  // With Modified reset, a number written by code does not make edIordenPagoExit load or reset
  // anything.
  edIordenPago->Modified = false;
}

void TfrmOrdenPago::EscribirRegistro(const AnsiString& texto) {
  edIRP->Text = texto;
  edIRP->Modified = false;
  std::int64_t n = 0;
  // Remembering the number that was read lets edIRPExit tell "same registration again" apart from
  // a real change.
  registroLeido_ = EsNumero(texto, n);
  numeroRegistro_ = n;
}

// El pendiente del registro vuelve a leerse de lo guardado; con una orden guardada en el
// formulario cuenta también lo que ella ya le paga.
void TfrmOrdenPago::LeerPendiente() {
  std::int64_t r = 0;
  if (!EsNumero(edIRP->Text, r)) return;
  // For a saved order, its own number is passed so that the amount it already pays counts as
  // available again; a new order passes 0.
  pagoPendiente = tv::motor::PendienteDeRegistro(kAlias, r, nuevo ? 0 : numeroOrden_);
  MostrarPendiente();
}

void TfrmOrdenPago::MostrarPendiente() { lblPendientePagoRP->Caption = Punto(tv::motor::MontoDe(pagoPendiente), 2); }

// Al abrir, el foco va al registro. Al volver de un diálogo (una búsqueda, el calendario, las
// retenciones) queda donde el botón lo dejó: lo que se teclee después no cae en el registro.
void TfrmOrdenPago::FormActivate(TObject*) {
  // std::exchange returns the old flag, so only the first activation, when the flag is still
  // false, moves the focus.
  if (std::exchange(activado_, true)) return;
  if (edIRP->CanFocus()) edIRP->SetFocus();
}

// Joins the trimmed text of every field with the unit separator 0x1F, so neighbouring fields
// cannot run together: "12"+"3" and "1"+"23" give different snapshots. The whole grid is included,
// header row too.
AnsiString TfrmOrdenPago::Digitado() const {
  AnsiString t;
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edIRP, edIordenPago, edFechaExp, edFechaVenc, edItercero,
                                                            edObjetoGasto, edNumeroCheque, edBanco, edNumeDocu})
    t += AnsiString(e->Text).Trim() + "\x1f";
  // Un monto se compara por su valor: la máscara de miles cambia el texto, no lo digitado.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edValor, edValorCheque, edEfectivo}) {
    AnsiString m = AnsiString(e->Text).Trim();
    double v = 0;
    // Text that does not parse as an amount is kept raw, so changing it still counts as a change.
    t += (!m.IsEmpty() && TryStrToAmount(m, v) ? FloatToStr(v) : m) + "\x1f";
  }
  t += AnsiString(cbAsientosProg->Text) + "\x1f";
  for (int r = 0; r < SGAsiento->RowCount; ++r)
    for (int c = 0; c < SGAsiento->ColCount; ++c) t += AnsiString(SGAsiento->Cells[c][r]) + "\x1f";
  return t;
}

void TfrmOrdenPago::TomarDigitado() { digitadoGuardado_ = Digitado(); }

void TfrmOrdenPago::FormCloseQuery(TObject*, bool& CanClose) {
  // With no change since the last load or save, CanClose is left as the caller passed it.
  if (Digitado() == digitadoGuardado_) return;
  CanClose = Application->MessageBox("Los datos de la orden de pago " + AnsiString(edIordenPago->Text).Trim() +
                                         " no se han grabado. ¿Los descarta?",
                                     "Advertencia", MB_YESNO | MB_ICONWARNING) == IDYES;
}

void TfrmOrdenPago::FormClose(TObject*, TCloseAction&) {
  DM->tblAsientosProgCfg->Filter = "";
  DM->tblAsientosProgCfg->Filtered = false;
}

// ---- Registro ----------------------------------------------------------------------------

void TfrmOrdenPago::edIRPExit(TObject*) {
  // Runs only when the user changed the field and left it non-empty. Programmatic writes go
  // through EscribirRegistro, which clears Modified.
  if (!edIRP->Modified) return;
  AnsiString texto = AnsiString(edIRP->Text).Trim();
  if (texto.IsEmpty()) return;
  std::int64_t n = 0;
  // Volver al campo (tras un mensaje o una búsqueda) sin cambiar el número no relee nada: el
  // objeto del gasto y los montos digitados se quedan.
  if (EsNumero(texto, n) && registroLeido_ && n == numeroRegistro_) {
    edIRP->Modified = false;
    return;
  }
  // The object of the last saved order goes in first as a fallback; it stays only when the
  // registration has no object of its own or cannot be read.
  edObjetoGasto->Text = objetoGasto;
  // Text that is not a number is never sent to SQL. The kSinCDP caption makes validar reject the
  // save until a valid registration is read.
  if (!EsNumero(texto, n)) {
    registroLeido_ = false;
    Label23->Caption = kSinCDP;
    return;
  }
  edIRP->Modified = false;
  registroLeido_ = true;
  numeroRegistro_ = n;
  // Here the pending amount excludes no order; CargarOrden later re-reads it with the loaded
  // order's own amount added back.
  pagoPendiente = tv::motor::PendienteDeRegistro(kAlias, n);
  irp = n;
  getRP(irp);
  // La orden paga este registro: se propone su objeto, no el del último documento grabado
  // (ese queda solo para un registro sin objeto).
  if (AnsiString(Label23->Caption).IsEmpty() && !AnsiString(lblObjetoGasto->Caption).IsEmpty())
    edObjetoGasto->Text = lblObjetoGasto->Caption;
  // Empty order and entry numbers take the registration's number, e.g. registration 45 proposes
  // order 45 and entry 45.
  if (AnsiString(edNumeDocu->Text).IsEmpty()) edNumeDocu->Text = texto;
  if (AnsiString(edIordenPago->Text).IsEmpty()) EscribirOrden(texto);
  MostrarPendiente();
  // The test !(x > 0) also covers a zero or negative pending amount, that is, a registration
  // already fully paid.
  if (!(pagoPendiente > 0)) ShowMessage(kCancelado);
}

void TfrmOrdenPago::getRP(std::int64_t aIrp) {
  // The inner join with mvtCertDisp means a registration whose CDP row is absent comes back empty,
  // and the form treats it the same as a nonexistent one.
  HagaSQL(kAlias, queryGral,
          "select a.fechaExped as fechaExped, a.valor as valor, a.objetoGasto as objetoGasto, a.icd as icd "
          "from MvtregPptal as a join mvtCertDisp as b on (a.icd=b.icd) where a.irp=" +
              Entero(aIrp));
  if (queryGral->IsEmpty()) {
    Label23->Caption = kSinCDP;
    return;
  }
  Label9->Caption = FechaCampo(queryGral->FieldByName("fechaExped"));
  valorRP = queryGral->FieldByName("valor")->AsFloat;
  // An empty Label23 marks a registration read successfully; edIRPExit and validar both test this
  // caption.
  Label23->Caption = "";
  lblObjetoGasto->Caption = TextoCampo(queryGral->FieldByName("objetoGasto"));
  AnsiString rubros;
  // All rubros of the registration's certificate are listed joined by ", ", e.g. "A, B".
  for (const auto& r : RubrosDeCertificado(NumeroDocDe(queryGral->FieldByName("icd")))) {
    if (!rubros.IsEmpty()) rubros += ", ";
    rubros += r.rubro;
  }
  lblIrubroPptal->Caption = rubros;
}

void TfrmOrdenPago::btnLintRegPptalClick(TObject*) {
  // The global dialog pointer is handed at once to a unique_ptr, which frees the dialog on every
  // return path.
  FrmBuscTabla = new TFrmBuscTabla(this, dsRegPptal, "Reg. Pptal.", "Fecha Exped.", "irp", "fechaExped", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edIRP->Text;
  dialogo->ShowModal();
  edIRP->Text = dialogo->GetContenido1();
  // Modified is set only when the chosen number differs, so edIRPExit re-reads the registration
  // only for a new one when the field is left again.
  if (antes != AnsiString(edIRP->Text)) edIRP->Modified = true;
  edIRP->SetFocus();
}

// ---- Orden -------------------------------------------------------------------------------

void TfrmOrdenPago::edIordenPagoExit(TObject*) {
  AnsiString registro = AnsiString(edIRP->Text).Trim();
  // Without a registration the order is neither loaded nor reset; the message comes up every time
  // the field is left.
  if (registro.IsEmpty()) {
    ShowMessage("Coloque el registro presupuestal");
    return;
  }
  if (!edIordenPago->Modified) return;
  std::int64_t n = 0;
  std::optional<tv::motor::OrdenPago> o;
  if (EsNumero(edIordenPago->Text, n)) o = tv::motor::TraerOrdenPago(kAlias, n);
  // An unparsable or unknown number starts a new order. limpiarEdits spares both number fields, so
  // the typed order number stays.
  if (!o) {
    initNuevo();
    return;
  }
  CargarOrden(*o);
}

void TfrmOrdenPago::CargarOrden(const tv::motor::OrdenPago& o) {
  // Locating the row leaves the loaded order current in tblMvtOrdenPago.
  DM->tblMvtOrdenPago->Locate("iop", Variant(static_cast<long long>(o.numero)));
  nuevo = false;
  Color = clBtnFace;
  // El monto guardado de la orden vuelve a quedar disponible: la edición lo reemplaza.
  numeroOrden_ = o.numero;
  // The version read here goes back in Registro. If another workstation changed or deleted the
  // order in the meantime, GrabarOrdenPago answers with "version".
  versionTraida_ = o.versionTraida;
  LeerPendiente();
  EscribirOrden(Entero(o.numero));
  edFechaExp->Text = FechaIso(o.fechaExped);
  edFechaVenc->Text = FechaIso(o.fechaVenc);
  edItercero->Text = o.tercero.c_str();
  AnsiString irpTexto = Entero(o.registro);
  if (AnsiString(edIRP->Text).Trim() != irpTexto) {
    Application->MessageBox("Observe que va a cambiar el número del registro. Esta orden de pago pertenece a él.",
                            "Advertencia", MB_OK | MB_ICONWARNING);
    EscribirRegistro(irpTexto);
    LeerPendiente();
  }
  // The registration is set from the saved order whatever the field held before, so the rest of
  // the form always belongs to the order's own registration.
  EscribirRegistro(irpTexto);
  irp = o.registro;
  valorOriginal = tv::motor::MontoDe(o.valor);
  edValor->Text = Monto(o.valor);
  getRP(irp);
  lblNtercero->Caption = Tercero(edItercero->Text).getNtercero();
  edObjetoGasto->Text = o.objetoGasto.c_str();
  numeDocuGuardado_ = o.asiento.numero.c_str();
  edNumeDocu->Text = numeDocuGuardado_;
  edValorCheque->Text = o.valorCheque ? Monto(*o.valorCheque) : AnsiString();
  edNumeroCheque->Text = o.numeroCheque.c_str();
  edBanco->Text = o.banco.c_str();
  edEfectivo->Text = o.valorEfectivo ? Monto(*o.valorEfectivo) : AnsiString();
  iAstoProg = static_cast<int>(o.plantilla);
  nAstoProg = "";
  HagaSQL(kAlias, Query2,
          "select nAstoProg from asientosProgCfg where (descdocu='OP' or descdocu='_OP') and iAstoProg=" +
              NumeroSQL(iAstoProg));
  if (!Query2->IsEmpty()) nAstoProg = TextoCampo(Query2->FieldByName("nAstoProg"));
  // Combo entries read "number:name", e.g. "7:" followed by the template name. If the entry is not
  // in the list the text is cleared, AplicarPlantilla then reports kSinPlantilla, and the stored
  // entry is not loaded.
  cbAsientosProg->ItemIndex = cbAsientosProg->Items->IndexOf(AnsiString(iAstoProg) + ":" + nAstoProg);
  if (cbAsientosProg->ItemIndex < 0) cbAsientosProg->Text = "";
  if (AplicarPlantilla()) getMvt();
  // The loaded order becomes the new baseline, so closing right after a load does not ask.
  TomarDigitado();
}

void TfrmOrdenPago::initNuevo() {
  nuevo = true;
  Color = kVerdeNuevo;
  // Both number fields survive the clearing: the registration being paid and the number the user
  // just typed.
  limpiarEdits(this, "edIRP", "edIordenPago");
  // Sin cédula no queda nombre a su lado, y sin montos en el asiento no queda su total.
  lblNtercero->Caption = "";
  limpiarGrid();
  lblTotal->Caption = "";
  valor = 0;
  // The entry number follows the order number, e.g. order 120 proposes entry 120.
  edNumeDocu->Text = edIordenPago->Text;
  numeDocuGuardado_ = "";
  // Una orden nueva se mide contra lo que el registro tiene hoy sin pagar.
  LeerPendiente();
  // The bank comes back from the ini default, not from the previous order.
  TIniFile ini(ArchivoIni());
  edBanco->Text = ini.ReadString("ACTION", "banco", "");
  TomarDigitado();
}

void TfrmOrdenPago::btnLintOrdenPagoClick(TObject*) {
  // El filtro por registro solo con un número: el texto nunca va tal cual.
  AnsiString filtro;
  std::int64_t r = 0;
  // The number is passed through Entero, so the filter only ever holds digits; without a valid
  // registration every order is listed.
  if (EsNumero(edIRP->Text, r)) filtro = "irp='" + Entero(r) + "'";
  FrmBuscTabla = new TFrmBuscTabla(this, dsOrdenPago, "Número", "Fecha", "iop", "fechaExped", true, filtro);
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edIordenPago->Text;
  dialogo->ShowModal();
  edIordenPago->Text = dialogo->GetContenido1();
  if (antes != AnsiString(edIordenPago->Text)) edIordenPago->Modified = true;
  edIordenPago->SetFocus();
}

void TfrmOrdenPago::btnLintCedulaClick(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, dsTerceros, "Cédula", "nombre", "cedulaNit", "nombre", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  // Both the ID and the name come from the row the dialog leaves; the name is not looked up again.
  dialogo->ShowModal();
  edItercero->Text = dialogo->GetContenido1();
  lblNtercero->Caption = dialogo->GetContenido2();
}

void TfrmOrdenPago::btnNuevTercClick(TObject*) {
  std::unique_ptr<TFrmNuevoTercero> f(new TFrmNuevoTercero(this));
  f->Modif = 0;
  f->ShowModal();
  // El tercero recién grabado queda en la orden, con su nombre; sin grabar, nada cambia.
  if (f->iTercero.IsEmpty()) return;
  edItercero->Text = f->iTercero;
  lblNtercero->Caption = Tercero(edItercero->Text).getNtercero();
}

void TfrmOrdenPago::btnFechaExpClick(TObject*) {
  FrmCalendar = new TFrmCalendar(this);
  std::unique_ptr<TFrmCalendar> calendario(FrmCalendar);
  // The calendar opens on the working year and month, and the month chosen is kept in mesGlobal
  // for the next opening.
  calendario->year = anioGlobal;
  calendario->month = mesGlobal;
  calendario->ShowModal();
  calendario->GetDateAsString(edFechaExp);
  mesGlobal = calendario->month;
}

void TfrmOrdenPago::btnFechaVencClick(TObject*) {
  FrmCalendar = new TFrmCalendar(this);
  std::unique_ptr<TFrmCalendar> calendario(FrmCalendar);
  calendario->ShowModal();
  calendario->GetDateAsString(edFechaVenc);
}

// El objeto del registro se ofrece seleccionado: lo que se teclee lo reemplaza. Sin registro
// leído no hay objeto que ofrecer ("*").
void TfrmOrdenPago::edObjetoGastoEnter(TObject*) {
  AnsiString delRegistro = lblObjetoGasto->Caption;
  // Only an empty field is filled, so text the user typed is never replaced.
  if (!AnsiString(edObjetoGasto->Text).IsEmpty() || delRegistro.IsEmpty() || delRegistro == "*") return;
  edObjetoGasto->Text = delRegistro;
  edObjetoGasto->SelectAll();
}

// ---- Impresión ---------------------------------------------------------------------------

// Se imprime la orden cuyo número está en el formulario, ubicada por número.
void TfrmOrdenPago::btnImprimirClick(TObject*) {
  std::int64_t n = 0;
  // Only a saved order is printed. A new form, a number that does not parse, or a number not found
  // in tblMvtOrdenPago stops here; a successful Locate leaves that order current.
  if (nuevo || !EsNumero(edIordenPago->Text, n) ||
      !DM->tblMvtOrdenPago->Locate("iop", Variant(static_cast<long long>(n)))) {
    ShowMessage("Grabe primero la orden de pago.");
    return;
  }
  std::unique_ptr<TfrmRptOrdenPago> r(new TfrmRptOrdenPago(this));
  r->numeDocu = edNumeDocu->Text;
  r->rubro = lblIrubroPptal->Caption;
  r->printRecibi = chbRecibi->Checked;
  r->QuickReport1->Preview();
}

void TfrmOrdenPago::btnImpTradicionalClick(TObject*) {
  AnsiString numeDocu = edNumeDocu->Text;
  HagaSQL(kAlias, queryGral,
          "select * from Mvt where DescDocu=" + TextoSQL(DESCDOCU) + "  and Numedocu=" + TextoSQL(numeDocu));
  // If the entry lines carry more than one third-party ID, the header shows "(varios)" instead of
  // a single name.
  bool varios = false;
  iTercero = "";
  if (!queryGral->IsEmpty()) {
    queryGral->First();
    iTercero = TextoCampo(queryGral->FieldByName("cedulaNit"));
    for (; !queryGral->Eof; queryGral->Next())
      if (TextoCampo(queryGral->FieldByName("cedulaNit")) != iTercero) varios = true;
  }
  std::unique_ptr<TFrmVerImprimir> v(new TFrmVerImprimir(this));
  if (varios) {
    v->QRLabel14->Caption = "(varios)";
  } else {
    v->QRLabel14->Caption = iTercero;
    if (DM->TblTerceros->Locate("CedulaNIT", Variant(iTercero))) {
      v->QRLabel15->Caption = TextoCampo(DM->TblTerceros->FieldByName("Nombre"));
      v->QRLabel16->Caption = TextoCampo(DM->TblTerceros->FieldByName("direccion"));
    } else {
      v->QRLabel15->Caption = "Tercero no encontrado.";
    }
  }
  v->LD->Caption = DESCDOCU;
  v->LN->Caption = numeDocu;
  v->descDocu = DESCDOCU;
  v->numeDocu = numeDocu;
  v->DataSource1->DataSet = queryGral;
  // The scan above left the query at its end, so it is rewound before the report reads it.
  queryGral->First();
  v->QuickReport1->Preview();
}

// ---- Asiento contable --------------------------------------------------------------------

void TfrmOrdenPago::cbAsientosProgChange(TObject*) { AplicarPlantilla(); }

// Reads the template number from the combo text and rebuilds the grid's accounts from that
// template. It returns false on an unusable number, an unknown template, or a template without a
// config row. Callers load the stored entry with getMvt only when it returns true.
bool TfrmOrdenPago::AplicarPlantilla() {
  AnsiString texto = cbAsientosProg->Text;
  // The number is the part before ':' in the "number:name" entry format.
  AnsiString numero = ExtractString(texto, ':', true).Trim();
  int n = 0;
  if (!TryStrToInt(numero, n)) {
    ShowMessage(kSinPlantilla);
    return false;
  }
  // La plantilla se busca entre las de órdenes de pago; su fila se lee después aparte (otro
  // puesto pudo borrarla entretanto).
  if (!DM->tblAsientosProgCfg->Locate("iAstoProg", Variant(n))) {
    ShowMessage(kSinPlantilla);
    return false;
  }
  iAstoProg = n;
  limpiarGrid();
  HagaSQL(kAlias, Query2, "select requiereTercero, nAstoProg from asientosProgCfg where iAstoProg=" + NumeroSQL(n));
  if (Query2->IsEmpty()) {
    ShowMessage("Asiento programado sin cuentas.");
    return false;
  }
  nAstoProg = TextoCampo(Query2->FieldByName("nAstoProg"));
  // The grid goes back to a header and one empty row and then grows one row per template account,
  // so no rows of an earlier template remain.
  SGAsiento->RowCount = 2;
  for (int c = 0; c < 4; ++c) SGAsiento->Cells[c][1] = "";
  TitulosDelAsiento(SGAsiento);
  HagaSQL(kAlias, Query2,
          "select a.NumeCuen as NumeCuen, a.naturaleza as naturaleza, p.nombcuen as nombcuen from asientosProg a "
          "left join pl p on p.numecuen=a.NumeCuen where a.iAstoProg=" + NumeroSQL(n) + " order by a.rowid");
  int i = 1;
  for (Query2->First(); !Query2->Eof; Query2->Next(), ++i) {
    if (SGAsiento->RowCount < i + 1) SGAsiento->RowCount = i + 1;
    SGAsiento->Cells[0][i] = TextoCampo(Query2->FieldByName("NumeCuen"));
    TField* nombre = Query2->FieldByName("nombcuen");
    SGAsiento->Cells[1][i] = nombre->IsNull ? AnsiString("Cuenta inexistente.") : AnsiString(nombre->AsString);
    SGAsiento->Cells[2][i] = TextoCampo(Query2->FieldByName("naturaleza"));
    SGAsiento->Cells[3][i] = "";
  }
  return true;
}

void TfrmOrdenPago::BitBtn3Click(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, dsAsientosProgCfg, "Documento", "Descripción", "descDocu", "nAstoProg",
                                   true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  if (dialogo->ShowModal() != mrOk) return;
  // Se elige la fila de la plantilla: su número y su nombre, como las entradas de la lista.
  TTable* cfg = DM->tblAsientosProgCfg;
  // After the dialog closes with OK, the config table's current row is the chosen template, and
  // its "number:name" is built the same way the combo entries are.
  AnsiString entrada = AnsiString(cfg->FieldByName("iAstoProg")->AsInteger) + ":" +
                       TextoCampo(cfg->FieldByName("nAstoProg"));
  cbAsientosProg->ItemIndex = cbAsientosProg->Items->IndexOf(entrada);
  // A template missing from the list is still written as text, so AplicarPlantilla can parse its
  // number.
  if (cbAsientosProg->ItemIndex < 0) cbAsientosProg->Text = entrada;
  AplicarPlantilla();
}

void TfrmOrdenPago::SGAsientoSelectCell(TObject*, int, int ARow, bool& CanSelect) {
  CanSelect = true;
  AnsiString cuenta = SGAsiento->Cells[0][ARow];
  // Shows the names of the account's 2-digit and 4-digit prefixes, e.g. for "110505" the names of
  // "11" and "1105", joined by " - ". Selection is never refused.
  HagaSQL(kAlias, Query2, "select nombcuen from pl where numecuen=" + TextoSQL(cuenta.SubString(1, 2)));
  lblCtaMayor->Caption = Query2->IsEmpty() ? AnsiString() : TextoCampo(Query2->FieldByName("nombcuen"));
  HagaSQL(kAlias, Query2, "select nombcuen from pl where numecuen=" + TextoSQL(cuenta.SubString(1, 4)));
  lblCtaMayor->Caption = AnsiString(lblCtaMayor->Caption) + " - " +
                         (Query2->IsEmpty() ? AnsiString() : TextoCampo(Query2->FieldByName("nombcuen")));
}

void TfrmOrdenPago::btnAgregarCuentaClick(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, dsCuenta, "Código", "Cuenta", "numeCuen", "nombCuen", false, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  if (dialogo->ShowModal() != mrOk) return;
  AnsiString codigo = dialogo->GetContenido1();
  AnsiString nombre = dialogo->GetContenido2();
  // The nature must be exactly "D" or "C"; lower case or blank is rejected, but only after the
  // duplicate check.
  AnsiString naturaleza = InputBox("Información", "Escriba la naturaleza de la cuenta: D o C", "");
  for (int r = 1; r < SGAsiento->RowCount; ++r) {
    if (AnsiString(SGAsiento->Cells[0][r]) == codigo) {
      ShowMessage("Cuenta ya existe en el asiento programado.");
      return;
    }
  }
  if (naturaleza != "D" && naturaleza != "C") {
    ShowMessage("Especifique la naturaleza de la cuenta como C o D.");
    return;
  }
  // The account is inserted into the stored template itself, not only into this order's grid.
  HagaSQL(kAlias, Query2,
          "insert into asientosProg (numeCuen, iastoProg, naturaleza) values (" + TextoSQL(codigo) + ", " +
              NumeroSQL(iAstoProg) + ", " + TextoSQL(naturaleza) + ")");
  DM->tblAsientosProg->Refresh();
  // La fila vacía de una plantilla sin cuentas se aprovecha.
  int fila = SGAsiento->RowCount;
  // A template with no accounts shows one empty row, which is reused instead of adding a row below
  // it.
  if (fila == 2 && AnsiString(SGAsiento->Cells[0][1]).IsEmpty()) fila = 1;
  else SGAsiento->RowCount = fila + 1;
  SGAsiento->Cells[0][fila] = codigo;
  SGAsiento->Cells[1][fila] = nombre;
  SGAsiento->Cells[2][fila] = naturaleza;
  SGAsiento->Cells[3][fila] = "";
  // La cuenta queda en la plantilla guardada: el usuario sabe que no es solo para esta orden.
  ShowMessage("La cuenta " + codigo + " quedó agregada al asiento programado " + AnsiString(iAstoProg) + " " +
              nAstoProg + ": la llevarán también las órdenes de pago que se hagan después con él.");
}

void TfrmOrdenPago::limpiarGrid() {
  // Only the amounts are cleared; the accounts, names and natures stay.
  for (int r = 1; r < SGAsiento->RowCount; ++r) SGAsiento->Cells[3][r] = "";
}

void TfrmOrdenPago::getMvt() {
  AnsiString numeDocu = edNumeDocu->Text;
  // Only entries marked tipoAsiento 'P' are read here, joined with their master row to get the
  // total.
  HagaSQL(kAlias, queryGral,
          "select a.numecuen as NumeCuen, a.cedulanit as cedulaNIT, a.debito as debito, a.credito as credito, "
          "b.valor as valor from mvt a join mvtMaestro as b on b.descdocu=a.descdocu and a.numedocu=b.numedocu "
          "where b.descdocu=" + TextoSQL(DESCDOCU) + " and b.numedocu=" + TextoSQL(numeDocu) +
              " and b.tipoAsiento='P' order by a.rowid");
  if (!queryGral->IsEmpty()) {
    queryGral->First();
    edItercero->Text = TextoCampo(queryGral->FieldByName("cedulaNIT"));
    valor = queryGral->FieldByName("valor")->AsFloat;
    lblTotal->Caption = Punto(valor, 2);
    fillGridWithMvt();
    return;
  }
  // A manual entry under the same type and number is left untouched, and so is the grid.
  if (HayAsientoManual(numeDocu)) {
    ShowMessage("Existe un asiento hecho manualmente que debe llamar por la opción \"Asientos manuales\"");
    return;
  }
  limpiarGrid();
}

// Las líneas guardadas llenan las filas una a una, en orden: una cuenta en dos líneas llena
// sus dos filas con sus propios montos.
void TfrmOrdenPago::fillGridWithMvt() {
  struct Linea {
    AnsiString cuenta;
    AnsiString monto;
    bool usada = false;
  };
  std::vector<Linea> lineas;
  for (queryGral->First(); !queryGral->Eof; queryGral->Next()) {
    // Each line takes its debit if positive, otherwise its credit, as text.
    double d = queryGral->FieldByName("debito")->AsFloat;
    double c = queryGral->FieldByName("credito")->AsFloat;
    lineas.push_back({TextoCampo(queryGral->FieldByName("NumeCuen")), FloatToStr(d > 0 ? d : c)});
  }
  for (int r = 1; r < SGAsiento->RowCount; ++r) {
    for (auto& l : lineas) {
      // Saved lines whose account is not in the current template are never shown.
      if (!l.usada && l.cuenta == AnsiString(SGAsiento->Cells[0][r])) {
        SGAsiento->Cells[3][r] = l.monto;
        l.usada = true;
        break;
      }
    }
  }
}

// Un documento del tipo y número sin marca "P" lo hizo el usuario en el editor de asientos.
bool TfrmOrdenPago::HayAsientoManual(const AnsiString& numeDocu) {
  HagaSQL(kAlias, Query2,
          "select count(*) as n from mvtMaestro where descdocu=" + TextoSQL(DESCDOCU) + " and numedocu=" +
              TextoSQL(numeDocu) + " and coalesce(tipoAsiento,'')<>'P'");
  // A count(*) query always returns one row, so the field can be read without an emptiness check.
  return Query2->FieldByName("n")->AsInteger > 0;
}

tv::motor::AsientoOrdenPago TfrmOrdenPago::AsientoDeLaOrden(std::int64_t orden) {
  tv::motor::AsientoOrdenPago a;
  a.tipo = DESCDOCU.str();
  a.numero = AnsiString(edNumeDocu->Text).str();
  // A new order sends an empty saved number; an edit sends the entry number it was loaded or last
  // saved with.
  a.numeroGuardado = nuevo ? std::string() : numeDocuGuardado_.str();
  a.orden = orden;
  // StrToDate is safe to call here only because btnAceptarClick runs validar first, which rejects
  // an unreadable date.
  a.fecha = FormatDateTime("yyyy-mm-dd", StrToDate(edFechaExp->Text)).str();
  a.tercero = AnsiString(edItercero->Text).str();
  a.detalle = AnsiString(edObjetoGasto->Text).str();
  a.usuario = Login.str();
  for (int r = 1; r < SGAsiento->RowCount; ++r) {
    AnsiString monto = AnsiString(SGAsiento->Cells[3][r]).Trim();
    if (monto.IsEmpty()) continue;
    // Only rows with an amount become lines. A nature of exactly "D" is a debit; anything else is
    // sent as a credit.
    a.lineas.push_back({AnsiString(SGAsiento->Cells[0][r]).str(), AnsiString(SGAsiento->Cells[2][r]) == "D",
                        tv::motor::CentavosDe(StrToAmount(monto))});
  }
  // The full row count, header included, as the grid stands.
  a.qitems = SGAsiento->RowCount;
  return a;
}

// Las retenciones llenan sus renglones; el primer valor que falta (la cuenta por pagar) recibe
// lo que cuadra el asiento y el foco, listo para corregirlo, y el total se muestra.
void TfrmOrdenPago::btnRteFteClick(TObject*) {
  putRteFte(SGAsiento);
  std::int64_t debitos = 0, creditos = 0;
  int falta = 0;
  for (int r = 1; r < SGAsiento->RowCount; ++r) {
    AnsiString monto = AnsiString(SGAsiento->Cells[3][r]).Trim();
    double v = 0;
    if (monto.IsEmpty()) {
      if (!falta && !AnsiString(SGAsiento->Cells[0][r]).IsEmpty()) falta = r;
    } else if (TryStrToAmount(monto, v)) {
      (AnsiString(SGAsiento->Cells[2][r]).SubString(1, 1) == "D" ? debitos : creditos) += tv::motor::CentavosDe(v);
    }
  }
  // Trace: debits of 1,000,000 cents and withholding credits of 150,000 cents put 8500 into the
  // first empty row with an account, but only when its nature is "C" and debits exceed credits.
  // Otherwise the row only gets the focus.
  if (falta) {
    if (AnsiString(SGAsiento->Cells[2][falta]).SubString(1, 1) == "C" && debitos > creditos)
      SGAsiento->Cells[3][falta] = FloatToStr(static_cast<double>(debitos - creditos) / 100.0);
    SGAsiento->Col = 3;
    SGAsiento->Row = falta;
  }
  // The total shown is the sum of the debits.
  if (debitos > 0) lblTotal->Caption = Punto(static_cast<double>(debitos) / 100.0, 2);
  if (SGAsiento->CanFocus()) SGAsiento->SetFocus();
}

void TfrmOrdenPago::btnConfRteFteClick(TObject*) {
  try {
    std::unique_ptr<TfrmRetenciones> f(new TfrmRetenciones(this));
    f->ShowModal();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
}

// ---- Validación y grabación --------------------------------------------------------------

bool TfrmOrdenPago::validar() {
  AnsiString msg;
  std::int64_t numero = 0;
  AnsiString orden = AnsiString(edIordenPago->Text).Trim();
  msg += ErrorNumeroDoc("El número de la orden de pago", orden, numero);
  if (AnsiString(edNumeDocu->Text).Trim().IsEmpty()) msg += "Falta digitar el número del movimiento contable.\n";
  // El cuadre es regla del motor del asiento; aquí solo se adelanta su mensaje con los demás.
  std::vector<tv::motor::LineaRevisada> lineas;
  for (int r = 1; r < SGAsiento->RowCount; ++r) {
    AnsiString monto = AnsiString(SGAsiento->Cells[3][r]).Trim();
    if (monto.IsEmpty()) continue;
    double v = 0;
    if (!TryStrToAmount(monto, v)) {
      msg += "'" + monto + "' no es un valor válido.\n";
      continue;
    }
    AnsiString nat = AnsiString(SGAsiento->Cells[2][r]).SubString(1, 1);
    if (nat == "C" || nat == "D")
      lineas.push_back({AnsiString(SGAsiento->Cells[0][r]).str(), "", "", nat == "D", tv::motor::CentavosDe(v)});
    else
      msg += "Debe especificar si es C o D  (Crédito o Débito)\n";
  }
  tv::motor::Resultado cuadre;
  // kSinMovimiento is filtered out of the messages below, so an entry with no amounts is reported
  // by the valor check instead.
  tv::motor::RevisarCuadre(lineas, tv::motor::kSinMovimiento, cuadre);
  for (const auto& e : cuadre.errores)
    if (e.texto != tv::motor::kSinMovimiento) msg += AnsiString(e.texto.c_str()) + "\n";
  // The total is refreshed from the debits unless the balance check flagged the lines with another
  // error; in that case valor keeps its previous value.
  if (!cuadre.Tiene("lineas") || cuadre.errores.front().texto == tv::motor::kSinMovimiento) {
    valor = tv::motor::MontoDe(tv::motor::Debitos(lineas));
    lblTotal->Caption = Punto(valor, 2);
  }
  if (!(valor > 0)) msg += "Falta digitar el movimiento contable\n";
  AnsiString textoValor = AnsiString(edValor->Text).Trim();
  double valorOrden = 0;
  if (textoValor.IsEmpty()) msg += "Digite el valor.\n";
  else if (!TryStrToAmount(textoValor, valorOrden)) msg += "'" + textoValor + "' no es un valor válido.\n";
  else if (!(valorOrden > 0)) msg += ErrorMayorQueCero("El valor", textoValor, valorOrden);
  if (orden.IsEmpty()) msg += "Digite el número de la orden de pago.\n";
  AnsiString registro = AnsiString(edIRP->Text).Trim();
  if (registro.IsEmpty()) msg += "Digite el número del certificado del registro presupuestal.\n";
  // Uses EditText, because a blank mask still shows its slashes.
  if (AnsiString(edFechaExp->EditText) == kFechaVacia) msg += "Digite la fecha de expedición.\n";
  if (AnsiString(edFechaVenc->EditText) == kFechaVacia) msg += "Digite la fecha de vencimiento.\n";
  AnsiString aviso;
  // The year check and the comparison with the registration date run only for a date that parses;
  // "*" in Label9 means no registration was read.
  if (!ValidarFecha(edFechaExp->Text, aviso)) {
    msg += aviso;
  } else if (!(aviso = ErrorFechaFueraDelAnio("La fecha de expedición", edFechaExp->Text)).IsEmpty()) {
    msg += aviso;
  } else if (AnsiString(Label9->Caption) != "*") {
    TDateTime fechaRP;
    if (TryStrToDate(Label9->Caption, fechaRP) && StrToDate(edFechaExp->Text) < fechaRP)
      msg += "La fecha no puede ser menor que la del registro presupuestal.\n";
  }
  aviso = "";
  if (!ValidarFecha(edFechaVenc->Text, aviso)) msg += aviso;
  if (AnsiString(Label23->Caption) == kSinCDP) msg += AnsiString(kSinCDP) + "\n";
  AnsiString tercero = AnsiString(edItercero->Text);
  // The third party must exist in TblTerceros; an empty ID is rejected without a lookup.
  if (tercero.IsEmpty() || !DM->TblTerceros->Locate("cedulanit", Variant(tercero))) msg += "Tercero inexistente.\n";
  // Lo pendiente del registro se revisa al grabar, dentro de la transacción.
  if (msg.IsEmpty()) return true;
  Application->MessageBox(msg, "Error", MB_OK);
  return false;
}

// Copies the form into the motor's record, with amounts in cents. An empty cheque or cash amount
// leaves its optional unset instead of storing 0.
tv::motor::OrdenPago TfrmOrdenPago::Registro() {
  tv::motor::OrdenPago o;
  tv::motor::NumeroDocumento(AnsiString(edIordenPago->Text).Trim().str(), o.numero);
  o.nueva = nuevo;
  tv::motor::NumeroDocumento(AnsiString(edIRP->Text).Trim().str(), o.registro);
  o.fechaExped = FormatDateTime("yyyy-mm-dd", StrToDate(edFechaExp->Text)).str();
  o.fechaVenc = FormatDateTime("yyyy-mm-dd", StrToDate(edFechaVenc->Text)).str();
  o.tercero = AnsiString(edItercero->Text).str();
  o.valor = tv::motor::CentavosDe(StrToAmount(AnsiString(edValor->Text).Trim()));
  o.objetoGasto = AnsiString(edObjetoGasto->Text).str();
  o.numeroCheque = AnsiString(edNumeroCheque->Text).str();
  o.banco = AnsiString(edBanco->Text).str();
  AnsiString cheque = AnsiString(edValorCheque->Text).Trim(), efectivo = AnsiString(edEfectivo->Text).Trim();
  if (!cheque.IsEmpty()) o.valorCheque = tv::motor::CentavosDe(StrToAmount(cheque));
  if (!efectivo.IsEmpty()) o.valorEfectivo = tv::motor::CentavosDe(StrToAmount(efectivo));
  o.plantilla = iAstoProg;
  o.asiento = AsientoDeLaOrden(o.numero);
  o.versionTraida = versionTraida_;
  return o;
}

void TfrmOrdenPago::btnAceptarClick(TObject*) {
  // Con Enter el botón por omisión actúa sin que el número pierda el foco: el número de una
  // orden guardada se carga, como al salir del campo, en lugar de grabar encima.
  if (ActiveControl == edIordenPago && edIordenPago->Modified) {
    std::int64_t n = 0;
    if (EsNumero(edIordenPago->Text, n) && n > 0 &&
        DM->tblMvtOrdenPago->Locate("iop", Variant(static_cast<long long>(n)))) {
      edIordenPagoExit(edIordenPago);
      return;
    }
  }
  if (!validar()) return;
  tv::motor::NumeroDocumento(AnsiString(edIordenPago->Text).Trim().str(), numeroOrden_);
  AnsiString numeDocu = edNumeDocu->Text;
  TTable* op = DM->tblMvtOrdenPago;
  // For a new order whose number is already taken, the next free one is proposed. The entry number
  // follows only when it equalled the old order number.
  if (nuevo && op->Locate("iop", Variant(static_cast<long long>(numeroOrden_)))) {
    AnsiString siguiente =
        TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::OrdenPago));
    Application->MessageBox(MensajeNumeroExistente(kNumOrdenPago, numeroOrden_, siguiente), "Error", MB_OK);
    if (AnsiString(edNumeDocu->Text).Trim() == Entero(numeroOrden_)) edNumeDocu->Text = siguiente;
    EscribirOrden(siguiente);
    return;
  }
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(StrToDate(edFechaExp->Text))) return;
  // Número, lo pendiente del registro, el dueño del asiento, el asiento y la fila de la orden:
  // todo en la transacción del motor, sobre lo guardado.
  tv::motor::Resultado r;
  try {
    r = tv::motor::GrabarOrdenPago(kAlias, Registro());
  } catch (Exception& e) {
    // On an exception the callback refreshes the order, movement and master tables before the
    // error is shown.
    MostrarFallaAlGrabar(e, [op] { for (TTable* t : {op, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh(); },
                         "Error grabando... la orden de pago no se grabó. ");
    return;
  }
  if (!r.Grabado()) {
    for (TTable* t : {op, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh();
    if (r.Tiene("version")) {
      // Otro puesto la cambió o la borró: se graba solo tras traerla de nuevo.
      Application->MessageBox(r.Texto().c_str(), "Error", MB_OK);
    } else if (r.Tiene("valor")) {
      // The pending amount is re-read so the form shows what the registration really has left.
      LeerPendiente();
      Application->MessageBox(r.Texto().c_str(), "Error", MB_OK);
    } else if (r.Tiene("numeDocu")) {
      // El número del asiento es de otro: se propone el siguiente libre.
      if (!r.numeroLibre.empty()) edNumeDocu->Text = r.numeroLibre.c_str();
      ShowMessage(r.Texto().c_str());
    } else if (r.Tiene("orden")) {
      // Otro puesto grabó el número propuesto: se propone el siguiente libre, y el asiento
      // lo sigue cuando llevaba el mismo número.
      if (AnsiString(edNumeDocu->Text).Trim() == AnsiString(edIordenPago->Text).Trim())
        edNumeDocu->Text = r.numeroLibre.c_str();
      EscribirOrden(r.numeroLibre.c_str());
      Application->MessageBox(r.Texto().c_str(), "Error", MB_OK);
    } else if (r.codigo == 0) {
      // Una regla de la orden o de su asiento, revisada por el motor sobre lo guardado.
      Application->MessageBox(r.Texto().c_str(), "Error", MB_OK);
    } else {
      Application->MessageBox("Error grabando... la orden de pago no se grabó. " + AnsiString(r.Texto().c_str()),
                              "Error", MB_OK);
    }
    return;
  }
  for (TTable* t : {op, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh();
  op->Locate("iop", Variant(static_cast<long long>(numeroOrden_)));
  versionTraida_ = r.version;
  Application->MessageBox("Orden de pago grabada.", "Tallivar", MB_OK);
  GuardarAjustes(ArchivoIni(), [this](TIniFile& ini) {
    ini.WriteString("ACTION", "banco", edBanco->Text);
    ini.WriteBool("ACTION", "printRecibiOP", chbRecibi->Checked);
  });
  // Kept so edIRPExit can offer this object when the next registration has none.
  objetoGasto = edObjetoGasto->Text;
  // La orden queda como cargada: un segundo "Grabar" la edita.
  nuevo = false;
  Color = clBtnFace;
  numeDocuGuardado_ = numeDocu;
  valorOriginal = StrToAmount(AnsiString(edValor->Text).Trim());
  // Tras grabar se ve lo que el registro tiene aún sin pagar, sin sumarle otra vez esta orden.
  std::int64_t registro = 0;
  EsNumero(edIRP->Text, registro);
  // No order number is passed here, because this order's amount is already stored and must not be
  // added back.
  pagoPendiente = tv::motor::PendienteDeRegistro(kAlias, registro);
  MostrarPendiente();
  // Reapplying the template and reloading the entry shows the grid exactly as it was stored. The
  // snapshot then makes this saved state the baseline.
  if (AplicarPlantilla()) getMvt();
  TomarDigitado();
}
