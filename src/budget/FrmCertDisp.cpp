/*
 * Enters, loads and saves availability certificates: header fields, a twelve-month PAC row, and a
 * grid of expense rubros with each one's available balance and requested amount. Leaving the
 * number field with a number that exists loads that certificate through CargarCertificado and
 * records its version; otherwise the form stays in "new" mode, tinted with kVerdeNuevo. Grabar
 * runs validar, builds a tv::motor::Certificado from the controls with CertificadoDe, and lets
 * GrabarCertificado accept it or return a result naming the field that failed. Digitado and
 * TomarDigitado keep a snapshot of what was typed, so closing warns only about unsaved edits.
 * `old` runs parallel to the grid rows and holds each row's code and saved amount.
 */
#include "budget/FrmCertDisp.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Cents.h"
#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/Explorado.h"
#include "budget/FrmExpCertDisp.h"
#include "budget/FrmRptCertDisp.h"
#include "budget/MontoEnMascara.h"
#include "budget/NumeroDocumento.h"
#include "budget/motor/CertificadoMotor.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/general/KitDocumento.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/BdeUtil.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"
#include "shared/motor/Numeracion.h"
#include "shared/general/FallaAlGrabar.h"

TfrmCertDisp* frmCertDisp = nullptr;

namespace {

// Database alias passed to every HagaSQL call in this file.
const char* const kAlias = "Contabilidad";
// What edFechaExp and edFechaVenc show in EditText when empty under the mask `!99/99/0000;1; `: a
// blank for each digit, with the slashes kept, because `;1` keeps literals and ` ` is the blank
// character.
const char* const kFechaVacia = "  /  /    ";
const TColor kVerdeNuevo = static_cast<TColor>(10143652);
// One header row plus four data rows. VaciarRubros resets the grid to this size and sizes `old` to
// match.
const int kFilasIniciales = 5;

using documento::Etiqueta;
using documento::Campo;
using documento::Dato;
using documento::Lugar;

// Montos comparados a centavos: 0.1 + 0.2 es 0.3.
double Centavos(double v) { return RoundToCents(v); }

// A blank cell counts as 0 instead of being handed to StrToAmount.
double CeldaONula(const AnsiString& texto) { return texto.Trim().IsEmpty() ? 0.0 : StrToAmount(texto.Trim()); }

// Null database fields become empty text rather than whatever the field's own conversion would
// produce.
AnsiString TextoCampo(TField* f) { return f->IsNull ? AnsiString() : AnsiString(f->AsString); }

// A null date shows as empty; otherwise it uses the locale's short date format.
AnsiString FechaCampo(TField* f) { return f->IsNull ? AnsiString() : DateToStr(f->AsDateTime); }

}  // namespace

