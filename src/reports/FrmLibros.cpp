/*
 * Builds TFrmLibro, a base of builders and helpers, and four ledger forms on it: one third party
 * in one account, one third party in all accounts, balances of all third parties in an account,
 * and auxiliaries for an account. Each constructor calls the builders in the same order: period,
 * account or third-party selectors, grid, totals panel and buttons. Aceptar validates the input,
 * fills in the names and runs the listing through Listar into Query1. It then sets grid columns
 * with Columnas and reuses Query2 for the sums that MostrarTotales shows. Informe and export stay
 * disabled until Listar finds rows, and they read Query1 and the captions left by the last
 * Aceptar.
 */
#include "reports/FrmLibros.h"

#include <memory>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "platform/report/QuickRpt.h"
#include "reports/FrmRepLibros.h"
#include "shared/general/Exportar.h"
#include "shared/general/MyException.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

// Defined here as nullptr; nothing in this file assigns these four globals.
TFrmTercUnaCta* FrmTercUnaCta = nullptr;
TFrmTercTodasCtas* FrmTercTodasCtas = nullptr;
TFrmTercMovUnaCta* FrmTercMovUnaCta = nullptr;
TFrmAuxiliares* FrmAuxiliares = nullptr;

// ---- partes comunes ----

TSpeedButton* TFrmLibro::BotonBusqueda(TWinControl* aPadre, const char* aNombre) {
  // The button's Name is aNombre; the constructors fetch it again by that name with FindComponent.
  auto* b = Make<TSpeedButton>(aPadre, aNombre);
  b->Caption = "...";
  b->Hint = "Especificar datos de búsqueda";
  b->ShowHint = true;
  return b;
}

// Adds a label, an edit, a search button and a name label to PnlSeleccion, so PnlSeleccion must
// exist first. The name label keeps a fixed size and cuts long names with an ellipsis.
void TFrmLibro::CrearCuenta(const char* aTitulo, const char* aBoton) {
  LblICuenta = Make<TLabel>(PnlSeleccion, "LblICuenta");
  LblICuenta->Caption = aTitulo;
  EdICuenta = Make<TEdit>(PnlSeleccion, "EdICuenta");
  LblICuenta->FocusControl = EdICuenta;
  auto* b = BotonBusqueda(PnlSeleccion, aBoton);
  // The search fills EdICuenta and puts the found name in LblNCuenta.
  b->OnClick = [this](TObject*) { BuscarCuenta(this, EdICuenta, LblNCuenta); };
  LblNCuenta = Make<TLabel>(PnlSeleccion, "LblNCuenta");
  LblNCuenta->Caption = "";
  LblNCuenta->AutoSize = false;
  LblNCuenta->EllipsisPosition = epEndEllipsis;
}

void TFrmLibro::CrearTercero(const char* aBoton) {
  LblITercero = Make<TLabel>(PnlSeleccion, "LblITercero");
  LblITercero->Caption = "Tercero:";
  EdITercero = Make<TEdit>(PnlSeleccion, "EdITercero");
  LblITercero->FocusControl = EdITercero;
  auto* b = BotonBusqueda(PnlSeleccion, aBoton);
  // The search fills EdITercero and puts the found name in LblNTercero.
  b->OnClick = [this](TObject*) { BuscarTercero(this, EdITercero, LblNTercero); };
  LblNTercero = Make<TLabel>(PnlSeleccion, "LblNTercero");
  LblNTercero->Caption = "";
  LblNTercero->AutoSize = false;
  LblNTercero->EllipsisPosition = epEndEllipsis;
}

// The grid starts hidden and with no data source; Listar attaches DSQuery1 only after a result
// with rows. Query2 is a second query that the forms reuse for their sums.
void TFrmLibro::CrearRejilla(const char* aVacio) {
  LblResultado = Make<TLabel>(PnlSeleccion, "LblResultado");
  LblResultado->Caption = aVacio;
  LblResultado->Font->Color = clRed;
  LblResultado->Visible = false;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  DBGrid1->Visible = false;
  Query1 = Make<TQuery>(this, "Query1");
  Query2 = Make<TQuery>(this, "Query2");
  DSQuery1 = Make<TDataSource>(this, "DSQuery1");
}

