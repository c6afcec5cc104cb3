/*
 * Edits the programmed entry templates: headers in DBGrid2 over the shared table
 * tblAsientosProgCfg, and account lines in DBGrid1 over tblAsientosProg, which is filtered to the
 * selected template. Nothing typed in the grids is posted directly. The constructor replaces both
 * tables' BeforePost with hooks that send the values to the motor, along with versionTraida_, and
 * then cancel the row. It replaces BeforeInsert with Abort, so templates and lines are created
 * only through the buttons. After every motor call, MostrarGuardado refreshes the table, then
 * either takes the returned version or fetches it again and shows the motor's message. The
 * destructor puts the previous hooks back.
 */
#include "payments/FrmConfAsientosProg.h"

#include <memory>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "payments/motor/Plantillas.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/SqlUtil.h"

TfrmConfAsientosProg* frmConfAsientosProg = nullptr;

namespace {

// Returns the column so the caller can add a pick list, a button or a colour.
TColumn* Columna(TDBGrid* g, const char* campo, const char* titulo, int ancho, bool soloLectura = false) {
  TColumn* c = g->Columns->Add();
  c->FieldName = campo;
  c->Title->Caption = titulo;
  c->Width = ancho;
  c->ReadOnly = soloLectura;
  return c;
}

}  // namespace

