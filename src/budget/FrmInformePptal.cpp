/*
 * Builds and runs the budget summary. ConsultaResumenPptal writes one SQL text that unions
 * executed rows with approved budget movements from mvtPptalMaestro, ordered by rubro and date.
 * Executed rows come through registrations and payment orders for expenses, or straight from mvt
 * for income. TConsultaResumenPptal runs that text and, for expense reports only, rewrites each
 * row's committed and executed amounts from certificate shares read at open. The form gathers the
 * period, rubro range and account type, and calls Preparar before HagaSQL so the query knows the
 * type. The user can then browse the grid, print or export to CSV.
 */
#include "budget/FrmInformePptal.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "budget/FrmRepInformePptal.h"
#include "budget/motor/Libros.h"
#include "budget/motor/Partes.h"
#include "platform/core/Classes.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/Exportar.h"
#include "shared/general/MyException.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/motor/Montos.h"

TfrmInformePptal* frmInformePptal = nullptr;

namespace {
// Rubros de cada certificado por la regla de sus filas: una fila de certDispRubros por rubro (la
// primera; lo que pide el rubro y lo ejecutado se cuentan al leer, TConsultaResumenPptal); sin
// filas, su campo propio con todo el certificado. Con filas sueltas, no agrupadas, la consulta
// parte de los comprobantes del periodo por sus índices.
const std::string kRubrosCertificado =
    "(select cdr.icd, cdr.rubroPptal, cdr.valor as monto from certDispRubros as cdr "
    "where not exists (select z.icd from certDispRubros as z where z.icd=cdr.icd "
    "and coalesce(z.rubroPptal,'')=coalesce(cdr.rubroPptal,'') and z.rowid<cdr.rowid) "
    "union all select p.icd, p.rubroPptal, p.valor as monto from mvtCertDisp as p "
    "where p.rubroPptal is not null and p.rubroPptal<>'' "
    "and not exists (select z.icd from certDispRubros as z where z.icd=p.icd))";

// Both bounds empty means no filter. Otherwise both inclusive bounds are added, and a bound left
// empty is compared as empty text. Example: r1 "2" and r2 "3" on a.rubro keep rubros from "2" to
// "3" as text.
std::string Rango(const char* campo, const AnsiString& r1, const AnsiString& r2) {
  if (r1.IsEmpty() && r2.IsEmpty()) return "";
  return std::string(" and ") + campo + ">=" + TextoSQL(r1).str() + " and " + campo + "<=" + TextoSQL(r2).str();
}
}  // namespace