// Builds the bottom totals row. Each form passes its own names for the value labels. A null
// aNombreNAnt skips the previous-balance pair, so LblNSaldoAnt and LblSaldoAnt are not created
// here.
void TFrmLibro::CrearTotales(const char* aNombreDeb, const char* aNombreCred, const char* aTituloCred,
                             const char* aNombreNAnt, const char* aNombreAnt, const char* aTituloAnt,
                             bool aVisibles) {
  PnlTotales = Make<TPanel>(this, "PnlTotales");
  PnlTotales->Align = alBottom;
  PnlTotales->BevelOuter = bvNone;
  PnlTotales->Height = 32;
  int x = 8;
  // Los totales en una sola línea: título y valor, uno tras otro.
  auto par = [&](TLabel*& titulo, const char* nTitulo, const char* texto, TLabel*& valor,
                 const char* nValor) {
    titulo = Make<TLabel>(PnlTotales, nTitulo);
    titulo->Caption = texto;
    titulo->AutoSize = false;
    titulo->SetBounds(x, 8, 100, 18);
    valor = Make<TLabel>(PnlTotales, nValor);
    valor->Caption = aVisibles ? "*" : "";
    valor->Alignment = taRightJustify;
    valor->AutoSize = false;
    valor->SetBounds(x + 100, 8, 100, 18);
    x += 212;
    titulo->Visible = aVisibles;
    valor->Visible = aVisibles;
  };
  if (aNombreNAnt) par(LblNSaldoAnt, aNombreNAnt, aTituloAnt, LblSaldoAnt, aNombreAnt);
  par(LblNDebitos, "LblNDebitos", "Total Debitos:", LblDebitos, aNombreDeb);
  par(LblNCreditos, "LblNCreditos", aTituloCred, LblCreditos, aNombreCred);
  par(LblNSaldo, "LblNSaldo", "Saldo:", LblSaldo, "LblSaldo");
}

// BtnInforme, and btnExportar when requested, start disabled; Listar enables them. With aExportar
// false, neither btnExportar nor SaveDialog1 is created here, which is why Listar tests
// btnExportar before using it.
void TFrmLibro::CrearBotones(const char* aInforme, bool aExportar) {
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
  BtnInforme->Caption = aInforme;
  BtnInforme->Enabled = false;
  if (aExportar) {
    btnExportar = Make<TBitBtn>(PnlBotones, "btnExportar");
    btnExportar->Caption = "&Exportar";
    btnExportar->Enabled = false;
    SaveDialog1 = Make<TSaveDialog>(this, "SaveDialog1");
  }
}

// Closes only the listing query when the form closes; Query2 is left as it is.
void TFrmLibro::FormClose(TObject*) { Query1->Close(); }

// Each lookup runs only when its edit exists on this form. An unknown code leaves the label
// caption unchanged. Locate moves the current record of the shared DM tables.
void TFrmLibro::PonerNombres() {
  if (EdICuenta && DM->TblPlan->Locate("NumeCuen", Variant(AnsiString(EdICuenta->Text))))
    LblNCuenta->Caption = DM->TblPlan->FieldByName("NombCuen")->AsString;
  if (EdITercero && DM->TblTerceros->Locate("CedulaNit", Variant(AnsiString(EdITercero->Text))))
    LblNTercero->Caption = DM->TblTerceros->FieldByName("Nombre")->AsString;
}

// Resets the form to the no-result state before the query, so an empty search never leaves old
// rows, totals or enabled buttons behind. Returns true only when Query1 has rows, and callers set
// columns and totals only then.
bool TFrmLibro::Listar(const AnsiString& aSQL) {
  BtnInforme->Enabled = false;
  if (btnExportar) btnExportar->Enabled = false;
  // The grid and the source stay detached from Query1 while it runs, and are reattached only when
  // rows come back.
  DSQuery1->DataSet = nullptr;
  DBGrid1->DataSource = nullptr;
  for (TLabel* l : {LblNSaldoAnt, LblSaldoAnt, LblNDebitos, LblDebitos, LblNCreditos, LblCreditos,
                    LblNSaldo, LblSaldo})
    if (l) l->Visible = false;
  HagaSQL("Contabilidad", Query1, aSQL);
  if (Query1->IsEmpty()) {
    DBGrid1->Visible = false;
    LblResultado->Visible = true;
    return false;
  }
  DBGrid1->Visible = true;
  BtnInforme->Enabled = true;
  if (btnExportar) btnExportar->Enabled = true;
  DSQuery1->DataSet = Query1;
  DBGrid1->DataSource = DSQuery1;
  LblResultado->Visible = false;
  return true;
}

