/*
 * Builds a throwaway installation for the startup tests and runs SQL and dialog scripts against
 * it. SetUp creates a randomly named temp folder with program, config and runtime subfolders,
 * points the process environment at them, and either copies a template installation or adopts one
 * named by an environment variable. Against the server backend it then locates or creates the
 * starter books there. NuevaCorrida resets the process-wide globals and the headless driver so the
 * program can start again within one test, and TearDown releases everything before deleting the
 * folder. Sql, Valor and Cuenta reach either the server or the folder's SQLite file, and report
 * errors as test failures instead of throwing.
 */
#include "Entorno.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "main/Arranque.h"
#include "app/Claves.h"
#include "app/DataModule.h"
#include "app/FrmSelContab.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/os/Process.h"
#include "platform/os/SingleInstance.h"
#include "support/Separadores.h"
#include "support/Servidor.h"

namespace arranque {

void Entorno::SetUp() {
  std::random_device rd;
  // Two random_device draws are joined into the folder name, which makes a clash between tests
  // running at the same time unlikely.
  dir = fs::temp_directory_path() / ("tv_arranque_" + std::to_string(rd()) + std::to_string(rd()));
  prog = dir / "prog";
  config = dir / "config";
  fs::create_directories(config);
  fs::create_directories(dir / "run");
  // The last argument 1 overwrites any inherited value, so each test's configuration lands in its
  // own temp folder.
  setenv("TALLIVAR_CONFIG_DIR", config.c_str(), 1);
  // El arranque aplica él mismo los separadores del usuario.
  prueba::SeparadoresDePrueba();
  // Gives the process a runtime folder of its own under the test folder.
  setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  // Otro proceso (otro usuario) puede correr sobre una instalación que no es suya.
  if (const char* ajena = std::getenv("TV_INSTALACION"))
    prog = ajena;
  else
    prueba::InstalacionDePlantilla(prog.string(), [](const std::string& d) { tv::schema::CreateFreshInstallation(d); });
  // Local default; the server branch below replaces it.
  libros = tv::schema::StarterBooksFolder(prog.string());
  if (prueba::EnServidor()) {
    if (std::getenv("TV_INSTALACION")) {
      // los libros del servidor que la instalación ajena nombra
      libros = Valor(prog, "select rutaContabilidad from contabs where NContabilidad='" +
                               std::string(tv::schema::kStarterBooksName) + "'")
                   .value_or("");
    } else {
      // los mismos libros iniciales en un esquema nuevo del servidor, nombrados en la lista
      libros = prueba::LibrosInicialesEnServidor([](const std::string& l) { tv::schema::CreateStarterBooks(l); });
      // The update has no WHERE clause, so every row in contabs points at the freshly created
      // server books.
      Sql(prog, "update contabs set rutaContabilidad='" + libros.string() + "'");
      // Only books created here are deleted in TearDown; books adopted from a foreign installation
      // are left alone.
      librosPropios_ = true;
    }
  }
  tv::os::SetProgramDirForTests(prog.string());
  // Saved so TearDown can restore the working directory whatever the program changed it to.
  cwd_ = fs::current_path();
  NuevaCorrida();
}

void Entorno::NuevaCorrida() {
  // The running program is terminated before the driver it uses is dropped.
  TerminarPrograma();
  ui.reset();
  tv::os::ReleaseSingleInstance("tallivar-p.exe");
  // Clears every global that startup fills in, so a second run in the same test starts from
  // nothing left by the first.
  PathOrigen = PathCont = NContabilidad = Login = objetoGasto = "";
  anioGlobal = mesGlobal = 0;
  FechasInf = GFechas{};
  abortar = false;
  Permisos = TPermisos{};
  marcaDeEstaCorrida = false;
  avisoAjustesDado = false;
  AbrirEditorContabs = nullptr;
  // A fresh driver, so no script or queued answer from a previous run is carried over.
  ui = std::make_unique<tv::forms::HeadlessDriver>();
}

void Entorno::TearDown() {
  TerminarPrograma();
  ui.reset();
  tv::os::ReleaseSingleInstance("tallivar-p.exe");
  // Teardown runs in roughly the reverse order of setup, and the program and driver go first.
  tv::os::SetProgramDirForTests("");
  Session->DeleteAlias("Contabilidad");
  // Both database handles are released before remove_all deletes their files.
  tv::db::ReleaseDatabase(libros.string());
  tv::db::ReleaseDatabase(prog.string());
  if (librosPropios_) prueba::BorrarLibrosDelServidor(libros.string());
  fs::current_path(cwd_);
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing out of TearDown.
  fs::remove_all(dir, ec);
}

void Entorno::Sql(const fs::path& carpeta, const std::string& sql) {
  if (tv::db::IsServerLocation(carpeta.string())) {
    // libros como los dejó otro cliente: ninguna regla del programa los revisa
    tv::db::SuspendCommitChecks sinRevision;
    tv::db::Connection conn(carpeta.string());
    try {
      conn.Exec(sql);
    } catch (const std::exception& e) {
      // An error is recorded as a non-fatal failure that names the SQL, and the test goes on.
      ADD_FAILURE() << e.what() << " en: " << sql;
    }
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open((carpeta / tv::db::kDatabaseFileName).c_str(), &db);
  // With a 2-second busy timeout, a locked database makes the statement wait rather than fail at
  // once.
  sqlite3_busy_timeout(db, 2000);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // err stays null on success, hence the guard before streaming it.
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " en: " << sql;
  sqlite3_free(err);
  sqlite3_close(db);
}

// Returns the first column of the first row as text, or nullopt when there is no row, the value is
// NULL, or the query fails.
std::optional<std::string> Entorno::Valor(const fs::path& carpeta, const std::string& sql) {
  if (tv::db::IsServerLocation(carpeta.string())) {
    std::optional<std::string> r;
    try {
      tv::db::Connection conn(carpeta.string());
      tv::db::Stmt st = conn.Prepare(sql);
      if (st.Step()) {
        tv::db::Cell c = st.Column(0);
        // Integers become decimal text and reals go through the float cell formatting; any other
        // cell kind leaves r empty.
        if (c.kind == tv::db::Cell::Int) r = std::to_string(c.i);
        else if (c.kind == tv::db::Cell::Real) r = tv::db::CellText(c, ftFloat, false).str();
        else if (c.kind == tv::db::Cell::Text) r = c.s;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << " en: " << sql;
    }
    return r;
  }
  sqlite3* db = nullptr;
  sqlite3_open((carpeta / tv::db::kDatabaseFileName).c_str(), &db);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> r;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " en: " << sql;
  } else if (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* v = sqlite3_column_text(st, 0);
    // sqlite3_column_text turns numbers into text and gives nullptr for NULL, which keeps r empty.
    if (v) r = reinterpret_cast<const char*>(v);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return r;
}

int Entorno::Cuenta(const fs::path& carpeta, const std::string& sql) {
  auto v = Valor(carpeta, sql);
  // For example, a count(*) that yields "3" returns 3; a missing value returns -1 so it cannot be
  // mistaken for an empty count.
  return v ? std::stoi(*v) : -1;
}

std::string Entorno::Leer(const fs::path& archivo) {
  // Binary mode returns the file byte for byte, with no line-ending translation.
  std::ifstream in(archivo, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Entorno::Ini(const fs::path& archivo, const char* clave) {
  TIniFile ini(archivo.string());
  // Reads from the ACTION section; "<falta>" tells a missing key apart from an empty value.
  return ini.ReadString("ACTION", clave, "<falta>").str();
}

// Queues a script for the presentation dialog that fires its timers when it opens modally.
void Entorno::Presentacion() { ui->onModal("TFrmPresentacion").timers(); }

// Chooses grid row fila (the first by default) in the book-selection dialog and presses open.
void Entorno::Escoger(int fila) { ui->onModal("TFrmSelContab").row("DBGrid1", fila).click("BtnAbrir"); }

tv::forms::Script& Entorno::Entrar(const std::string& usuario, const std::string& clave) {
  // The login list entry is picked by the user name followed by a colon; the returned script lets
  // callers chain further steps.
  return ui->onModal("TFrmClave").pick("CBLogin", usuario + ":").set("EdPassword", clave).click("BtnAceptar");
}

void Entorno::CrearUsuario(const std::string& login, const std::string& clave, bool modificar,
                           bool grabar, bool borrar) {
  // What gets stored is the output of CifrarClave, not the plain password.
  std::string resumen = CifrarClave(clave).str();
  Sql(libros, "insert into permisos (LOGIN, NUSUARIO, PASSWORD, BModificar, BGrabar, BBorrar) values ('" +
                  login + "', 'Usuario " + login + "', '" + resumen + "', " + (modificar ? "1" : "0") +
                  ", " + (grabar ? "1" : "0") + ", " + (borrar ? "1" : "0") + ")");
}

bool Entorno::Correr(bool cerrar) {
  // The close is queued before startup, so Application->Run returns once the main window opens.
  if (cerrar) ui->onModal("TFrmMain").close();
  // When IniciarPrograma fails, the message loop is not entered at all.
  if (!IniciarPrograma()) return false;
  Application->Run();
  return true;
}

}  // namespace arranque