AnsiString ConsultaResumenPptal(const AnsiString& aTipo, const AnsiString& aDesde, const AnsiString& aHasta,
                                const AnsiString& aRubro1, const AnsiString& aRubro2) {
  // Dates are turned into month-day-year text and compared as text against fecha.
  const std::string desde = MesDiaAnio(aDesde).str(), hasta = MesDiaAnio(aHasta).str();
  std::string sql;
  // Only "E" goes through certificates; any other type reads its executed rows from mvt.
  if (aTipo == "E") {
    // Una fila por rubro del certificado, registro, orden de pago y comprobante del periodo.
    // El comprobante se une por cada campo op (cinco igualdades); una orden que el
    // comprobante nombra en dos campos cuenta una vez.
    for (int k = 1; k <= 5; ++k) {
      // Branch k joins the voucher on its op field k, and the checks added below drop vouchers
      // already matched by an earlier field. Example: with op1=7 and op3=7 for order 7, branch 1
      // keeps the row and branch 3 drops it, because op1 is not different from 7.
      std::string op = "d.op" + std::to_string(k);
      if (k > 1) sql += " union all ";
      // Comprometido carries the certificate's rubro amount and ejecutado the order value rounded
      // through cents; ReadRecord may rewrite both.
      sql += "select d.fecha as fecha, d.descdocu as descdocu, d.numedocu as numero, it.rubroPptal as rubroPptal, "
             "'E' as tipoCuenta, a.objetoGasto as objetoGasto, a.icd as icd, b.irp as irp, b.fechaExped as "
             "fechaExped, b.itercero as itercero, c.nombre as nombre, 0 as Aprobado, it.monto as Comprometido, "
             "encentavos(e.valor)/100.0 as ejecutado from " +
             kRubrosCertificado +
             " as it join mvtCertDisp as a on a.icd=it.icd join mvtregpptal as b on a.icd=b.icd "
             "left join tc as c on b.itercero=c.cedulanit join mvtOrdenPago as e on b.irp=e.irp "
             "join mvtmaestro as d on " + op + "=e.iop where d.fecha>='" + desde + "' and d.fecha<='" + hasta + "'";
      for (int j = 1; j < k; ++j) sql += " and (d.op" + std::to_string(j) + " is null or d.op" + std::to_string(j) + "<>e.iop)";
      sql += Rango("it.rubroPptal", aRubro1, aRubro2);
    }
  } else {
    // Income rows take the credit of each mvt line that has a rubro, with icd, irp and
    // comprometido set to 0.
    sql = "select a.fecha as fecha, a.descdocu as descdocu, a.numedocu as numero, a.rubro as rubroPptal, "
          "'I' as tipoCuenta, a.detalle as objetoGasto, 0 as icd, 0 as irp, a.fecha as fechaExped, a.cedulanit as "
          "itercero, b.nombre as nombre, 0 as Aprobado, 0 as Comprometido, a.credito as ejecutado from mvt as a "
          "left join tc as b on a.cedulanit=b.cedulanit where a.fecha>='" + desde + "' and a.fecha<='" + hasta +
          "' and a.rubro is not null" + Rango("a.rubro", aRubro1, aRubro2);
  }
  // Un monto nulo del movimiento cuenta como 0.
  std::string monto = aTipo == "E" ? "coalesce(egreso,0)-coalesce(ingreso,0)" : "coalesce(ingreso,0)-coalesce(egreso,0)";
  // Approved amounts from budget movements are egreso minus ingreso for "E" and the reverse for
  // "I". These rows have icd 0, ejecutado 0, a fixed fechaExped, and third-party columns made of
  // 18 and 60 blanks. Only movement lines whose tipoCuenta equals aTipo are kept.
  sql += " union all select x.fecha, x.tipoMvtPptal as descDocu, x.imvtPptal as numero, y.icuenta as rubroPptal, "
         "y.tipoCuenta, x.detalle as objetoGasto, 0 as icd, 0 as irp, '01/01/2008' as fechaExped, '" +
         std::string(18, ' ') + "' as itercero, '" + std::string(60, ' ') + "' as nombre, " + monto +
         " as aprobado, 0 as Comprometido, 0 as ejecutado from mvtPptalMaestro as x left join mvtpptal as y on "
         "x.imvtPptal=y.imvtPptal and x.tipoMvtPptal=y.tipoMvtPptal where x.fecha>='" + desde +
         "' and x.fecha<='" + hasta + "' and y.tipoCuenta=" + TextoSQL(aTipo).str() +
         Rango("y.icuenta", aRubro1, aRubro2);
  // Rows of one rubro come together, by date, whether executed or approved.
  sql += " order by rubroPptal, fecha";
  return AnsiString(sql.c_str());
}

TConsultaResumenPptal::TConsultaResumenPptal(TComponent* AOwner) : TQuery(AOwner) {}

TConsultaResumenPptal::~TConsultaResumenPptal() = default;

// Closing first makes the next open run DoOpen again with the new type; only "E" turns on the
// split.
void TConsultaResumenPptal::Preparar(const AnsiString& aTipo) {
  Close();
  repartir_ = aTipo == "E";
}

