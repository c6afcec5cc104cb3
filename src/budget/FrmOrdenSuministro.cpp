/*
 * Runs the supply-order form: a header with number, date, third party and detail, plus item lines.
 * The lines are edited in DBGrid2 over kTrabajo, a private work table that the constructor empties
 * and the destructor clears again. Leaving the number loads a stored header and, through
 * traerDetalle, copies that order's lines from mvtOrdenSuministro into the work table. Table
 * events recompute each line's subtotal with the motor's rounding, and Totalizar keeps lblTotal
 * current, including the row being typed. Saving posts the pending row, validates, drops blank
 * lines, builds an OrdenSuministro with its renglones and calls GrabarOrdenSuministro; on success
 * it keeps the saved number and version in the form.
 */
#include "budget/FrmOrdenSuministro.h"

#include <cmath>
#include <memory>

#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "budget/FrmArticulos.h"
#include "budget/Explorado.h"
#include "budget/FrmExplOrdSum.h"
#include "budget/NumeroDocumento.h"
#include "budget/motor/OrdenesMotor.h"
#include "platform/db/Engine.h"
#include "ledger/FrmNuevoTercero.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/db/PrivateTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/FallaAlGrabar.h"

TfrmOrdenSuministro* frmOrdenSuministro = nullptr;

namespace {
// Every query here, the work table and the validations go through this alias.
const char* kAlias = "Contabilidad";
const char* kFechaVacia = "  /  /    ";
const char* kTrabajo = "ordenSumiTrabajo";

// Subtotal de un renglón: cantidad por valor unitario con el redondeo del motor. Una cifra que no
// cabe en centavos queda como es, y la muestra la rechaza con su propio error.
double Subtotal(double cantidad, double valorUnit) {
  // Absolute products of 9e14 or more, and NaN (which fails the negated comparison), skip the cent
  // conversion and come back unrounded.
  if (!(std::fabs(cantidad * valorUnit) < 9e14)) return cantidad * valorUnit;
  // The unit price is turned into whole cents before being multiplied, so the subtotal follows the
  // same rounding the motor uses when it saves.
  return CentsToAmount(tv::motor::CentavosDeProducto(cantidad, tv::motor::CentavosDe(valorUnit)));
}

TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto, int x, int y) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  l->SetBounds(x, y + 4, 90, 16);
  return l;
}

// The SQL must return a column named c; its integer value is the result.
int Contar(const AnsiString& sql) {
  TQuery q(nullptr);
  HagaSQL(kAlias, &q, sql);
  return q.FieldByName("c")->AsInteger;
}
}  // namespace

