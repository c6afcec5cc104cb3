/*
 * Dialog that connects to a PostgreSQL database, lists the schemas holding this program's books
 * and writes the chosen one into the contabs table of PathOrigen. Proponer can first fill the
 * connection fields from an existing server location. BtnProbarClick validates the fields, calls
 * LibrosDelServidor and fills libros_ and the grid. GrdLibrosSelectCell turns a grid row into
 * escogida_ and proposes a name and year. BtnAgregarClick then reactivates or updates a matching
 * row, or appends a new one, leaving Ubicacion and Anio set and closing with mrOk.
 * AgregarContabilidadDelServidor runs the dialog modally and hands that row back.
 */
#include "app/FrmServidor.h"

#include <memory>

#include "app/Sesion.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Grids.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/BdeUtil.h"

TFrmServidor* FrmServidor = nullptr;

namespace {

const char* const kSinContabilidades =
    "Esa base de datos no tiene contabilidades de este programa: revise el nombre de la base de datos.";

// Creates a label and an edit on one line: the label sits 4 px lower to line up with the edit
// text, the edit starts 120 px to the right, and FocusControl lets the label's accelerator move
// focus to the edit; the label comes back through lbl.
TEdit* Campo(TForm* f, const char* etiqueta, const char* nombreEtiqueta, const char* nombre, TLabel*& lbl, int x,
             int y, int ancho) {
  lbl = Make<TLabel>(f, nombreEtiqueta);
  lbl->Caption = etiqueta;
  lbl->SetBounds(x, y + 4, 118, 18);
  auto* e = Make<TEdit>(f, nombre);
  e->SetBounds(x + 120, y, ancho, 24);
  lbl->FocusControl = e;
  return e;
}

// True only for a non-empty string of ASCII digits, so "5432" passes while "", " 5" and "+1" fail;
// there is no length limit, which the callers get from MaxLength and the four-digit year check.
bool SoloDigitos(const AnsiString& s) {
  if (s.IsEmpty()) return false;
  for (char c : s.str())
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TFrmServidor::TFrmServidor(TComponent* Owner) : TForm(Owner) {
  Name = "FrmServidor";
  Caption = "Contabilidad en un servidor";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 560;
  ClientHeight = 420;

  EdServidor = Campo(this, "&Servidor:", "LblServidor", "EdServidor", LblServidor, 12, 12, 300);
  EdPuerto = Campo(this, "&Puerto:", "LblPuerto", "EdPuerto", LblPuerto, 12, 42, 80);
  EdPuerto->Text = "5432";
  EdPuerto->MaxLength = 5;
  EdBaseDatos = Campo(this, "&Base de datos:", "LblBaseDatos", "EdBaseDatos", LblBaseDatos, 12, 72, 300);
  EdUsuario = Campo(this, "&Usuario:", "LblUsuario", "EdUsuario", LblUsuario, 12, 102, 200);
  EdClave = Campo(this, "C&lave:", "LblClave", "EdClave", LblClave, 12, 132, 200);
  EdClave->PasswordChar = '*';
  BtnProbar = Make<TBitBtn>(this, "BtnProbar");
  BtnProbar->Caption = "P&robar";
  BtnProbar->Default = true;
  BtnProbar->SetBounds(440, 12, 108, 28);

  LblLibros = Make<TLabel>(this, "LblLibros");
  LblLibros->Caption = "Contabilidades en esa base de datos:";
  LblLibros->SetBounds(12, 168, 536, 18);
  GrdLibros = Make<TStringGrid>(this, "GrdLibros");
  GrdLibros->SetBounds(12, 190, 536, 130);
  GrdLibros->FixedCols = 0;
  // Four columns and a single title row; data rows are added only after a successful test.
  GrdLibros->ColCount = 4;
  GrdLibros->RowCount = 1;
  GrdLibros->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect};
  const struct {
    const char* titulo;
    int ancho;
  } columnas[] = {{"Contabilidad", 110}, {"Entidad", 250}, {"Año", 60}, {"Esquema", 110}};
  for (int i = 0; i < 4; ++i) {
    GrdLibros->Cells[i][0] = columnas[i].titulo;
    GrdLibros->ColWidths[i] = columnas[i].ancho;
  }
  LblLibros->FocusControl = GrdLibros;

  EdNombre = Campo(this, "&Nombre en la lista:", "LblNombre", "EdNombre", LblNombre, 12, 334, 110);
  EdNombre->MaxLength = 10;  // el ancho de NContabilidad
  EdAnio = Campo(this, "&Año:", "LblAnio", "EdAnio", LblAnio, 262, 334, 60);
  // The year label and edit are moved after Campo placed them, giving this short label less than
  // the usual 120 px.
  LblAnio->SetBounds(262, 338, 40, 18);
  EdAnio->SetBounds(306, 334, 60, 24);
  EdAnio->MaxLength = 4;
  BtnAgregar = Make<TBitBtn>(this, "BtnAgregar");
  BtnAgregar->Caption = "A&gregar";
  BtnAgregar->SetBounds(330, 378, 108, 30);
  BtnCerrar = Make<TBitBtn>(this, "BtnCerrar");
  BtnCerrar->Kind = bkCancel;
  BtnCerrar->Caption = "Cerrar";
  BtnCerrar->SetBounds(448, 378, 100, 30);

  BtnProbar->OnClick = [this](TObject* s) { BtnProbarClick(s); };
  GrdLibros->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { GrdLibrosSelectCell(s, c, r, ok); };
  BtnAgregar->OnClick = [this](TObject* s) { BtnAgregarClick(s); };
  ActiveControl = EdServidor;
  // The password file is pointed to the current settings folder before any connection is
  // attempted.
  UsarClavesServidores();
}

void TFrmServidor::Proponer(const AnsiString& ubicacion) {
  // A folder location proposes nothing and leaves the defaults, including port 5432.
  if (!RutaEnServidor(ubicacion)) return;
  try {
    tv::db::ServerAddress a = tv::db::ServerAddressOf(tv::db::ParseServerLocation(ubicacion.str()).conninfo);
    EdServidor->Text = a.host;
    if (!a.port.empty()) EdPuerto->Text = a.port;
    EdBaseDatos->Text = a.dbname;
    EdUsuario->Text = a.user;
    // The password is the only connection field a location never carries, so focus goes straight
    // to it.
    ActiveControl = EdClave;
  } catch (const EDBEngineError&) {
    // una ubicación que no se entiende no propone nada
  }
}

void TFrmServidor::BtnProbarClick(TObject*) {
  const struct {
    TEdit* campo;
    const char* falta;
  } obligatorios[] = {{EdServidor, "Escriba el nombre del servidor."},
                      {EdBaseDatos, "Escriba el nombre de la base de datos."},
                      {EdUsuario, "Escriba el usuario del servidor."}};
  // Fields are checked in this order and the first one that is empty after trimming stops the test
  // and gets focus.
  for (const auto& o : obligatorios)
    if (o.campo->Text.get().Trim().IsEmpty()) {
      ShowMessage(o.falta);
      o.campo->SetFocus();
      return;
    }
  AnsiString puerto = EdPuerto->Text.get().Trim();
  // A blank port falls back to 5432; anything else must be all digits, so "54a2" is rejected.
  if (puerto.IsEmpty()) puerto = "5432";
  if (!SoloDigitos(puerto)) {
    ShowMessage("El puerto es un número, como 5432.");
    EdPuerto->SetFocus();
    return;
  }
  // Earlier results are cleared before connecting, so a failed test leaves escogida_ at -1 and
  // BtnAgregarClick refuses to add a stale row.
  libros_.clear();
  escogida_ = -1;
  GrdLibros->RowCount = 1;
  EdNombre->Text = "";
  EdAnio->Text = "";
  AnsiString conexion = ConexionServidor(EdServidor->Text, puerto, EdBaseDatos->Text, EdUsuario->Text);
  try {
    // The cursor is restored on both the success path and the exception path.
    Screen->Cursor = crHourGlass;
    libros_ = LibrosDelServidor(conexion, EdClave->Text);
    Screen->Cursor = crDefault;
  } catch (const EDBEngineError& e) {
    Screen->Cursor = crDefault;
    ShowMessage(DBIUserText(e));
    return;
  }
  // La clave quedó en el archivo de claves: no se deja escrita en la ventana.
  EdClave->Text = "";
  if (libros_.empty()) {
    ShowMessage(kSinContabilidades);
    return;
  }
  // One extra row holds the titles, so libros_[i] is shown on grid row i + 1.
  GrdLibros->RowCount = static_cast<int>(libros_.size()) + 1;
  for (size_t i = 0; i < libros_.size(); ++i) {
    int fila = static_cast<int>(i) + 1;
    const LibrosEnServidor& l = libros_[i];
    GrdLibros->Cells[0][fila] = l.nombre;
    GrdLibros->Cells[1][fila] = l.entidad;
    // A year of 0, meaning it could not be found, is shown as a blank cell.
    GrdLibros->Cells[2][fila] = l.anio ? AnsiString(l.anio) : AnsiString();
    GrdLibros->Cells[3][fila] = l.esquema;
  }
  GrdLibros->Row = 1;
  GrdLibros->SetFocus();
}

void TFrmServidor::GrdLibrosSelectCell(TObject*, int, int ARow, bool&) {
  // The title row and rows past the results are ignored; grid row 3, for example, selects
  // libros_[2].
  if (ARow < 1 || ARow > static_cast<int>(libros_.size())) return;
  escogida_ = ARow - 1;
  const LibrosEnServidor& l = libros_[static_cast<size_t>(escogida_)];
  // When ConfigContab gave no name, the schema name is proposed instead; SubString(1, 10) keeps
  // the first ten characters to fit EdNombre.
  EdNombre->Text = (l.nombre.IsEmpty() ? l.esquema : l.nombre).SubString(1, 10);
  EdAnio->Text = l.anio ? AnsiString(l.anio) : AnsiString();
}

void TFrmServidor::BtnAgregarClick(TObject*) {
  // This catches both no test yet and a test that found nothing or failed.
  if (escogida_ < 0 || escogida_ >= static_cast<int>(libros_.size())) {
    ShowMessage("Pruebe el servidor y escoja una de las contabilidades de la lista.");
    return;
  }
  AnsiString nombre = EdNombre->Text.get().Trim();
  if (nombre.IsEmpty()) {
    ShowMessage("Escriba el nombre con que la contabilidad aparecerá en la lista.");
    EdNombre->SetFocus();
    return;
  }
  AnsiString anioTexto = EdAnio->Text.get().Trim();
  // The year must be exactly four digits and at least 1900: "26" becomes 0 and "0999" becomes 999,
  // and both are rejected, while "2026" is accepted.
  int anio = SoloDigitos(anioTexto) && anioTexto.Length() == 4 ? anioTexto.ToInt() : 0;
  if (anio < 1900) {
    ShowMessage("Escriba el año de la contabilidad con cuatro cifras, como 2026.");
    EdAnio->SetFocus();
    return;
  }
  const LibrosEnServidor& l = libros_[static_cast<size_t>(escogida_)];
  // The table has no owner, and the unique_ptr frees it on every return path.
  auto contabs = std::make_unique<TTable>(nullptr);
  contabs->DatabaseName = PathOrigen;
  contabs->TableName = "contabs";
  contabs->Open();
  // Unos libros del servidor están una sola vez en la lista: si ya estaban, borrados o no,
  // vuelven a estar activos con el nombre y el año de siempre. Con otro usuario (uno que solo
  // lee, por ejemplo), la entrada pasa a entrar con él: la borrada sin más, la activa si se
  // acepta.
  for (contabs->First(); !contabs->Eof; contabs->Next()) {
    AnsiString antes = contabs->FieldByName("rutaContabilidad")->AsString;
    // Matching uses server, port, database and schema only, so the same books listed under another
    // user still count as a match.
    if (!MismosLibrosDelServidor(antes, l.ubicacion)) continue;
    // The Activa value is upper-cased before comparing, so 's' also counts as active.
    bool activa = AnsiString(contabs->FieldByName("Activa")->AsString).UpperCase() == "S";
    AnsiString usuario = UsuarioDelServidor(l.ubicacion);
    bool otroUsuario = UsuarioDelServidor(antes) != usuario;
    // Confirmation is asked only when the match is both active and under another user; declining
    // closes the table and returns without mrOk, so the dialog stays open.
    if (otroUsuario && activa &&
        Application->MessageBox("Esa contabilidad ya está en la lista con el usuario " + UsuarioDelServidor(antes) +
                                    ". ¿Cambiarla para que entre con el usuario " + usuario + "?",
                                "Confirmar", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      contabs->Close();
      ShowMessage("La lista quedó como estaba.");
      return;
    }
    // A write happens only if something changes: an inactive row is reactivated, and a different
    // user replaces the stored location; an active row with the same user is left untouched.
    if (!activa || otroUsuario) {
      contabs->Edit();
      contabs->FieldByName("Activa")->AsString = "S";
      if (otroUsuario) contabs->FieldByName("rutaContabilidad")->AsString = l.ubicacion;
      contabs->Post();
      CheckDbiError(DbiSaveChanges(contabs->Handle()), "servidor", __LINE__);
    }
    // The row's stored location and year are reported, not the typed name and year, because an
    // existing entry keeps its own.
    Ubicacion = contabs->FieldByName("rutaContabilidad")->AsString;
    Anio = contabs->FieldByName("anio")->AsInteger;
    contabs->Close();
    ShowMessage(otroUsuario ? "Esa contabilidad ya estaba en la lista: ahora entra con el usuario " + usuario + "."
                : activa    ? AnsiString("Esa contabilidad ya está en la lista.")
                            : AnsiString("Esa contabilidad estaba borrada de la lista y vuelve a estar en ella."));
    ModalResult = mrOk;
    return;
  }
  // With no match, a new active row is appended using the typed name and year.
  contabs->Append();
  contabs->FieldByName("NContabilidad")->AsString = nombre;
  contabs->FieldByName("rutaContabilidad")->AsString = l.ubicacion;
  contabs->FieldByName("anio")->AsInteger = anio;
  contabs->FieldByName("Activa")->AsString = "S";
  contabs->Post();
  CheckDbiError(DbiSaveChanges(contabs->Handle()), "servidor", __LINE__);
  contabs->Close();
  Ubicacion = l.ubicacion;
  Anio = anio;
  ModalResult = mrOk;
}

bool AgregarContabilidadDelServidor(TComponent* Owner, AnsiString& ubicacion, int& anio) {
  // The global points at the dialog only while it runs; the unique_ptr deletes the form when the
  // function returns.
  FrmServidor = new TFrmServidor(Owner);
  std::unique_ptr<TFrmServidor> f(FrmServidor);
  // Los libros del servidor de la fila en que está la lista se proponen.
  if (RutaEnServidor(ubicacion)) f->Proponer(ubicacion);
  bool agregada = f->ShowModal() == mrOk;
  if (agregada) {
    // The out-parameters are written only on mrOk; otherwise the caller's values stay as they
    // were.
    ubicacion = f->Ubicacion;
    anio = f->Anio;
  }
  FrmServidor = nullptr;
  return agregada;
}
