/*
 * Manages the list of accounting sets kept in the "contabs" table, through three dialogs and
 * shared helpers: one dialog switches sets, one marks a set as deleted, and one edits the list
 * directly. Each row holds a name, a year and a location that is either a folder or a server
 * location; MostrarUbicaciones redraws the name and location cells of server rows. Switching runs
 * LibrosDeLaFila, then AbrirContabilidad, which logs in through EntrarEnContabilidad with PathCont
 * temporarily pointing at the new set, reopens the data module's tables and reloads permissions.
 * The switch and delete dialogs share the data module's TblContabs, while the editor opens its own
 * table on PathOrigen.
 */
#include "app/Contabilidades.h"

#include <memory>

#include "app/DataModule.h"
#include "app/FrmClave.h"
#include "app/FrmServidor.h"
#include "app/Permisos.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/os/Files.h"
#include "shared/general/BdeUtil.h"

TFrmCambiarContabilidad* FrmCambiarContabilidad = nullptr;
TFrmBorrarContabilida* FrmBorrarContabilida = nullptr;
TfrmEditarContabs* frmEditarContabs = nullptr;

namespace {

// Rejilla de solo lectura con las columnas "Contabilidad", "Año" y "Ubicación".
TDBGrid* RejillaContabs(TForm* f, TDataSource* ds, int top, int height) {
  auto* g = Make<TDBGrid>(f, "DBGrid1");
  g->SetBounds(12, top, 616, height);
  g->DataSource = ds;
  g->ReadOnly = true;
  // Rows are selected whole and dgEditing is left out, so a click picks a row instead of editing a
  // cell.
  g->Options = TDBGridOptions{dgTitles, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection};
  TColumn* c = g->Columns->Add();
  c->FieldName = "NContabilidad";
  c->Title->Caption = "Contabilidad";
  c->ReadOnly = true;
  c->Width = 130;
  c = g->Columns->Add();
  c->FieldName = "anio";
  c->Title->Caption = "Año";
  c->ReadOnly = true;
  c->Width = 60;
  c = g->Columns->Add();
  c->FieldName = "rutaContabilidad";
  c->Title->Caption = "Ubicación";
  c->ReadOnly = true;
  c->Width = 400;
  MostrarUbicaciones(g);
  return g;
}

// La contabilidad del servidor que el diálogo agregó (o ya estaba) queda escogida en la lista;
// verdadero cuando se agregó una.
bool AgregarDelServidor(TComponent* owner, TDataSet* lista) {
  // The current row's location goes in, and AgregarContabilidadDelServidor replaces it and the
  // year with those of the added set.
  AnsiString ubicacion;
  if (lista->Active && !lista->IsEmpty()) ubicacion = lista->FieldByName("rutaContabilidad")->AsString;
  int anio = 0;
  if (!AgregarContabilidadDelServidor(owner, ubicacion, anio)) return false;
  // With a closed list there is nothing to refresh or position. The call still reports that a set
  // was added.
  if (!lista->Active) return true;
  lista->Refresh();
  // Refresh brings in the new row, and UbicarFila moves to it by exact location and year.
  UbicarFila(lista, ubicacion, anio);
  return true;
}

bool EsLaAbierta(TDataSet* t) {
  // Both the resolved location and the year must match. The same location with another year is a
  // different entry.
  return RutaCompletaContabilidad(t->FieldByName("rutaContabilidad")->AsString) == PathCont &&
         t->FieldByName("anio")->AsInteger == static_cast<int>(anioGlobal);
}

}  // namespace

// Stored locations are resolved with RutaDelPrograma before being compared or opened.
AnsiString RutaCompletaContabilidad(const AnsiString& aRuta) { return RutaDelPrograma(aRuta); }

bool UbicarContabilidadAbierta() {
  TTable* t = DM->TblContabs;
  if (!t->Active) return false;
  // The current row is checked first, so the common case needs no scan. Otherwise the scan runs
  // from the first row, and a false result leaves the cursor at Eof.
  if (!t->IsEmpty() && EsLaAbierta(t)) return true;
  for (t->First(); !t->Eof; t->Next())
    if (EsLaAbierta(t)) return true;
  return false;
}