TfrmConfAsientosProg::TfrmConfAsientosProg(TComponent* Owner) : TForm(Owner) {
  Name = "frmConfAsientosProg";
  Caption = "Configuración asientos programados";
  Position = poScreenCenter;
  ClientWidth = 720;
  ClientHeight = 520;

  dsAsientosProgCfg = Make<TDataSource>(this, "dsAsientosProgCfg");
  dsAsientosProgCfg->DataSet = DM->tblAsientosProgCfg;
  dsAsientosProg = Make<TDataSource>(this, "dsAsientosProg");
  dsAsientosProg->DataSet = DM->tblAsientosProg;

  DBGrid2 = Make<TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(8, 8, 704, 190);
  DBGrid2->DataSource = dsAsientosProgCfg;
  // The number comes from AgregarPlantilla and the document type from the list shown in
  // btnAgregarCompClick, so the grid does not edit either one.
  Columna(DBGrid2, "iAstoProg", "Código", 60, true);
  Columna(DBGrid2, "NAstoProg", "Descr. Asto Prog.", 230);
  Columna(DBGrid2, "DescDocu", "Tipo Comp", 80, true);
  TColumn* req = Columna(DBGrid2, "RequiereTercero", "Req. Tercero?", 100);
  // The empty value, "S" and "N" are exactly the values that validar accepts.
  req->PickList->Add("");
  req->PickList->Add("S");
  req->PickList->Add("N");
  Columna(DBGrid2, "Detalle", "Detalle", 200);

  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "Cuenta:";
  Label3->SetBounds(8, 208, 50, 16);
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Font->Style = TFontStyles{fsBold};
  Label2->SetBounds(62, 208, 450, 16);
  Label2->AutoSize = false;
  Label2->EllipsisPosition = epEndEllipsis;

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 230, 500, 200);
  DBGrid1->DataSource = dsAsientosProg;
  DBGrid1->Hint =
      "Dé un click adicional con el mouse para herramientas. Solo puede agregar rubros de ingresos, porque los "
      "de egreso se ejecutarán con los registros presupuestales";
  DBGrid1->ShowHint = true;
  // The account is changed only with "Cambiar cuenta", which goes through the motor.
  Columna(DBGrid1, "numeCuen", "Cuenta", 150, true);
  Columna(DBGrid1, "naturaleza", "D o C", 60);
  TColumn* rubro = Columna(DBGrid1, "Rubro", "Rubro", 180);
  // The ellipsis opens DBGrid1EditButtonClick to choose the rubro from a list instead of typing
  // it.
  rubro->ButtonStyle = cbsEllipsis;
  rubro->Color = RGB(221, 255, 255);

  btnAgregarComp = Make<TBitBtn>(this, "btnAgregarComp");
  btnAgregarComp->Caption = "&Agregar Comprobante";
  btnAgregarComp->SetBounds(520, 230, 192, 28);
  btnBorrar = Make<TBitBtn>(this, "btnBorrar");
  btnBorrar->Caption = "&Borrar";
  btnBorrar->SetBounds(520, 264, 192, 28);
  btnEscCuenta = Make<TBitBtn>(this, "btnEscCuenta");
  btnEscCuenta->Caption = "&Cambiar cuenta";
  btnEscCuenta->SetBounds(520, 298, 192, 28);
  btnAddCta = Make<TBitBtn>(this, "btnAddCta");
  btnAddCta->Caption = "&Agregar cuenta";
  btnAddCta->SetBounds(520, 332, 192, 28);
  btnBorrarCuenta = Make<TBitBtn>(this, "btnBorrarCuenta");
  btnBorrarCuenta->Caption = "Borrar Cuenta";
  btnBorrarCuenta->SetBounds(520, 366, 192, 28);

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption =
      "Recuerde que los rubros que asocie aquí usualmente son de ingresos, pues los de egresos se manejan en "
      "registros presupuestales etc.";
  Label1->WordWrap = true;
  Label1->SetBounds(8, 438, 704, 34);

  btnGrabar = Make<TBitBtn>(this, "btnGrabar");
  btnGrabar->Caption = "&Grabar y Salir";
  btnGrabar->Default = true;
  btnGrabar->SetBounds(220, 480, 130, 30);
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Kind = bkCancel;
  BitBtn1->Caption = "&Salir";
  BitBtn1->Cancel = true;
  BitBtn1->SetBounds(370, 480, 130, 30);
  Query1 = Make<TQuery>(this, "Query1");

  btnAgregarComp->OnClick = [this](TObject* s) { btnAgregarCompClick(s); };
  btnBorrar->OnClick = [this](TObject* s) { btnBorrarClick(s); };
  btnEscCuenta->OnClick = [this](TObject* s) { btnEscCuentaClick(s); };
  // Both buttons share one handler; btnEscCuentaClick uses Sender to choose between replacing the
  // current line and adding a new one.
  btnAddCta->OnClick = [this](TObject* s) { btnEscCuentaClick(s); };
  btnBorrarCuenta->OnClick = [this](TObject* s) { btnBorrarCuentaClick(s); };
  btnGrabar->OnClick = [this](TObject* s) { btnGrabarClick(s); };
  // Closing this way still goes through FormCloseQuery, which can refuse to close.
  BitBtn1->OnClick = [this](TObject*) { ModalResult = mrCancel; };
  DBGrid1->OnEditButtonClick = [this](TObject* s) { DBGrid1EditButtonClick(s); };
  DBGrid2->OnDrawColumnCell = [this](TObject* s, const TRect& r, int dc, TColumn* c, TGridDrawState st) {
    DBGrid2DrawColumnCell(s, r, dc, c, st);
  };
  DBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState sh) { GridKeyDown(DBGrid1, k, sh); };
  DBGrid2->OnKeyDown = [this](TObject*, Word& k, TShiftState sh) { GridKeyDown(DBGrid2, k, sh); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };

  TTable* cfg = DM->tblAsientosProgCfg;
  // The first template is whatever row the shared table is on, or 0 when the table is empty.
  iAstoProg = cfg->IsEmpty() ? 0 : cfg->FieldByName("iAstoProg")->AsInteger;
  descDocu = cfg->IsEmpty() ? AnsiString() : cfg->FieldByName("descDocu")->AsString;
  Filtrar();
  dsAsientosProgCfg->OnDataChange = [this](TObject* s, TField* f) { dsAsientosProgCfgDataChange(s, f); };
  dsAsientosProg->OnUpdateData = [this](TObject* s) { dsAsientosProgUpdateData(s); };
  dsAsientosProg->OnDataChange = [this](TObject* s, TField* f) { dsAsientosProgDataChange(s, f); };
  // Called once by hand so Label2 shows the current line's account before any row change happens.
  dsAsientosProgDataChange(nullptr, nullptr);
  TraerVersion();
  // Lo que se escribe en las grillas lo graba el motor: la tabla compartida no escribe mientras
  // el formulario está abierto.
  antesDeGrabarCfg_ = DM->tblAsientosProgCfg->BeforePost;
  antesDeGrabarLineas_ = DM->tblAsientosProg->BeforePost;
  DM->tblAsientosProgCfg->BeforePost = [this](TDataSet*) { GrabarPlantillaEditada(); };
  DM->tblAsientosProg->BeforePost = [this](TDataSet*) { GrabarLineaEditada(); };
  // Plantillas y líneas nuevas las agregan los botones: las grillas no abren filas en blanco
  // que nadie grabaría.
  antesDeAgregarCfg_ = DM->tblAsientosProgCfg->BeforeInsert;
  antesDeAgregarLineas_ = DM->tblAsientosProg->BeforeInsert;
  // Abort raises a silent EAbort that cancels the insert, so the grid never opens a row.
  DM->tblAsientosProgCfg->BeforeInsert = [](TDataSet*) { Abort(); };
  DM->tblAsientosProg->BeforeInsert = [](TDataSet*) { Abort(); };
}

