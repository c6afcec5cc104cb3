/*
 * Lists the debit totals between two dates, grouped by cost center, document and account, with the
 * account name taken from pl. It covers either one cost center or every line that has one, and
 * shows a grand total below the list. The constructor builds the layout and fills the cost center
 * choice. BtnAceptarClick checks the dates, runs the grouped query into Query1 for the grid and a
 * second sum into Query2 for the total label. DBGrid1DrawColumnCell repaints only the value
 * column.
 */
#include "ledger/FrmCentroCostos.h"

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TFrmCentroCostos* FrmCentroCostos = nullptr;

namespace {
// Wraps a value in double quotes; used for the dates written into the SQL text.
AnsiString EntreComillas(const AnsiString& s) { return "\"" + s + "\""; }
}  // namespace

TFrmCentroCostos::TFrmCentroCostos(TComponent* Owner) : TForm(Owner) {
  Name = "FrmCentroCostos";
  Caption = "Centro de Costos";
  WindowState = wsMaximized;
  Position = poScreenCenter;
  ClientWidth = 800;
  ClientHeight = 520;

  // The top panel holds the filters and buttons; the grid takes whatever the top panel, the result
  // label and the bottom total panel leave free.
  auto* Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alTop;
  Panel1->Height = 110;
  Label1 = Make<TLabel>(Panel1, "Label1");
  Label1->Caption = "Centro de costos:";
  CBCCostos = Make<TComboBox>(Panel1, "CBCCostos");
  CBCCostos->Style = csDropDownList;
  CBCCostos->Width = 300;
  Label1->FocusControl = CBCCostos;
  GroupBox1 = Make<TGroupBox>(Panel1, "GroupBox1");
  GroupBox1->Caption = "Fechas: ";
  Label2 = Make<TLabel>(GroupBox1, "Label2");
  Label2->Caption = "Desde:";
  EdFechaInicio = Make<TMaskEdit>(GroupBox1, "EdFechaInicio");
  EdFechaInicio->EditMask = "!99/99/0000;1; ";
  BtnFechaDesde = Make<TBitBtn>(GroupBox1, "BtnFechaDesde");
  BtnFechaDesde->Caption = "...";
  Label3 = Make<TLabel>(GroupBox1, "Label3");
  Label3->Caption = "Hasta:";
  EdFechaFinal = Make<TMaskEdit>(GroupBox1, "EdFechaFinal");
  EdFechaFinal->EditMask = "!99/99/0000;1; ";
  BtnFechaHasta = Make<TBitBtn>(GroupBox1, "BtnFechaHasta");
  BtnFechaHasta->Caption = "...";
  Label2->FocusControl = EdFechaInicio;
  Label3->FocusControl = EdFechaFinal;
  BtnAceptar = Make<TBitBtn>(Panel1, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BitBtn4 = Make<TBitBtn>(Panel1, "BitBtn4");
  BitBtn4->Kind = bkCancel;
  BitBtn4->Caption = "Cancelar";
  // Cada "..." junto a la fecha que llena, con su sugerencia; los botones de la ventana aparte.
  BtnFechaDesde->Hint = "Escoger en el calendario la fecha inicial";
  BtnFechaHasta->Hint = "Escoger en el calendario la fecha final";
  BtnFechaDesde->ShowHint = BtnFechaHasta->ShowHint = true;
  Label1->SetBounds(8, 12, 120, 18);
  CBCCostos->SetBounds(130, 8, 300, 24);
  GroupBox1->SetBounds(8, 40, 420, 64);
  Label2->SetBounds(8, 30, 46, 18);
  EdFechaInicio->SetBounds(56, 26, 100, 24);
  BtnFechaDesde->SetBounds(158, 26, 28, 24);
  Label3->SetBounds(204, 30, 42, 18);
  EdFechaFinal->SetBounds(248, 26, 100, 24);
  BtnFechaHasta->SetBounds(350, 26, 28, 24);
  BtnAceptar->SetBounds(444, 54, 110, 30);
  BitBtn4->SetBounds(562, 54, 110, 30);

  auto* Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alBottom;
  Panel2->Height = 30;
  // The total caption and its value stay hidden until a query returns rows.
  LblNTotal = Make<TLabel>(Panel2, "LblNTotal");
  LblNTotal->Caption = "Total Comprobantes";
  LblNTotal->Visible = false;
  LblTotal = Make<TLabel>(Panel2, "LblTotal");
  LblTotal->Caption = "";
  LblTotal->Alignment = taRightJustify;
  LblTotal->AutoSize = false;
  LblTotal->Width = 160;
  LblTotal->Visible = false;
  LblResult = Make<TLabel>(this, "LblResult");
  LblResult->Caption = "No hay informacion para mostrar aun";
  LblResult->Align = alTop;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  DBGrid1->Visible = false;
  Query1 = Make<TQuery>(this, "Query1");
  Query2 = Make<TQuery>(this, "Query2");
  DSQuery1 = Make<TDataSource>(this, "DSQuery1");

  // Both calendar buttons share one handler, which uses Sender to pick the field to fill.
  BtnFechaDesde->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  BtnFechaHasta->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int dc, TColumn* c, TGridDrawState st) {
    DBGrid1DrawColumnCell(s, r, dc, c, st);
  };

  CBCCostos->Items->Add("Todos");
  FillCBFromTbl(CBCCostos, DM->TblCCostos, "CodiCent", "NombCent");
  CBCCostos->ItemIndex = 0;
  // El periodo recordado de los libros de otro año no se propone en estos.
  EdFechaInicio->Text = FechaRecordada(true);
  EdFechaFinal->Text = FechaRecordada(false);
}