// Rebuilds the grid columns from Query1's fields, in query order. Titles and widths are matched to
// field names ignoring case; a field with no match keeps its own name as title and the default
// width. Example: field DESCDOCU with the pair DescDocu, Comp gets the title Comp. If a name
// appears twice in a list, the last entry wins.
void TFrmLibro::Columnas(std::initializer_list<std::pair<const char*, const char*>> aTitulos,
                         std::initializer_list<std::pair<const char*, int>> aAnchos) {
  DBGrid1->Columns->Clear();
  for (int i = 0; i < Query1->FieldCount; ++i) {
    AnsiString campo = Query1->Fields[i]->FieldName;
    TColumn* c = DBGrid1->Columns->Add();
    c->FieldName = campo;
    c->Title->Caption = campo;
    for (auto& t : aTitulos)
      if (campo.UpperCase() == AnsiString(t.first).UpperCase()) c->Title->Caption = t.second;
    for (auto& a : aAnchos)
      if (campo.UpperCase() == AnsiString(a.first).UpperCase()) c->Width = a.second;
  }
}

// Formats with Punto to two decimals and shows the debit, credit and balance pairs, which must
// exist. With aConAnterior, the balance is previous + debits − credits (100 + 50 − 30 = 120), and
// the previous-balance pair is shown too. Otherwise the balance is debits − credits.
void TFrmLibro::MostrarTotales(double aDebitos, double aCreditos, bool aConAnterior, double aAnterior) {
  LblDebitos->Caption = Punto(aDebitos, 2);
  LblCreditos->Caption = Punto(aCreditos, 2);
  for (TLabel* l : {LblNDebitos, LblDebitos, LblNCreditos, LblCreditos, LblNSaldo, LblSaldo})
    l->Visible = true;
  if (aConAnterior) {
    LblSaldoAnt->Caption = Punto(aAnterior, 2);
    LblSaldo->Caption = Punto(aAnterior + aDebitos - aCreditos, 2);
    LblNSaldoAnt->Visible = true;
    LblSaldoAnt->Visible = true;
  } else {
    LblSaldo->Caption = Punto(aDebitos - aCreditos, 2);
  }
}

// Builds an inclusive date filter on aCampo from the two period edits. Each date is rewritten by
// MesDiaAnio and wrapped in double quotes: aCampo>="start" and aCampo<="end".
AnsiString TFrmLibro::Periodo(const char* aCampo) const {
  return AnsiString(aCampo) + ">=\"" + MesDiaAnio(EdFechaInicio->Text) + "\" and " + aCampo + "<=\"" +
         MesDiaAnio(EdFechaFinal->Text) + "\"";
}

// Draws only the DEBITO and CREDITO columns, compared in upper case. Columns without a field, and
// all other columns, return without being drawn here. Null amounts are drawn as empty text, the
// rest with Punto to two decimals.
void TFrmLibro::DibujarMontos(const TRect& Rect, TColumn* Column) {
  TField* f = Column->Field();
  if (!f) return;
  AnsiString campo = f->FieldName.UpperCase();
  if (campo != "DEBITO" && campo != "CREDITO") return;
  AnsiString texto;
  if (!f->IsNull) texto = Punto(f->AsFloat, 2);
  DibujarMonto(DBGrid1, Rect, texto);
}

namespace {
// Gives every ledger form the same name handling, centred position and 860×560 size.
void PrepararForma(TForm* f, const char* aNombre, const char* aCaption) {
  f->Name = aNombre;
  f->Caption = aCaption;
  f->Position = poScreenCenter;
  f->Width = 860;
  f->Height = 560;
}

// Reads one field from the current row of q; for the aggregate queries here, that is their only
// row.
double Suma(TQuery* q, const char* aCampo) { return q->FieldByName(aCampo)->AsFloat; }
}  // namespace

// ---- un tercero en una cuenta ----