TfrmCertDisp::TfrmCertDisp(TComponent* Owner) : TForm(Owner) {
  Name = "frmCertDisp";
  Caption = "Certificados de disponibilidad";
  Position = poScreenCenter;
  ClientWidth = 760;
  ClientHeight = 560;

  Label1 = Etiqueta(this, "Label1", "Número:");
  edIcertDisp = Make<TEdit>(this, "edIcertDisp");
  BitBtn4 = Make<TBitBtn>(this, "BitBtn4");
  BitBtn4->Caption = "...";
  BitBtn4->Hint = "Buscar certificados grabados";
  BitBtn4->ShowHint = true;
  lblAvisoDecimal = Etiqueta(this, "lblAvisoDecimal", "*");
  lblAvisoDecimal->Font->Color = clRed;
  lblAvisoDecimal->Font->Style = TFontStyles{fsBold};
  Label2 = Etiqueta(this, "Label2", "Fecha expedición:");
  edFechaExp = Make<TMaskEdit>(this, "edFechaExp");
  edFechaExp->EditMask = "!99/99/0000;1; ";
  btnFechaExp = Make<TButton>(this, "btnFechaExp");
  btnFechaExp->Caption = "...";
  Label3 = Etiqueta(this, "Label3", "Fecha vencimiento:");
  edFechaVenc = Make<TMaskEdit>(this, "edFechaVenc");
  edFechaVenc->EditMask = "!99/99/0000;1; ";
  btnFechaVenc = Make<TButton>(this, "btnFechaVenc");
  btnFechaVenc->Caption = "...";
  Label4 = Etiqueta(this, "Label4", "Objeto del gasto:");
  edObjetoGasto = Make<TEdit>(this, "edObjetoGasto");
  edObjetoGasto->MaxLength = 254;
  Label6 = Etiqueta(this, "Label6", "Valor CDP:");
  edValor = Make<TMaskEdit>(this, "edValor");
  Label7 = Etiqueta(this, "Label7", "Funcionamiento:");
  edFunc = Make<TMaskEdit>(this, "edFunc");
  Label8 = Etiqueta(this, "Label8", "Inversión:");
  edInv = Make<TMaskEdit>(this, "edInv");
  Label9 = Etiqueta(this, "Label9", "Vigencia  fiscal:");
  edVigFisc = Make<TEdit>(this, "edVigFisc");
  edVigFisc->MaxLength = 10;
  Label12 = Etiqueta(this, "Label12", "PAC:");
  Label13 = Etiqueta(this, "Label13", "*");
  stgPAC = Make<TStringGrid>(this, "stgPAC");
  stgPAC->ColCount = 12;
  // Row 0 holds the month headers and row 1 the twelve amounts; column c is month c+1.
  stgPAC->RowCount = 2;
  stgPAC->FixedCols = 0;
  stgPAC->FixedRows = 1;
  // Cada mes se ve como todo monto: columnas con cabida para él y barra para recorrer el año.
  stgPAC->DefaultColWidth = 104;
  stgPAC->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goTabs};
  stgPAC->ScrollBars = ssHorizontal;
  // El año empieza a la vista en enero.
  stgPAC->Col = 0;
  stgPAC->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
    // Row 0 (the month names) keeps the default drawing.
    if (r > 0) DibujarCeldaMonto(stgPAC, c, r, rect);
  };
  Label5 = Etiqueta(this, "Label5", "");
  Label5->Font->Color = clBlue;
  sgOtrosRubros = Make<TStringGrid>(this, "sgOtrosRubros");
  // Column 0 is the code, 1 the description, 2 the available balance and 3 the requested value.
  sgOtrosRubros->ColCount = 4;
  // El disponible y el monto de cada rubro se ven como todo monto; el texto no cambia.
  sgOtrosRubros->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
    if (c >= 2 && r > 0) DibujarCeldaMonto(sgOtrosRubros, c, r, rect);
  };
  sgOtrosRubros->RowCount = kFilasIniciales;
  // Fixed cells cannot be edited, so with three fixed columns only column 3 (value) accepts
  // typing; code and name come from the lookup, and the balance from LeerDisponibles.
  sgOtrosRubros->FixedCols = 3;
  sgOtrosRubros->FixedRows = 1;
  sgOtrosRubros->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing};
  sgOtrosRubros->ColWidths[0] = 120;
  // Disponible y valor caben hasta -999.999.999.999,99.
  sgOtrosRubros->ColWidths[1] = 290;
  sgOtrosRubros->ColWidths[2] = 140;
  sgOtrosRubros->ColWidths[3] = 140;
  // Botones al pie, siempre a la vista.
  auto* pie = Make<TPanel>(this, "Panel1");
  pie->Align = alBottom;
  pie->Height = 44;
  pie->Caption = "";
  btnAddOtroRubro = Make<TButton>(pie, "btnAddOtroRubro");
  btnAddOtroRubro->Caption = "Añadir rubro";
  btnDeleteOtroRubro = Make<TButton>(pie, "btnDeleteOtroRubro");
  btnDeleteOtroRubro->Caption = "Quitar rubro";
  btnAceptar = Make<TBitBtn>(pie, "btnAceptar");
  btnAceptar->Caption = "&Grabar";
  btnAceptar->Default = true;
  btnExplorar = Make<TBitBtn>(pie, "btnExplorar");
  btnExplorar->Caption = "&Explorar";
  btnImprimir = Make<TBitBtn>(pie, "btnImprimir");
  btnImprimir->Caption = "&Imprimir";
  btnCancelar = Make<TBitBtn>(pie, "btnCancelar");
  btnCancelar->Kind = bkCancel;
  btnCancelar->Caption = "&Salir";
  queryGral = Make<TQuery>(this, "queryGral");
  dsCertDisp = Make<TDataSource>(this, "dsCertDisp");
  // The certificate lookup behind BitBtn4 browses this data source.
  dsCertDisp->DataSet = DM->tblMvtCertDisp;

  Campo(Label1, 12, edIcertDisp, 130, 12, 100, {BitBtn4});
  Lugar(lblAvisoDecimal, 272, 16, 300);
  Campo(Label2, 12, edFechaExp, 130, 44, 100, {btnFechaExp});
  Campo(Label3, 300, edFechaVenc, 430, 44, 100, {btnFechaVenc});
  Campo(Label4, 12, edObjetoGasto, 130, 76, 610);
  Campo(Label6, 12, edValor, 130, 108, 130);
  Campo(Label7, 300, edFunc, 430, 108, 130);
  Campo(Label8, 12, edInv, 130, 140, 130);
  Campo(Label9, 300, edVigFisc, 430, 140, 80);
  Dato(Label12, 12, Label13, 60, 178, 400);
  Lugar(stgPAC, 12, 198, 736);
  stgPAC->Height = 74;
  Lugar(Label5, 12, 282, 736);
  Lugar(sgOtrosRubros, 12, 302, 736);
  sgOtrosRubros->Height = 150;
  Lugar(btnAddOtroRubro, 12, 8, 110);
  Lugar(btnDeleteOtroRubro, 130, 8, 110);
  Lugar(btnAceptar, 300, 8, 100);
  Lugar(btnExplorar, 408, 8, 100);
  Lugar(btnImprimir, 516, 8, 100);
  Lugar(btnCancelar, 624, 8, 100);
  Label1->FocusControl = edIcertDisp;
  Label4->FocusControl = edObjetoGasto;
  Label6->FocusControl = edValor;
  Label7->FocusControl = edFunc;
  Label8->FocusControl = edInv;
  Label9->FocusControl = edVigFisc;

  edIcertDisp->OnExit = [this](TObject* s) { edIcertDispExit(s); };
  BitBtn4->OnClick = [this](TObject* s) { BitBtn4Click(s); };
  btnFechaExp->OnClick = [this](TObject* s) { btnFechaExpClick(s); };
  // Both date buttons share one handler, which picks the target field from the Sender's name.
  btnFechaVenc->OnClick = [this](TObject* s) { btnFechaExpClick(s); };
  edValor->OnEnter = [this](TObject* s) { edValorEnter(s); };
  edFunc->OnEnter = [this](TObject* s) { edFuncEnter(s); };
  edInv->OnEnter = [this](TObject* s) { edInvEnter(s); };
  edValor->OnExit = [this](TObject* s) { edValorExit(s); };
  // All three amount fields share the exit handler, so leaving any of them may fill Funcionamiento
  // from Valor.
  edFunc->OnExit = [this](TObject* s) { edValorExit(s); };
  edInv->OnExit = [this](TObject* s) { edValorExit(s); };
  btnAddOtroRubro->OnClick = [this](TObject* s) { btnAddOtroRubroClick(s); };
  btnDeleteOtroRubro->OnClick = [this](TObject* s) { btnDeleteOtroRubroClick(s); };
  btnAceptar->OnClick = [this](TObject* s) { btnAceptarClick(s); };
  btnExplorar->OnClick = [this](TObject* s) { btnExplorarClick(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };

  // Arranque: número siguiente, fechas del periodo recordado y año fiscal.
  countOtrosRubros = 0;
  // `old` must hold at least as many entries as the grid has rows, because several methods index
  // it by grid row.
  old.assign(kFilasIniciales, oldDatosGrid{});
  // Amounts are parsed with the locale's decimal separator; the red label warns when that
  // separator is not '.'.
  if (DecimalSeparator != '.')
    lblAvisoDecimal->Caption = AnsiString("Debe usar para los decimales: ") + AnsiString(DecimalSeparator);
  // Solo un periodo del año abierto sirve de fecha propuesta.
  if (FechasInf.GFechaInicial != "STR" && ErrorFechaFueraDelAnio("", FechasInf.GFechaInicial).IsEmpty())
    edFechaExp->Text = FechasInf.GFechaInicial;
  initNuevo();
  nuevo = true;
  EncabezadosPAC();
  EncabezadosRubros();
  // The explorer is created once, owned by this form, and also published through the global
  // frmExpCertDisp.
  frmExpCertDisp = explorador = new TfrmExpCertDisp(this);
  edVigFisc->Text = AnsiString(static_cast<int>(anioGlobal));
  // El número de un certificado borrado que otros documentos nombran todavía no se propone.
  EscribirNumero(TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::Certificado)));
  // The default expiry is 31 December of the working year.
  edFechaVenc->Text = FormatDateTime("dd/MM/yyyy", EncodeDate(anioGlobal, 12, 31));
  // The snapshot is taken last, so the defaults set above count as nothing typed and closing at
  // once asks nothing.
  TomarDigitado();
}

