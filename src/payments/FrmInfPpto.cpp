/*
 * Builds a budget execution report in a scratch table, infPpto, and exports it as CSV.
 * btnExportarClick parses and validates the two dates, then drops and rebuilds the table inside
 * one transaction, reopens it and asks where to save the file. construir fills the table in a
 * fixed order: it inserts the rubros first, stages the movement columns in pendientes through
 * fijar and flushes them with escribirPendientes, then computes apropiadoReal in SQL. After that
 * it queues the CDP, RP, ODP and CP families in cadena, flushes them together, and finally derives
 * disponibleCDP. Staged values reach the table through ActualizarPorClave rather than through one
 * update per rubro.
 */
#include "payments/FrmInfPpto.h"

#include <cmath>
#include <memory>

#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/FrmAudPpto.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "reports/ConsultasComun.h"
#include "shared/general/Exportar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TfrmInfPpto* frmInfPpto = nullptr;

namespace {
// Database alias used by every query in this form.
const char* const kAlias = "Contabilidad";
// Lines are joined to their header on both the movement id and its type, so the header's date can
// filter the lines.
const char* const kJoin =
    "from mvtPptal AS a join mvtPptalMaestro as b on a.iMvtPptal=b.iMvtpptal and a.tipoMvtPptal=b.tipoMvtPptal ";
}  // namespace

