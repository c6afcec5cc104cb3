/*
 * Browses payment orders from mvtOrdenPago and, for the selected order, shows the accounting
 * header and lines that share its descDocu and numedocu, the disbursement vouchers whose op1 to
 * op5 hold its iop, and the lines of one of those vouchers. setIrp loads the list, optionally
 * filtered by irp, and first takes a snapshot of order versions from the engine. Every change of
 * the selected row runs the four dependent queries again through dsOrdPagoDataChange. The delete
 * and renumber actions go to the engine with the version taken for the order, then refresh the
 * shared tables and reload through setIrp, which takes the versions again. The constructor also
 * reads DESCDOCU from the session INI, defaulting to "_OP".
 */
#include "payments/FrmExplOrdPago.h"

#include <memory>
#include <utility>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/FrmAudPpto.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/FrmRptOrdenPago.h"
#include "payments/motor/OrdenPago.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Files.h"
#include "platform/os/Launch.h"
#include "platform/report/QuickRpt.h"
#include "shared/general/Exportar.h"
#include "shared/general/SqlUtil.h"

TfrmExplOrdPago* frmExplOrdPago = nullptr;

namespace {

// Database alias used by every query and engine call in this form.
const char* const kAlias = "Contabilidad";
// Background for a grid whose query returned no rows; see Pintar.
const TColor kPlata = static_cast<TColor>(0xC0C0C0);

// All buttons sit at the same height in the bottom panel; only the caption, the left position and
// the width change.
TBitBtn* Boton(TWinControl* padre, const char* nombre, const char* texto, int x, int ancho) {
  auto* b = Make<TBitBtn>(padre, nombre);
  b->Caption = texto;
  b->Left = x;
  b->Top = 8;
  b->Width = ancho;
  return b;
}

// Every grid built here is read-only, so changes happen only through the engine-backed buttons.
TDBGrid* Rejilla(TWinControl* padre, const char* nombre, TDataSource* ds, int x, int y, int ancho, int alto) {
  auto* g = Make<TDBGrid>(padre, nombre);
  g->DataSource = ds;
  g->ReadOnly = true;
  g->Left = x;
  g->Top = y;
  g->Width = ancho;
  g->Height = alto;
  return g;
}

TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto, int x, int y) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  l->Left = x;
  l->Top = y;
  return l;
}

// Una columna del detalle: rótulo y rejilla, uno bajo otro, a lo ancho de la columna.
TPanel* Columna(TWinControl* padre, const char* nombre, TAlign lado) {
  // The fixed width matters for the right-aligned column; the client-aligned one takes the
  // remaining width.
  auto* p = Make<TPanel>(padre, nombre);
  p->Align = lado;
  p->Width = 430;
  p->BevelOuter = bvNone;
  p->Caption = "";
  return p;
}

TLabel* Titulo(TWinControl* padre, const char* nombre, const char* texto) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  l->Align = alTop;
  return l;
}

// Decimal text of an integer, used to splice numbers into SQL.
AnsiString Entero(std::int64_t n) { return AnsiString(std::to_string(n).c_str()); }

// Returns an empty string when the query is closed, has no rows or the field is null, so callers
// need not check the query's state first.
AnsiString Texto(TQuery* q, const char* campo) {
  if (!q->Active || q->IsEmpty()) return AnsiString();
  TField* f = q->FieldByName(campo);
  return f->IsNull ? AnsiString() : AnsiString(f->AsString);
}

// Silver shows at a glance that a grid is empty.
void Pintar(TDBGrid* g, TQuery* q) { g->Color = q->IsEmpty() ? kPlata : clWindow; }

// Las líneas de un asiento llevan sus montos junto a la cuenta y el tercero: en media ventana,
// detrás del detalle y los demás textos, quedarían fuera de la vista. Todos los campos siguen ahí.
void ColumnasDeLineas(TDBGrid* g) {
  // The first five fields are the ones that must stay visible and get explicit widths; the rest
  // follow in this order.
  const std::pair<const char*, int> campos[] = {
      {"numecuen", 90}, {"cedulanit", 90}, {"debito", 110}, {"credito", 110}, {"detalle", 160},
      {"centcost", -1}, {"desccomp", -1},  {"numecomp", -1}, {"Cantidad", -1}, {"rubro", -1},
      {"descdocu", -1}, {"numedocu", -1},  {"fecha", -1}};
  // Columns are added in array order, which is the left-to-right order on screen.
  for (const auto& [campo, ancho] : campos) {
    TColumn* c = g->Columns->Add();
    c->FieldName = campo;
    c->Width = ancho;
  }
}

}  // namespace

