#include "support/Servidor.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

namespace prueba {

bool EnServidor() {
  const char* b = std::getenv("TALLIVAR_TEST_BACKEND");
  return b && std::string(b) == "pg";
}

std::string ServidorDePrueba() {
  const char* pg = std::getenv("TALLIVAR_TEST_PG");
  return pg ? pg : "";
}

namespace {

std::atomic<int> serie{0};
// La base de los últimos libros iniciales de este proceso ("" mientras no hay).
std::string baseActual;

std::string Unico() { return "tv_a" + std::to_string(::getpid()) + "_" + std::to_string(++serie); }

// La misma conexión con otra base de datos.
std::string ConOtraBase(const std::string& conninfo, const std::string& base) {
  char* err = nullptr;
  PQconninfoOption* opciones = PQconninfoParse(conninfo.c_str(), &err);
  if (!opciones) {
    std::string e = err ? err : "cadena de conexión inválida";
    PQfreemem(err);
    throw std::runtime_error(e);
  }
  // entre comillas solo lo que las necesita: el lugar de los libros va también dentro de SQL
  auto comillas = [](const std::string& v) {
    if (!v.empty() && v.find_first_of(" '\\") == std::string::npos) return v;
    std::string r = "'";
    for (char c : v) {
      if (c == '\'' || c == '\\') r += '\\';
      r += c;
    }
    return r + "'";
  };
  std::string out;
  for (PQconninfoOption* o = opciones; o->keyword; ++o) {
    if (!o->val || std::string(o->keyword) == "dbname") continue;
    out += std::string(o->keyword) + "=" + comillas(o->val) + " ";
  }
  PQconninfoFree(opciones);
  return out + "dbname=" + base;
}

class Enlace {
 public:
  explicit Enlace(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(c_) != CONNECTION_OK) {
      std::string e = PQerrorMessage(c_);
      PQfinish(c_);
      throw std::runtime_error("servidor de pruebas: " + e);
    }
    PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
  }
  ~Enlace() { PQfinish(c_); }
  Enlace(const Enlace&) = delete;
  Enlace& operator=(const Enlace&) = delete;
  // La primera columna de la primera fila ("" sin filas).
  std::string Correr(const std::string& sql) {
    PGresult* r = PQexec(c_, sql.c_str());
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
      std::string e = PQerrorMessage(c_);
      PQclear(r);
      throw std::runtime_error("servidor de pruebas: " + sql + ": " + e);
    }
    std::string v = st == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
  }

 private:
  PGconn* c_;
};

// Una plantilla por binario de pruebas (lo que compiló arma los libros) y por separadores.
std::string ClaveDePlantilla() {
  struct stat st {};
  ::stat("/proc/self/exe", &st);
  const char* decimal = std::getenv("TALLIVAR_TEST_DECIMAL");
  std::string clave = std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
                      std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                      (decimal ? decimal : ",");
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : clave) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::string NombreDePlantilla() { return "tv_pl_" + ClaveDePlantilla(); }

constexpr const char* kEsquemaDePlantilla = "tv_plantilla";

const std::string& Plantilla(const std::function<void(const std::string&)>& crear) {
  static std::string nombre;
  if (!nombre.empty()) return nombre;
  const std::string candidato = NombreDePlantilla();
  Enlace c(ServidorDePrueba());
  // Un solo proceso la arma; los demás esperan y la copian.
  c.Correr("select pg_advisory_lock(7345012)");
  try {
    if (c.Correr("select count(*) from pg_database where datname = '" + candidato + "'") == "0") {
      // Se arma con otro nombre y se renombra al final: una plantilla a medias nunca se copia.
      const std::string armando = "tv_plt_" + std::to_string(::getpid());
      c.Correr("drop database if exists " + armando + " with (force)");
      c.Correr("create database " + armando);
      const std::string lugar = tv::db::ServerLocationText(ConOtraBase(ServidorDePrueba(), armando), kEsquemaDePlantilla);
      crear(lugar);
      tv::db::ReleaseDatabase(lugar.c_str());
      c.Correr("select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + armando + "'");
      c.Correr("alter database " + armando + " rename to " + candidato);
    }
  } catch (...) {
    c.Correr("select pg_advisory_unlock(7345012)");
    throw;
  }
  c.Correr("select pg_advisory_unlock(7345012)");
  nombre = candidato;
  return nombre;
}

}  // namespace

std::string LugarNuevoEnServidor() {
  return tv::db::ServerLocationText(baseActual.empty() ? ServidorDePrueba() : baseActual, Unico());
}

std::string LibrosInicialesEnServidor(const std::function<void(const std::string&)>& crear) {
  const std::string& plantilla = Plantilla(crear);
  const std::string nombre = Unico();
  {
    Enlace c(ServidorDePrueba());
    // copia de archivos: con pocas páginas sucias, una fracción de lo que cuesta pasarla por el WAL
    c.Correr("create database " + nombre + " template " + plantilla + " strategy file_copy");
  }
  const std::string conexion = ConOtraBase(ServidorDePrueba(), nombre);
  {
    Enlace c(conexion);
    c.Correr(std::string("alter schema ") + kEsquemaDePlantilla + " rename to " + nombre);
  }
  baseActual = conexion;
  return tv::db::ServerLocationText(conexion, nombre);
}