TfrmInfPpto::TfrmInfPpto(TComponent* Owner) : TForm(Owner) {
  Name = "frmInfPpto";
  Caption = "Informe Presupuestal";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  Width = 470;
  Height = 300;

  GroupBox1 = Make<TGroupBox>(this, "GroupBox1");
  GroupBox1->Caption = "Fechas: ";
  GroupBox1->Align = alTop;
  GroupBox1->Height = 64;
  Label1 = Make<TLabel>(GroupBox1, "Label1");
  Label1->Caption = "Desde:";
  edFechaInicial = Make<TMaskEdit>(GroupBox1, "edFechaInicial");
  edFechaInicial->EditMask = "!99/99/0000;1; ";
  edFechaInicial->Hint = "Ingrese la fecha inicial";
  edFechaInicial->ShowHint = true;
  btnFechaDesde = Make<TSpeedButton>(GroupBox1, "btnFechaDesde");
  btnFechaDesde->Caption = "...";
  btnFechaDesde->Hint = "De Click aqui para traer la fecha desde el calendario";
  btnFechaDesde->ShowHint = true;
  Label4 = Make<TLabel>(GroupBox1, "Label4");
  Label4->Caption = "Hasta:";
  edFechaFinal = Make<TMaskEdit>(GroupBox1, "edFechaFinal");
  edFechaFinal->EditMask = "!99/99/0000;1; ";
  edFechaFinal->Hint = "Ingrese la fecha final";
  edFechaFinal->ShowHint = true;
  btnFechaHasta = Make<TSpeedButton>(GroupBox1, "btnFechaHasta");
  btnFechaHasta->Caption = "...";
  btnFechaHasta->Hint = "De Click aqui para traer la fecha desde el calendario";
  btnFechaHasta->ShowHint = true;
  Label1->FocusControl = edFechaInicial;
  Label4->FocusControl = edFechaFinal;
  Label1->SetBounds(10, 26, 50, 16);
  edFechaInicial->SetBounds(62, 22, 100, 24);
  btnFechaDesde->SetBounds(166, 22, 28, 24);
  Label4->SetBounds(220, 26, 50, 16);
  edFechaFinal->SetBounds(272, 22, 100, 24);
  btnFechaHasta->SetBounds(376, 22, 28, 24);

  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Se recomienda hacer primero auditoría de presupuesto";
  Label2->Font->Style = TFontStyles{fsBold};
  Label2->Align = alTop;
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption =
      "La apropiación inicial, adiciones, reducciones o traslados hechos antes de la fecha inicial  son tomados en "
      "cuenta. Ej: trimestre abril a junio tiene en cuentas las adiciones hechas de enero a marzo.";
  Label3->Font->Color = clBlue;
  Label3->WordWrap = true;
  Label3->Align = alClient;

  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->BevelOuter = bvNone;
  btnExportar = Make<TBitBtn>(PnlBotones, "btnExportar");
  btnExportar->Caption = "&Exportar";
  btnExportar->Default = true;
  btnExportar->ModalResult = mrOk;
  BitBtn2 = Make<TBitBtn>(PnlBotones, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "&Cancelar";
  btnAudPpto = Make<TBitBtn>(PnlBotones, "btnAudPpto");
  btnAudPpto->Caption = "Auditoría presupuesto";

  queryGral = Make<TQuery>(this, "queryGral");
  queryFill = Make<TQuery>(this, "queryFill");
  tblInfPpto = Make<TTable>(this, "tblInfPpto");
  SaveDialog1 = Make<TSaveDialog>(this, "SaveDialog1");

  btnFechaDesde->OnClick = [this](TObject* s) { btnFechaDesdeClick(s); };
  // Both calendar buttons share one handler, which picks the target edit from the sender's name.
  btnFechaHasta->OnClick = [this](TObject* s) { btnFechaDesdeClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
  btnAudPpto->OnClick = [this](TObject* s) { btnAudPptoClick(s); };

  // Zero dates until the first export sets them from the edits.
  fechaInicial = TDateTime(0.0);
  fechaFinal = TDateTime(0.0);
  edFechaInicial->Text = FechaRecordada(true);
  edFechaFinal->Text = FechaRecordada(false);
}

void TfrmInfPpto::btnFechaDesdeClick(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  // Any other sender, including one that is null or not a component, targets the end date.
  TraerFecha(this, c && c->Name == "btnFechaDesde" ? edFechaInicial : edFechaFinal);
}

void TfrmInfPpto::btnAudPptoClick(TObject*) {
  // The global pointer is set only while the modal dialog runs; unique_ptr frees the form when the
  // handler returns.
  frmAudPpto = new TfrmAudPpto(this);
  std::unique_ptr<TfrmAudPpto> dueno(frmAudPpto);
  frmAudPpto->ShowModal();
  frmAudPpto = nullptr;
}

void TfrmInfPpto::btnExportarClick(TObject*) {
  // Una fecha que no convierte detiene todo antes de tocar la tabla o el periodo recordado.
  fechaInicial = StrToDate(edFechaInicial->Text);
  fechaFinal = StrToDate(edFechaFinal->Text);
  AnsiString msg;
  // Validation checks the edit texts, after both have already converted without error.
  if (!validarFechas(edFechaInicial->Text, edFechaFinal->Text, msg)) {
    ShowMessage(msg);
    return;
  }
  // The component is closed before the drop and reopened on the rebuilt table below.
  tblInfPpto->Close();
  // La tabla de la corrida anterior se reemplaza entera o se conserva si algo falla.
  {
    // Commit is reached only if the drop and construir return without throwing.
    tv::db::Transaction tr(kAlias);
    if (tv::db::TableExists(kAlias, "infPpto")) HagaSQL(kAlias, queryGral, "drop table infPpto");
    construir();
    tr.Commit();
  }
  tblInfPpto->DatabaseName = PathCont;
  tblInfPpto->TableName = "infPPto.db";
  tblInfPpto->Open();
  exportar("informePresupuestal.csv");
}

// The order matters. The first escribirPendientes must write apropiado, adicionado, reducido and
// the traslados before fillApropiadoReal reads them in SQL. The second flush must write
// cdpHastaFecha before fillDisponibleCDP subtracts it.
void TfrmInfPpto::construir() {
  crearTablaInfPpto();
  fillTableInfPptoWithRubros();
  fillMvtPptal("APR", "apropiado");
  fillTrasladoEgresos();
  fillTrasladoIngresos();
  fillMvtPptal("ADD", "adicionado");
  // Both reduction passes stage the reducido column; for a rubro returned by both queries, the
  // egresos value is staged later and wins in pendientes.
  fillMvtPptalRedIngresos("RED", "reducido");
  fillMvtPptalRedEgresos("RED", "reducido");
  escribirPendientes();
  fillApropiadoReal();
  fillSeparado();
  fillCompromiso();
  fillObligacion();
  fillPago();
  escribirPendientes();
  fillDisponibleCDP();
}

void TfrmInfPpto::exportar(const AnsiString& aArchivoPropuesto) {
  SaveDialog1->Filter = "CSV archivos (delimitado por coma)|*.csv";
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->DefaultExt = "*.csv";
  SaveDialog1->Title = "Grabar archivo en formato CSV";
  SaveDialog1->FileName = aArchivoPropuesto;
  // Cancelling leaves the rebuilt table in place and writes no file.
  if (!SaveDialog1->Execute()) return;
  volcarCSV(SaveDialog1->FileName);
  tv::os::OpenDocument(SaveDialog1->FileName);
}

void TfrmInfPpto::volcarCSV(const AnsiString& aArchivo) {
  // Rewinds first so the CSV starts at the first row.
  tblInfPpto->First();
  DBToCSV(tblInfPpto, aArchivo);
}

AnsiString TfrmInfPpto::textoCreacion() {
  // rubro is the primary key, so each rubro has one row. Columns that fillTableInfPptoWithRubros
  // does not zero stay null until escribirPendientes fills them.
  return AnsiString("create table infPpto (") + "rubro char(18)," + "nrubro char(124)," + "apropiado float," +
         "adicionado float," + "Reducido float," + "trasladoMas float," + "trasladoMenos float," +
         "apropiadoReal float," + "cdpAntes float," + "cdpMvt  float," + "cdpHastaFecha  float," +
         "disponibleCDP float," + "rpAntes  float," + "rpMvt  float," + "rpHastaFecha  float," +
         "odpAntes   float," + "odpMvt   float," + "odpHastaFecha   float," + "cpAntes  float," + "cpMvt  float," +
         "cpHastaFecha  float," + "primary key(rubro)" + ")";
}

void TfrmInfPpto::crearTablaInfPpto() {
  // Nada pendiente de una corrida que falló.
  pendientes.clear();
  cadena.clear();
  HagaSQL(kAlias, queryGral, textoCreacion());
}

void TfrmInfPpto::fillTableInfPptoWithRubros() {
  // Un código ya puesto por un insert anterior (o dos veces en el plan) no se repite.
  const char* nuevo = " and not exists (select 1 from infPpto as t where t.rubro=";
  // Rubros come from three sources: CDP headers, CDP rubro lines and budget movements. Each source
  // is grouped by rubro and named with the lowest ncuenta; the inner join with plppto means only
  // codes found there get a row.
  HagaSQL(kAlias, queryGral,
          AnsiString("insert into infPpto (rubro,nrubro) ") +
              "select rubropptal, min(ncuenta) from mvtcertdisp  as a join plppto as b on a.rubropptal=b.icuenta "
              "where a.rubropptal is not null" + nuevo + "a.rubropptal) group by rubropptal");
  HagaSQL(kAlias, queryGral,
          AnsiString("insert into infPpto (rubro,nrubro) ") +
              "select rubropptal, min(ncuenta) from certdisprubros  as a join plppto as b on a.rubropptal=b.icuenta "
              "where a.rubropptal is not null" + nuevo + "a.rubropptal) group by rubropptal");
  HagaSQL(kAlias, queryGral,
          AnsiString("insert into infPpto (rubro,nrubro) select a.icuenta, min(ncuenta) from mvtpptal  as a join "
                     "plppto as b on a.icuenta=b.icuenta where a.icuenta is not null") +
              nuevo + "a.icuenta) group by a.icuenta");
  // Zeroes the movement columns so that a rubro with no APR, ADD, RED or TRA rows still gives a
  // number in fillApropiadoReal; in SQL, adding a null would give null.
  HagaSQL(kAlias, queryGral,
          "update infPpto set apropiadoreal=0,apropiado=0,adicionado=0,reducido=0,trasladomas=0,trasladomenos=0,"
          "cdpAntes=0,cdpMvt =0");
}

// The sums run up to fechaFinal with no lower bound, so movements before fechaInicial count too,
// as Label3 tells the user.
void TfrmInfPpto::fillMvtPptal(const AnsiString& aTipo, const AnsiString& aColumna) {
  // El signo lo da el tipo de cada renglón: egreso menos ingreso en gastos, al revés en ingresos.
  fillTableInfPpto(AnsiString("select icuenta as rubro,sum(case when a.tipoCuenta='I' then "
                              "encentavos(coalesce(ingreso,0))-encentavos(coalesce(egreso,0)) "
                              "else encentavos(coalesce(egreso,0))-encentavos(coalesce(ingreso,0)) end)/100.0 "
                              "as valor ") +
                       kJoin + "where a.tipoMvtPptal=" + TextoSQL(aTipo) + " and b.fecha<='" + MesDiaAnio(fechaFinal) +
                       "' " + "group by icuenta ",
                   aColumna);
}

void TfrmInfPpto::fillMvtPptalRedIngresos(const AnsiString& aTipo, const AnsiString& aColumna) {
  // Reductions on ingresos give egreso minus ingreso, summed in cents. For example, egreso 100.50
  // and ingreso 20.25 give (10050-2025)/100.0 = 80.25. coalesce turns a side with no rows into 0.
  fillTableInfPpto(AnsiString("select icuenta as rubro,(coalesce(sum(encentavos(egreso)),0)-coalesce(sum(encentavos(ingreso)),0))/100.0 as valor ") + kJoin +
                       "where a.tipoMvtPptal=" + TextoSQL(aTipo) + "  and tipocuenta='I' and b.fecha<='" +
                       MesDiaAnio(fechaFinal) + "' " + "group by icuenta ",
                   aColumna);
}

void TfrmInfPpto::fillMvtPptalRedEgresos(const AnsiString& aTipo, const AnsiString& aColumna) {
  // The mirror case for egresos: ingreso minus egreso.
  fillTableInfPpto(AnsiString("select icuenta as rubro,(coalesce(sum(encentavos(ingreso)),0)-coalesce(sum(encentavos(egreso)),0))/100.0 as valor ") + kJoin +
                       "where a.tipoMvtPptal=" + TextoSQL(aTipo) + "  and tipocuenta='E' and b.fecha<='" +
                       MesDiaAnio(fechaFinal) + "' " + "group by icuenta ",
                   aColumna);
}

void TfrmInfPpto::fillTableInfPpto(const AnsiString& aSelect, const AnsiString& aColumna) {
  // Importes exactos con dos decimales: ni truncados a unidades ni sin signo.
  HagaSQL(kAlias, queryFill, aSelect);
  // Each row is staged through fijar; nothing reaches infPpto until escribirPendientes runs.
  for (queryFill->First(); !queryFill->Eof; queryFill->Next())
    fijar(queryFill->FieldByName("rubro")->AsString, aColumna, queryFill->FieldByName("valor")->AsFloat);
  queryFill->Close();
}

// For egresos (aIngresoSuma false), egreso goes to trasladomas and ingreso to trasladomenos;
// ingresos swap them. For example, an egresos rubro with egreso 500 and ingreso 200 gets
// trasladomas 500 and trasladomenos 200.
void TfrmInfPpto::fillTraslado(const AnsiString& aTipoCuenta, bool aIngresoSuma) {
  HagaSQL(kAlias, queryFill,
          AnsiString("select icuenta as rubro,sum(encentavos(ingreso))/100.0 as ingreso,sum(encentavos(egreso))/100.0 as egreso ") + kJoin +
              "where a.tipoMvtPptal='TRA'  and tipoCuenta=" + TextoSQL(aTipoCuenta) + " and b.fecha<='" +
              MesDiaAnio(fechaFinal) + "' " + "group by icuenta ");
  for (queryFill->First(); !queryFill->Eof; queryFill->Next()) {
    AnsiString rubro = queryFill->FieldByName("rubro")->AsString;
    double ingreso = queryFill->FieldByName("ingreso")->AsFloat, egreso = queryFill->FieldByName("egreso")->AsFloat;
    fijar(rubro, "trasladomas", aIngresoSuma ? ingreso : egreso);
    fijar(rubro, "trasladomenos", aIngresoSuma ? egreso : ingreso);
  }
  queryFill->Close();
}

void TfrmInfPpto::fillTrasladoEgresos() { fillTraslado("E", false); }

void TfrmInfPpto::fillTrasladoIngresos() { fillTraslado("I", true); }

void TfrmInfPpto::fillApropiadoReal() {
  // Runs after the first flush; the columns zeroed earlier keep this sum non-null for every rubro.
  HagaSQL(kAlias, queryGral,
          "update infPpto set apropiadoreal=apropiado+adicionado-reducido+trasladomas-trasladomenos ");
}

// Every rubro in infPpto, in key order; escribirPendientes uses this list to cover rubros that
// have no documents.
std::vector<AnsiString> TfrmInfPpto::codigos() {
  std::vector<AnsiString> r;
  HagaSQL(kAlias, queryFill, "select rubro from infPpto order by rubro");
  for (queryFill->First(); !queryFill->Eof; queryFill->Next()) r.push_back(queryFill->FieldByName("rubro")->AsString);
  queryFill->Close();
  return r;
}

// Las columnas de la cadena salen de los saldos agrupados de todos los rubros (las mismas cifras
// que las funciones por rubro): una consulta por familia y vía en lugar de dos por rubro. Cada
// paso guarda sus cifras y escribirPendientes las pone todas con una sola actualización por fila.
void TfrmInfPpto::fillSeparado() {
  // antes is the day before fechaInicial, so the earlier window ends there and the period window
  // starts at fechaInicial. For example, a fechaInicial of April 1 gives an antes of March 31.
  AnsiString antes = DateToStr(TDateTime(static_cast<double>(fechaInicial) - 1));
  cadena.emplace_back("cdp", getSeparadoRubros("01/01/1980", antes, DateToStr(fechaInicial), DateToStr(fechaFinal)));
}

void TfrmInfPpto::fillDisponibleCDP() {
  // Runs last, after the second flush has written cdpHastaFecha.
  HagaSQL(kAlias, queryGral, "update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha");
}

void TfrmInfPpto::fillCompromiso() {
  AnsiString antes = DateToStr(TDateTime(static_cast<double>(fechaInicial) - 1));
  // Same windows as fillSeparado, with its own fixed start for the earlier window.
  cadena.emplace_back("rp",
                      getComprometidoRubros("01/01/1900", antes, DateToStr(fechaInicial), DateToStr(fechaFinal)));
}

void TfrmInfPpto::fillObligacion() {
  TDateTime antes(static_cast<double>(fechaInicial) - 1);
  // ODP and CP take the dates as TDateTime, with the earlier window starting at the zero date.
  cadena.emplace_back("odp", getSumaOPRubros(TDateTime(0.0), antes, fechaInicial, fechaFinal));
}

void TfrmInfPpto::fillPago() {
  TDateTime antes(static_cast<double>(fechaInicial) - 1);
  cadena.emplace_back("cp", getSumaCPRubros(TDateTime(0.0), antes, fechaInicial, fechaFinal));
}

// Column names are lowercased so that the keys built in escribirPendientes, such as cdpantes, land
// on the same entry.
void TfrmInfPpto::fijar(const AnsiString& aRubro, const AnsiString& aColumna, double aValor) {
  // Un valor posterior para la misma columna reemplaza al anterior, como lo haría su update.
  pendientes[aRubro.str()][aColumna.LowerCase().str()] = aValor;
}

// Merges the queued families into pendientes, turns every value into SQL text rounded to two
// decimals, writes the rows and clears both maps. Each call therefore writes only what was staged
// since the previous call.
void TfrmInfPpto::escribirPendientes() {
  // Las familias de la cadena cubren todas las filas: un rubro sin documentos queda en cero.
  if (!cadena.empty())
    for (const auto& rubro : codigos()) {
      auto& fila = pendientes[rubro.str()];
      for (const auto& [familia, montos] : cadena) {
        auto it = montos.find(rubro.str());
        // A rubro missing from a family's map gets a default MontoVentanas, so it still receives
        // all three columns.
        MontoVentanas m = it == montos.end() ? MontoVentanas{} : it->second;
        std::string f = familia;
        fila[f + "antes"] = m.antes;
        fila[f + "mvt"] = m.periodo;
        // hastafecha is the sum of both windows; for example, antes 1000 and periodo 250 give
        // 1250.
        fila[f + "hastafecha"] = m.antes + m.periodo;
      }
    }
  cadena.clear();
  // Un código que no tiene fila en la tabla no cambia nada. Muchas filas por sentencia.
  ColumnasPorClave filas;
  for (const auto& [rubro, columnas] : pendientes) {
    // The rubro key becomes an SQL literal here, and each value is rounded to two decimals before
    // its conversion.
    auto& fila = filas[TextoSQL(rubro.c_str()).str()];
    for (const auto& [columna, valor] : columnas) fila[columna] = NumeroSQL(round(valor, 2, baseRound)).str();
  }
  ActualizarPorClave(kAlias, queryGral, "infPpto", "rubro", filas);
  pendientes.clear();
}