void TFrmCentroCostos::BtnFechaDesdeClick(TObject* Sender) {
  // The calendar opens on the year anioGlobal and is deleted both on the normal path and on the
  // exception path, where the exception is rethrown.
  auto* cal = new TFrmCalendar(this);
  try {
    cal->year = static_cast<unsigned short>(anioGlobal);
    cal->ShowModal();
    // A click on BtnFechaHasta writes into EdFechaFinal; any other Sender writes into
    // EdFechaInicio.
    cal->GetDateAsString(Sender == BtnFechaDesde ? EdFechaInicio : EdFechaFinal);
  } catch (...) {
    delete cal;
    throw;
  }
  delete cal;
}

void TFrmCentroCostos::BtnAceptarClick(TObject*) {
  AnsiString desde = EdFechaInicio->Text, hasta = EdFechaFinal->Text;
  // Una fecha mala se compararía como texto y daría un informe errado: no se consulta.
  AnsiString msg;
  if (!validarFechas(desde, hasta, msg)) {
    ShowMessage("Debe Corregir \n" + msg);
    return;
  }
  // The grid is detached and hidden first, so a query that finds nothing leaves only the "no
  // information" label on screen.
  LblResult->Visible = true;
  DBGrid1->DataSource = nullptr;
  DBGrid1->Visible = false;
  bool todos = CBCCostos->ItemIndex <= 0;
  AnsiString texto = CBCCostos->Text;
  // Only the text before the first colon is used as the code: "05:Ventas" gives "05", and text
  // without a colon is used whole.
  int p = texto.Pos(":");
  AnsiString codigo = p > 0 ? texto.SubString(1, p - 1) : texto;
  // Both bounds are inclusive and pass through MesDiaAnio before quoting.
  AnsiString fechas = " and Fecha>=" + EntreComillas(MesDiaAnio(desde)) +
                      " and Fecha<=" + EntreComillas(MesDiaAnio(hasta));
  AnsiString sql;
  // With one center the query takes the lines of that center; with all it takes any line whose
  // CentCost is not null. Both join pl on numecuen and sum encentavos(Debito) divided by 100.0 per
  // group, and the division by 100.0 gives a fractional value.
  if (!todos)
    sql = "select mvt.Centcost, mvt.DescDocu, mvt.NumeDocu,mvt.numecuen,  pl.nombcuen,"
          "Sum(encentavos(mvt.Debito))/100.0 as Total from mvt,pl where CentCost=" + TextoSQL(codigo) + fechas +
          " and pl.numecuen=mvt.numecuen  group by CentCost,DescDocu,NumeDocu,numecuen, nombcuen";
  else
    sql = "select mvt.CentCost, mvt.DescDocu, mvt.NumeDocu, mvt.numecuen, pl.nombcuen,"
          "Sum(encentavos(mvt.Debito))/100.0 as Total from mvt,pl where Centcost is not null" + fechas +
          " and mvt.numecuen=pl.numecuen group by CentCost,DescDocu,numeDocu,numecuen,nombcuen";
  HagaSQL("Contabilidad", Query1, sql);
  Query1->Open();
  if (Query1->IsEmpty()) return;
  DSQuery1->DataSet = Query1;
  DBGrid1->DataSource = DSQuery1;
  DBGrid1->Visible = true;
  LblResult->Visible = false;
  // Sets a column title only when that column exists, so a result with fewer columns is never
  // indexed past its end.
  auto titulo = [this](int i, const char* t) {
    if (i < DBGrid1->Columns->Count()) DBGrid1->Columns->Items[i]->Title->Caption = t;
  };
  // Anchos que dejan el valor a la vista en la pantalla más pequeña: el nombre de la cuenta
  // cede lo que le sobra.
  const int anchos[] = {110, 90, 70, 90, 250, 120};
  // Sets at most six widths, one for each entry of anchos.
  for (int i = 0; i < DBGrid1->Columns->Count() && i < 6; ++i) DBGrid1->Columns->Items[i]->Width = anchos[i];
  titulo(0, "Centro de Costos");
  titulo(1, "Comprobante");
  if (todos) {
    titulo(3, "Cuenta");
  } else {
    titulo(2, "Numero");
    titulo(5, "Valor");
  }
  // Uses the same cost center and date filter as the grid query, but without the join to pl and
  // without grouping.
  AnsiString total = !todos ? "select Sum(encentavos(Debito))/100.0 as Total          from mvt where CentCost=" +
                                  TextoSQL(codigo) + fechas
                            : "select Sum(encentavos(Debito))/100.0 as Total          from mvt where Centcost is not null "
                              "        " + fechas + " ";
  HagaSQL("Contabilidad", Query2, total);
  Query2->Open();
  // Formatted through Punto with two places, like the grid's value column.
  LblTotal->Caption = Punto(Query2->FieldByName("Total")->AsFloat, 2);
  LblTotal->Visible = true;
  LblNTotal->Visible = true;
}

void TFrmCentroCostos::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol,
                                             TColumn* Column, TGridDrawState) {
  // Only column 5, Total, is redrawn; other columns and cells without a field keep the grid's
  // default drawing, and a null value paints an empty cell.
  if (DataCol != 5 || !Column->Field()) return;
  TCanvas* c = DBGrid1->Canvas.get();
  AnsiString s = Column->Field()->IsNull ? AnsiString() : AnsiString(Punto(Column->Field()->AsFloat, 2));
  c->FillRect(Rect);
  // Right-aligned with a 2-pixel margin: with Rect.Right at 500 and a text 60 pixels wide, drawing
  // starts at x 438.
  c->TextOut(Rect.Right - c->TextWidth(s) - 2, Rect.Top + 2, s);
}
