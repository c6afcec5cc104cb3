/*
 * Shows the budget ledger for an account code or `%`/`_` pattern over the period chosen in the
 * inherited period controls. Aceptar runs every query against the "Contabilidad" alias. Query1
 * fills the main grid with budget movements inside the dates. Query2 first holds the plan accounts
 * that match, which gives the available balance when exactly one matches, and is then reused for
 * the certificate lines shown in the lower grid. queryGral only serves the scalar totals read by
 * Suma. Exportar writes Query1 and then Query2 to one CSV file, so it reflects whatever the last
 * Aceptar loaded.
 */
#include "budget/FrmAuxiliaresPpto.h"

#include <memory>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/Exportar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"
#include "reports/ConsultasComun.h"

TfrmAuxiliaresPpto* frmAuxiliaresPpto = nullptr;

namespace {
// Los certificados con filas de rubros se leen de certDispRubros; su campo propio no cuenta.
const char* kSinFilasDeRubros = " and not exists (select z.icd from certDispRubros as z where z.icd=a.icd)";
}  // namespace

TfrmAuxiliaresPpto::TfrmAuxiliaresPpto(TComponent* Owner) : TFrmConPeriodo(Owner) {
  Name = "frmAuxiliaresPpto";
  Caption = "Auxiliares del presupuesto";
  Position = poScreenCenter;
  Width = 820;
  Height = 620;

  PnlFiltro = Make<TPanel>(this, "PnlFiltro");
  PnlFiltro->Align = alTop;
  PnlFiltro->BevelOuter = bvNone;
  PnlFiltro->Height = 150;
  Label1 = Make<TLabel>(PnlFiltro, "Label1");
  Label1->Caption = "Cuenta (mayor o auxiliar):";
  EdICuenta = Make<TEdit>(PnlFiltro, "EdICuenta");
  // `%` matches every account, so Aceptar without typing anything lists all rubros.
  EdICuenta->Text = "%";
  BitBtn1 = Make<TBitBtn>(PnlFiltro, "BitBtn1");
  BitBtn1->Caption = "...";
  BitBtn1->Hint = "Especificar datos de búsqueda";
  BitBtn1->ShowHint = true;
  LblNCuenta = Make<TLabel>(PnlFiltro, "LblNCuenta");
  LblNCuenta->Caption = "*";
  LblNCuenta->AutoSize = false;
  LblNCuenta->EllipsisPosition = epEndEllipsis;
  Label1->FocusControl = EdICuenta;
  Label5 = Make<TLabel>(PnlFiltro, "Label5");
  Label5->Caption = "Usar el comodín %. Ejemplos:";
  Label7 = Make<TLabel>(PnlFiltro, "Label7");
  Label7->Caption = "% lista todos los rubros";
  Label8 = Make<TLabel>(PnlFiltro, "Label8");
  Label8->Caption = "%-25 todas las fuentes 25";
  Label9 = Make<TLabel>(PnlFiltro, "Label9");
  Label9->Caption = "20% todos los rubros que empiezan por 20 ";
  // CrearPeriodo creates EdFechaInicio, EdFechaFinal and the two calendar buttons configured just
  // below, so it must run before those lines.
  CrearPeriodo(PnlFiltro);
  EdFechaInicio->Hint = "Ingrese la fecha inicial";
  EdFechaFinal->Hint = "Ingrese la fecha final";
  for (TControl* c : {static_cast<TControl*>(EdFechaInicio), static_cast<TControl*>(EdFechaFinal)})
    c->ShowHint = true;
  for (TSpeedButton* b : {BtnFechaDesde, BtnFechaHasta}) {
    b->Hint = "De Click aqui para traer la fecha desde el calendario";
    b->ShowHint = true;
  }
  Label6 = Make<TLabel>(PnlFiltro, "Label6");
  Label6->Caption = "";
  Label6->Font->Style = TFontStyles{fsBold};
  LblMesCad = Make<TLabel>(PnlFiltro, "LblMesCad");
  LblMesCad->Caption = "";
  LblMesCad->Font->Style = TFontStyles{fsBold};
  LblMesCad->Font->Color = clNavy;

  // La cuenta y su nombre debajo del periodo; la ayuda del comodín a la derecha.
  Label1->SetBounds(8, 72, 170, 16);
  EdICuenta->SetBounds(180, 68, 160, 24);
  BitBtn1->SetBounds(344, 68, 28, 24);
  LblNCuenta->SetBounds(380, 72, 420, 16);
  Label5->SetBounds(440, 6, 360, 16);
  Label7->SetBounds(452, 24, 348, 16);
  Label8->SetBounds(452, 40, 348, 16);
  Label9->SetBounds(452, 56, 348, 16);
  Label6->SetBounds(8, 100, 500, 18);
  LblMesCad->SetBounds(8, 124, 300, 18);

  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->BevelOuter = bvNone;
  PnlBotones->Height = 40;
  BtnAceptar = Make<TBitBtn>(PnlBotones, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnCancelar = Make<TBitBtn>(PnlBotones, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";
  btnExportar = Make<TBitBtn>(PnlBotones, "btnExportar");
  btnExportar->Caption = "&Exportar";
  BtnAceptar->SetBounds(8, 6, 100, 28);
  BtnCancelar->SetBounds(116, 6, 100, 28);
  btnExportar->SetBounds(224, 6, 100, 28);

  DBGrid2 = Make<TDBGrid>(this, "DBGrid2");
  DBGrid2->Align = alBottom;
  DBGrid2->Height = 140;
  DBGrid2->ReadOnly = true;
  PnlTotales = Make<TPanel>(this, "PnlTotales");
  PnlTotales->Align = alBottom;
  PnlTotales->BevelOuter = bvNone;
  PnlTotales->Height = 62;
  lblTotalEjecutado = Make<TLabel>(PnlTotales, "lblTotalEjecutado");
  lblReintegrado = Make<TLabel>(PnlTotales, "lblReintegrado");
  lblTotalMovido = Make<TLabel>(PnlTotales, "lblTotalMovido");
  lblTotalEjecutado->SetBounds(8, 4, 500, 16);
  lblReintegrado->SetBounds(8, 22, 500, 16);
  lblTotalMovido->SetBounds(8, 40, 500, 16);
  for (TLabel* l : {lblTotalEjecutado, lblReintegrado, lblTotalMovido}) l->Caption = "";

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;

  SaveDialog1 = Make<TSaveDialog>(this, "SaveDialog1");
  Query1 = Make<TQuery>(this, "Query1");
  Query2 = Make<TQuery>(this, "Query2");
  queryGral = Make<TQuery>(this, "queryGral");
  DSQuery1 = Make<TDataSource>(this, "DSQuery1");
  DSQuery1->DataSet = Query1;
  DSQuery2 = Make<TDataSource>(this, "DSQuery2");
  DSQuery2->DataSet = Query2;
  DBGrid1->DataSource = DSQuery1;
  // Each grid gets its own amount formatting for the columns named ingreso and egreso.
  MostrarMontos(DBGrid1, {"ingreso", "egreso"});
  DBGrid2->DataSource = DSQuery2;
  MostrarMontos(DBGrid2, {"ingreso", "egreso"});

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  EdICuenta->OnExit = [this](TObject* s) { EdICuentaExit(s); };
  EdICuenta->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EdICuentaKeyDown(s, k, sh); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
  ActiveControl = EdICuenta;
}

void TfrmAuxiliaresPpto::BitBtn1Click(TObject*) {
  // The lookup lists the budget plan by code and name. The unique_ptr owns the dialog. When the
  // plan is empty (ceroRegistros), the dialog is never shown and both the field and the name label
  // keep their text.
  FrmBuscTabla = new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "Cuenta", "icuenta", "ncuenta", false, "");
  std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
  if (!f->ceroRegistros) {
    f->ShowModal();
    EdICuenta->Text = f->GetContenido1();
    LblNCuenta->Caption = f->GetContenido2();
  }
  // The unique_ptr deletes the dialog only at scope end; clearing the global first means no
  // pointer to it outlives the call.
  FrmBuscTabla = nullptr;
}

// The lookup is an exact match on the typed text, so a pattern such as `20%` finds nothing and the
// name label keeps its previous caption.
void TfrmAuxiliaresPpto::EdICuentaExit(TObject*) {
  TTable* plan = DM->tblPlanPpto;
  // Opens the plan table on first use, because Locate needs it active.
  if (!plan->Active) plan->Open();
  if (plan->Locate("icuenta", Variant(AnsiString(EdICuenta->Text)), TLocateOptions()))
    LblNCuenta->Caption = plan->FieldByName("Ncuenta")->AsString;
}

void TfrmAuxiliaresPpto::EdICuentaKeyDown(TObject*, Word& Key, TShiftState) {
  // Delete empties the whole field, not one character.
  if (Key == VK_DELETE) EdICuenta->Text = "";
}

// Runs an aggregate query and reads its `total` column, so every SQL passed here must alias its
// result as total. A SUM over no rows yields NULL, which is returned as 0.
double TfrmAuxiliaresPpto::Suma(const AnsiString& aSQL) {
  HagaSQL("Contabilidad", queryGral, aSQL);
  TField* t = queryGral->FieldByName("total");
  return t->IsNull() ? 0 : t->AsFloat;
}

void TfrmAuxiliaresPpto::BtnAceptarClick(TObject*) {
  AnsiString p = EdICuenta->Text;
  // El patrón sigue siendo patrón (sus % y _ son comodines); solo se doblan sus comillas.
  AnsiString patron = TextoSQL(p);
  HagaSQL("Contabilidad", Query2, " select * from plppto where icuenta like " + patron, true);
  // Only an unambiguous pattern shows an available balance; with zero or several matching accounts
  // there is no single rubro to measure.
  if (Query2->RecordCount() == 1) {
    // Con un solo rubro, su disponible según su propio tipo (ingreso o gasto).
    Query2->First();
    AnsiString rubro = Query2->FieldByName("icuenta")->AsString;
    AnsiString tipo = Query2->FieldByName("tipoCuenta")->AsString;
    // A tipoCuenta of "I" is measured as income; any other value is measured as expense ("E").
    Label6->Caption = "Disponible: " + AnsiString(Punto(getDisponibilidadRubro(rubro, tipo == "I" ? "I" : "E", nullptr), 2));
    LblNCuenta->Caption = Query2->FieldByName("Ncuenta")->AsString;
  } else {
    // The name label is left as it was here; only the available-balance line is cleared.
    Label6->Caption = "";
  }
  AnsiString inicio = EdFechaInicio->Text, fin = EdFechaFinal->Text;
  // A failed check returns after Label6, LblNCuenta and Query2 have already been updated; the
  // grids' other data and the totals keep the previous run's results.
  if (!ValidarInformes(inicio, fin, p, "", "", true, false, false)) return;
  LblMesCad->Caption = RetornaNombreMes(StrToDate(inicio), StrToDate(fin));

  // Query2 now replaces the plan rows with certificate lines: header rows without rubro rows (via
  // kSinFilasDeRubros) unioned with every certdisprubros row. Ingreso is a constant '0' because
  // certificates only commit spending.
  HagaSQL("Contabilidad", Query2,
          "select icd,rubropptal as Cuenta, 'E' as tipoCuenta,'0' as Ingreso,valor as Egreso from mvtcertdisp as a "
          "where rubropptal like " + patron + kSinFilasDeRubros +
              " union all select icd,rubropptal as Cuenta ,'E' as tipoCuenta,'0' as Ingreso,valor as Egreso "
              "from certdisprubros where rubropptal like " + patron,
          true);
  // Both sums add integer cents and divide once at the end, so 0.10 + 0.20 gives 10 + 20 = 30
  // cents, that is 0.30 exactly. The two sums mirror the two halves of the union above.
  double ejecutado =
      Suma(" select sum(encentavos(valor))/100.0 as total from mvtcertdisp as a where rubropptal like " + patron + kSinFilasDeRubros) +
      Suma("select sum(encentavos(valor))/100.0 as total from certdisprubros as a where rubropptal like " + patron);
  lblTotalEjecutado->Caption = AnsiString("Total de la ejecución presupuestal: ") + Punto(ejecutado, 2);
  // The reintegros lookup receives the raw text the user typed, not the quoted pattern.
  lblReintegrado->Caption = AnsiString("Reintegros: ") + Punto(getSumaReintegrosRubro(p), 2);
  // Each side is wrapped in coalesce, so a missing ingreso or egreso counts as 0. For example,
  // 500.00 in and 120.50 out give 50000 - 12050 = 37950 cents, shown as 379.50. Like the execution
  // total, this figure ignores the period.
  double movido = Suma("select (coalesce(sum(encentavos(ingreso)),0)-coalesce(sum(encentavos(egreso)),0))/100.0 as total from mvtpptal where icuenta like " + patron);
  lblTotalMovido->Caption = AnsiString("Total del movimiento presupuestal: ") + Punto(movido, 2);

  // Dates come from the master table through a left join. A movement with no master row gets a
  // null Fecha and is dropped by the date filter. MesDiaAnio rewrites both bounds in
  // month-day-year order for the comparison, and the rows are ordered by date.
  HagaSQL("Contabilidad", Query1,
          "select a.ImvtPptal, a.TipoMvtPptal, a.Icuenta, a.tipoCuenta, a.ingreso, a.egreso, b.fecha from mvtPptal "
          "as a left join mvtPptalMaestro as b on(a.imvtpptal=b.iMvtPptal and a.tipoMvtPptal=b.tipoMvtPptal) where "
          "ICuenta like " + patron + " and Fecha>='" + MesDiaAnio(inicio) + "' and Fecha<='" + MesDiaAnio(fin) +
              "' order by Fecha",
          true);
}

void TfrmAuxiliaresPpto::btnExportarClick(TObject*) {
  // Only proposes a name and a CSV filter; the user may choose any path.
  SaveDialog1->FileName = "mvtRubros.csv";
  SaveDialog1->Filter = "CSV archivos (delimitado por coma)|*.csv";
  SaveDialog1->DefaultExt = "*.csv";
  SaveDialog1->Title = "Grabar archivo en formato CSV";
  // Cancelling the dialog writes nothing.
  if (!SaveDialog1->Execute()) return;
  // Dos bloques en un archivo, cada uno con su línea de separador y su encabezado.
  DBToCSV(Query1, SaveDialog1->FileName);
  DBToCSV(Query2, SaveDialog1->FileName, nullptr, 0, true, nullptr, true);
  // Opens the finished file with whatever the system associates with it.
  tv::os::OpenDocument(SaveDialog1->FileName);
}