TfrmExplOrdPago::TfrmExplOrdPago(TComponent* Owner) : TForm(Owner) {
  Name = "frmExplOrdPago";
  Caption = "Órdenes de pago";
  Position = poScreenCenter;
  ClientWidth = 860;
  ClientHeight = 500;

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alBottom;
  Panel1->Height = 44;
  btnBorrarSencillo = Boton(Panel1, "btnBorrarSencillo", "Borrar OP y mvto Contable", 8, 190);
  btnImprimir = Boton(Panel1, "btnImprimir", "&Imprimir", 206, 100);
  btnConsMas = Boton(Panel1, "btnConsMas", "Consecutivo +", 314, 120);
  btnConsMenos = Boton(Panel1, "btnConsMenos", "Consecutivo -", 442, 120);
  btnImprimirListado = Boton(Panel1, "btnImprimirListado", "Imprimir Listado", 570, 140);
  btnSalir = Make<TBitBtn>(Panel1, "btnSalir");
  btnSalir->Kind = bkCancel;
  btnSalir->Caption = "&Salir";
  btnSalir->Left = 750;
  btnSalir->Top = 8;
  btnSalir->Width = 100;

  // One query and one data source for each grid; queryGral only feeds the text listing.
  QueryOrdPago = Make<TQuery>(this, "QueryOrdPago");
  QueryMvtMaestro = Make<TQuery>(this, "QueryMvtMaestro");
  QueryMvt = Make<TQuery>(this, "QueryMvt");
  QueryCompEgreso = Make<TQuery>(this, "QueryCompEgreso");
  QueryMvtCP = Make<TQuery>(this, "QueryMvtCP");
  Query2 = Make<TQuery>(this, "Query2");
  queryGral = Make<TQuery>(this, "queryGral");
  dsOrdPago = Make<TDataSource>(this, "dsOrdPago");
  dsOrdPago->DataSet = QueryOrdPago;
  dsMvtMaestro = Make<TDataSource>(this, "dsMvtMaestro");
  dsMvtMaestro->DataSet = QueryMvtMaestro;
  dsMvt = Make<TDataSource>(this, "dsMvt");
  dsMvt->DataSet = QueryMvt;
  dsCompEgreso = Make<TDataSource>(this, "dsCompEgreso");
  dsCompEgreso->DataSet = QueryCompEgreso;
  dsMvtCP = Make<TDataSource>(this, "dsMvtCP");
  dsMvtCP->DataSet = QueryMvtCP;

  // La lista arriba, a todo el ancho, para que su valor se vea; abajo, lo que cuelga de la orden
  // elegida: su asiento a la izquierda y los comprobantes que la pagan a la derecha.
  Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alBottom;
  Panel2->Height = 330;
  // The right column is created first so that the client-aligned asiento column fills what remains
  // of Panel2.
  auto* pagos = Columna(Panel2, "Panel4", alRight);
  auto* asiento = Columna(Panel2, "Panel5", alClient);
  Label3 = Titulo(asiento, "Label3",
                  "Encabezado movimiento contable asociado (Comprobante _OP y mismo número de la OP)");
  // The header grid takes a fixed 60-pixel strip under its title, and the lines grid fills the
  // rest of the column.
  dbgMvtMaestro = Rejilla(asiento, "dbgMvtMaestro", dsMvtMaestro, 0, 0, 0, 60);
  dbgMvtMaestro->Align = alTop;
  Label2 = Titulo(asiento, "Label2", "Detalle movimiento contable asociado");
  dbgMvt = Rejilla(asiento, "dbgMvt", dsMvt, 0, 0, 0, 0);
  dbgMvt->Align = alClient;
  // Both line grids get the same column layout.
  ColumnasDeLineas(dbgMvt);
  Label4 = Titulo(pagos, "Label4", "Comprobantes de pago asociados a esta órden de pago");
  dbgCompEgreso = Rejilla(pagos, "dbgCompEgreso", dsCompEgreso, 0, 0, 0, 60);
  dbgCompEgreso->Align = alTop;
  Label5 = Titulo(pagos, "Label5", "Movimiento contable del Comprobante de egreso");
  dbgMvtCP = Rejilla(pagos, "dbgMvtCP", dsMvtCP, 0, 0, 0, 0);
  dbgMvtCP->Align = alClient;
  ColumnasDeLineas(dbgMvtCP);
  auto* titulo = Make<TPanel>(this, "Panel3");
  titulo->Align = alTop;
  titulo->Height = 20;
  Label1 = Etiqueta(titulo, "Label1", "Órden de pago", 8, 2);
  // The order list fills the space left between the title strip and Panel2.
  DBGrid1 = Rejilla(this, "DBGrid1", dsOrdPago, 0, 0, 400, 400);
  DBGrid1->Align = alClient;
  // Each scroll or reload of the order list runs the dependent queries again.
  dsOrdPago->OnDataChange = [this](TObject* s, TField* f) { dsOrdPagoDataChange(s, f); };
  btnBorrarSencillo->OnClick = [this](TObject* s) { btnBorrarSencilloClick(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  btnConsMas->OnClick = [this](TObject* s) { btnConsMasClick(s); };
  btnConsMenos->OnClick = [this](TObject* s) { btnConsMenosClick(s); };
  btnImprimirListado->OnClick = [this](TObject* s) { btnImprimirListadoClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  // This form owns the budget audit form, which is shown after a successful delete.
  audPpto = new TfrmAudPpto(this);
  AnsiString ini = ArchivoIniSesion();
  // Without the INI file, DESCDOCU is not set here and the Exit flag is not written.
  if (FileExists(ini)) {
    TIniFile f(ini);
    DESCDOCU = f.ReadString("ACTION", "descDocuOP", "_OP");
    // Resets the Exit flag in the same INI file.
    GuardarAjustes(ini, [](TIniFile& escribe) { escribe.WriteBool("ACTION", "Exit", false); });
  } else {
    ShowMessage("Debe crear el INI dentro de la carpeta");
  }
}

TfrmExplOrdPago::~TfrmExplOrdPago() {
  // Clears the global pointer only while it still points at this instance.
  if (frmExplOrdPago == this) frmExplOrdPago = nullptr;
}

// Versions are taken before the list is queried, so deletes and renumbering compare against what
// the list shows. The method then calls dsOrdPagoDataChange itself so the detail grids follow the
// newly loaded rows.
void TfrmExplOrdPago::setIrp(std::int64_t aIrp) {
  irp_ = aIrp;
  versiones_ = tv::motor::VersionesOrdenesPago(kAlias);
  AnsiString sql = "select * from mvtOrdenPago";
  // The where clause applies only when filtrado is set and irp is nonzero; otherwise every order
  // is listed.
  if (filtrado && irp_ != 0) sql += " where irp=" + Entero(irp_);
  HagaSQL(kAlias, QueryOrdPago, sql + " order by iop");
  dsOrdPagoDataChange(dsOrdPago, nullptr);
}

void TfrmExplOrdPago::dsOrdPagoDataChange(TObject*, TField*) {
  AnsiString iop = Texto(QueryOrdPago, "iop");
  AnsiString tipo = TextoSQL(Texto(QueryOrdPago, "descDocu")), numero = TextoSQL(Texto(QueryOrdPago, "numedocu"));
  HagaSQL(kAlias, QueryMvtMaestro, "select * from mvtmaestro where descdocu=" + tipo + " and numedocu=" + numero);
  // The captions now carry row counts and replace the longer captions set in the constructor.
  Label3->Caption = "Encabezado contable (" + AnsiString(QueryMvtMaestro->RecordCount) + ")";
  Pintar(dbgMvtMaestro, QueryMvtMaestro);
  HagaSQL(kAlias, QueryMvt, "select * from mvt where descdocu=" + tipo + " and numedocu=" + numero);
  Label2->Caption = "Detalle del movimiento contable (" + AnsiString(QueryMvt->RecordCount) + ")";
  Pintar(dbgMvt, QueryMvt);
  std::int64_t n = 0;
  // An iop that does not parse becomes NULL, and in SQL op1=NULL is never true, so no voucher
  // matches. For example, iop "17" gives "op1=17 or op2=17 … or op5=17".
  AnsiString orden = tv::motor::NumeroDocumento(iop.str(), n) ? Entero(n) : AnsiString("NULL");
  HagaSQL(kAlias, QueryCompEgreso,
          "select * from mvtmaestro where op1=" + orden + " or op2=" + orden + " or op3=" + orden + " or op4=" + orden +
              " or op5=" + orden);
  Pintar(dbgCompEgreso, QueryCompEgreso);
  // Reads the voucher row that is current once the query opens; when several vouchers pay the
  // order, only that one's lines are listed.
  HagaSQL(kAlias, QueryMvtCP,
          "select * from mvt where descdocu=" + TextoSQL(Texto(QueryCompEgreso, "descDocu")) +
              " and numedocu=" + TextoSQL(Texto(QueryCompEgreso, "numeDocu")));
  Pintar(dbgMvtCP, QueryMvtCP);
}

// Deletes the selected order through the engine with the version taken by setIrp, or 0 when none
// was taken for that iop.
void TfrmExplOrdPago::btnBorrarSencilloClick(TObject*) {
  if (QueryOrdPago->IsEmpty()) return;
  std::int64_t iop = 0;
  if (!tv::motor::NumeroDocumento(Texto(QueryOrdPago, "iop").str(), iop)) return;
  // La orden y su asiento (si es de ella), o nada; solo la que la lista muestra.
  tv::motor::Resultado r = tv::motor::BorrarOrdenPago(kAlias, iop, versiones_.count(iop) ? versiones_[iop] : 0);
  // The refresh runs before the result is checked, so the shared tables match the database whether
  // or not the delete went through.
  for (TTable* t : {DM->tblMvtOrdenPago, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh();
  if (!r.Grabado()) {
    ShowMessage(r.Texto().c_str());
    // Reloading after a refusal also takes fresh versions, so a retry is checked against current
    // data.
    setIrp(irp_);
    return;
  }
  audPpto->MostrarAutomatica();
  setIrp(irp_);
}

// The report reads QueryOrdPago directly, at the same rows and position the list shows. numeDocu
// comes from the current detail line and is empty when the order has no lines. unique_ptr frees
// the report once Preview returns.
void TfrmExplOrdPago::btnImprimirClick(TObject*) {
  if (QueryOrdPago->IsEmpty()) return;
  std::unique_ptr<TfrmRptOrdenPago> r(new TfrmRptOrdenPago(this));
  r->DataSource1->DataSet = QueryOrdPago;
  r->numeDocu = Texto(QueryMvt, "numeDocu");
  r->QuickReport1->Preview();
}

// Órdenes, asientos y comprobantes corren juntos en el motor, o nada.
void TfrmExplOrdPago::Correr(std::int64_t desde, int paso) {
  // Only the starting order's version is passed.
  tv::motor::Resultado r =
      tv::motor::CorrerOrdenesPago(kAlias, desde, paso, versiones_.count(desde) ? versiones_[desde] : 0);
  // Errors are shown, but the refresh and the reload always follow.
  if (!r.errores.empty()) ShowMessage(r.Texto().c_str());
  for (TTable* t : {DM->tblMvtOrdenPago, DM->TblMovimiento, DM->tblMvtMaestro}) t->Refresh();
  setIrp(irp_);
}

// Runs only on an explicit Yes; renumbering starts at the selected order's iop and moves up by
// one.
void TfrmExplOrdPago::btnConsMasClick(TObject*) {
  if (Application->MessageBox(
          "¿Realmente desea continuar? Esto va a aumentar el consecutivo abriendo un hueco a partir del actual",
          "Cuidado", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  std::int64_t n = 0;
  if (tv::motor::NumeroDocumento(Texto(QueryOrdPago, "iop").str(), n)) Correr(n, +1);
}

void TfrmExplOrdPago::btnConsMenosClick(TObject*) {
  if (Application->MessageBox("¿Realmente desea continuar? Esto va a disminuir el consecutivo a partir del actual",
                              "Cuidado", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  std::int64_t n = 0;
  // El motor exige libre el número de abajo, en toda la tabla (con o sin filtro).
  if (tv::motor::NumeroDocumento(Texto(QueryOrdPago, "iop").str(), n)) Correr(n, -1);
}

// Lists every order regardless of filtrado; the left join keeps orders with no matching third
// party in tc.
void TfrmExplOrdPago::btnImprimirListadoClick(TObject*) {
  HagaSQL(kAlias, queryGral,
          "select iop, fechaexped, valor, itercero, objetogasto from mvtOrdenPago as a "
          "left join tc as b on a.itercero=b.cedulanit order by iop");
  // Fixed file name under PathOrigen, so each listing overwrites the previous one.
  AnsiString archivo = PathOrigen + "/ordenesPago.txt";
  DataSetToTxtNice("Listado de OPs realizados", queryGral, archivo, false, 5000, 0);
  AnsiString error;
  // When the viewer fails, only the path and the reason are shown; the file is already written.
  if (!tv::os::OpenInTextViewer(archivo, &error)) ShowMessage("No se pudo abrir " + archivo + ": " + error);
}

void TfrmExplOrdPago::FormClose(TObject*, TCloseAction&) {}