TFrmTercUnaCta::TFrmTercUnaCta(TComponent* Owner) : TFrmLibro(Owner) {
  PrepararForma(this, "FrmTercUnaCta", "Terceros Una Cuenta");
  PnlSeleccion = Make<TPanel>(this, "PnlSeleccion");
  PnlSeleccion->Align = alTop;
  PnlSeleccion->BevelOuter = bvNone;
  // The period comes first in PnlSeleccion, then the account, then the third party. The grid and
  // buttons must exist before the handlers below are wired.
  CrearPeriodo(PnlSeleccion);
  CrearCuenta("Código de la cuenta:", "BtnBuscar");
  // The static_cast relies on CrearCuenta having created a TSpeedButton named BtnBuscar.
  BtnBuscar = static_cast<TSpeedButton*>(FindComponent("BtnBuscar"));
  CrearTercero("BitBtn1");
  BitBtn1 = static_cast<TSpeedButton*>(FindComponent("BitBtn1"));
  CrearRejilla("No hay informacion para mostrar aun");
  CrearTotales("LblDebitos", "LblCreditos", "TotalCreditos:", "LblNSaldoAnt", "LblSaldoAnt",
               "Saldo Anterior", false);
  CrearBotones("&Informe", false);

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  EdICuenta->OnExit = [this](TObject* s) { EdICuentaExit(s); };
  EdITercero->OnExit = [this](TObject* s) { EdITerceroExit(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int, TColumn* c, TGridDrawState) {
    DibujarMontos(r, c);
  };
  OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };
}

void TFrmTercUnaCta::BtnAceptarClick(TObject*) {
  AnsiString cuenta = EdICuenta->Text, tercero = EdITercero->Text;
  if (!ValidarInformes(EdFechaInicio->Text, EdFechaFinal->Text, cuenta, "", tercero, true, false, true))
    return;
  PonerNombres();
  // The same donde filters all three queries: the listing, the period sums and the previous
  // balance.
  AnsiString donde = "where CedulaNIT=" + TextoSQL(tercero) + " and NumeCuen= " + TextoSQL(cuenta);
  if (!Listar("select Fecha, DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito from mvt " +
              donde + " and " + Periodo() + " order by fecha"))
    return;
  Columnas({{"DescDocu", "Comp"}, {"NumeDocu", "NumC"}, {"DescComp", "Sop"}, {"NumeComp", "NumS"}},
           {{"detalle", 180}});
  // Each period sum is taken over encentavos of its column and divided by 100.0.
  HagaSQL("Contabilidad", Query2,
          "select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt " + donde + " and " + Periodo());
  double d = Suma(Query2, "Debito"), c = Suma(Query2, "Credito");
  // Una línea con un solo lado cuenta con ese lado en el saldo anterior.
  HagaSQL("Contabilidad", Query2,
          "select Sum(encentavos(coalesce(Debito,0))-encentavos(coalesce(Credito,0)))/100.0 as SA from mvt " + donde + " and Fecha<\"" +
              MesDiaAnio(EdFechaInicio->Text) + "\"");
  // The previous balance covers movements dated before the start date. The final saldo is
  // therefore SA + period debits − period credits.
  MostrarTotales(d, c, true, Suma(Query2, "SA"));
}

// The captions come from the form, so the report shows the last Aceptar; BtnInforme is enabled
// only after a listing with rows. The unique_ptr deletes the report when Preview returns.
void TFrmTercUnaCta::BtnInformeClick(TObject*) {
  FrmRepTercUnaCta = new TFrmRepTercUnaCta(this);
  std::unique_ptr<TFrmRepTercUnaCta> r(FrmRepTercUnaCta);
  r->ICuenta->Caption = EdICuenta->Text;
  r->NCuenta->Caption = LblNCuenta->Caption;
  r->ITercero->Caption = EdITercero->Text;
  r->NTercero->Caption = LblNTercero->Caption;
  r->FechaDesc->Caption = "del :" + AnsiString(EdFechaInicio->Text) + " a " + AnsiString(EdFechaFinal->Text);
  r->LDebito->Caption = LblDebitos->Caption;
  r->LCredito->Caption = LblCreditos->Caption;
  r->QuickRep1->Preview();
  // The global points at the report only during the preview.
  FrmRepTercUnaCta = nullptr;
}

// ---- un tercero en todas las cuentas ----

TFrmTercTodasCtas::TFrmTercTodasCtas(TComponent* Owner) : TFrmLibro(Owner) {
  PrepararForma(this, "FrmTercTodasCtas", "Terceros Todas las Cuentas");
  PnlSeleccion = Make<TPanel>(this, "PnlSeleccion");
  PnlSeleccion->Align = alTop;
  PnlSeleccion->BevelOuter = bvNone;
  CrearPeriodo(PnlSeleccion);
  CrearTercero("BitBtn1");
  BitBtn1 = static_cast<TSpeedButton*>(FindComponent("BitBtn1"));
  CrearRejilla("No Hay informacion para mostrar aun");
  // No previous-balance pair here; totals stay hidden until Aceptar.
  CrearTotales("LblDebitos", "LblCreditos", "TotalCreditos:", nullptr, nullptr, nullptr, false);
  CrearBotones("&Informe", false);

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int, TColumn* c, TGridDrawState) {
    DibujarMontos(r, c);
  };
  OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };
}