TfrmConfAsientosProg::~TfrmConfAsientosProg() {
  // Las fuentes son de este formulario; las tablas compartidas siguen abiertas sin ellas.
  dsAsientosProgCfg->OnDataChange = nullptr;
  dsAsientosProg->OnDataChange = nullptr;
  dsAsientosProg->OnUpdateData = nullptr;
  // The replacement hooks capture this form, so the tables would call into a destroyed object if
  // the old handlers were not restored.
  DM->tblAsientosProgCfg->BeforePost = antesDeGrabarCfg_;
  DM->tblAsientosProg->BeforePost = antesDeGrabarLineas_;
  DM->tblAsientosProgCfg->BeforeInsert = antesDeAgregarCfg_;
  DM->tblAsientosProg->BeforeInsert = antesDeAgregarLineas_;
}

void TfrmConfAsientosProg::Filtrar() {
  // La línea en edición es de la plantilla anterior: se graba antes de cambiar de plantilla.
  GrabarPendiente(DM->tblAsientosProg);
  // The value is quoted in the filter; for template 7 the filter is `iAstoProg='7'`.
  filtro = "iAstoProg='" + IntToStr(iAstoProg) + "'";
  DM->tblAsientosProg->Filter = filtro;
  DM->tblAsientosProg->Filtered = true;
}

void TfrmConfAsientosProg::dsAsientosProgCfgDataChange(TObject*, TField* Field) {
  if (Field) return;  // solo el cambio de fila, no la edición de un campo
  TTable* cfg = DM->tblAsientosProgCfg;
  // With no templates, the previous iAstoProg and filter stay as they are.
  if (cfg->IsEmpty()) return;
  iAstoProg = cfg->FieldByName("iAstoProg")->AsInteger;
  Filtrar();
  TraerVersion();
}

void TfrmConfAsientosProg::TraerVersion() {
  // The version belongs to the template in iAstoProg, so it is fetched again whenever the selected
  // template changes.
  versionTraida_ = tv::motor::VersionPlantilla("Contabilidad", iAstoProg);
}

namespace {

// Un texto de la fila en edición; nulo es vacío.
std::string Campo(TDataSet* d, const char* nombre) { return d->FieldByName(nombre)->AsString.str(); }

}  // namespace

// Returns true when the motor saved the change. The table is refreshed in either case, so the grid
// shows what is stored.
bool TfrmConfAsientosProg::MostrarGuardado(TTable* tabla, const tv::motor::Resultado& r) {
  // Antes de mostrarlo: lo que se graba al refrescar (la otra grilla) ya va sobre esta versión.
  if (r.Grabado()) versionTraida_ = r.version;
  tabla->Refresh();
  if (r.Grabado()) return true;
  TraerVersion();  // lo que otro grabó ya se ve: la versión es la de lo que se muestra
  ShowMessage(r.Texto().c_str());
  return false;
}

