/*
 * Lists budget registrations (mvtRegPptal) and, for the row under the cursor, fills three detail
 * grids with the service, supply and payment orders that carry its irp. A caption shows what the
 * payment orders add up to and what is left to execute. setIcd loads the list and the version
 * snapshots, and each data-changing action calls it again, so the list, details and versions are
 * reloaded together. Deletions and numbering shifts go through the motor with the version recorded
 * for the selected number; the form only reports their result.
 */
#include "budget/FrmExplRegPptal.h"

#include <cmath>

#include "platform/core/Cents.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/FrmAudPpto.h"
#include "budget/FrmRptRegistroPptal.h"
#include "budget/Explorado.h"
#include "budget/motor/Guardados.h"
#include "payments/motor/OrdenPago.h"
#include "platform/report/QuickRpt.h"
#include <memory>
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/general/Exportar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "reports/ConsultasComun.h"

TfrmExplRegPptal* frmExplRegPptal = nullptr;

namespace {

// Database alias used by every query on this form and for reading the payment-order versions.
const char* const kAlias = "Contabilidad";
// Background for a detail grid whose query returned no rows; grids with rows go back to clWindow.
const TColor kPlata = static_cast<TColor>(0xC0C0C0);

TBitBtn* Boton(TWinControl* padre, const char* nombre, const char* texto) {
  auto* b = Make<TBitBtn>(padre, nombre);
  b->Caption = texto;
  return b;
}

// Detail grids share one fixed geometry. Callers only choose the top, which steps by 90 pixels
// (22, 112, 202) to leave room for each label above.
TDBGrid* Rejilla(TWinControl* padre, const char* nombre, TDataSource* fuente, int arriba) {
  auto* g = Make<TDBGrid>(padre, nombre);
  g->Left = 8;
  g->Top = arriba;
  g->Width = 924;
  g->Height = 62;
  g->ReadOnly = true;
  g->DataSource = fuente;
  MostrarMontos(g, {"valor", "valorTotal"});
  return g;
}

TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto, int arriba) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  l->Left = 8;
  l->Top = arriba;
  return l;
}

// A null field reads as 0, so an empty sum or a missing amount still gives a number.
double Numero(TField* f) { return f->IsNull ? 0.0 : static_cast<double>(f->AsFloat); }

}  // namespace