// ---- Lo digitado sin grabar --------------------------------------------------------------

AnsiString TfrmCertDisp::Digitado() const {
  // Every editable value goes into one string, each followed by the 0x1f separator, so
  // neighbouring fields cannot blend: "1"+"23" and "12"+"3" give different strings. Rubro rows add
  // code=value; the available column is left out because it is recomputed, not typed.
  AnsiString t;
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edFechaExp, edFechaVenc, edObjetoGasto, edVigFisc})
    t += AnsiString(e->Text).Trim() + "\x1f";
  // Un monto se compara por su valor: mostrarlo con decimales no es digitar.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edValor, edFunc, edInv}) {
    AnsiString m = AnsiString(e->Text).Trim();
    double v = 0;
    // Values are normalised before comparison: "1000" and "1000.00" both become FloatToStr(1000).
    // Text that does not parse is kept as typed.
    t += (!m.IsEmpty() && TryStrToAmount(m, v) ? FloatToStr(v) : m) + "\x1f";
  }
  for (int c = 0; c < 12; ++c) t += AnsiString(stgPAC->Cells[c][1]).Trim() + "\x1f";
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f)
    t += AnsiString(sgOtrosRubros->Cells[0][f]).Trim() + "=" + AnsiString(sgOtrosRubros->Cells[3][f]).Trim() + "\x1f";
  return t;
}

// Stores the snapshot that FormCloseQuery compares against.
void TfrmCertDisp::TomarDigitado() { digitadoGuardado_ = Digitado(); }

void TfrmCertDisp::FormCloseQuery(TObject*, bool& CanClose) {
  // When nothing changed, CanClose keeps the value it came with.
  if (Digitado() == digitadoGuardado_) return;
  // Answering No keeps the form open with the edits in place.
  CanClose = Application->MessageBox("Los datos del certificado de disponibilidad " +
                                         AnsiString(edIcertDisp->Text).Trim() + " no se han grabado. ¿Los descarta?",
                                     "Advertencia", MB_YESNO | MB_ICONWARNING) == IDYES;
}

TfrmCertDisp::~TfrmCertDisp() {
  // Clears the global only when it points at this instance.
  if (frmCertDisp == this) frmCertDisp = nullptr;
}

void TfrmCertDisp::EscribirNumero(const AnsiString& texto) {
  edIcertDisp->Text = texto;
  // Clearing Modified keeps edIcertDispExit from treating a number written by code as a typed one
  // and loading a certificate.
  edIcertDisp->Modified = false;
}

void TfrmCertDisp::EncabezadosPAC() {
  static const char* const meses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                      "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  for (int c = 0; c < 12; ++c) stgPAC->Cells[c][0] = meses[c];
}

void TfrmCertDisp::EncabezadosRubros() {
  static const char* const titulos[] = {"Rubro", "Descripción", "Disponible", "Valor"};
  for (int c = 0; c < 4; ++c) sgOtrosRubros->Cells[c][0] = titulos[c];
}