// Runs as BeforePost of the header table. The fields are read before Cancel, which throws away
// what was typed.
void TfrmConfAsientosProg::GrabarPlantillaEditada() {
  // La línea en edición primero: dejar la fila la grabaría después, sobre una versión vieja.
  GrabarPendiente(DM->tblAsientosProg);
  TTable* cfg = DM->tblAsientosProgCfg;
  bool nueva = cfg->State == dsInsert;
  tv::motor::CambioPlantilla c;
  c.numero = cfg->FieldByName("iAstoProg")->AsInteger;
  c.versionTraida = versionTraida_;
  c.nombre = Campo(cfg, "nAstoProg");
  c.requiereTercero = Campo(cfg, "requiereTercero");
  c.detalle = Campo(cfg, "Detalle");
  // Lo escrito pasa al motor; la fila muestra luego lo guardado.
  cfg->Cancel();
  // Una fila nueva de la grilla no es una plantilla: esas las agrega "Agregar Comprobante".
  if (!nueva && MostrarGuardado(cfg, tv::motor::CambiarPlantilla("Contabilidad", c))) return;
  // Raises EAbort to stop the Post that called this hook; GrabarPendiente catches it.
  Abort();
}

// Runs as BeforePost of the line table. Only naturaleza and rubro are sent; the account is never
// taken from the grid.
void TfrmConfAsientosProg::GrabarLineaEditada() {
  TTable* lineas = DM->tblAsientosProg;
  bool nueva = lineas->State == dsInsert;
  tv::motor::LineaPlantilla l;
  // La de la línea: al pasar a otra plantilla, la línea en edición es de la anterior.
  l.numero = lineas->FieldByName("iAstoProg")->AsInteger;
  // Row 0 is what btnEscCuentaClick sends to add a line; here a new row is refused below instead.
  l.fila = nueva ? 0 : lineas->GetBookmark().id;
  l.versionTraida = versionTraida_;
  l.naturaleza = Campo(lineas, "naturaleza");
  l.rubro = Campo(lineas, "rubro");
  lineas->Cancel();
  // Una línea sin cuenta no es una línea: las cuentas las agregan los botones.
  if (!nueva && MostrarGuardado(lineas, tv::motor::GrabarLineaPlantilla("Contabilidad", l))) return;
  Abort();
}

// Posting runs the replaced BeforePost hooks. Only EAbort is caught, because the hook has already
// shown any message; other exceptions still propagate.
void TfrmConfAsientosProg::GrabarPendiente(TTable* tabla) {
  if (tabla->State != dsEdit && tabla->State != dsInsert) return;
  try {
    tabla->Post();
  } catch (const EAbort&) {
    // el motor ya la grabó o la rehusó y lo dijo
  }
}

void TfrmConfAsientosProg::btnAgregarCompClick(TObject*) {
  // Pending edits are saved first, against the version of the template that is selected now.
  GrabarPendiente(DM->tblAsientosProgCfg);
  GrabarPendiente(DM->tblAsientosProg);
  std::unique_ptr<TFrmBuscTabla> busca(
      new TFrmBuscTabla(this, DM->DSDocumentos, "Cod. Comp", "Nomb Comp.", "codiDocu", "nombDocu", false, ""));
  FrmBuscTabla = busca.get();
  // Una lista vacía no da qué escoger: nada se agrega.
  if (busca->ceroRegistros || busca->ShowModal() != mrOk) return;
  descDocu = busca->GetContenido1();
  busca.reset();

  // El número lo da el motor dentro de su transacción: nunca uno guardado ni nombrado todavía.
  tv::motor::Resultado r = tv::motor::AgregarPlantilla("Contabilidad", descDocu.str());
  if (!r.Grabado()) {
    ShowMessage(r.Texto().c_str());
    return;
  }
  TTable* cfg = DM->tblAsientosProgCfg;
  // r.siguiente is the number the motor gave to the new template.
  int nuevo = static_cast<int>(r.siguiente);
  iAstoProg = nuevo;
  Filtrar();
  // Refrescar vuelve a la fila en que estaba la tabla; Locate lleva a la nueva.
  cfg->Refresh();
  cfg->Locate("iAstoProg", Variant(nuevo), TLocateOptions{});
  // Set again after Refresh and Locate, because their row changes run dsAsientosProgCfgDataChange,
  // which can reassign iAstoProg and the filter.
  iAstoProg = nuevo;
  Filtrar();
  // Assigned last so the version from the motor is not replaced by a fetch triggered by the row
  // changes above.
  versionTraida_ = r.version;
}