// Earlier shares are dropped first. For income, or if reading throws, ReadRecord finds none and
// leaves rows unchanged.
void TConsultaResumenPptal::LeerCertificados() {
  partes_.reset();
  if (!repartir_) return;
  auto partes = std::make_unique<tv::motor::PartesCertificados>();
  // (todos: leer solo los del periodo cuesta más que leerlos todos)
  tv::db::Stmt st = tv::db::ConnectionFor("Contabilidad")->Prepare(tv::motor::FilasCertificadosSql(""));
  std::string rubro;
  // Integer and real cells are read directly; any other kind falls back to the column's Number
  // conversion.
  auto numero = [&](int i) {
    tv::db::CellView v = st.View(i);
    return v.kind == tv::db::Cell::Int ? static_cast<double>(v.i) : v.kind == tv::db::Cell::Real ? v.d : st.Column(i).Number();
  };
  // Each row gives columns 0 and 1 as numbers, 3 as rubro text and 4 as a cents sum to
  // LeerFilaCertificado.
  while (st.Step()) {
    tv::db::CellView r = st.View(3);
    // A non-text rubro is stored as empty text.
    rubro.assign(r.kind == tv::db::Cell::Text ? r.s : std::string_view());
    tv::motor::LeerFilaCertificado(*partes, static_cast<int>(numero(0)), numero(1), rubro,
                                   tv::motor::CentavosDeSuma(st.Column(4)));
  }
  // The shares are published only after every row is read.
  partes_ = std::move(partes);
}

void TConsultaResumenPptal::DoOpen(std::vector<ColumnDef>& columns) {
  // (los certificados, justo antes de las filas que se reparten por ellos)
  LeerCertificados();
  TQuery::DoOpen(columns);
  // Each index starts at -1, and a missing column makes ReadRecord pass rows through unchanged.
  rubro_ = icd_ = comprometido_ = ejecutado_ = -1;
  for (size_t i = 0; i < columns.size(); ++i) {
    // Names are compared in lower case, so "rubroPptal" and "Comprometido" from the SQL are found.
    std::string n = tv::db::Lower(columns[i].name);
    if (n == "rubropptal") rubro_ = static_cast<int>(i);
    if (n == "icd") icd_ = static_cast<int>(i);
    if (n == "comprometido") comprometido_ = static_cast<int>(i);
    if (n == "ejecutado") ejecutado_ = static_cast<int>(i);
  }
}

bool TConsultaResumenPptal::ReadRecord(std::int64_t id, tv::db::Record& out, const std::int64_t* hint, int hintCount) {
  if (!TQuery::ReadRecord(id, out, hint, hintCount)) return false;
  // Without shares, or with any of the four columns missing, the row is returned as read.
  if (!partes_ || rubro_ < 0 || icd_ < 0 || comprometido_ < 0 || ejecutado_ < 0) return true;
  static const std::string kSinRubro;
  const tv::db::Cell& r = out[static_cast<size_t>(rubro_)];
  // A non-text rubro is looked up as empty text, matching what LeerCertificados stores.
  const std::string& rubro = r.kind == tv::db::Cell::Text ? r.s : kSinRubro;
  const double icd = out[static_cast<size_t>(icd_)].Number();
  // (los movimientos no son de un certificado: quedan como vienen)
  std::int64_t pedido = 0;
  // Comprometido is replaced only when the shares hold an amount for this certificate and rubro;
  // otherwise the SQL value stays.
  if (partes_->PedidoDelRubro(icd, rubro, pedido))
    out[static_cast<size_t>(comprometido_)] = tv::db::Cell::Float(tv::motor::PesosDe(pedido));
  tv::db::Cell& ejecutado = out[static_cast<size_t>(ejecutado_)];
  // The executed amount goes to cents with rounding, so 250.5 gives 25050. It is then replaced by
  // that amount's share for the rubro, converted back to pesos. A null or zero value stays as it
  // is.
  std::int64_t orden = ejecutado.IsNull() ? 0 : std::llround(ejecutado.Number() * 100);
  if (orden != 0) ejecutado = tv::db::Cell::Float(tv::motor::PesosDe(partes_->Parte(icd, orden, rubro)));
  return true;
}