void RepararListaContabilidades() {
  ShowMessage("La tabla de contabilidades se encuentra corrupta.Tallivar intentará repararla.");
  // La lista vive en la carpeta del programa, no en la carpeta de trabajo.
  RepararYReabrir(nullptr, PathOrigen, true);
}

void MostrarUbicaciones(TDBGrid* rejilla) {
  // Only cells of rows whose location is on a server are painted here. Every other cell returns
  // before painting.
  rejilla->OnDrawColumnCell = [rejilla](TObject*, const TRect& r, int, TColumn* c, TGridDrawState) {
    TField* f = c ? c->Field() : nullptr;
    if (!f) return;
    AnsiString campo = AnsiString(f->FieldName).UpperCase();
    TDataSource* fuente = rejilla->DataSource;
    TDataSet* fila = fuente ? fuente->DataSet() : nullptr;
    // The location is read from the grid's dataset, so the server check is the same in whichever
    // column is being drawn.
    TField* rutaFila = fila ? fila->FindField("rutaContabilidad") : nullptr;
    if (!rutaFila || !RutaEnServidor(rutaFila->AsString)) return;
    AnsiString texto;
    // The location cell shows the UbicacionLegible form instead of the stored text.
    if (campo == "RUTACONTABILIDAD") texto = UbicacionLegible(f->AsString);
    // Unos libros del servidor y los de una carpeta pueden tener el mismo nombre y año.
    else if (campo == "NCONTABILIDAD") texto = f->AsString() + kMarcaServidor;
    else return;
    // The cell is cleared first so the replaced text does not overlap the stored value.
    rejilla->Canvas->FillRect(r);
    rejilla->Canvas->TextRect(r, r.Left + 2, r.Top + 2, texto);
  };
}

// A folder row is checked with ExistenLosLibros. A server row asks the server, and an engine error
// becomes a message and false. avisado tells the caller a message was already shown, so it shows
// no second one.
bool LibrosDeLaFila(const AnsiString& ruta, bool& avisado) {
  avisado = false;
  if (!RutaEnServidor(ruta)) return ExistenLosLibros(ruta);
  try {
    return HayLibrosEnServidor(ruta);
  } catch (const EDBEngineError& e) {
    ShowMessage(DBIUserText(e));
    avisado = true;
    return false;
  }
}

// Compares the stored location text as is, without resolving it. The cursor stays on the match, or
// at Eof when there is none.
bool UbicarFila(TDataSet* tabla, const AnsiString& ubicacion, int anio) {
  for (tabla->First(); !tabla->Eof; tabla->Next())
    if (tabla->FieldByName("rutaContabilidad")->AsString == ubicacion &&
        tabla->FieldByName("anio")->AsInteger == anio)
      return true;
  return false;
}

void AbrirEditorDeContabs(TComponent* Owner) {
  frmEditarContabs = new TfrmEditarContabs(Owner);
  // The unique_ptr deletes the editor after ShowModal returns or throws.
  std::unique_ptr<TfrmEditarContabs> f(frmEditarContabs);
  f->ShowModal();
}

// ---- cambiar ---------------------------------------------------------------------------

bool EntrarEnContabilidad(TComponent* Owner, const AnsiString& ruta, const AnsiString& motivo) {
  // Cada contabilidad tiene sus usuarios: se entra a la nueva antes de usar sus tablas.
  AnsiString pathAntes = PathCont, loginAntes = Login;
  // PathCont points at the new set only while the login dialog runs, so the dialog checks that
  // set's users.
  PathCont = ruta;
  bool entro = false;
  FrmClave = new TFrmClave(Owner, true);
  if (!motivo.IsEmpty()) FrmClave->Caption = motivo;
  try {
    FrmClave->ShowModal();
    // Access is granted only when both UserValid and resultado are true.
    entro = FrmClave->UserValid && FrmClave->resultado;
  } catch (...) {
    // On an exception both globals are restored before rethrowing, so the open set is unchanged.
    delete FrmClave;
    PathCont = pathAntes;
    Login = loginAntes;
    throw;
  }
  delete FrmClave;
  // PathCont is always restored here, and AbrirContabilidad sets it again after a successful
  // login. Login keeps the new user only on success.
  PathCont = pathAntes;
  if (!entro) Login = loginAntes;
  return entro;
}