TfrmExplRegPptal::TfrmExplRegPptal(TComponent* Owner) : TForm(Owner) {
  Name = "frmExplRegPptal";
  Caption = "Explorar registro presupuestal";
  Position = poScreenCenter;
  ClientWidth = 940;
  ClientHeight = 600;

  // Both panels align to the bottom, and Panel2 is created first so it sits lowest with Panel1
  // above it; DBGrid1 then fills what remains.
  Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alBottom;
  Panel2->Height = 44;
  btnImprimir = Boton(Panel2, "btnImprimir", "&Imprimir");
  btnBorrarSencillo = Boton(Panel2, "btnBorrarSencillo", "Borrar Reg. Pptal");
  btnBorrar = Boton(Panel2, "btnBorrar", "Borrar Reg. Pptal y orden de pago asociada");
  btnConsMas = Boton(Panel2, "btnConsMas", "Consecutivo +");
  btnConsMenos = Boton(Panel2, "btnConsMenos", "Consecutivo -");
  btnImprimirListado = Boton(Panel2, "btnImprimirListado", "Imprimir Listado");
  BitBtn2 = Boton(Panel2, "BitBtn2", "&Salir");
  BitBtn2->Cancel = true;  // Esc cierra el explorador

  Query1 = Make<TQuery>(this, "Query1");
  Query2 = Make<TQuery>(this, "Query2");
  QueryOrdenPago = Make<TQuery>(this, "QueryOrdenPago");
  QueryOrdenSuministro = Make<TQuery>(this, "QueryOrdenSuministro");
  QueryOrdenServicio = Make<TQuery>(this, "QueryOrdenServicio");
  queryGral = Make<TQuery>(this, "queryGral");
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = Query1;
  dsOrdenPago = Make<TDataSource>(this, "dsOrdenPago");
  dsOrdenPago->DataSet = QueryOrdenPago;
  dsOrdenSuministro = Make<TDataSource>(this, "dsOrdenSuministro");
  dsOrdenSuministro->DataSet = QueryOrdenSuministro;
  dsOrdenServicio = Make<TDataSource>(this, "dsOrdenServicio");
  dsOrdenServicio->DataSet = QueryOrdenServicio;

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alBottom;
  Panel1->Height = 276;
  Label1 = Etiqueta(Panel1, "Label1", "Ordenes de pago asociada al registro presupuestal", 4);
  dbgOrdenPago = Rejilla(Panel1, "dbgOrdenPago", dsOrdenPago, 22);
  Label5 = Etiqueta(Panel1, "Label5", "Orden de suministro", 94);
  dbgOrdenSuministro = Rejilla(Panel1, "dbgOrdenSuministro", dsOrdenSuministro, 112);
  Label6 = Etiqueta(Panel1, "Label6", "Orden de servicio", 184);
  dbgOrdenServicio = Rejilla(Panel1, "dbgOrdenServicio", dsOrdenServicio, 202);

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  DBGrid1->DataSource = DataSource1;
  MostrarMontos(DBGrid1, {"valor"});

  // Moving the cursor in the main list reloads the three detail grids.
  DataSource1->OnDataChange = [this](TObject* s, TField* f) { DataSource1DataChange(s, f); };
  btnBorrar->OnClick = [this](TObject* s) { btnBorrarClick(s); };
  btnBorrarSencillo->OnClick = [this](TObject* s) { btnBorrarSencilloClick(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  btnConsMas->OnClick = [this](TObject* s) { btnConsMasClick(s); };
  btnConsMenos->OnClick = [this](TObject* s) { btnConsMenosClick(s); };
  btnImprimirListado->OnClick = [this](TObject* s) { btnImprimirListadoClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };

  // Owned by this form and shown after a simple deletion succeeds.
  audPpto = new TfrmAudPpto(this);
}

TfrmExplRegPptal::~TfrmExplRegPptal() {
  // Clears the global pointer only when it still points at this instance, so a newer form stored
  // there is left alone.
  if (frmExplRegPptal == this) frmExplRegPptal = nullptr;
}

// Keeps icd and reloads. The list is restricted to that certificate only when filtrado is set and
// icd is non-zero; otherwise every registration is listed. The versions of class "RP" and of the
// payment orders are read here, before the rows, and are later passed back to the motor by the
// delete and shift handlers.
void TfrmExplRegPptal::setIcd(std::int64_t aIcd) {
  icd = aIcd;
  versiones_ = tv::motor::VersionesDeClase("RP");
  versionesPagos_ = tv::motor::VersionesOrdenesPago(kAlias);
  // Por número: "Consecutivo -" compara con el renglón anterior de la lista.
  if (filtrado && icd != 0)
    HagaSQL(kAlias, Query1, "select * from mvtRegPptal where icd=" + TextoEntero(icd) + " order by irp", true);
  else
    HagaSQL(kAlias, Query1, "select * from mvtRegPptal order by irp", true);
  // Called by hand with no field so the detail grids follow the reloaded list even when the cursor
  // does not move.
  DataSource1DataChange(DataSource1, nullptr);
}

std::int64_t TfrmExplRegPptal::Seleccionado() const {
  // Returns 0 when the list is closed or empty, and the detail queries then use 0 as irp.
  return Query1->Active && !Query1->IsEmpty() ? NumeroDocDe(Query1->FieldByName("irp")) : 0;
}

void TfrmExplRegPptal::DataSource1DataChange(TObject*, TField*) {
  if (!Query1->Active) return;
  AnsiString n = TextoEntero(Seleccionado());
  // An empty list gives valor 0, so the caption shows zero figures rather than stale ones.
  double valor = Query1->IsEmpty() ? 0.0 : Numero(Query1->FieldByName("valor"));
  auto Pintar = [](TDBGrid* g, TQuery* q) { g->Color = q->IsEmpty() ? kPlata : clWindow; };
  HagaSQL(kAlias, QueryOrdenServicio, "select * from mvtOrdenServicio where irp=" + n);
  Pintar(dbgOrdenServicio, QueryOrdenServicio);
  HagaSQL(kAlias, QueryOrdenSuministro, "select * from mvtOrdenSumiMaestro where irp=" + n);
  AngostarTextosLargos(dbgOrdenSuministro);
  Label5->Caption = "Ordenes de suministro (" + AnsiString(QueryOrdenSuministro->RecordCount) + ")";
  Pintar(dbgOrdenSuministro, QueryOrdenSuministro);
  // QueryOrdenPago first runs the sum, taken in cents and divided by 100.0, and is then reused for
  // the rows, so the sum must be read before the second HagaSQL replaces it. Example: valor
  // 1000.00 with orders of 400.00 and 250.50 gives suma 650.50 and falta 349.50.
  HagaSQL(kAlias, QueryOrdenPago, "select sum(encentavos(valor))/100.0 as suma from mvtOrdenPago where irp=" + n);
  double suma = Numero(QueryOrdenPago->FieldByName("suma"));
  HagaSQL(kAlias, QueryOrdenPago, "select * from mvtOrdenPago where irp=" + n);
  Pintar(dbgOrdenPago, QueryOrdenPago);
  // Punto devuelve su propio búfer: cada cifra se copia antes de pedir la otra.
  AnsiString sumaTexto = Punto(suma, 2);
  AnsiString faltaTexto = Punto(valor - suma, 2);
  Label1->Caption = "Ordenes de pago asociada al registro presupuestal, suman: " + sumaTexto +
                    " falta por ejecutar: " + faltaTexto;
}

void TfrmExplRegPptal::btnBorrarClick(TObject*) {
  if (Query1->IsEmpty()) return;
  std::int64_t n = Seleccionado();
  // Registro, sus órdenes de pago y el asiento de cada una, o nada.
  tv::motor::Resultado r =
      tv::motor::BorrarRegistroYPagos(kAlias, n, tv::motor::VersionLeida(versiones_, n), versionesPagos_);
  // The four data-module tables are refreshed whatever the outcome, before the result is shown.
  for (TTable* t : {DM->tblMvtRegPptal, DM->tblMvtOrdenPago, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh();
  Hecho(r);
  setIcd(icd);
}

void TfrmExplRegPptal::btnBorrarSencilloClick(TObject*) {
  if (Query1->IsEmpty()) return;
  std::int64_t n = Seleccionado();
  AnsiString nota = "Las órdenes de servicio o suministro asociadas al registro no serán borradas y podrán ser "
                    "utilizadas luego.";
  // Las órdenes de pago tampoco se borran: quedan sin registro, y se dice cuáles.
  HagaSQL(kAlias, queryGral, "select iop, valor from mvtOrdenPago where irp=" + TextoEntero(n) + " order by iop");
  // Remaining payment orders are named in the notice; with none, the notice keeps only its first
  // sentence.
  if (!queryGral->IsEmpty()) {
    AnsiString numeros;
    std::int64_t suma = 0;
    int cuantas = 0;
    // cuantas grows in the loop's step, so after the loop it equals the number of rows read.
    for (queryGral->First(); !queryGral->Eof; queryGral->Next(), ++cuantas) {
      numeros += (numeros.IsEmpty() ? "" : ", ") + TextoEntero(NumeroDocDe(queryGral->FieldByName("iop")));
      // Summed as integer cents: 100.10 and 200.20 become 10010 and 20020, for a total of 30030,
      // shown as 300.30.
      suma += AmountToCents(Numero(queryGral->FieldByName("valor")));
    }
    AnsiString total = Punto(CentsToAmount(suma), 2);
    if (cuantas == 1)
      nota += "\nLa orden de pago " + numeros + " (" + total +
              ") tampoco será borrada: quedará sin registro presupuestal y la auditoría la mostrará.";
    else
      nota += "\nLas órdenes de pago " + numeros + " (suman " + total +
              ") tampoco serán borradas: quedarán sin registro presupuestal y la auditoría las mostrará.";
  }
  // The notice only informs; the deletion runs once it is closed.
  ShowMessage(nota);
  bool hecho = Hecho(tv::motor::BorrarRegistro(n, tv::motor::VersionLeida(versiones_, n)));
  // The audit view opens only when the motor reports success.
  if (hecho) audPpto->MostrarAutomatica();
  DM->tblMvtRegPptal->Refresh();
  setIcd(icd);
}

void TfrmExplRegPptal::btnImprimirClick(TObject*) {
  if (Query1->IsEmpty()) return;
  // A missing PAC for the certificate only warns; the report is still previewed.
  if (!DM->tblPAC->Locate("icd", Variant(Numero(Query1->FieldByName("icd")))))
    ShowMessage("El certificado asociado no tiene definido PAC");
  // The global pointer names the report while it is previewed and is cleared afterwards; the
  // unique_ptr deletes the form when the handler ends.
  frmRptRegistroPptal = new TfrmRptRegistroPptal(this);
  std::unique_ptr<TfrmRptRegistroPptal> impreso(frmRptRegistroPptal);
  // The report reads this form's own list, so it prints the rows currently loaded in Query1.
  impreso->DataSource1->DataSet = Query1;
  impreso->QuickReport1->Preview();
  frmRptRegistroPptal = nullptr;
}

void TfrmExplRegPptal::btnConsMasClick(TObject*) {
  // The warning is asked before the empty check, so with no rows the user confirms and nothing
  // happens.
  if (Application->MessageBox("¿Realmente desea continuar? Esto va a aumentar el consecutivo abriendo un hueco a "
                              "partir del actual",
                              "Cuidado", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  if (Query1->IsEmpty()) return;
  std::int64_t n = Seleccionado();
  // Shifts numbering by +1 from the selected number, passing the version recorded when the list
  // was loaded.
  Hecho(tv::motor::CorrerNumeracion(tv::motor::Numerado::Registro, n, +1, tv::motor::VersionLeida(versiones_, n)));
  DM->tblMvtRegPptal->Refresh();
  setIcd(icd);
}

void TfrmExplRegPptal::btnConsMenosClick(TObject*) {
  if (Application->MessageBox("¿Realmente desea continuar? Esto va a disminuir el consecutivo a partir del actual",
                              "Cuidado", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  if (Query1->IsEmpty()) return;
  std::int64_t n = Seleccionado();
  // El motor exige libre el número de abajo, en toda la tabla.
  Hecho(tv::motor::CorrerNumeracion(tv::motor::Numerado::Registro, n, -1, tv::motor::VersionLeida(versiones_, n)));
  // Here the list is reloaded before the tables are refreshed, and the PAC table is refreshed as
  // well.
  setIcd(icd);
  DM->tblMvtRegPptal->Refresh();
  DM->tblPAC->Refresh();
}

void TfrmExplRegPptal::btnImprimirListadoClick(TObject*) {
  // The first half takes the rubro from the certificate itself and keeps only rows where it
  // exists. The second takes it from certdisprubros with no such filter, so a registration without
  // a rubro there still appears, with rubro null. UNION drops rows that are identical in both
  // halves.
  HagaSQL(kAlias, queryGral,
          AnsiString(" select a.irp as irp,a.icd as icd,a.fechaexped as fechaexped, a.valor as valor,"
                     "a.itercero as itercero,c.rubropptal as rubropptal,a.objetogasto as objetogasto ") +
              "from mvtRegPptal as a " + "left join tc as b on a.itercero=b.cedulanit " +
              "left join mvtcertdisp as c on a.icd=c.icd " + "where c.rubropptal is not null " + "union " +
              "select a.irp,a.icd,a.fechaexped, a.valor,a.itercero,c.rubropptal,a.objetogasto " +
              "from mvtRegPptal as a " + "left join tc as b on a.itercero=b.cedulanit " +
              "left join certdisprubros as c on a.icd=c.icd " + "order by irp;");
  // The listing is written as text under PathOrigen and opened in the system text viewer; a
  // failure to open is shown with the viewer's error.
  AnsiString archivo = PathOrigen + "/registrosPresupuestales.txt";
  DataSetToTxtNice("Listado de RPs realizados", queryGral, archivo, false, 5000, 0);
  AnsiString error;
  if (!tv::os::OpenInTextViewer(archivo, &error)) ShowMessage("No se pudo abrir " + archivo + ": " + error);
}

void TfrmExplRegPptal::BitBtn2Click(TObject*) { Close(); }