// Un certificado nuevo o cargado nunca hereda filas de otro.
void TfrmCertDisp::VaciarRubros() {
  // Shrinking RowCount drops rows added beyond the initial five; the loop below blanks the four
  // that remain. Resetting countOtrosRubros makes Añadir rubro start again at row 1.
  sgOtrosRubros->RowCount = kFilasIniciales;
  for (int f = 1; f < kFilasIniciales; ++f)
    for (int c = 0; c < 4; ++c) sgOtrosRubros->Cells[c][f] = "";
  countOtrosRubros = 0;
  old.assign(kFilasIniciales, oldDatosGrid{});
  sgOtrosRubros->Repaint();
}

// Un certificado nuevo empieza sin nada del anterior: objeto, montos, PAC y rubros vacíos; las
// fechas quedan.
void TfrmCertDisp::initNuevo() {
  // The background colour marks new mode; CargarCertificado switches it to clBtnFace.
  nuevo = true;
  Color = kVerdeNuevo;
  limpiarEdits(this, "edIcertDisp", "");
  for (TMaskEdit* e : {edValor, edFunc, edInv}) {
    // The mask is removed before the text is cleared, so the empty value is not forced through the
    // thousands mask.
    e->EditMask = "";
    e->Text = "";
  }
  for (int c = 0; c < 12; ++c) stgPAC->Cells[c][1] = "";
  stgPAC->Repaint();
  Label5->Caption = "";
  Label13->Caption = "*";
  edVigFisc->Text = AnsiString(static_cast<int>(anioGlobal));
  VaciarRubros();
}

// ---- Número ------------------------------------------------------------------------------

void TfrmCertDisp::edIcertDispExit(TObject*) {
  // Only typed changes reach the lookup; numbers written through EscribirNumero have Modified
  // cleared.
  if (!edIcertDisp->Modified) return;
  AnsiString texto = AnsiString(edIcertDisp->Text).Trim();
  std::int64_t n = 0;
  // Text that is not a valid document number starts a new certificate; the snapshot follows, so
  // the blanked form counts as unchanged.
  if (!NumeroDocTecleado(texto, n)) {
    initNuevo();
    TomarDigitado();
    return;
  }
  // La versión se toma antes que la fila: lo que otro grabe entretanto hace rechazar la grabación.
  long long version = tv::motor::VersionCertificado(n);
  // A valid number with no certificate behind it also starts a new one, keeping the typed number
  // for the save.
  if (!DM->tblMvtCertDisp->Locate("icd", Variant(static_cast<long long>(n)))) {
    initNuevo();
    TomarDigitado();
    return;
  }
  CargarCertificado();
  // The version is stored only after a successful load; it goes to GrabarCertificado as the
  // version the form last read.
  versionTraida_ = version;
  TomarDigitado();
}

void TfrmCertDisp::CargarCertificado() {
  TTable* cd = DM->tblMvtCertDisp;
  VaciarRubros();
  Color = clBtnFace;
  Label5->Caption = "El AUMENTO de lo solicitado no puede ser mayor que lo que hay disponible";
  nuevo = false;
  // Un número con fracción (libros anteriores) se muestra como está guardado.
  TField* icd = cd->FieldByName("icd");
  // An integral stored number shows in document format; for example 57.0 shows as
  // TextoNumeroDoc(57). A stored 57.5 fails the comparison and shows its raw text.
  std::int64_t n = NumeroDocDe(icd);
  EscribirNumero(!icd->IsNull && static_cast<double>(n) == icd->AsFloat ? TextoNumeroDoc(n)
                                                                        : AnsiString(icd->AsString));
  edFechaExp->Text = FechaCampo(cd->FieldByName("FechaExped"));
  edFechaVenc->Text = FechaCampo(cd->FieldByName("fechaVenc"));
  edObjetoGasto->Text = TextoCampo(cd->FieldByName("objetoGasto"));
  EncabezadosRubros();
  AnsiString propio = TextoCampo(cd->FieldByName("rubroPptal")).Trim();
  AnsiString valor = TextoCampo(cd->FieldByName("valor"));
  AnsiString func = TextoCampo(cd->FieldByName("func"));
  AnsiString inv = TextoCampo(cd->FieldByName("inv"));
  AnsiString vig = TextoCampo(cd->FieldByName("vigFiscal"));

  // Rubros: las filas de certDispRubros; el rubro propio solo cuando no hay filas.
  HagaSQL(kAlias, queryGral,
          "select a.rubroPptal as rubroPptal, b.ncuenta as ncuenta, a.valor as valor from certDispRubros as a "
          "left join plppto as b on b.icuenta=a.rubroPptal and b.tipoCuenta='E' where a.icd=" + NumeroSQL(n));
  // The join takes names only from expense accounts (tipoCuenta='E'), so a code without such an
  // account shows an empty description.
  int fila = 1;
  // Poner grows the grid and `old` together, so old[fila] always exists, and records each row's
  // code and loaded amount as its baseline.
  auto Poner = [&](const AnsiString& codigo, const AnsiString& nombre, const AnsiString& monto) {
    if (fila >= sgOtrosRubros->RowCount) {
      sgOtrosRubros->RowCount = fila + 1;
      old.resize(fila + 1);
    }
    sgOtrosRubros->Cells[0][fila] = codigo;
    sgOtrosRubros->Cells[1][fila] = nombre;
    sgOtrosRubros->Cells[3][fila] = monto;
    old[fila] = oldDatosGrid{codigo, CeldaONula(monto)};
    ++fila;
  };
  // Without rubro rows the header's own rubro and total value make up the single row; if that
  // rubro is blank, the grid stays empty.
  if (queryGral->IsEmpty()) {
    if (!propio.IsEmpty()) Poner(propio, getNrubro(propio, "E"), valor);
  } else {
    for (queryGral->First(); !queryGral->Eof; queryGral->Next()) {
      AnsiString codigo = TextoCampo(queryGral->FieldByName("rubroPptal"));
      bool repetido = false;
      for (int f = 1; f < fila; ++f)
        if (AnsiString(sgOtrosRubros->Cells[0][f]) == codigo) repetido = true;
      // A repeated code stops the load: rows placed so far stay, balances are refreshed, and the
      // method returns before the amounts, fiscal year and PAC are filled.
      if (repetido) {
        LeerDisponibles();
        ShowMessage("Còdigo ya está colocado.");
        countOtrosRubros = fila - 1;
        return;
      }
      Poner(codigo, TextoCampo(queryGral->FieldByName("ncuenta")), TextoCampo(queryGral->FieldByName("valor")));
    }
  }
  // "Añadir rubro" sigue después de los rubros cargados, sin pisarlos.
  countOtrosRubros = fila - 1;
  // Balances are read once after all rows are in place, in one batch call.
  LeerDisponibles();

  MostrarMonto(edValor, valor);
  MostrarMonto(edFunc, func);
  MostrarMonto(edInv, inv);
  edVigFisc->Text = vig;

  TTable* pac = DM->tblPAC;
  // El PAC del número como está guardado (también uno con fracción).
  if (pac->Locate("icd", Variant(static_cast<double>(icd->AsFloat)))) {
    for (int m = 1; m <= 12; ++m)
      stgPAC->Cells[m - 1][1] = TextoCampo(pac->FieldByName(("m" + std::to_string(m)).c_str()));
    Label13->Caption = "*";
  } else {
    Label13->Caption = "No está definido en este certificado.";
  }
}

