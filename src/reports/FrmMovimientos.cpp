/*
 * Lists accounting movement lines for a date period, either by voucher (all documents or one
 * document type) or by account (all accounts or a range). The rows go to a read-only grid and to a
 * CSV file, and can be previewed as a landscape letter report. The constructor builds the
 * controls. The radio groups only toggle which filter controls are visible, and Aceptar builds and
 * runs the query through Query1. TFrmRepMovComp reads its rows through DSQuery1 of the global
 * FrmMovimientos, and Informe is enabled only after a query returns at least one row.
 */
#include "reports/FrmMovimientos.h"

#include <memory>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "platform/core/Classes.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "shared/general/Exportar.h"
#include "shared/general/MyException.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

// Global instance that TFrmRepMovComp's constructor reads to find its data source; if it is null,
// the report and its fields get no data source.
TFrmMovimientos* FrmMovimientos = nullptr;
// Points at the report only while BtnInformeClick is previewing it, and is reset to null
// afterwards.
TFrmRepMovComp* FrmRepMovComp = nullptr;

namespace {
// Builds the "..." lookup button used by both account edits; the component name given here is what
// BtnCuenta1Click later compares.
TSpeedButton* BotonCuenta(TWinControl* aPadre, const char* aNombre) {
  auto* b = Make<TSpeedButton>(aPadre, aNombre);
  b->Caption = "...";
  b->Hint = "Especificar datos de búsqueda";
  b->ShowHint = true;
  return b;
}
}  // namespace