void TFrmTercTodasCtas::BtnAceptarClick(TObject*) {
  AnsiString tercero = EdITercero->Text;
  if (!ValidarInformes(EdFechaInicio->Text, EdFechaFinal->Text, "", "", tercero, false, false, true))
    return;
  PonerNombres();
  // donde already holds the period, so the listing and the sums share one filter.
  AnsiString donde = "where CedulaNIT=" + TextoSQL(tercero) + " and " + Periodo();
  // Cada línea con su fila, para que el listado sume lo mismo que los totales.
  if (!Listar("select Fecha, numecuen,DescDocu, NumeDocu, DescComp, NumeComp, detalle, Debito, Credito "
              "from mvt " + donde +
              " order by Fecha, Numecuen,DescDocu,NumeDocu, DescComp, NumeComp, detalle, Debito, Credito"))
    return;
  Columnas({{"DescDocu", "Comp"}, {"NumeDocu", "NumC"}, {"DescComp", "Sop"}, {"NumeComp", "NumS"}},
           {{"detalle", 120}});
  HagaSQL("Contabilidad", Query2, "select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt " + donde);
  // With no previous balance, the saldo is period debits − credits.
  MostrarTotales(Suma(Query2, "Debito"), Suma(Query2, "Credito"), false, 0);
}

void TFrmTercTodasCtas::BtnInformeClick(TObject*) {
  FrmRepTercTodasCtas = new TFrmRepTercTodasCtas(this);
  std::unique_ptr<TFrmRepTercTodasCtas> r(FrmRepTercTodasCtas);
  r->ITercero->Caption = EdITercero->Text;
  r->NTercero->Caption = LblNTercero->Caption;
  r->FechaDesc->Caption = "del :" + AnsiString(EdFechaInicio->Text) + " a " + AnsiString(EdFechaFinal->Text);
  r->LDebito->Caption = LblDebitos->Caption;
  r->LCredito->Caption = LblCreditos->Caption;
  r->QuickRep1->Preview();
  FrmRepTercTodasCtas = nullptr;
}

// ---- saldos de todos los terceros en una cuenta ----

TFrmTercMovUnaCta::TFrmTercMovUnaCta(TComponent* Owner) : TFrmLibro(Owner) {
  PrepararForma(this, "FrmTercMovUnaCta", "Saldos de Todos en una Cuenta");
  PnlSeleccion = Make<TPanel>(this, "PnlSeleccion");
  PnlSeleccion->Align = alTop;
  PnlSeleccion->BevelOuter = bvNone;
  CrearPeriodo(PnlSeleccion);
  CrearCuenta("Cuenta (puede ser un auxiliar o una cuenta mayor, ej: 24 saca todas las cuentas por pagar)",
              "BitBtn1");
  BitBtn1 = static_cast<TSpeedButton*>(FindComponent("BitBtn1"));
  // Checked by default, so rows with equal debits and credits are listed unless the box is
  // cleared.
  ChBSaldoCero = Make<TCheckBox>(PnlSeleccion, "ChBSaldoCero");
  ChBSaldoCero->Caption = "Incluir los que tienen saldo cero";
  ChBSaldoCero->Checked = true;
  CrearRejilla("No Hay informacion para mostrar aun");
  // Totals are visible from the start, showing *, and this form gets an export button.
  CrearTotales("LblDebito", "LblCredito", "TotalCreditos:", nullptr, nullptr, nullptr, true);
  CrearBotones("&Informe", true);
  // Débitos y créditos como todo monto: dos decimales, separadores, a la derecha.
  MostrarMontos(DBGrid1, {"Debitos", "Creditos"});

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
  OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };
}