void TfrmCertDisp::BitBtn4Click(TObject*) {
  // The lookup browses saved certificates by number and expedition date; only the number is copied
  // back.
  FrmBuscTabla = new TFrmBuscTabla(this, dsCertDisp, "Número", "Fecha", "icd", "fechaExped", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edIcertDisp->Text;
  dialogo->ShowModal();
  edIcertDisp->Text = dialogo->GetContenido1();
  // Modified is set only when the choice differs, so picking the same number does not reload and
  // discard edits.
  if (antes != AnsiString(edIcertDisp->Text)) edIcertDisp->Modified = true;
  // Focus returns to the field, so leaving it fires edIcertDispExit, which does the load.
  edIcertDisp->SetFocus();
}

void TfrmCertDisp::btnFechaExpClick(TObject* Sender) {
  FrmCalendar = new TFrmCalendar(this);
  std::unique_ptr<TFrmCalendar> calendario(FrmCalendar);
  // The calendar opens on the working year and last-used month. The chosen month is written back
  // to mesGlobal, so the next opening starts there.
  calendario->year = anioGlobal;
  calendario->month = mesGlobal;
  calendario->ShowModal();
  auto* boton = dynamic_cast<TComponent*>(Sender);
  // Only the button named btnFechaExp fills the expedition date; any other Sender, including one
  // that is not a component, fills the expiry date.
  calendario->GetDateAsString(boton && boton->Name == "btnFechaExp" ? edFechaExp : edFechaVenc);
  mesGlobal = calendario->month;
}

// ---- Montos ------------------------------------------------------------------------------

void TfrmCertDisp::edValorEnter(TObject*) { edValor->EditMask = ""; }
// Each amount field drops its mask on entry, so the raw number can be edited.
void TfrmCertDisp::edFuncEnter(TObject*) { edFunc->EditMask = ""; }
void TfrmCertDisp::edInvEnter(TObject*) { edInv->EditMask = ""; }

void TfrmCertDisp::edValorExit(TObject* Sender) {
  // La máscara de miles solo lleva enteros: un monto con centavos queda sin máscara para no
  // perderlos.
  if (auto* e = dynamic_cast<TMaskEdit*>(Sender)) EnmascararMonto(e);
  // A blank Funcionamiento takes the value of Valor. For example, Valor 500000 with Funcionamiento
  // empty shows 500000 there once any amount field loses focus.
  if (AnsiString(edFunc->Text).Trim().IsEmpty()) MostrarMonto(edFunc, edValor->Text);
}

// ---- Rubros ------------------------------------------------------------------------------

void TfrmCertDisp::btnAddOtroRubroClick(TObject*) {
  // Only expense accounts can be added.
  FrmBuscTabla = new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "Cuenta", "iCuenta", "nCuenta", true,
                                   "tipoCuenta='E'");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  dialogo->ShowModal();
  AnsiString codigo = dialogo->GetContenido1();
  // Duplicates are checked against every row, including rows loaded from the database.
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f) {
    if (AnsiString(sgOtrosRubros->Cells[0][f]) == codigo) {
      ShowMessage("Còdigo ya está colocado.");
      return;
    }
  }
  AnsiString nombre = dialogo->GetContenido2();
  // A newly added row gets its balance with its own query; rows already loaded are not reread
  // here.
  double disponible = getDisponibilidadRubro(codigo, "E", nullptr);
  // countOtrosRubros is the last row in use. When the grid is full it grows by one row, and `old`
  // follows. For example, with four rows used (RowCount 5), the next add gives count 5 and
  // RowCount 6.
  ++countOtrosRubros;
  if (sgOtrosRubros->RowCount <= countOtrosRubros) sgOtrosRubros->RowCount = countOtrosRubros + 1;
  if (static_cast<int>(old.size()) < sgOtrosRubros->RowCount) old.resize(sgOtrosRubros->RowCount);
  sgOtrosRubros->Cells[0][countOtrosRubros] = codigo;
  sgOtrosRubros->Cells[1][countOtrosRubros] = nombre;
  sgOtrosRubros->Cells[2][countOtrosRubros] = FloatToStr(disponible);
  sgOtrosRubros->Cells[3][countOtrosRubros] = "";
  // A new row's baseline amount is 0.
  old[countOtrosRubros] = oldDatosGrid{codigo, 0};
  sgOtrosRubros->Repaint();
}