TFrmMovimientos::TFrmMovimientos(TComponent* Owner) : TFrmConPeriodo(Owner) {
  Name = "FrmMovimientos";
  Caption = "Movimientos";
  Position = poScreenCenter;
  Width = 900;
  Height = 600;

  PnlFiltro = Make<TPanel>(this, "PnlFiltro");
  PnlFiltro->Align = alTop;
  PnlFiltro->BevelOuter = bvNone;
  CrearPeriodo(PnlFiltro);
  // Index 0 lists by voucher and index 1 by account; BtnAceptarClick reads this index, while
  // RG1Click only changes visibility.
  RG1 = Make<TRadioGroup>(PnlFiltro, "RG1");
  RG1->Caption = "Listar Por:";
  RG1->Items->Add("Comprobantes");
  RG1->Items->Add("Cuentas");
  RG1->Columns = 2;
  RG1->ItemIndex = 0;
  CBDocumentos = Make<TComboBox>(PnlFiltro, "CBDocumentos");
  CBDocumentos->Style = csDropDownList;
  // Hidden until account listing is chosen; index 1 shows the account range box.
  RG2 = Make<TRadioGroup>(PnlFiltro, "RG2");
  RG2->Caption = "Listar Cuentas:";
  RG2->Items->Add("Todas");
  RG2->Items->Add("Solo el Intervalo");
  RG2->Columns = 2;
  RG2->ItemIndex = 0;
  RG2->Visible = false;
  GBCuentas = Make<TGroupBox>(PnlFiltro, "GBCuentas");
  GBCuentas->Caption = "Cuentas";
  GBCuentas->Visible = false;
  Label1 = Make<TLabel>(GBCuentas, "Label1");
  Label1->Caption = "Cuenta Inicial";
  EdICuenta = Make<TEdit>(GBCuentas, "EdICuenta");
  BtnCuenta1 = BotonCuenta(GBCuentas, "BtnCuenta1");
  LblNCuenta = Make<TLabel>(GBCuentas, "LblNCuenta");
  LblNCuenta->Caption = "*";
  Label2 = Make<TLabel>(GBCuentas, "Label2");
  Label2->Caption = "Cuenta Final";
  EdICuenta2 = Make<TEdit>(GBCuentas, "EdICuenta2");
  BtnCuenta2 = BotonCuenta(GBCuentas, "BtnCuenta2");
  LblNCuenta2 = Make<TLabel>(GBCuentas, "LblNCuenta2");
  LblNCuenta2->Caption = "*";
  // Nombres guardados: se cortan en su espacio.
  for (TLabel* l : {LblNCuenta, LblNCuenta2}) {
    l->AutoSize = false;
    l->EllipsisPosition = epEndEllipsis;
  }
  Label1->FocusControl = EdICuenta;
  Label2->FocusControl = EdICuenta2;
  LblResultado = Make<TLabel>(PnlFiltro, "LblResultado");
  // Shown in place of the grid when the last query returned no rows.
  LblResultado->Caption = "No Hay informacion para mostrar aun";
  LblResultado->Font->Color = clRed;
  LblResultado->Visible = false;

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;

  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->BevelOuter = bvNone;
  BtnAceptar = Make<TBitBtn>(PnlBotones, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnCancelar = Make<TBitBtn>(PnlBotones, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";
  BtnInforme = Make<TBitBtn>(PnlBotones, "BtnInforme");
  BtnInforme->Caption = "&Informe";
  // Stays disabled until BtnAceptarClick gets at least one row.
  BtnInforme->Enabled = false;
  Query1 = Make<TQuery>(this, "Query1");
  DSQuery1 = Make<TDataSource>(this, "DSQuery1");
  DSQuery1->DataSet = Query1;
  DBGrid1->DataSource = DSQuery1;

  BtnCuenta1->OnClick = [this](TObject* s) { BtnCuenta1Click(s); };
  // Both lookup buttons share one handler, which tells them apart by component name.
  BtnCuenta2->OnClick = [this](TObject* s) { BtnCuenta1Click(s); };
  RG1->OnClick = [this](TObject* s) { RG1Click(s); };
  RG2->OnClick = [this](TObject* s) { RG2Click(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  // Only the rectangle, data column and column are passed on; the draw state is dropped.
  DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState) {
    DBGrid1DrawColumnCell(s, r, c, col);
  };

  CBDocumentos->Items->Add("Todos");
  try {
    FillCBFromTbl(CBDocumentos, DM->TblDocumentos, "CodiDocu", "NombDocu");
  } catch (MyException& e) {
    ShowMessage(e.Mensaje());
  }
  CBDocumentos->ItemIndex = 0;
}

void TFrmMovimientos::BtnCuenta1Click(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  // Any other sender, including a null or non-component one, fills the final-account edit.
  if (c && c->Name == "BtnCuenta1")
    BuscarCuenta(this, EdICuenta, LblNCuenta);
  else
    BuscarCuenta(this, EdICuenta2, LblNCuenta2);
}

void TFrmMovimientos::RG1Click(TObject*) {
  bool cuentas = RG1->ItemIndex == 1;
  RG2->Visible = cuentas;
  CBDocumentos->Visible = !cuentas;
}

void TFrmMovimientos::RG2Click(TObject*) { GBCuentas->Visible = RG2->ItemIndex == 1; }

void TFrmMovimientos::BtnAceptarClick(TObject*) {
  AnsiString msg;
  // validarFechas fills msg when the dates are rejected, and no query is run.
  if (!validarFechas(EdFechaInicio->Text, EdFechaFinal->Text, msg)) {
    ShowMessage(msg);
    return;
  }
  // Disabled before querying, so a failing query leaves it off.
  BtnInforme->Enabled = false;
  // Both dates are converted with MesDiaAnio before they are placed in SQL literals.
  AnsiString desde = MesDiaAnio(EdFechaInicio->Text), hasta = MesDiaAnio(EdFechaFinal->Text);
  AnsiString sql;
  // La consulta sale de lo escogido en los dos grupos, no de qué controles se ven.
  bool porCuentas = RG1->ItemIndex == 1;
  // This branch uses left joins, so movement lines with no matching plan account or third party
  // still appear, with null names.
  if (porCuentas && RG2->ItemIndex == 1) {
    // Un extremo vacío no limita el intervalo.
    AnsiString rango;
    // Example: a start of 1105 with an empty end adds only the lower bound; if both ends are
    // empty, rango stays empty and the where clause starts with the date test.
    if (!AnsiString(EdICuenta->Text).IsEmpty()) rango += "m.NumeCuen>=" + TextoSQL(EdICuenta->Text) + " and ";
    if (!AnsiString(EdICuenta2->Text).IsEmpty()) rango += "m.NumeCuen<=" + TextoSQL(EdICuenta2->Text) + " and ";
    sql = "select m.descdocu,m.numedocu,m.fecha,m.cedulanit,t.nombre,m.numecuen,p.nombCuen, m.desccomp, "
          "m.numecomp,m.debito,m.credito,m.detalle from mvt as m left join pl as p on m.numecuen=p.numecuen "
          "left join tc as t on m.cedulanit=t.cedulanit where " +
          rango + "m.Fecha>='" + desde + "' and m.Fecha<='" + hasta + "' order by m.NumeCuen";
  } else {
    // La concatenación deja fuera el índice de la cuenta: las líneas del periodo salen del índice de la fecha
    // en vez de recorrer el plan entero buscando cada cuenta.
    AnsiString tipo;
    if (!porCuentas && CBDocumentos->ItemIndex > 0)
      tipo = "DescDocu=" + TextoSQL(CodigoDeItem(CBDocumentos->Text).SubString(1, 39)) + " and ";
    // Inner joins: a line needs a matching plan account, and its third party matches by equal
    // cedulanit; a line with a null cedulanit pairs with tc rows whose cedulanit is also null.
    sql = "select descdocu,numedocu,fecha,cedulanit,nombre,numecuen,nombCuen, desccomp, numecomp,debito,"
          "credito,detalle from mvt a, pl b, tc c where a.numeCuen||''=b.numeCuen and " +
          tipo + "Fecha>=\"" + desde + "\" and Fecha<=\"" + hasta +
          "\" and (a.cedulanit=c.cedulanit or a.cedulanit is null and c.cedulanit is null) order by " +
          (porCuentas ? "NumeCuen" : "DescDocu, NumeDocu, Fecha");
  }
  // DSQuery1 feeds Query1 to both the grid and the report, so the report shows whatever this call
  // last returned.
  HagaSQL("Contabilidad", Query1, sql);

  // The CSV column list leaves out nombre, which the grid does show.
  TStringList campos;
  for (const char* c : {"descdocu", "numedocu", "fecha", "cedulanit", "numecuen", "nombcuen", "desccomp",
                        "numecomp", "debito", "credito", "detalle"})
    campos.Add(c);
  // Called on every run, before the empty check.
  DBToCSV(Query1, "movimiento.csv", &campos);

  bool hay = !Query1->IsEmpty();
  if (hay) {
    BtnInforme->Enabled = true;
    // Columns are rebuilt from the new field set; the ones at index 8 and 9 are widened only when
    // index 9 exists.
    DBGrid1->Columns->RebuildDefault();
    if (DBGrid1->Columns->Count() > 9) {
      DBGrid1->Columns->Items[8]->Width = 100;
      DBGrid1->Columns->Items[9]->Width = 100;
    }
  }
  // Either the grid or the "no information" label is shown. The account-name labels are hidden
  // when there are rows.
  DBGrid1->Visible = hay;
  LblResultado->Visible = !hay;
  LblNCuenta->Visible = !hay;
  LblNCuenta2->Visible = !hay;
}

void TFrmMovimientos::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column) {
  // Only data columns 9 and 10 (debito and credito in the select order) are drawn here, with two
  // decimals from Punto; a null amount draws as empty text.
  if ((DataCol != 9 && DataCol != 10) || !Column->Field()) return;
  TField* f = Column->Field();
  DibujarMonto(DBGrid1, Rect, f->IsNull ? AnsiString() : AnsiString(Punto(f->AsFloat, 2)));
}

void TFrmMovimientos::BtnInformeClick(TObject*) {
  // The report constructor finds its rows through the global FrmMovimientos, not through this
  // instance. The unique_ptr frees the report once Preview returns.
  FrmRepMovComp = new TFrmRepMovComp(this);
  std::unique_ptr<TFrmRepMovComp> r(FrmRepMovComp);
  r->Report->Preview();
  FrmRepMovComp = nullptr;
}

TFrmRepMovComp::TFrmRepMovComp(TComponent* Owner) : TForm(Owner) {
  Name = "FrmRepMovComp";
  // With no FrmMovimientos, the report and every detail field get a null data source.
  TDataSource* ds = FrmMovimientos ? FrmMovimientos->DSQuery1 : nullptr;
  Report = Make<TQuickRep>(this, "Report");
  Report->DataSource = ds;
  Report->Page->PaperSize = qrpLetter;
  Report->Page->Orientation = poLandscape;
  Report->ReportTitle = "Movimiento contable";

  // Left positions (x) and widths (w) for the 11 columns, shared by titles, detail fields and
  // sums. For example, debit starts at 745 with width 98 and ends at 843, and credit starts at
  // 845.
  int x[] = {4, 40, 110, 180, 265, 420, 490, 640, 672, 745, 845};
  int w[] = {34, 68, 68, 83, 153, 68, 148, 30, 70, 98, 98};
  TQRCustomBand* titulo = NuevaBanda(this, Report, rbTitle, 70);
  QRLabel11 = NuevaEtiqueta(this, titulo, "QRLabel11", EmpresaConNit("        NIT: ", "Nit"), 4, 2, 0, false, true);
  NuevaEtiqueta(this, titulo, "QRLabel1", "Movimiento contable", 400, 22, 0, false, true);
  const char* tit[] = {"Comp.", "Numero", "Fecha", "Cédula o NIT", "Nombre", "Cuenta", "", "Sop.", "Num Sop.",
                       "Debito", "Crédito"};
  // The empty title at index 6 gets no label; only indices 9 and 10 pass their width and true for
  // the following flag.
  for (int i = 0; i < 11; ++i)
    if (*tit[i]) NuevaEtiqueta(this, titulo, "", tit[i], x[i], 50, i >= 9 ? w[i] : 0, i >= 9, true);
  TQRCustomBand* det = NuevaBanda(this, Report, rbDetail, 16);
  // Parallel to x and w by index; the detalle column of the query is not printed.
  const char* campos[] = {"DescDocu", "NumeDocu", "Fecha", "CedulaNit", "Nombre", "NumeCuen", "NombCuen",
                          "DescComp", "NumeComp", "Debito", "Credito"};
  for (int i = 0; i < 11; ++i) {
    TQRDBText* t = NuevoCampo(this, det, "", ds, campos[i], x[i], 1, w[i], i >= 9);
    // Debit and credit texts pass through DebitoPrint before printing.
    if (i >= 9) t->OnPrint = [this](TObject* s, AnsiString& v) { DebitoPrint(s, v); };
  }
  TQRCustomBand* sum = NuevaBanda(this, Report, rbSummary, 24);
  NuevaEtiqueta(this, sum, "QRLabel20", "TOTALES:", 640, 4, 0, false, true);
  for (int i = 9; i < 11; ++i) {
    // The two summary totals are SUM expressions over the debit and credit fields, placed under
    // their columns and formatted by the same handler.
    auto* s = new TQRExpr(this);
    s->Expression = AnsiString("SUM(") + campos[i] + ")";
    s->Left = x[i];
    s->Top = 4;
    s->AutoSize = false;
    s->Width = w[i];
    s->Alignment = taRightJustify;
    s->Font->Style = TFontStyles{fsBold};
    s->OnPrint = [this](TObject* o, AnsiString& v) { DebitoPrint(o, v); };
    s->Parent = sum;
  }
}

// Replaces the printed text with MontoImpreso of that text; both the detail amounts and the sums
// use it.
void TFrmRepMovComp::DebitoPrint(TObject*, AnsiString& Value) { Value = MontoImpreso(Value); }