void TFrmTercMovUnaCta::BtnAceptarClick(TObject*) {
  AnsiString cuenta = EdICuenta->Text;
  if (!ValidarInformes(EdFechaInicio->Text, EdFechaFinal->Text, cuenta, "", "", true, false, false))
    return;
  PonerNombres();
  // Hidden here; Listar shows it again only if rows come back.
  DBGrid1->Visible = false;
  // Sin saldo cero: fuera las filas cuyos débitos y créditos son iguales (nulos como 0).
  AnsiString saldoCero = ChBSaldoCero->Checked
                             ? AnsiString()
                             : AnsiString(" having coalesce(sum(encentavos(mvt.Debito)),0)<>coalesce(sum(encentavos(mvt.Credito)),0)");
  // One row per third party and account. The inner join with tc drops movements whose cedulanit
  // has no tc row. The left join with pl keeps accounts that have no name.
  if (!Listar("select tc.cedulanit, tc.nombre,mvt.numecuen,pl.nombcuen, sum(encentavos(mvt.Debito))/100.0 as Debitos, "
              "sum(encentavos(mvt.Credito))/100.0 as Creditos from mvt join tc on mvt.cedulanit=tc.cedulanit "
              "left join pl on pl.numecuen=mvt.numecuen where " +
              CondicionPrefijo("mvt.numeCuen", cuenta) + " and " + Periodo("mvt.Fecha") +
              " group by tc.nombre,tc.cedulanit,mvt.numecuen,pl.nombcuen" + saldoCero +
              " order by mvt.numecuen,tc.nombre"))
    return;
  // Los nombres ceden ancho: los débitos y créditos quedan a la vista sin desplazarse de lado.
  Columnas({}, {{"cedulanit", 90}, {"nombre", 180}, {"numecuen", 70}, {"nombcuen", 150}, {"Debitos", 125},
                {"Creditos", 125}});
  // Totals come from mvt alone, with the same account condition and period but without the tc join
  // or the having clause. They can therefore include movements that the grid leaves out.
  HagaSQL("Contabilidad", Query2,
          "select Sum(encentavos(Debito))/100.0 as Deb, Sum(encentavos(Credito))/100.0 as Cred from mvt where " +
              CondicionPrefijo("NumeCuen", cuenta) + " and " + Periodo());
  MostrarTotales(Suma(Query2, "Deb"), Suma(Query2, "Cred"), false, 0);
}

// Account and period each fill two label pairs in the report, and LblDif takes the balance from
// LblSaldo.
void TFrmTercMovUnaCta::BtnInformeClick(TObject*) {
  FrmRepTercMovUnaCta = new TFrmRepTercMovUnaCta(this);
  std::unique_ptr<TFrmRepTercMovUnaCta> r(FrmRepTercMovUnaCta);
  AnsiString periodo = "del : " + AnsiString(EdFechaInicio->Text) + " a " + AnsiString(EdFechaFinal->Text);
  r->ICuenta->Caption = EdICuenta->Text;
  r->QRLabel7->Caption = EdICuenta->Text;
  r->NCuenta->Caption = LblNCuenta->Caption;
  r->QRLabel8->Caption = LblNCuenta->Caption;
  r->FechaDesc->Caption = periodo;
  r->QRLabel9->Caption = periodo;
  r->LblDeb->Caption = LblDebito->Caption;
  r->LblCred->Caption = LblCredito->Caption;
  r->LblDif->Caption = LblSaldo->Caption;
  r->QuickRep1->Preview();
  FrmRepTercMovUnaCta = nullptr;
}

// No empty check here, because btnExportar is enabled only after Listar found rows. After writing,
// the CSV is opened with OpenDocument.
void TFrmTercMovUnaCta::btnExportarClick(TObject*) {
  SaveDialog1->FileName = "consolidadosPorCuentaPorTercero.csv";
  SaveDialog1->Filter = "CSV archivos (delimitado por coma)|*.csv";
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->DefaultExt = "*.csv";
  SaveDialog1->Title = "Grabar archivo en formato CSV";
  if (!SaveDialog1->Execute()) return;
  DBToCSV(Query1, SaveDialog1->FileName);
  tv::os::OpenDocument(SaveDialog1->FileName);
}

// ---- auxiliares ----