void TfrmCertDisp::btnDeleteOtroRubroClick(TObject*) {
  // Works on the grid's current row; the header row and out-of-range rows are ignored.
  int fila = sgOtrosRubros->Row;
  int ultima = sgOtrosRubros->RowCount - 1;
  if (fila < 1 || fila > ultima) return;
  // Enter en el valor deja el cursor en la fila vacía de abajo: se quita la que se acaba de
  // escribir, no la vacía, que no se vería.
  while (fila > 1 && AnsiString(sgOtrosRubros->Cells[0][fila]).Trim().IsEmpty()) --fila;
  // Later rows and their `old` entries move up one place, and the last row is blanked; RowCount
  // stays the same.
  for (int f = fila; f < ultima; ++f) {
    for (int c = 0; c < 4; ++c) sgOtrosRubros->Cells[c][f] = AnsiString(sgOtrosRubros->Cells[c][f + 1]);
    old[f] = old[f + 1];
  }
  for (int c = 0; c < 4; ++c) sgOtrosRubros->Cells[c][ultima] = "";
  old[ultima] = oldDatosGrid{};
  sgOtrosRubros->Repaint();
}

// Lo que el certificado pide en cada rubro de la rejilla (las filas con valor).
std::vector<MontoRubro> TfrmCertDisp::MontosRubros() {
  // Rows with a blank value are skipped.
  std::vector<MontoRubro> montos;
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f) {
    AnsiString celda = AnsiString(sgOtrosRubros->Cells[3][f]).Trim();
    if (!celda.IsEmpty()) montos.push_back(MontoRubro{sgOtrosRubros->Cells[0][f], StrToAmount(celda)});
  }
  return montos;
}

// El disponible de cada rubro vuelve a leerse de lo guardado: lo que se ve es lo que se revisa.
// Todos los rubros de la rejilla en unas pocas consultas, no una por fila.
void TfrmCertDisp::LeerDisponibles() {
  std::vector<std::string> codigos;
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f) {
    AnsiString codigo = AnsiString(sgOtrosRubros->Cells[0][f]).Trim();
    if (!codigo.IsEmpty()) codigos.push_back(codigo.str());
  }
  // One call fetches the balances for all codes; CifraDe picks each code's figure out of the
  // result.
  CifraPorRubro disponibles = getDisponibilidadRubros("E", codigos);
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f) {
    AnsiString codigo = AnsiString(sgOtrosRubros->Cells[0][f]).Trim();
    // Rows without a code keep whatever column 2 already shows.
    if (!codigo.IsEmpty()) sgOtrosRubros->Cells[2][f] = FloatToStr(CifraDe(disponibles, codigo));
  }
  sgOtrosRubros->Repaint();
}

double TfrmCertDisp::getValorOtrosRubros() {
  // Sums integer cents, so 0.10 + 0.20 adds 10 + 20 = 30 cents and returns 0.30. A cell that does
  // not parse adds nothing.
  std::int64_t suma = 0;
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f) {
    AnsiString celda = AnsiString(sgOtrosRubros->Cells[3][f]).Trim();
    double v = 0;
    if (!celda.IsEmpty() && TryStrToAmount(celda, v)) suma += AmountToCents(v);
  }
  return CentsToAmount(suma);
}

// ---- Validación --------------------------------------------------------------------------