namespace {
// La base propia de unos libros iniciales.
std::string BaseDe(const std::string& lugar) {
  tv::db::ServerLocation donde = tv::db::ParseServerLocation(lugar);
  if (ConOtraBase(donde.conninfo, donde.schema) != donde.conninfo)
    throw std::runtime_error("no son libros iniciales con base propia: " + lugar);
  return donde.schema;
}
}  // namespace

void GuardarBaseDeLibros(const std::string& lugar) {
  const std::string base = BaseDe(lugar);
  Enlace c(ServidorDePrueba());
  c.Correr("drop database if exists " + base + "_l");
  c.Correr("select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + base + "'");
  c.Correr("create database " + base + "_l template " + base + " strategy file_copy");
}

void ReponerBaseDeLibros(const std::string& lugar) {
  const std::string base = BaseDe(lugar);
  Enlace c(ServidorDePrueba());
  c.Correr("drop database if exists " + base + " with (force)");
  c.Correr("create database " + base + " template " + base + "_l strategy file_copy");
}

void InstalacionDePlantilla(const std::string& destino, const std::function<void(const std::string&)>& crear) {
  namespace fs = std::filesystem;
  static fs::path plantilla;
  if (plantilla.empty()) {
    fs::path exe = fs::read_symlink("/proc/self/exe");
    fs::path carpeta = exe.parent_path() / "plantillas";
    fs::create_directories(carpeta);
    // una por binario y separadores: las de la otra configuración de este binario siguen en uso
    const char* decimal = std::getenv("TALLIVAR_TEST_DECIMAL");
    const std::string prefijo =
        exe.filename().string() + (decimal && std::string(decimal) == "." ? "-punto-" : "-coma-");
    fs::path lista = carpeta / (prefijo + ClaveDePlantilla());
    // Un solo proceso la arma, con otro nombre hasta el final; los demás esperan y la copian.
    int fd = ::open((carpeta / (prefijo + "cerrojo")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) throw std::runtime_error("plantillas: sin cerrojo en " + carpeta.string());
    try {
      if (!fs::exists(lista)) {
        // las de compilaciones anteriores de este binario ya no sirven
        for (const auto& e : fs::directory_iterator(carpeta))
          if (e.path().filename().string().rfind(prefijo, 0) == 0 && e.path() != carpeta / (prefijo + "cerrojo"))
            fs::remove_all(e.path());
        fs::path armando = carpeta / (prefijo + "armando");
        crear(armando.string());
        // Las conexiones se cierran: la copia lleva cada archivo completo.
        for (const auto& e : fs::recursive_directory_iterator(armando))
          if (e.is_directory()) tv::db::ReleaseDatabase(e.path().c_str());
        tv::db::ReleaseDatabase(armando.c_str());
        fs::rename(armando, lista);
      }
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    plantilla = lista;
  }
  fs::copy(plantilla, destino, fs::copy_options::recursive);
}

void BorrarLibrosDelServidor(const std::string& lugar) {
  if (!tv::db::IsServerLocation(lugar)) return;
  tv::db::ReleaseDatabase(lugar.c_str());
  try {
    tv::db::ServerLocation donde = tv::db::ParseServerLocation(lugar);
    if (ConOtraBase(donde.conninfo, donde.schema) == donde.conninfo) {
      // la base propia de unos libros iniciales se va entera, con lo demás que se hizo en ella
      Enlace c(ServidorDePrueba());
      c.Correr("drop database if exists " + donde.schema + " with (force)");
      c.Correr("drop database if exists " + donde.schema + "_l");
      if (baseActual == donde.conninfo) baseActual.clear();
      return;
    }
    tv::db::Connection c(lugar);
    c.ExecNative("drop schema if exists \"" + donde.schema + "\" cascade");
  } catch (const std::exception&) {
    // un servidor (o una base) que ya no está se llevó sus esquemas
  }
}

void FallaAlEscribir(const std::string& lugar, const std::string& nombre, const std::string& evento,
                     const std::string& tabla, const std::string& cuando, const std::string& mensaje) {
  auto conn = tv::db::ConnectionFor(lugar.c_str());
  if (!tv::db::IsServerLocation(conn->Folder())) {
    conn->Exec("CREATE TRIGGER " + nombre + " BEFORE " + evento + " ON " + tabla +
               (cuando.empty() ? "" : " WHEN " + cuando) + " BEGIN SELECT RAISE(ABORT, '" + mensaje + "'); END");
    return;
  }
  std::string si = cuando.empty() ? "true" : cuando;
  conn->ExecNative("create function " + nombre + "() returns trigger language plpgsql as $$ begin if " + si +
                   " then raise exception '" + mensaje + "'; end if; return new; end $$");
  conn->ExecNative("create trigger " + nombre + " before " + evento + " on " + tv::db::Lower(tabla) +
                   " for each row execute function " + nombre + "()");
}

void QuitarFalla(const std::string& lugar, const std::string& nombre, const std::string& tabla) {
  auto conn = tv::db::ConnectionFor(lugar.c_str());
  if (!tv::db::IsServerLocation(conn->Folder())) {
    conn->Exec("DROP TRIGGER " + nombre);
    return;
  }
  conn->ExecNative("drop trigger " + nombre + " on " + tv::db::Lower(tabla));
  conn->ExecNative("drop function " + nombre + "()");
}

}  // namespace prueba