void TfrmConfAsientosProg::btnEscCuentaClick(TObject* Sender) {
  TTable* cfg = DM->tblAsientosProgCfg;
  GrabarPendiente(cfg);
  if (cfg->IsEmpty()) return;
  iAstoProg = cfg->FieldByName("iAstoProg")->AsInteger;
  std::unique_ptr<TFrmBuscTabla> busca(
      new TFrmBuscTabla(this, DM->DSPlan, "Código", "Cuenta", "numeCuen", "nombCuen", false, ""));
  FrmBuscTabla = busca.get();
  if (busca->ceroRegistros || busca->ShowModal() == mrCancel) return;
  AnsiString cuenta = busca->GetContenido1();
  busca.reset();
  TTable* lineas = DM->tblAsientosProg;
  GrabarPendiente(lineas);
  bool cambiar = Sender == btnEscCuenta;
  // Replacing needs a current line; adding (fila 0) works on an empty template.
  if (cambiar && lineas->IsEmpty()) return;  // no hay línea que cambiar
  tv::motor::LineaPlantilla l;
  l.numero = iAstoProg;
  l.fila = cambiar ? lineas->GetBookmark().id : 0;
  l.versionTraida = versionTraida_;
  l.cuenta = cuenta.str();
  tv::motor::Resultado r = tv::motor::GrabarLineaPlantilla("Contabilidad", l);
  MostrarGuardado(lineas, r);
  // After an add, the grid moves to the last row of the filtered lines.
  if (r.Grabado() && !cambiar) lineas->Last();
}

void TfrmConfAsientosProg::DBGrid1EditButtonClick(TObject*) {
  TTable* lineas = DM->tblAsientosProg;
  if (lineas->IsEmpty()) return;
  std::unique_ptr<TFrmBuscTabla> busca(
      new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "Cuenta", "icuenta", "ncuenta", true, "tipoCuenta='I'"));
  FrmBuscTabla = busca.get();
  if (busca->ceroRegistros) return;
  busca->ShowModal();
  // Salir sin escoger deja la línea sin rubro.
  AnsiString rubro = busca->GetContenido1();
  busca.reset();
  // The line is saved after the dialog closes, so a pending edit is stored before the rubro is
  // sent.
  GrabarPendiente(lineas);
  if (lineas->IsEmpty()) return;
  tv::motor::LineaPlantilla l;
  l.numero = iAstoProg;
  l.fila = lineas->GetBookmark().id;
  l.versionTraida = versionTraida_;
  l.rubro = rubro.str();
  MostrarGuardado(lineas, tv::motor::GrabarLineaPlantilla("Contabilidad", l));
}

void TfrmConfAsientosProg::dsAsientosProgUpdateData(TObject*) {
  TField* nat = DM->tblAsientosProg->FieldByName("naturaleza");
  AnsiString n = nat->AsString;
  // Only a lowercase first letter triggers uppercasing; for example, "d" becomes "D", which
  // validar then accepts.
  if (!n.IsEmpty() && n[1] >= 'a' && n[1] <= 'z') nat->AsString = n.UpperCase();
}

void TfrmConfAsientosProg::dsAsientosProgDataChange(TObject*, TField*) {
  TTable* lineas = DM->tblAsientosProg;
  // While a row is being inserted the table may still count as empty, but the label is filled
  // anyway.
  if (lineas->IsEmpty() && lineas->State != dsInsert) {
    Label2->Caption = "";
    return;
  }
  Label2->Caption = getNcuenta(lineas->FieldByName("numeCuen")->AsString);
}

void TfrmConfAsientosProg::btnBorrarCuentaClick(TObject*) {
  TTable* lineas = DM->tblAsientosProg;
  GrabarPendiente(lineas);
  if (lineas->IsEmpty()) return;
  // The line is identified by its bookmark id inside the selected template.
  MostrarGuardado(lineas, tv::motor::BorrarLineaPlantilla("Contabilidad", iAstoProg, lineas->GetBookmark().id,
                                                    versionTraida_));
}