bool AbrirContabilidad(TComponent* Owner, const AnsiString& ruta, const AnsiString& nombre,
                       unsigned short anio, bool pedirEntrada) {
  // With pedirEntrada false the login is skipped.
  if (pedirEntrada && !EntrarEnContabilidad(Owner, ruta)) return false;
  // The globals are set before the tables are reopened on the new location.
  PathCont = ruta;
  NContabilidad = nombre;
  anioGlobal = anio;
  DM->CloseTablas();
  DM->InitTablas(ruta);
  // On false, BtnCambiarClick returns without setting ModalResult, so the dialog stays open.
  if (!DM->TablasAbiertas()) return false;
  // Los derechos y la clave del administrador son los de la contabilidad nueva.
  Permisos = TPermisos();
  Permisos.Init();
  if (marcaDeEstaCorrida) EscribirMarca(PathCont);
  // Moves the list cursor to the set just opened.
  UbicarContabilidadAbierta();
  return true;
}

TFrmCambiarContabilidad::TFrmCambiarContabilidad(TComponent* Owner) : TForm(Owner) {
  Name = "FrmCambiarContabilidad";
  Caption = "Cambiar Contabilidad";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 640;
  ClientHeight = 300;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Seleccione una contabilidad";
  Label1->Font->Style = TFontStyles{fsBold, fsItalic};
  Label1->Font->Color = clBlue;
  Label1->Font->Size = 10;
  Label1->SetBounds(12, 10, 616, 20);
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = DM->TblContabs;
  DBGrid1 = RejillaContabs(this, DataSource1, 36, 212);
  BtnCambiar = Make<TBitBtn>(this, "BtnCambiar");
  BtnCambiar->Caption = "Cambiar";
  BtnCambiar->Default = true;
  BtnCambiar->SetBounds(110, 260, 130, 30);
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Caption = "Seguir en la misma";
  BitBtn1->Cancel = true;
  BitBtn1->SetBounds(255, 260, 130, 30);
  BtnServidor = Make<TBitBtn>(this, "BtnServidor");
  BtnServidor->Caption = "&Servidor...";
  BtnServidor->Hint = "Agregar a la lista una contabilidad que está en un servidor";
  BtnServidor->SetBounds(400, 260, 130, 30);

  BtnCambiar->OnClick = [this](TObject* s) { BtnCambiarClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BtnServidor->OnClick = [this](TObject* s) { BtnServidorClick(s); };
  ActiveControl = DBGrid1;
  // La lista empieza en la contabilidad abierta, no en la primera.
  UbicarContabilidadAbierta();
}

void TFrmCambiarContabilidad::BtnCambiarClick(TObject*) {
  TTable* t = DM->TblContabs;
  // An empty list has nothing to switch to.
  if (t->IsEmpty()) return;
  AnsiString ruta = RutaCompletaContabilidad(t->FieldByName("rutaContabilidad")->AsString);
  AnsiString nombre = t->FieldByName("NContabilidad")->AsString;
  unsigned short anio = static_cast<unsigned short>(t->FieldByName("anio")->AsInteger);
  bool avisado = false;
  // A missing set shows the generic path message only when LibrosDeLaFila has not already shown
  // the server error.
  if (!LibrosDeLaFila(ruta, avisado)) {
    if (!avisado) ShowMessage("Hay un problema con la ruta de las tablas. Por favor corrijalas.");
    return;
  }
  // Path is set before opening. ModalResult is set only when AbrirContabilidad succeeds.
  Path = ruta;
  if (!AbrirContabilidad(this, Path, nombre, anio, true)) return;
  ModalResult = mrOk;
}

void TFrmCambiarContabilidad::BtnServidorClick(TObject*) {
  // Con la agregada escogida, Enter la abre (no vuelve a abrir el diálogo del servidor).
  if (AgregarDelServidor(this, DM->TblContabs) && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmCambiarContabilidad::BitBtn1Click(TObject*) {
  // Staying in the current set still checks that it is in the list, and repairs the list when it
  // is not found.
  if (!UbicarContabilidadAbierta()) RepararListaContabilidades();
  ModalResult = mrCancel;
}

// ---- borrar ----------------------------------------------------------------------------

TFrmBorrarContabilida::TFrmBorrarContabilida(TComponent* Owner) : TForm(Owner) {
  Name = "FrmBorrarContabilida";
  Caption = "Borrar Contabilidad";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 640;
  ClientHeight = 300;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Seleccione la Contabilidad a Borrar:";
  Label1->SetBounds(12, 10, 616, 20);
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = DM->TblContabs;
  DBGrid1 = RejillaContabs(this, DataSource1, 36, 212);
  BtnBorrar = Make<TBitBtn>(this, "BtnBorrar");
  BtnBorrar->Caption = "&Borrar";
  BtnBorrar->Default = true;
  BtnBorrar->ModalResult = mrOk;
  BtnBorrar->SetBounds(200, 260, 110, 30);
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "Salir";
  BitBtn2->SetBounds(330, 260, 110, 30);

  BtnBorrar->OnClick = [this](TObject* s) { BtnBorrarClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  ActiveControl = DBGrid1;
}

void TFrmBorrarContabilida::BtnBorrarClick(TObject*) {
  TTable* t = DM->TblContabs;
  if (t->IsEmpty()) return;
  AnsiString ruta = t->FieldByName("rutaContabilidad")->AsString;
  // Del servidor solo sale la entrada de la lista: los libros siguen en él para los demás.
  const char* pregunta = RutaEnServidor(ruta)
                             ? "La contabilidad saldrá de la lista de este computador, pero no será eliminada: sus "
                               "libros siguen en el servidor. Está seguro que quiere quitarla de la lista?"
                             : "La contabilidad será eliminada. Está seguro que no la necesita?";
  // The confirmation comes before the open-set check, so the open set is refused only after the
  // user confirms.
  if (MessageBox(nullptr, pregunta, "Advertencia", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  if (EsLaAbierta(t)) {
    ShowMessage("No se puede borrar la contabilidad de trabajo actual");
    return;
  }
  // Deletion only sets Activa to "N"; the row stays in the list.
  t->Edit();
  t->FieldByName("Activa")->AsString = "N";
  t->Post();
  // Flushes the change to disk. A failing result code is turned into an error tagged with this
  // name and line.
  CheckDbiError(DbiSaveChanges(t->Handle()), "borrarcontabilidad", __LINE__);
  // Su clave sale también del archivo de claves, si ninguna otra de la lista entra con ella.
  if (RutaEnServidor(ruta)) {
    std::vector<AnsiString> otras;
    // A separate table on PathOrigen is read after the post. The deleted row now holds "N", so it
    // is left out of the other active locations.
    TTable contabs(nullptr);
    contabs.DatabaseName = PathOrigen;
    contabs.TableName = "contabs";
    contabs.Open();
    for (contabs.First(); !contabs.Eof; contabs.Next())
      if (AnsiString(contabs.FieldByName("Activa")->AsString).UpperCase() == "S")
        otras.push_back(contabs.FieldByName("rutaContabilidad")->AsString);
    contabs.Close();
    try {
      // An engine error here is shown, and the set is still reported as deleted because its row is
      // already marked.
      OlvidarClaveServidor(ruta, otras);
    } catch (const EDBEngineError& e) {
      ShowMessage(DBIUserText(e));
    }
  }
  ShowMessage("Contabilidad Borrada");
}

void TFrmBorrarContabilida::FormClose(TObject*, TCloseAction&) {
  // On closing, the open set must still be in the list, or the list is repaired.
  if (!UbicarContabilidadAbierta()) RepararListaContabilidades();
}

// ---- editor de la lista ---------------------------------------------------------------

TfrmEditarContabs::TfrmEditarContabs(TComponent* Owner) : TForm(Owner) {
  Name = "frmEditarContabs";
  Caption = "Editar contabilidades";
  Position = poScreenCenter;
  ClientWidth = 760;
  ClientHeight = 300;

  // This table is separate from the data module's. Its DatabaseName is set on first activation.
  tblContabs = Make<TTable>(this, "tblContabs");
  tblContabs->TableName = "contabs";
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = tblContabs;
  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->Height = 44;
  PnlBotones->Caption = "";
  PnlBotones->BevelOuter = bvNone;
  BtnServidor = Make<TBitBtn>(PnlBotones, "BtnServidor");
  BtnServidor->Caption = "&Servidor...";
  BtnServidor->Hint = "Agregar a la lista una contabilidad que está en un servidor";
  BtnServidor->SetBounds(8, 7, 130, 30);
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->DataSource = DataSource1;
  const struct {
    const char* campo;
    const char* titulo;
    int ancho;
  } columnas[] = {{"NContabilidad", "Contabilidad", 110},
                  {"rutaContabilidad", "Carpeta o servidor", 450},
                  {"anio", "Año", 60},
                  {"Activa", "Activa", 60}};
  for (const auto& c : columnas) {
    TColumn* col = DBGrid1->Columns->Add();
    col->FieldName = c.campo;
    col->Title->Caption = c.titulo;
    col->Width = c.ancho;
  }
  MostrarUbicaciones(DBGrid1);

  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  tblContabs->BeforePost = [this](TDataSet* d) { tblContabsBeforePost(d); };
  BtnServidor->OnClick = [this](TObject* s) { BtnServidorClick(s); };
}

void TfrmEditarContabs::BtnServidorClick(TObject*) {
  if (!tblContabs->Active) return;
  // La fila en edición se graba antes, como al moverse a otra.
  if (tblContabs->State == dsInsert && !tblContabs->Modified) tblContabs->Cancel();
  // The edit is posted before the list is refreshed. An Abort from BeforePost propagates, and the
  // server dialog does not open.
  if (tblContabs->State == dsEdit || tblContabs->State == dsInsert) tblContabs->Post();
  AgregarDelServidor(this, tblContabs);
}

void TfrmEditarContabs::FormActivate(TObject*) {
  // The table opens on the first activation and stays open until FormClose.
  if (tblContabs->Active) return;
  tblContabs->DatabaseName = PathOrigen;
  tblContabs->Open();
}

void TfrmEditarContabs::tblContabsBeforePost(TDataSet* DataSet) {
  // El selector solo muestra las filas con "S": una "s" se toma como "S".
  TField* activa = DataSet->FieldByName("Activa");
  // For example " s " becomes "S".
  AnsiString valor = AnsiString(activa->AsString).Trim().UpperCase();
  if (valor != "S" && valor != "N") {
    ShowMessage("La columna Activa solo acepta S (activa) o N (borrada).");
    // Abort raises EAbort, which cancels the post and leaves the row in edit.
    Abort();
  }
  // The field is written back only when normalizing changed it.
  if (valor != activa->AsString) activa->AsString = valor;
  // Una clave escrita en la ubicación de unos libros del servidor pasa al archivo de claves del
  // usuario: la lista nunca la guarda.
  TField* ruta = DataSet->FieldByName("rutaContabilidad");
  AnsiString ubicacion = ruta->AsString;
  if (RutaEnServidor(ubicacion)) {
    try {
      tv::db::ServerLocation donde = tv::db::ParseServerLocation(ubicacion.str());
      std::string clave;
      // Returns the connection text without its password and puts the password in clave. A
      // different result means a password was present.
      std::string sinClave = tv::db::ConninfoWithoutPassword(donde.conninfo, &clave);
      if (sinClave != donde.conninfo) {
        GuardarClaveServidor(ubicacion, clave);
        // The row keeps the location rebuilt without the password, with the same schema.
        ruta->AsString = tv::db::ServerLocationText(sinClave, donde.schema);
      }
    } catch (const EDBEngineError& e) {
      ShowMessage(DBIUserText(e));
      // A location that cannot be parsed blocks the post.
      Abort();
    }
  }
}

void TfrmEditarContabs::FormCloseQuery(TObject*, bool& CanClose) {
  if (!tblContabs->Active) return;
  // La fila en edición, nueva o no, se graba al cerrar; una fila nueva sin nada escrito
  // no es una fila.
  if (tblContabs->State == dsInsert && !tblContabs->Modified) {
    tblContabs->Cancel();
    return;
  }
  if (tblContabs->State != dsEdit && tblContabs->State != dsInsert) return;
  // Only EAbort from BeforePost keeps the dialog open. Other exceptions from Post propagate.
  try {
    tblContabs->Post();
  } catch (EAbort&) {
    CanClose = false;  // la fila no es válida: el usuario la corrige
  }
}

void TfrmEditarContabs::FormClose(TObject*, TCloseAction&) {
  // The table is closed whether or not it was modified.
  if (tblContabs->Active) tblContabs->Close();
  ShowMessage("Salga y vuelva a probar");
}