TfrmOrdenSuministro::TfrmOrdenSuministro(TComponent* Owner) : TForm(Owner) {
  Name = "frmOrdenSuministro";
  Caption = "Orden Suministro";
  Position = poScreenCenter;
  Width = 640;
  Height = 520;

  Label1 = Etiqueta(this, "Label1", "Número:", 12, 12);
  edIordenSuministro = Make<TEdit>(this, "edIordenSuministro");
  edIordenSuministro->SetBounds(104, 12, 110, 24);
  BitBtn6 = Make<TBitBtn>(this, "BitBtn6");
  BitBtn6->Caption = "...";
  BitBtn6->SetBounds(218, 12, 28, 24);
  Label2 = Etiqueta(this, "Label2", "Fecha:", 300, 12);
  edFecha = Make<TMaskEdit>(this, "edFecha");
  edFecha->EditMask = "!99/99/0000;1; ";
  edFecha->MaxLength = 10;
  edFecha->SetBounds(392, 12, 110, 24);
  BtnFecha = Make<TSpeedButton>(this, "BtnFecha");
  BtnFecha->Caption = "...";
  BtnFecha->SetBounds(506, 12, 28, 24);
  Label3 = Etiqueta(this, "Label3", "Tercero:", 12, 44);
  edItercero = Make<TEdit>(this, "edItercero");
  edItercero->SetBounds(104, 44, 140, 24);
  BitBtn3 = Make<TBitBtn>(this, "BitBtn3");
  BitBtn3->Caption = "...";
  BitBtn3->SetBounds(248, 44, 28, 24);
  btnNuevo = Make<TButton>(this, "btnNuevo");
  btnNuevo->Caption = "Nuevo";
  btnNuevo->SetBounds(280, 44, 64, 24);
  lblNtercero = Make<TLabel>(this, "lblNtercero");
  lblNtercero->Caption = "";
  lblNtercero->SetBounds(350, 48, 270, 16);
  Label4 = Etiqueta(this, "Label4", "Detalle:", 12, 76);
  edDetalle = Make<TEdit>(this, "edDetalle");
  edDetalle->MaxLength = 200;
  edDetalle->SetBounds(104, 76, 516, 24);
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Caption = "Artículo...";
  BitBtn1->SetBounds(12, 110, 100, 26);
  btnNuevoArt = Make<TButton>(this, "btnNuevoArt");
  btnNuevoArt->Caption = "Nuevo artículo";
  btnNuevoArt->SetBounds(116, 110, 120, 26);
  lblNarticulo = Make<TLabel>(this, "lblNarticulo");
  lblNarticulo->Caption = "";
  lblNarticulo->SetBounds(244, 114, 200, 16);
  // Nombres guardados: se cortan en su espacio.
  for (TLabel* l : {lblNtercero, lblNarticulo}) {
    l->AutoSize = false;
    l->EllipsisPosition = epEndEllipsis;
  }
  DBNavigator1 = Make<TDBNavigator>(this, "DBNavigator1");
  // Only first, last, insert, delete, post and cancel are shown; moving row by row is left to the
  // grid.
  DBNavigator1->VisibleButtons = TButtonSet{nbFirst, nbLast, nbInsert, nbDelete, nbPost, nbCancel};
  DBNavigator1->SetBounds(450, 110, 170, 26);
  DBGrid2 = Make<TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(12, 142, 608, 250);
  Label5 = Etiqueta(this, "Label5", "Valor total:", 380, 398);
  lblTotal = Make<TLabel>(this, "lblTotal");
  lblTotal->Caption = Punto(0.0, 2);
  lblTotal->Alignment = taRightJustify;
  lblTotal->SetBounds(480, 402, 140, 16);
  btnGrabar = Make<TButton>(this, "btnGrabar");
  btnGrabar->Caption = "&Grabar";
  btnGrabar->Default = true;
  btnCancelar = Make<TButton>(this, "btnCancelar");
  btnCancelar->Caption = "&Salir";
  btnCancelar->Cancel = true;
  btnCancelar->ModalResult = mrCancel;
  btnExplorar = Make<TButton>(this, "btnExplorar");
  btnExplorar->Caption = "&Explorar";
  btnImprimir = Make<TButton>(this, "btnImprimir");
  btnImprimir->Caption = "&Imprimir";
  int x = 12;
  // The four buttons sit 108 pixels apart on one row: x = 12, 120, 228, 336.
  for (TButton* b : {btnGrabar, btnCancelar, btnExplorar, btnImprimir}) {
    b->SetBounds(x, 436, 100, 28);
    x += 108;
  }

  // Los renglones en edición son de este puesto: su tabla de trabajo privada, que abrir el
  // formulario nunca crea ni escribe en los libros.
  Query1 = Make<TQuery>(this, "Query1");
  tmpName = kTrabajo;
  // Without the private table the constructor throws, so the form is never shown.
  if (!tv::db::UsePrivateTable(kAlias, kTrabajo))
    throw Exception("Los libros no tienen la tabla de trabajo de la orden de suministro.");
  // Rows left from an earlier use of the form are removed before the grid opens on the table.
  HagaSQL(kAlias, Query1, AnsiString("delete from ") + kTrabajo);
  tblTemp = Make<TTable>(this, "tblTemp");
  tblTemp->DatabaseName = kAlias;
  tblTemp->TableName = tmpName;
  tblTemp->Open();
  dsTemp = Make<TDataSource>(this, "dsTemp");
  dsTemp->DataSet = tblTemp;
  DBGrid2->DataSource = dsTemp;
  DBNavigator1->DataSource = dsTemp;
  const char* cols[][2] = {{"iArticulo", "Cód. art."}, {"Cantidad", "Cantidad"}, {"ValorUnit", "Vr. Unit."},
                           {"subTotal", "subTotal"}};
  for (auto& c : cols) {
    TColumn* col = DBGrid2->Columns->Add();
    col->FieldName = c[0];
    col->Title->Caption = c[1];
    // Cantidad, valor unitario y subtotal caben hasta -999.999.999.999,99.
    col->Width = col->FieldName == "iArticulo" ? 130 : 140;
  }
  DBGrid2->OnDrawColumnCell = [this](TObject*, const TRect& r, int dc, TColumn* c, TGridDrawState) {
    // Data columns 1 to 3 (quantity, unit price, subtotal) are drawn through DibujarMonto with two
    // decimals; the article code keeps default drawing.
    if (dc >= 1 && dc <= 3 && c && c->Field()) DibujarMonto(DBGrid2, r, Punto(c->Field()->AsFloat, 2));
  };
  tblTemp->BeforePost = [this](TDataSet* d) {
    TField* cant = d->FieldByName("cantidad");
    TField* vu = d->FieldByName("valorUnit");
    // The unit price is rounded to cents before the subtotal is worked out, so the stored price
    // and the subtotal agree.
    if (!vu->IsNull) vu->AsFloat = RoundToCents(vu->AsFloat);
    if (cant->IsNull || vu->IsNull)
      d->FieldByName("subTotal")->Clear();
    else
      d->FieldByName("subTotal")->AsFloat = Subtotal(cant->AsFloat, vu->AsFloat);
    // Un código que no está en la tabla de artículos no entra: el renglón queda para corregirlo.
    AnsiString codigo = AnsiString(d->FieldByName("iArticulo")->AsString).Trim();
    // A line with no code may be posted; ErroresRenglones reports it at save time.
    if (codigo.IsEmpty()) return;
    // Lo guardado, también lo que otro puesto acaba de agregar.
    TQuery a(nullptr);
    HagaSQL(kAlias, &a, "select nArticulo from articulos where iArticulo=" + TextoSQL(codigo));
    bool existe = !a.IsEmpty();
    // The article label changes on inserts and on unknown codes; editing an existing valid line
    // leaves the label alone.
    if (d->State == dsInsert || !existe)
      lblNarticulo->Caption = existe ? AnsiString(a.FieldByName("nArticulo")->AsString) : AnsiString("Inexistente");
    // Throwing from BeforePost cancels the post, so the line stays in edit with the bad code.
    if (!existe)
      throw Exception("El artículo " + codigo + " no está en la tabla de artículos: escójalo con \"Artículo...\" o "
                      "créelo con \"Nuevo artículo\".");
  };
  tblTemp->AfterPost = [this](TDataSet*) { Totalizar(); };
  tblTemp->AfterDelete = [this](TDataSet*) { Totalizar(); };
  tblTemp->BeforeEdit = [this](TDataSet* d) {
    TField* sub = d->FieldByName("subTotal");
    // The subtotal stored before editing is kept so Totalizar can swap it for the typed one
    // instead of counting both.
    subtotalGuardado_ = sub->IsNull ? 0.0 : static_cast<double>(sub->AsFloat);
  };
  // El subtotal y el total siguen a lo digitado, antes de grabar el renglón.
  dsTemp->OnDataChange = [this](TObject*, TField* campo) {
    // A null field means the record changed or the edit was cancelled, not that a field changed.
    if (!campo) {
      // Otro renglón, o el editado se descartó: el total vuelve a lo guardado.
      if (sumar_) {
        sumar_ = false;
        Totalizar();
      }
      return;
    }
    AnsiString nombre = campo->FieldName.UpperCase();
    if (nombre != "CANTIDAD" && nombre != "VALORUNIT") return;
    sumar_ = true;
    // The recomputed subtotal must be written in edit or insert state; this ensures that state
    // before the assignment.
    if (tblTemp->State != dsEdit && tblTemp->State != dsInsert) tblTemp->Edit();
    TField* cant = tblTemp->FieldByName("cantidad");
    TField* vu = tblTemp->FieldByName("valorUnit");
    TField* sub = tblTemp->FieldByName("subTotal");
    if (cant->IsNull || vu->IsNull)
      sub->Clear();
    else
      sub->AsFloat = Subtotal(cant->AsFloat, vu->AsFloat);
    Totalizar();
  };

  edIordenSuministro->OnExit = [this](TObject* s) { edIordenSuministroExit(s); };
  OnActivate = [this](TObject*) {
    if (!nuevo) edFecha->SetFocus();
  };
  btnGrabar->OnClick = [this](TObject* s) { btnGrabarClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn3->OnClick = [this](TObject*) {
    FrmBuscTabla = new TFrmBuscTabla(this, DM->DSTerceros, "Cédula", "nombre", "cedulaNit", "nombre", true, "");
    std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
    if (!f->ceroRegistros && f->ShowModal() == mrOk) {
      edItercero->Text = f->GetContenido1();
      lblNtercero->Caption = f->GetContenido2();
    }
    FrmBuscTabla = nullptr;
  };
  BitBtn6->OnClick = [this](TObject*) {
    auto fuente = std::make_unique<TDataSource>(nullptr);
    fuente->DataSet = DM->tblMvtOrdenSumiMaestro;
    FrmBuscTabla = new TFrmBuscTabla(this, fuente.get(), "Núm. Orden", "Fecha", "iOrdenSuministro", "fecha", true, "");
    std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
    if (!f->ceroRegistros && f->ShowModal() == mrOk) {
      edIordenSuministro->Text = f->GetContenido1();
      edIordenSuministro->SetFocus();
    }
    FrmBuscTabla = nullptr;
  };
  btnNuevo->OnClick = [this](TObject*) {
    FrmNuevoTercero = new TFrmNuevoTercero(this);
    std::unique_ptr<TFrmNuevoTercero> f(FrmNuevoTercero);
    f->Modif = 0;
    f->ShowModal();
    FrmNuevoTercero = nullptr;
  };
  btnNuevoArt->OnClick = [this](TObject*) {
    frmArticulos = new TfrmArticulos(this);
    std::unique_ptr<TfrmArticulos> f(frmArticulos);
    f->ShowModal();
    frmArticulos = nullptr;
  };
  BtnFecha->OnClick = [this](TObject*) { TraerFecha(this, edFecha); };
  btnExplorar->OnClick = [this](TObject*) {
    TfrmExplOrdSum* anterior = frmExplOrdSum;
    frmExplOrdSum = new TfrmExplOrdSum(this);
    std::unique_ptr<TfrmExplOrdSum> f(frmExplOrdSum);
    f->ShowModal();
    frmExplOrdSum = anterior;
  };
  btnImprimir->OnClick = [this](TObject*) {
    // The pending row is posted so the report includes it; an unknown article makes the post throw
    // and the report is not built.
    if (tblTemp->State == dsInsert || tblTemp->State == dsEdit) tblTemp->Post();
    // Los renglones de la tabla de trabajo con el nombre de su artículo (vacío si no existe).
    TQuery renglones(nullptr);
    HagaSQL(kAlias, &renglones, RenglonesConArticulo(tmpName, ""));
    frmRptOrdenSuministro = new TfrmRptOrdenSuministro(this);
    std::unique_ptr<TfrmRptOrdenSuministro> r(frmRptOrdenSuministro);
    // The header printed is the current record of the master table.
    r->DataSource1->DataSet = DM->tblMvtOrdenSumiMaestro;
    r->DataSource2->DataSet = &renglones;
    // renglones is a local query; it stays alive because Preview returns before it is destroyed.
    r->QuickRep1->Preview();
    frmRptOrdenSuministro = nullptr;
  };
}

TfrmOrdenSuministro::~TfrmOrdenSuministro() {
  // The table is closed before its rows are deleted by SQL.
  tblTemp->Close();
  try {
    TQuery q(nullptr);
    // A failure is only reported, so the destructor never throws.
    HagaSQL(kAlias, &q, "delete from " + tmpName);
  } catch (...) {
    ShowMessage("No se pudo borrar tabla temporal.");
  }
}

// Reopening makes the table show rows that SQL statements changed directly.
void TfrmOrdenSuministro::refresque() {
  tblTemp->Close();
  tblTemp->Open();
}

void TfrmOrdenSuministro::Totalizar() {
  TQuery q(nullptr);
  // total adds each row already converted to cents, as the motor rounds. bruto is the raw sum,
  // used only to detect amounts too large for cents.
  HagaSQL(kAlias, &q, "select sum(encentavos(subtotal))/100.0 as total, sum(subtotal) as bruto from " + tmpName);
  std::int64_t suma = q.FieldByName("total")->IsNull ? 0 : AmountToCents(q.FieldByName("total")->AsFloat);
  double bruto = q.FieldByName("bruto")->IsNull ? 0 : static_cast<double>(q.FieldByName("bruto")->AsFloat);
  // El renglón que se está digitando aún no está en la tabla: cuenta con lo digitado.
  TDataSetState estado = tblTemp->Active ? tblTemp->State : dsInactive;
  if (estado == dsEdit || estado == dsInsert) {
    TField* sub = tblTemp->FieldByName("subTotal");
    double digitado = sub->IsNull ? 0.0 : static_cast<double>(sub->AsFloat);
    double guardado = estado == dsEdit ? subtotalGuardado_ : 0.0;
    // For example, a saved row of 100.00 edited to 150.00 adds 15000 - 10000 cents, so the total
    // rises by 50.00. An inserted row has nothing saved to subtract.
    suma += AmountToCents(digitado) - AmountToCents(guardado);
    bruto += digitado - guardado;
  }
  // Un total que no cabe en centavos queda como es, como su subtotal, y la grabación lo rechaza.
  total = std::fabs(bruto) < 9e14 ? CentsToAmount(suma) : bruto;
  lblTotal->Caption = AnsiString(Punto(total, 2));
}

// Unlike the service form, a number that is not stored changes nothing here: the fields, nuevo,
// cargada_ and the version all stay as they were.
void TfrmOrdenSuministro::edIordenSuministroExit(TObject*) {
  std::int64_t n = 0;
  TTable* t = DM->tblMvtOrdenSumiMaestro;
  if (!t->Active) t->Open();
  if (!NumeroDocTecleado(edIordenSuministro->Text, n)) return;
  // La versión se toma antes que la fila: lo que otro grabe entretanto hace rechazar la grabación.
  long long version = tv::motor::VersionOrden("SU", n);
  if (!t->Locate("iOrdenSuministro", Variant(static_cast<long long>(n)))) return;
  nuevo = false;
  cargada_ = n;
  versionTraida_ = version;
  irpTraido_ = NumeroDocDe(t->FieldByName("irp"));
  TField* f = t->FieldByName("Fecha");
  edFecha->Text = f->IsNull ? AnsiString() : DateToStr(f->AsDateTime);
  edItercero->Text = t->FieldByName("itercero")->AsString;
  edDetalle->Text = t->FieldByName("detalle")->AsString;
  {
    TQuery q(nullptr);
    HagaSQL(kAlias, &q, "select nombre from TC where cedulaNit=" + TextoSQL(edItercero->Text));
    // An unknown third party leaves the name label empty.
    lblNtercero->Caption = q.IsEmpty() ? AnsiString() : AnsiString(q.FieldByName("nombre")->AsString);
  }
  traerDetalle();
}

void TfrmOrdenSuministro::traerDetalle() {
  // Clearing first keeps lines of an earlier order from mixing with the loaded one.
  HagaSQL(kAlias, Query1, " delete from " + tmpName + " ");
  HagaSQL(kAlias, Query1,
          " insert into " + tmpName + " (IordenSuministro,iarticulo, cantidad, valorUnit)" +
              " Select iOrdenSuministro, iarticulo, cantidad,valorunit from mvtOrdenSuministro "
              "where iOrdenSuministro=" + TextoEntero(cargada_));
  refresque();
  // Cada subtotal con el redondeo del motor: la ventana muestra lo que se grabará.
  for (tblTemp->First(); !tblTemp->Eof; tblTemp->Next()) {
    tblTemp->Edit();
    tblTemp->Post();
  }
  tblTemp->First();
  Totalizar();
}

void TfrmOrdenSuministro::BitBtn1Click(TObject*) {
  auto fuente = std::make_unique<TDataSource>(nullptr);
  TTable* a = DM->tblArticulos;
  if (!a->Active) a->Open();
  fuente->DataSet = a;
  FrmBuscTabla = new TFrmBuscTabla(this, fuente.get(), "Código", "Artículo", "iArticulo", "nArticulo", true, "");
  std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
  if (!f->ceroRegistros && f->ShowModal() == mrOk) {
    // A row already being inserted is filled instead of appending a second one. The Post then runs
    // BeforePost, which shows the article's name.
    if (tblTemp->State != dsInsert) tblTemp->Append();
    tblTemp->FieldByName("iArticulo")->AsString = f->GetContenido1();
    tblTemp->Post();
  }
  FrmBuscTabla = nullptr;
}

bool TfrmOrdenSuministro::validar() {
  AnsiString msg;
  std::int64_t n = 0;
  AnsiString numero = AnsiString(edIordenSuministro->Text).Trim();
  if (numero.IsEmpty())
    msg += "Digite el número de la orden de suministro.\n";
  else
    msg += ErrorNumeroDoc("El número de la orden de suministro", numero, n);
  if (AnsiString(edFecha->Text) == kFechaVacia) {
    msg += "Digite la fecha.\n";
  } else {
    AnsiString m;
    if (!ValidarFecha(edFecha->Text, m)) msg += m + "\n";
    else msg += ErrorFechaFueraDelAnio("La fecha", edFecha->Text);
  }
  AnsiString tercero = edItercero->Text;
  if (tercero.IsEmpty()) msg += "Digite el tercero.\n";
  // The third-party count runs even when the field is empty, after the empty message was added.
  if (Contar("select count(*) as c from TC where cedulaNit=" + TextoSQL(tercero)) == 0)
    msg += "Cédula o NIT inexistente.\n";
  if (AnsiString(edDetalle->Text).IsEmpty()) msg += "Digite una descripción en el detalle.\n";
  // Line errors are appended after the header errors. Walking the lines leaves tblTemp at its end.
  msg += ErroresRenglones();
  if (msg.IsEmpty()) return true;
  Application->MessageBox(msg, "Error", MB_OK | MB_ICONERROR);
  return false;
}

// Cada renglón con algo escrito lleva cantidad y valor unitario mayores que 0: uno que no se
// pudo convertir no se pierde en silencio, la orden se rechaza. Los renglones del todo vacíos
// (como el que deja la búsqueda de artículos cerrada sin elegir) no cuentan.
AnsiString TfrmOrdenSuministro::ErroresRenglones() {
  AnsiString msg;
  int renglon = 0, conDatos = 0;
  for (tblTemp->First(); !tblTemp->Eof; tblTemp->Next()) {
    ++renglon;
    TField* art = tblTemp->FieldByName("iArticulo");
    TField* cant = tblTemp->FieldByName("cantidad");
    TField* vu = tblTemp->FieldByName("valorUnit");
    // A line counts as blank only with no code and with quantity and price both null or 0; blank
    // lines are skipped.
    bool vacio = AnsiString(art->AsString).Trim().IsEmpty() && (cant->IsNull || cant->AsFloat == 0) &&
                 (vu->IsNull || vu->AsFloat == 0);
    if (vacio) continue;
    ++conDatos;
    // renglon counts blank rows too, so messages use the grid position. For example, with row 1
    // blank and row 2 lacking quantity, the message names "renglón 2".
    AnsiString r = AnsiString(renglon);
    if (AnsiString(art->AsString).Trim().IsEmpty()) msg += "Digite el artículo del renglón " + r + ".\n";
    if (cant->IsNull || !(cant->AsFloat > 0)) msg += "La cantidad del renglón " + r + " debe ser mayor que 0.\n";
    if (vu->IsNull || !(vu->AsFloat > 0)) msg += "El valor unitario del renglón " + r + " debe ser mayor que 0.\n";
  }
  if (conDatos == 0) msg += "Digite al menos un renglón con cantidad y valor unitario.\n";
  return msg;
}

// Lo que el motor rechazó, como lo ve el usuario.
static void MostrarRechazo(const tv::motor::Resultado& res, TEdit* numero) {
  if (res.Tiene("numero") && res.siguiente != 0) numero->Text = std::to_string(res.siguiente).c_str();
  if (res.Tiene("version") || res.Tiene(tv::motor::kCampoLimite)) ShowMessage(res.Texto().c_str());
  else Application->MessageBox(res.Texto().c_str(), "Error", MB_OK | MB_ICONERROR);
}

void TfrmOrdenSuministro::btnGrabarClick(TObject*) {
  // Con Enter el botón por omisión actúa sin que el número pierda el foco: su salida corre
  // aquí, y si cargó una orden guardada el usuario la ve en lugar de grabarla encima.
  if (ActiveControl == edIordenSuministro) {
    bool eraNueva = nuevo;
    edIordenSuministroExit(edIordenSuministro);
    if (eraNueva && !nuevo) return;
  }
  // A missing number stops the save before the pending line is posted.
  if (AnsiString(edIordenSuministro->Text).Trim().IsEmpty()) {
    ShowMessage("Digite el número de la orden de suministro.");
    return;
  }
  if (tblTemp->State == dsInsert || tblTemp->State == dsEdit) {
    try {
      // Posting can throw from BeforePost, for example on an unknown article; the save stops and
      // the line stays in edit.
      tblTemp->Post();
    } catch (Exception& e) {
      // Un renglón que no se deja guardar detiene la grabación: no se descarta.
      Application->MessageBox("El renglón en edición no se pudo guardar: " + e.Message, "Error",
                              MB_OK | MB_ICONERROR);
      return;
    }
  }
  if (!validar()) return;
  std::int64_t numero = 0;
  NumeroDocTecleado(edIordenSuministro->Text, numero);  // validar ya lo exigió
  AnsiString n = TextoEntero(numero);
  // Solo los renglones del todo vacíos se dejan fuera; validar ya rechazó los incompletos.
  HagaSQL(kAlias, Query1,
          " delete from " + tmpName +
              " where (iArticulo is null or trim(iArticulo)='') and (cantidad=0. or cantidad is null) and "
              "(valorUnit=0. or valorUnit is null)");
  refresque();
  Totalizar();
  // qItems holds the number of lines left after the blank ones are dropped.
  qItems = tblTemp->RecordCount();
  TTable* m = DM->tblMvtOrdenSumiMaestro;
  if (!m->Active) m->Open();
  tv::motor::OrdenSuministro orden;
  orden.numero = numero;
  orden.fecha = tv::db::DateTimeToIsoText(StrToDate(edFecha->Text), false);
  orden.tercero = AnsiString(edItercero->Text).str();
  orden.detalle = AnsiString(edDetalle->Text).str();
  orden.irp = regPptal;
  // Each line sends its quantity as typed and its unit price in whole cents.
  for (tblTemp->First(); !tblTemp->Eof; tblTemp->Next())
    orden.renglones.push_back({AnsiString(tblTemp->FieldByName("iArticulo")->AsString).str(),
                               static_cast<double>(tblTemp->FieldByName("cantidad")->AsFloat),
                               tv::motor::CentavosDe(tblTemp->FieldByName("valorUnit")->AsFloat)});
  tv::motor::OrdenTraida traida;
  traida.nueva = nuevo;
  traida.numero = cargada_ != 0 ? cargada_ : numero;
  traida.version = versionTraida_;
  traida.irp = irpTraido_;
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(StrToDate(edFecha->Text))) return;
  tv::motor::Resultado res;
  try {
    res = tv::motor::GrabarOrdenSuministro(orden, traida);
  } catch (Exception& e) {
    MostrarFallaAlGrabar(e, [m] { m->Refresh(); });
    return;
  }
  m->Refresh();
  if (!res.Grabado()) {
    MostrarRechazo(res, edIordenSuministro);
    return;
  }
  // After a successful save every work row carries the saved number.
  HagaSQL(kAlias, Query1, " update " + tmpName + " set iOrdenSuministro=" + n);
  refresque();
  m->Refresh();
  DM->tblMvtOrdenSuministro->Refresh();
  // The loaded number, the new version and the irp are kept, so a later save from this state
  // rewrites this same order.
  cargada_ = numero;
  versionTraida_ = res.version;
  irpTraido_ = regPptal;
  nuevo = false;
  grabado = true;
  Application->MessageBox("Orden de suministro grabada.", "Tallivar", MB_OK);
  ModalResult = mrOk;
}