void TfrmConfAsientosProg::btnBorrarClick(TObject*) {
  TTable* cfg = DM->tblAsientosProgCfg;
  GrabarPendiente(cfg);
  GrabarPendiente(DM->tblAsientosProg);
  if (cfg->IsEmpty()) return;
  iAstoProg = cfg->FieldByName("iAstoProg")->AsInteger;
  tv::motor::Resultado r = tv::motor::BorrarPlantilla("Contabilidad", iAstoProg, versionTraida_);
  if (!r.Grabado()) ShowMessage(r.Texto().c_str());
  // Both tables are refreshed even after a refusal, so the grids show what is stored, and the
  // version is then fetched for whichever row is now current.
  DM->tblAsientosProg->Refresh();
  cfg->Refresh();
  TraerVersion();
}

// Returns true only when requiereTercero is empty, S or N (in any case) and each line of the
// filtered template has naturaleza D or C in uppercase; otherwise shows every problem in one
// message.
bool TfrmConfAsientosProg::validar() {
  AnsiString msg;
  TTable* cfg = DM->tblAsientosProgCfg;
  GrabarPendiente(cfg);
  TTable* lineas = DM->tblAsientosProg;
  GrabarPendiente(lineas);
  if (!cfg->IsEmpty()) {
    AnsiString req = cfg->FieldByName("requiereTercero")->AsString.UpperCase();
    if (req != "S" && req != "N" && !req.IsEmpty()) msg += "En requiere tercero debe colocar S o N o dejarlo vacio\n";
  }
  TBookmark marca = lineas->GetBookmark();
  // Controls are disabled so walking the rows neither repaints the grid nor fires the data-change
  // handlers once per row.
  lineas->DisableControls();
  for (lineas->First(); !lineas->Eof; lineas->Next()) {
    AnsiString nat = lineas->FieldByName("naturaleza")->AsString;
    if (nat != "D" && nat != "C")
      msg += "En la " + lineas->FieldByName("numeCuen")->AsString + " debe especificar D o C  (débito o crédito)\n";
  }
  // The bookmark is checked first because the saves above can refresh the table.
  if (lineas->BookmarkValid(marca)) lineas->GotoBookmark(marca);
  lineas->FreeBookmark(marca);
  lineas->EnableControls();
  if (msg.IsEmpty()) return true;
  ShowMessage(msg);
  return false;
}

void TfrmConfAsientosProg::btnGrabarClick(TObject*) {
  if (validar()) ModalResult = mrOk;
}

void TfrmConfAsientosProg::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = validar();
  // The filter is removed only when the form actually closes, so other users of the shared table
  // see all lines.
  if (CanClose) DM->tblAsientosProg->Filtered = false;
}

void TfrmConfAsientosProg::DBGrid2DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                                 TGridDrawState State) {
  // Column 3 is RequiereTercero; every other column is drawn normally.
  if (DataCol != 3) {
    DBGrid2->DefaultDrawColumnCell(Rect, DataCol, Column, State);
    return;
  }
  TCanvas* c = DBGrid2->Canvas;
  // The rectangle is grown by one pixel on each side so the fill also covers the cell's grid
  // lines; the text is then drawn uppercase and right-aligned.
  TRect r(Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1);
  c->FillRect(r);
  AnsiString texto = Column->Field() ? Column->Field()->AsString.UpperCase() : AnsiString();
  c->TextOut(Rect.Right - c->TextWidth(texto) - 2, Rect.Top + 2, texto);
}

void TfrmConfAsientosProg::GridKeyDown(TDBGrid* Grid, Word& Key, TShiftState Shift) {
  // Ctrl+Delete is swallowed so the grids cannot delete rows without going through the motor.
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) Key = 0;
  TDataSet* ds = Grid->DataSource->DataSet;
  // Down on the last row or on an empty table is swallowed, because the grid would otherwise start
  // an append that BeforeInsert aborts.
  if (Key == VK_DOWN && ds && (ds->IsEmpty() || ds->RecNo == ds->RecordCount)) Key = 0;
}