TFrmAuxiliares::TFrmAuxiliares(TComponent* Owner) : TFrmLibro(Owner) {
  PrepararForma(this, "FrmAuxiliares", "Auxiliares");
  ShowHint = true;
  PnlSeleccion = Make<TPanel>(this, "PnlSeleccion");
  PnlSeleccion->Align = alTop;
  PnlSeleccion->BevelOuter = bvNone;
  CrearPeriodo(PnlSeleccion);
  CrearCuenta("Cuenta (mayor o auxiliar):", "BitBtn1");
  BitBtn1 = static_cast<TSpeedButton*>(FindComponent("BitBtn1"));
  LblMesCad = Make<TLabel>(PnlSeleccion, "LblMesCad");
  LblMesCad->Caption = "";
  chbVistaPrevia = Make<TCheckBox>(PnlSeleccion, "chbVistaPrevia");
  chbVistaPrevia->Caption = "Mostrar vista previa";
  CrearRejilla("No Hay informacion para mostrar aun");
  CrearTotales("LblDebitos", "LblCreditos", "Total Creditos:", "LblNSaldoAnterior", "LblSaldoAnterior",
               "Saldo Anterior:", false);
  CrearBotones("&Imprimir", true);
  // The decimal-separator controls stay hidden until a listing with rows.
  Bevel1 = Make<TBevel>(PnlBotones, "Bevel1");
  Bevel1->Visible = false;
  Label2 = Make<TLabel>(PnlBotones, "Label2");
  Label2->Caption = "Separador de decimales:";
  Label2->Visible = false;
  ComboBox1 = Make<TComboBox>(PnlBotones, "ComboBox1");
  ComboBox1->Style = csDropDownList;
  ComboBox1->Items->Add(".");
  ComboBox1->Items->Add(",");
  ComboBox1->ItemIndex = 0;
  ComboBox1->Visible = false;
  StatusBar = Make<TStatusBar>(this, "StatusBar");
  StatusBar->Align = alBottom;
  StatusBar->SimpleText = "Auxiliares";

  const char* deb = "Valor Debito durante un periodo comprendido entre la fecha inicial y la fecha final";
  const char* cred = "Valor Credito durante un periodo comprendido entre la fecha inicial y la fecha final";
  LblNDebitos->Hint = deb;
  LblDebitos->Hint = deb;
  LblNCreditos->Hint = cred;
  LblCreditos->Hint = cred;
  LblNSaldo->Hint = "Saldo generalizado a la fecha  de la cuenta";
  LblSaldo->Hint = "Saldo generalizado a la fecha  de la cuenta";
  LblNSaldoAnterior->Hint = "Saldo hasta la fecha inicial del comprobante";
  LblSaldoAnterior->Hint = "Saldo hasta la fecha inicial del comprobante";
  EdFechaInicio->Hint = "Ingrese la fecha inicial";
  EdFechaFinal->Hint = "Ingrese la fecha final";
  BtnFechaDesde->Hint = "De Click aqui para traer la fecha desde el calendario";
  BtnFechaHasta->Hint = "De Click aqui para traer la fecha desde el calendario";
  EdICuenta->Hint = "Ingrese el Numero de cuenta ";

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
  EdICuenta->OnExit = [this](TObject* s) { EdICuentaExit(s); };
  EdICuenta->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EdICuentaKeyDown(s, k, sh); };
  // One F1 help handler is shared by the form, the date edits and the grid. The account edit
  // handles Delete first and then forwards other keys to it.
  auto ayuda = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyDown = ayuda;
  EdFechaInicio->OnKeyDown = ayuda;
  EdFechaFinal->OnKeyDown = ayuda;
  DBGrid1->OnKeyDown = ayuda;
  DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int, TColumn* c, TGridDrawState) {
    DibujarMontos(r, c);
  };
  // Sets a status-bar text on mouse move. Each texto is a string literal, so the captured pointer
  // stays valid for the whole program.
  auto estado = [this](TControl* c, const char* texto) {
    c->OnMouseMove = [this, texto](TObject*, TShiftState, int, int) { StatusBar->SimpleText = texto; };
  };
  estado(EdFechaInicio, "Ingrese la fecha inicial o de click en el boton de al lado");
  estado(EdFechaFinal, "Ingrese la fecha final o de click en el boton de al lado");
  estado(BtnFechaDesde, "De Click para traer la fecha inicial desde el calendario");
  estado(BtnFechaHasta, "De Click para traer la fecha final desde el calendario");
  estado(EdICuenta, "Ingrese el numero de cuenta");
  estado(BitBtn1, "De Click para traer la cuenta directamente del plan");
  estado(this, "Auxiliares:  Presione F1 para obtener Ayuda");
}