TfrmInformePptal::TfrmInformePptal(TComponent* Owner) : TFrmConPeriodo(Owner) {
  Name = "frmInformePptal";
  Caption = "Informe presupuestal";
  WindowState = wsMaximized;
  Width = 1000;
  Height = 640;

  PnlFiltro = Make<TPanel>(this, "PnlFiltro");
  PnlFiltro->Align = alTop;
  PnlFiltro->BevelOuter = bvNone;
  PnlFiltro->Height = 104;
  CrearPeriodo(PnlFiltro);
  GBFechas->Caption = "Fechas del comprobante:";
  Label1 = Make<TLabel>(PnlFiltro, "Label1");
  Label1->Caption = "Rubro inicial:";
  edRubroInicial = Make<TEdit>(PnlFiltro, "edRubroInicial");
  BtnCuenta1 = Make<TBitBtn>(PnlFiltro, "BtnCuenta1");
  Label2 = Make<TLabel>(PnlFiltro, "Label2");
  Label2->Caption = "Rubro final:";
  edRubroFinal = Make<TEdit>(PnlFiltro, "edRubroFinal");
  BtnCuenta2 = Make<TBitBtn>(PnlFiltro, "BtnCuenta2");
  for (TBitBtn* b : {BtnCuenta1, BtnCuenta2}) {
    b->Caption = "...";
    b->Hint = "Especificar datos de búsqueda";
    b->ShowHint = true;
  }
  Label1->FocusControl = edRubroInicial;
  Label2->FocusControl = edRubroFinal;
  rgTipoCuentas = Make<TRadioGroup>(PnlFiltro, "rgTipoCuentas");
  rgTipoCuentas->Caption = "Tipo de cuentas";
  rgTipoCuentas->Items->Add("Ingreso");
  rgTipoCuentas->Items->Add("Egreso");
  // Index 1, Egreso, is the default.
  rgTipoCuentas->ItemIndex = 1;
  chbVistaPrevia = Make<TCheckBox>(PnlFiltro, "chbVistaPrevia");
  chbVistaPrevia->Caption = "Vista previa";
  chbVistaPrevia->Checked = true;
  Label3 = Make<TLabel>(PnlFiltro, "Label3");
  Label3->Caption = "Prepare hojas tamaño oficio";
  Label3->Font->Color = clRed;

  Label1->SetBounds(8, 72, 90, 16);
  edRubroInicial->SetBounds(100, 68, 130, 24);
  BtnCuenta1->SetBounds(234, 68, 28, 24);
  Label2->SetBounds(276, 72, 80, 16);
  edRubroFinal->SetBounds(358, 68, 130, 24);
  BtnCuenta2->SetBounds(492, 68, 28, 24);
  rgTipoCuentas->SetBounds(440, 4, 180, 56);
  chbVistaPrevia->SetBounds(640, 10, 140, 20);
  Label3->SetBounds(640, 40, 240, 16);

  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->BevelOuter = bvNone;
  PnlBotones->Height = 40;
  BtnAceptar = Make<TBitBtn>(PnlBotones, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnInforme = Make<TBitBtn>(PnlBotones, "BtnInforme");
  BtnInforme->Caption = "&Informe";
  // Enabled only after a query has run.
  BtnInforme->Enabled = false;
  btnExportar = Make<TBitBtn>(PnlBotones, "btnExportar");
  btnExportar->Caption = "Exportar";
  BtnCancelar = Make<TBitBtn>(PnlBotones, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";
  BtnAceptar->SetBounds(8, 6, 100, 28);
  BtnInforme->SetBounds(116, 6, 100, 28);
  btnExportar->SetBounds(224, 6, 100, 28);
  BtnCancelar->SetBounds(332, 6, 100, 28);

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  SaveDialog1 = Make<TSaveDialog>(this, "SaveDialog1");
  Query1 = Make<TConsultaResumenPptal>(this, "Query1");
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = Query1;
  DBGrid1->DataSource = DataSource1;

  BtnCuenta1->OnClick = [this](TObject* s) { BtnCuenta1Click(s); };
  // Both search buttons share one handler, which tells them apart by name.
  BtnCuenta2->OnClick = [this](TObject* s) { BtnCuenta1Click(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int dc, TColumn* c, TGridDrawState) {
    DBGrid1DrawColumnCell(s, r, dc, c);
  };
}

void TfrmInformePptal::BtnCuenta1Click(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  // Any sender other than BtnCuenta2 fills the initial rubro.
  TEdit* destino = c && c->Name == "BtnCuenta2" ? edRubroFinal : edRubroInicial;
  // The global pointer names the dialog while it is in use; the unique_ptr deletes it at the end
  // of the handler.
  FrmBuscTabla = new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "Cuenta", "icuenta", "ncuenta", false, "");
  std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
  // With an empty plan the dialog is never shown and the edit keeps its text.
  if (!f->ceroRegistros) {
    f->ShowModal();
    destino->Text = f->GetContenido1();
  }
  FrmBuscTabla = nullptr;
}

void TfrmInformePptal::BtnAceptarClick(TObject*) {
  AnsiString desde = EdFechaInicio->Text, hasta = EdFechaFinal->Text;
  if (!ValidarInformes(desde, hasta, edRubroInicial->Text, edRubroInicial->Text, "", false, false, false)) return;
  // Un informe no escribe los libros: la consulta ya cuenta los montos vacíos como cero.
  tipoCuentas = rgTipoCuentas->ItemIndex == 1 ? "E" : "I";
  // tipoCuentas is "E" for index 1 (Egreso) and "I" otherwise, and the same value goes to Preparar
  // below.
  AnsiString sql = ConsultaResumenPptal(tipoCuentas, desde, hasta, edRubroInicial->Text, edRubroFinal->Text);
  // El rastro de la consulta es solo informativo: si no se puede escribir, el informe sigue.
  try {
    WriteToFile("basura.txt", sql.c_str(), false);
  } catch (...) {
  }
  // Preparar must run before HagaSQL opens the query, because DoOpen reads certificates according
  // to the type it sets. Query1 is created as TConsultaResumenPptal, so the cast holds.
  static_cast<TConsultaResumenPptal*>(Query1)->Preparar(tipoCuentas);
  HagaSQL("Contabilidad", Query1, sql, true);
  BtnInforme->Enabled = true;
}

void TfrmInformePptal::BtnInformeClick(TObject*) {
  // Index 1 uses the expense report class and any other index the income variant; the unique_ptr
  // frees it after preview or printing.
  std::unique_ptr<TfrmRepInformePptal> r(rgTipoCuentas->ItemIndex == 1 ? new TfrmRepInformePptal(this)
                                                                        : new TfrmRepInformePptal_i(this));
  r->fechaInicial = EdFechaInicio->Text;
  r->fechaFinal = EdFechaFinal->Text;
  if (chbVistaPrevia->Checked)
    r->QuickReport1->Preview();
  else
    r->QuickReport1->Print();
}

void TfrmInformePptal::btnExportarClick(TObject*) {
  // A closed or empty query means the report has not been generated yet.
  if (!Query1->Active || Query1->IsEmpty()) {
    ShowMessage("No hay información para exportar. \nPrimero genere el informe pulsando el botón aceptar.");
    return;
  }
  SaveDialog1->Filter = "CSV archivos (delimitado por coma)|*.csv";
  SaveDialog1->DefaultExt = "*.csv";
  SaveDialog1->Title = "Grabar archivo en formato CSV";
  SaveDialog1->FileName = "informePresupuestal.csv";
  if (!SaveDialog1->Execute()) return;
  // Only these eleven columns go to the CSV, in this order; tipoCuenta, icd and comprometido are
  // left out.
  TStringList campos;
  for (const char* c : {"fecha", "descDocu", "numero", "objetoGasto", "rubroPptal", "irp", "fechaExped", "itercero",
                        "nombre", "aprobado", "ejecutado"})
    campos.Add(c);
  DBToCSV(Query1, SaveDialog1->FileName, &campos);
  ShowMessage("Exportación terminada.");
}

void TfrmInformePptal::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column) {
  // In the query's column order, indexes 11 to 13 are aprobado, comprometido and ejecutado. Only
  // those are painted as amounts with two decimals.
  if (DataCol < 11 || DataCol > 13 || !Column || !Column->Field()) return;
  DibujarMonto(DBGrid1, Rect, Punto(Column->Field()->AsFloat, 2));
}