bool TfrmCertDisp::validar() {
  // Every problem is appended to msg and shown together in one box.
  AnsiString msg;
  // Las fechas del certificado no pasan a ser el periodo de los informes: los diálogos de
  // informes abren con el periodo del último informe.
  AnsiString fueraDelAnio = ErrorFechaFueraDelAnio("La fecha de expedición", edFechaExp->Text);
  msg += fueraDelAnio;
  std::int64_t n = 0;
  double montoValor = 0;
  // ErrorNumeroDoc also parses the number into n.
  msg += ErrorNumeroDoc("El número del certificado de disponibilidad", edIcertDisp->Text, n);
  AnsiString valor = AnsiString(edValor->Text).Trim();
  // ErrorMayorQueCero also parses the value into montoValor.
  AnsiString errorValor = ErrorMayorQueCero("El valor", valor, montoValor);
  if (valor.IsEmpty()) {
    msg += "Digite el valor.\n";
  } else if (!errorValor.IsEmpty()) {
    msg += errorValor;
  } else {
    // El disponible de cada rubro se revisa al grabar, dentro de la transacción.
    try {
      // The totals are compared at cent precision. A parse exception thrown by StrToAmount is
      // caught and its text joins msg instead of aborting validation.
      if (Centavos(getValorOtrosRubros()) != Centavos(StrToAmount(valor)))
        msg += "El valor del CDP no coincide con la suma de separado para cada rubro.\n";
    } catch (Exception& e) {
      msg += e.Message;
    }
  }
  // Un valor sin rubro no tiene disponible que medir: se pide el rubro, fila por fila.
  for (int f = 1; f < sgOtrosRubros->RowCount; ++f)
    if (AnsiString(sgOtrosRubros->Cells[0][f]).Trim().IsEmpty() && !AnsiString(sgOtrosRubros->Cells[3][f]).Trim().IsEmpty())
      msg += "La fila " + AnsiString(f) + " tiene valor y no tiene rubro.\n";
  if (AnsiString(edIcertDisp->Text).Trim().IsEmpty()) msg += "Digite el número del certificado de disponibilidad.\n";
  if (AnsiString(edFechaExp->EditText) == kFechaVacia) msg += "Digite la fecha de expedición.\n";
  if (AnsiString(edFechaVenc->EditText) == kFechaVacia) msg += "Digite la fecha de vencimiento.\n";
  if (AnsiString(edObjetoGasto->Text).IsEmpty()) msg += "Digite el objeto del gasto.\n";
  AnsiString func = AnsiString(edFunc->Text).Trim(), inv = AnsiString(edInv->Text).Trim();
  if (func.IsEmpty() && inv.IsEmpty())
    msg += "Digite el valor correspondiente al gasto de funcionamiento o de inversión.\n";
  // Lo que falte de funcionamiento o inversión vale 0: la suma se revisa igual.
  double montoFunc = 0, montoInv = 0;
  // The sum is checked only when Valor is valid, at least one part is present, and every present
  // part parses. For example, Valor 1000 with Funcionamiento 600 and Inversión blank gives 600 + 0
  // ≠ 1000, which adds the message.
  if (errorValor.IsEmpty() && !valor.IsEmpty() && !(func.IsEmpty() && inv.IsEmpty()) &&
      (func.IsEmpty() || TryStrToAmount(func, montoFunc)) && (inv.IsEmpty() || TryStrToAmount(inv, montoInv)) &&
      Centavos(montoFunc + montoInv) != Centavos(montoValor))
    msg += "La suma de inversión mas funcionamiento es diferente del valor solicitado.\n";
  // Blank parts are shown as 0 even when validation fails, so the next attempt already carries
  // them.
  if (func.IsEmpty()) MostrarMonto(edFunc, "0");
  if (inv.IsEmpty()) MostrarMonto(edInv, "0");
  if (AnsiString(edVigFisc->Text).IsEmpty()) msg += "Digite el valor correspondiente a la vigencia fiscal.\n";
  if (msg.IsEmpty()) return true;
  Application->MessageBox(msg, "Error", MB_OK);
  return false;
}

// ---- Grabar ------------------------------------------------------------------------------

// Lo escrito en el formulario, como lo graba el motor.
static std::int64_t CentavosCelda(const AnsiString& texto) { return tv::motor::CentavosDeTexto(texto); }

// Copies the form into the engine's record: dates become ISO text, amounts become cents through
// CentavosDeTexto, rubros include only rows with a value, and the PAC takes all twelve cells of
// row 1.
static tv::motor::Certificado CertificadoDe(TfrmCertDisp* f, std::int64_t numero) {
  tv::motor::Certificado c;
  c.icd = numero;
  c.fechaExped = tv::db::DateTimeToIsoText(StrToDate(f->edFechaExp->Text), false);
  c.fechaVenc = tv::db::DateTimeToIsoText(StrToDate(f->edFechaVenc->Text), false);
  c.objetoGasto = AnsiString(f->edObjetoGasto->Text).str();
  c.valor = CentavosCelda(f->edValor->Text);
  c.func = CentavosCelda(f->edFunc->Text);
  c.inv = CentavosCelda(f->edInv->Text);
  c.vigFiscal = AnsiString(f->edVigFisc->Text).str();
  for (int fila = 1; fila < f->sgOtrosRubros->RowCount; ++fila) {
    AnsiString celda = AnsiString(f->sgOtrosRubros->Cells[3][fila]).Trim();
    if (!celda.IsEmpty())
      c.rubros.push_back({AnsiString(f->sgOtrosRubros->Cells[0][fila]).str(), CentavosCelda(celda)});
  }
  for (int m = 0; m < 12; ++m) c.pac[m] = CentavosCelda(f->stgPAC->Cells[m][1]);
  return c;
}