void TFrmAuxiliares::BtnAceptarClick(TObject*) {
  AnsiString cuenta = EdICuenta->Text;
  if (!ValidarInformes(EdFechaInicio->Text, EdFechaFinal->Text, cuenta, "", "", true, false, false))
    return;
  PonerNombres();
  // LblMesCad gets RetornaNombreMes of both dates and is later copied to the report.
  LblMesCad->Caption = RetornaNombreMes(StrToDate(EdFechaInicio->Text), StrToDate(EdFechaFinal->Text));
  // The account condition is built once and reused by the listing and both sum queries.
  AnsiString prefijo = CondicionPrefijo("NumeCuen", cuenta);
  AnsiString sql =
      "select numecuen,Fecha , detalle, CedulaNit ,nombre, DescDocu, NumeDocu, DescComp , NumeComp , "
      "Debito, Credito from mvt left join tc on mvt.cedulanit=tc.cedulanit where " +
      prefijo + " and " + Periodo() + " order by numecuen,Fecha, descdocu,numedocu,DescComp,numeComp";
  // La traza es opcional: si no se puede escribir, el libro sigue.
  try {
    WriteToFile("basura.txt", sql.c_str(), true);
  } catch (...) {
  }
  // The decimal-separator controls follow the result and show only when rows came back.
  bool hay = Listar(sql);
  Label2->Visible = hay;
  ComboBox1->Visible = hay;
  Bevel1->Visible = hay;
  // La exportación usa el separador decimal en uso: la lista muestra ese.
  ComboBox1->ItemIndex = DecimalSeparator == ',' ? 1 : 0;
  if (!hay) return;
  Columnas({{"DescDocu", "Comp"}, {"NumeDocu", "NumC"}, {"DescComp", "Sop"}, {"NumeComp", "NumS"}}, {});
  HagaSQL("Contabilidad", Query2,
          "select Sum(encentavos(Debito))/100.0 as Debito, Sum(encentavos(Credito))/100.0 as Credito from mvt where " + prefijo + " and " + Periodo());
  double d = Suma(Query2, "Debito"), c = Suma(Query2, "Credito");
  // The previous balance uses the same account condition on movements before the start date.
  // sumDeb − sumCre is computed after the query and passed to MostrarTotales.
  HagaSQL("Contabilidad", Query2,
          "select Sum(encentavos(Debito))/100.0 as sumDeb, sum(encentavos(Credito))/100.0 as sumCre from mvt where " + prefijo + " and Fecha<'" +
              MesDiaAnio(EdFechaInicio->Text) + "'");
  MostrarTotales(d, c, true, Suma(Query2, "sumDeb") - Suma(Query2, "sumCre"));
}

// Copies the form's captions into the report, including the previous balance and month text. It
// prints straight away unless chbVistaPrevia is checked.
void TFrmAuxiliares::BtnInformeClick(TObject*) {
  FrmRepAuxiliares = new TFrmRepAuxiliares(this);
  std::unique_ptr<TFrmRepAuxiliares> r(FrmRepAuxiliares);
  r->ICuenta->Caption = EdICuenta->Text;
  r->NCuenta->Caption = LblNCuenta->Caption;
  r->FechaDesc->Caption = "del :" + AnsiString(EdFechaInicio->Text) + " a " + AnsiString(EdFechaFinal->Text);
  r->LblMes->Caption = LblMesCad->Caption;
  r->LblSaldoAnterior->Caption = LblSaldoAnterior->Caption;
  r->LDebito->Caption = LblDebitos->Caption;
  r->LCredito->Caption = LblCreditos->Caption;
  r->Saldo->Caption = LblSaldo->Caption;
  if (chbVistaPrevia->Checked)
    r->QuickRep1->Preview();
  else
    r->QuickRep1->Print();
  FrmRepAuxiliares = nullptr;
}

// Passes DBToCSV a fixed list of nine field names. numecuen and nombre, both in the query, are not
// in it.
void TFrmAuxiliares::btnExportarClick(TObject*) {
  SaveDialog1->FileName = "auxiliar.csv";
  if (!SaveDialog1->Execute()) return;
  TStringList campos;
  for (const char* c : {"Fecha", "Detalle", "CedulaNIT", "descDocu", "numeDocu", "descComp", "numeComp",
                        "Debito", "Credito"})
    campos.Add(c);
  DBToCSV(Query1, SaveDialog1->FileName, &campos);
  tv::os::OpenDocument(SaveDialog1->FileName);
}

// Updates the account name on leaving the edit; an unknown code keeps the old name.
void TFrmAuxiliares::EdICuentaExit(TObject*) {
  if (DM->TblPlan->Locate("NumeCuen", Variant(AnsiString(EdICuenta->Text))))
    LblNCuenta->Caption = DM->TblPlan->FieldByName("NombCuen")->AsString;
}

// Delete clears the whole account code and stops there; any other key goes on to the F1 check.
void TFrmAuxiliares::EdICuentaKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE) {
    EdICuenta->Text = "";
    return;
  }
  FormKeyDown(Sender, Key, Shift);
}

// Only F1 acts here: it opens the auxiliares help page.
void TFrmAuxiliares::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F1) AbrirPaginaAyuda("auxiliares.htm");
}
