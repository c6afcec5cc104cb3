/*
 * Builds a throwaway installation for each application test and opens its starter books the way
 * the program does at login. SetUp makes a random temporary folder holding the config folder and
 * the program folder, copies the template installation into it, and, on the server backend, swaps
 * the starter books for a fresh server schema. It then opens the books through the global data
 * module. TearDown undoes these steps in reverse, ending with removal of the temporary tree. The
 * remaining helpers seed extra books and run or read SQL against any location outside the
 * program's commit checks.
 */
#include "support/Instalacion.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "budget/motor/LimitesLibros.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/Handle.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Regional.h"
#include "support/Separadores.h"
#include "support/Servidor.h"

namespace fs = std::filesystem;

namespace admin {

// Every global is set before the data module exists, because its constructor opens the tables from
// this state.
bool AbrirContabilidad(const std::string& dir, const std::string& libros) {
  tv::os::ApplyRegionalSettings();
  tv::os::SetProgramDirForTests(dir.c_str());
  PathOrigen = dir.c_str();
  PathCont = libros.c_str();
  NContabilidad = tv::schema::kStarterBooksName;
  anioGlobal = tv::schema::kStarterYear;
  Login = kLoginAdministrador;
  abortar = false;
  FechasInf = GFechas{"STR", "STR"};
  Permisos = TPermisos();
  // El puntero global existe antes del constructor, como en el arranque.
  void* mem = ::operator new(sizeof(TDM));
  DM = static_cast<TDM*>(mem);
  new (mem) TDM(nullptr);
  // The constructor has already tried to open the tables, so this only reports their state.
  return DM->TablasAbiertas();
}

void CerrarContabilidad() {
  delete DM;
  DM = nullptr;
}

void Instalacion::SetUp() {
  if (prueba::EnServidor() && prueba::ServidorDePrueba().empty()) {
    // Sin servidor no hay libros que abrir: mejor una salida clara que cada prueba a medias.
    std::fprintf(stderr, "TALLIVAR_TEST_BACKEND=pg sin TALLIVAR_TEST_PG: corra las pruebas con scripts/with-pg.sh\n");
    std::exit(2);
  }
  // Las reglas al confirmar rigen en toda prueba de la aplicación, como al arrancar el programa.
  tv::motor::InstalarLimitesLibros();
  std::random_device rd;
  // Two random draws are joined into the folder name, for example "tv_admin_" + "123" + "456".
  // `base` is the parent of both cfg and prog, so TearDown removes both by removing the parent of
  // `dir`.
  fs::path base = fs::temp_directory_path() / ("tv_admin_" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(base / "cfg");
  dir = (base / "prog").string();
  ::setenv("TALLIVAR_CONFIG_DIR", (base / "cfg").c_str(), 1);
  prueba::SeparadoresDePrueba();
  tv::os::SetUserShortDateFormat("dd/MM/yyyy");
  // Applied after the separators and the short date format are set, so the installation is created
  // with them.
  tv::os::ApplyRegionalSettings();
  prueba::InstalacionDePlantilla(dir, [](const std::string& d) { tv::schema::CreateFreshInstallation(d); });
  libros = tv::schema::StarterBooksFolder(dir);
  if (prueba::EnServidor()) {
    // Los mismos libros iniciales, en un esquema nuevo del servidor; la lista de contabilidades
    // los nombra a ellos.
    libros = prueba::LibrosInicialesEnServidor([](const std::string& l) { tv::schema::CreateStarterBooks(l); });
    // Every row of the program's list is repointed at the server schema, since the template names
    // the local folder.
    Ejecutar(dir, "UPDATE contabs SET rutaContabilidad = '" + libros + "'");
    servidor_.push_back(libros);
  }
  anterior_ = fs::current_path();
  // The previous directory is kept so TearDown can return to it before deleting the folder.
  fs::current_path(dir);

  ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(AbrirContabilidad(dir, libros)) << ui->messageTexts().c_str();
  // Clears the messages from opening the books, so a test sees only the messages it causes.
  ui->takeMessages();
}

void Instalacion::TearDown() {
  // The data module closes before the databases are released, while its tables still have their
  // connections.
  CerrarContabilidad();
  ui.reset();
  Session->DeleteAlias("Contabilidad");
  tv::db::ReleaseDatabase(dir.c_str());
  tv::db::ReleaseDatabase(libros.c_str());
  for (const auto& l : servidor_) prueba::BorrarLibrosDelServidor(l);
  tv::os::SetProgramDirForTests("");
  fs::current_path(anterior_);
  std::error_code ec;
  // The error code keeps a failed removal from throwing during teardown.
  fs::remove_all(fs::path(dir).parent_path(), ec);
  ::unsetenv("TALLIVAR_CONFIG_DIR");
}

std::string Instalacion::OtraContabilidad(const std::string& nombre, int anio, const std::string& activa) {
  // For a local folder, nombre "Caja" and anio 2024 give dir + "/Caja2024".
  return ContabilidadEn(prueba::EnServidor() ? prueba::LugarNuevoEnServidor() : dir + "/" + nombre + std::to_string(anio),
                        nombre, anio, activa);
}

std::string Instalacion::ContabilidadEn(const std::string& carpeta, const std::string& nombre, int anio,
                                        const std::string& activa) {
  // Server books are recorded so TearDown drops them; a folder has to exist before its tables are
  // created.
  if (tv::db::IsServerLocation(carpeta))
    servidor_.push_back(carpeta);
  else
    std::filesystem::create_directories(carpeta);
  tv::schema::CreateBookTables(carpeta);
  Ejecutar(carpeta, "INSERT INTO ConfigContab (NContabilidad) VALUES ('" + nombre + "')");
  Ejecutar(carpeta,
           "INSERT INTO permisos (LOGIN, NUSUARIO, PASSWORD, BModificar, BGrabar, BBorrar) "
           "VALUES ('otro', 'Otro usuario', 'clave', 0, 1, 0)");
  Ejecutar(dir, "INSERT INTO contabs (NContabilidad, rutaContabilidad, anio, Activa) VALUES ('" +
                    nombre + "', '" + carpeta + "', " + std::to_string(anio) + ", '" + activa + "')");
  // An open list table would not otherwise show the row just inserted.
  if (DM && DM->TblContabs->Active) DM->TblContabs->Refresh();
  return carpeta;
}

void Instalacion::Ejecutar(const std::string& baseDatos, const std::string& sql) {
  // Las semillas son libros como los dejó otro cliente: ninguna regla del programa las revisa.
  tv::db::SuspendCommitChecks sinRevision;
  tv::db::ConnectionFor(baseDatos.c_str())->Exec(sql);
}

namespace {
std::string PrimerValor(tv::db::Stmt st) {
  if (!st.Step()) return "";
  tv::db::Cell c = st.Column(0);
  switch (c.kind) {
    case tv::db::Cell::Null: return "<null>";
    case tv::db::Cell::Int: return std::to_string(c.i);
    case tv::db::Cell::Real:
      // Un número entero se lee igual de los dos motores (el servidor da numeric, SQLite entero).
      if (c.d == static_cast<double>(static_cast<long long>(c.d))) return std::to_string(static_cast<long long>(c.d));
      return std::to_string(c.d);
    default: return c.s;
  }
}
}  // namespace

std::string Instalacion::Valor(const std::string& baseDatos, const std::string& sql) {
  return PrimerValor(tv::db::ConnectionFor(baseDatos.c_str())->Prepare(sql));
}

std::string Instalacion::ValorDelArchivo(const std::string& baseDatos, const std::string& sql) {
  return PrimerValor(tv::db::sqlite::FileStatement(*tv::db::ConnectionFor(baseDatos.c_str()), sql));
}

void Instalacion::EjecutarEnElArchivo(const std::string& baseDatos, const std::string& sql) {
  tv::db::SuspendCommitChecks sinRevision;
  tv::db::sqlite::FileExec(*tv::db::ConnectionFor(baseDatos.c_str()), sql);
}

}  // namespace admin