// A save follows a number load only when the number field is focused, was typed in, and names a
// saved certificate; any other case goes on to validation and save.
void TfrmCertDisp::btnAceptarClick(TObject*) {
  // Con Enter el botón por omisión actúa sin que el número pierda el foco: el número de un
  // certificado guardado se carga, como al salir del campo, en lugar de grabar encima.
  if (ActiveControl == edIcertDisp && edIcertDisp->Modified) {
    std::int64_t n = 0;
    if (ErrorNumeroDoc("", edIcertDisp->Text, n).IsEmpty() && n > 0 &&
        DM->tblMvtCertDisp->Locate("icd", Variant(static_cast<long long>(n)))) {
      edIcertDispExit(edIcertDisp);
      return;
    }
  }
  if (!validar()) return;
  // validar has already accepted the number, so this parse is only used to fill numero_.
  ErrorNumeroDoc("", edIcertDisp->Text, numero_);
  TTable* cd = DM->tblMvtCertDisp;
  // A new certificate whose number is already taken is not saved: the next free number is proposed
  // and written into the field.
  if (nuevo && cd->Locate("icd", Variant(static_cast<long long>(numero_)))) {
    AnsiString siguiente = TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::Certificado));
    Application->MessageBox(MensajeNumeroExistente(kNumCertificado, numero_, siguiente), "Error", MB_OK);
    EscribirNumero(siguiente);
    return;
  }
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(StrToDate(edFechaExp->Text))) return;
  // Tells the engine whether this is an insert and which version the form loaded, so it can reject
  // the save if the certificate was changed since.
  tv::motor::CertificadoTraido traido;
  traido.nuevo = nuevo;
  traido.version = versionTraida_;
  tv::motor::Resultado res;
  try {
    res = tv::motor::GrabarCertificado(CertificadoDe(this, numero_), traido);
  } catch (Exception& e) {
    // When GrabarCertificado throws, both tables are refreshed before the failure message is
    // shown.
    MostrarFallaAlGrabar(e, [cd] { for (TTable* t : {cd, DM->tblPAC}) t->Refresh(); },
                         "Error grabando... el certificado de disponibilidad no se grabó. ");
    return;
  }
  // A rejected save is handled by the field it names. "numero" proposes the engine's next number
  // or a fresh free one. Version or limit problems show a plain message. Any other failure rereads
  // the balances first, so the grid shows the stored figures next to the message.
  if (!res.Grabado()) {
    for (TTable* t : {cd, DM->tblPAC}) t->Refresh();
    if (res.Tiene("numero")) {
      AnsiString siguiente = TextoNumeroDoc(res.siguiente ? res.siguiente
                                                          : tv::motor::SiguienteLibre(tv::motor::Numerado::Certificado));
      EscribirNumero(siguiente);
      Application->MessageBox(res.Texto().c_str(), "Error", MB_OK);
    } else if (res.Tiene("version") || res.Tiene(tv::motor::kCampoLimite)) {
      ShowMessage(res.Texto().c_str());
    } else {
      LeerDisponibles();
      Application->MessageBox(res.Texto().c_str(), "Error", MB_OK);
    }
    return;
  }
  // An existing certificate takes the new version, so a second save from the same form is not seen
  // as a conflict.
  if (!nuevo) versionTraida_ = res.version;
  cd->Refresh();
  DM->tblPAC->Refresh();
  LeerDisponibles();
  if (nuevo) {
    // El siguiente, salvo que lo nombren todavía documentos de uno borrado.
    std::int64_t siguiente = numero_ + 1;
    if (!tv::motor::NumeroLibre(tv::motor::Numerado::Certificado, siguiente) &&
        !DM->tblMvtCertDisp->Locate("icd", Variant(static_cast<long long>(siguiente))))
      siguiente = tv::motor::SiguienteLibre(tv::motor::Numerado::Certificado);
    EscribirNumero(TextoNumeroDoc(siguiente));
    // Los rubros del grabado no pasan al siguiente.
    VaciarRubros();
  } else {
    // Lo grabado pasa a ser lo que el certificado ya tiene separado.
    for (int f = 1; f < sgOtrosRubros->RowCount && f < static_cast<int>(old.size()); ++f)
      old[f] = oldDatosGrid{sgOtrosRubros->Cells[0][f], CeldaONula(sgOtrosRubros->Cells[3][f])};
  }
  Application->MessageBox("Certificado de disponibilidad grabado.", "Tallivar", MB_OK);
  // Keeps the saved object text in objetoGasto before the field is cleared.
  objetoGasto = edObjetoGasto->Text;
  // After any save the object, the amounts and the PAC are cleared; dates and fiscal year stay.
  // The snapshot is then retaken, so the cleared form counts as unchanged.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edObjetoGasto, edValor, edFunc, edInv}) e->Text = "";
  for (int c = 0; c < 12; ++c) stgPAC->Cells[c][1] = "";
  stgPAC->Repaint();
  TomarDigitado();
}

// ---- Explorar, imprimir, cerrar ----------------------------------------------------------

void TfrmCertDisp::btnExplorarClick(TObject*) {
  // The same explorer instance is shown without blocking, and the global is pointed back at it.
  frmExpCertDisp = explorador;
  explorador->Show();
}

// Se imprime el certificado del número escrito, con su propio PAC (o el plan en blanco).
void TfrmCertDisp::btnImprimirClick(TObject*) {
  AnsiString texto = AnsiString(edIcertDisp->Text).Trim();
  std::int64_t n = 0;
  // Only a number that parses and belongs to a saved certificate is printed.
  if (!NumeroDocTecleado(texto, n) || !DM->tblMvtCertDisp->Locate("icd", Variant(static_cast<long long>(n)))) {
    ShowMessage("El certificado de disponibilidad " + texto + " no está grabado.");
    return;
  }
  // queryGral holds that certificate's PAC rows and is bound to the report's second data source
  // before the preview.
  HagaSQL(kAlias, queryGral, "select * from pac where icd=" + TextoNumeroDoc(n));
  frmRptCertDisp = new TfrmRptCertDisp(this);
  std::unique_ptr<TfrmRptCertDisp> impreso(frmRptCertDisp);
  impreso->DataSource2->DataSet = queryGral;
  impreso->QuickReport1->Preview();
  // The unique_ptr destroys the report at scope end; the global is cleared first, so it never
  // points at a deleted report.
  frmRptCertDisp = nullptr;
}

// El explorador se va con el formulario (es su dueño); al cerrar solo se oculta.
void TfrmCertDisp::FormClose(TObject*, TCloseAction&) {
  // Closing only hides the explorer; it is destroyed with this form, its owner.
  if (explorador) explorador->Hide();
}
