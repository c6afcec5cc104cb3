/*
 * Helpers for books kept on a database server: where the password file lives, storing and
 * forgetting passwords in it, building and reading connection strings and "pg:" locations, and
 * finding which schemas of a database hold this program's books. Conexion reduces a location or a
 * plain connection string to the connection string that the tv::db calls take. LibrosDelServidor
 * lists the schemas that have the four book tables and saves the password once it has worked. It
 * then opens each schema to read its name, entity and year.
 */
#include "app/Servidores.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/db/DB.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/os/Regional.h"

namespace {

// Las tablas que hacen de un esquema unos libros de este programa.
const std::vector<std::string> kTablasDeLibros = {"configcontab", "mvt", "mvtmaestro", "permisos"};

// A "pg:" location yields its connection part; any other text is taken as a connection string
// already.
std::string Conexion(const AnsiString& ubicacion) {
  return tv::db::IsServerLocation(ubicacion.str()) ? tv::db::ParseServerLocation(ubicacion.str()).conninfo
                                                    : ubicacion.str();
}

// Cells that are neither text nor integer, such as a null result, give "".
std::string Texto(const tv::db::Cell& c) {
  if (c.kind == tv::db::Cell::Text) return c.s;
  if (c.kind == tv::db::Cell::Int) return std::to_string(c.i);
  return "";
}

// Only the first four characters are checked: "2025-12-31" gives 2025, while "25-1" and "" give 0.
int AnioDe(const std::string& fecha) {
  if (fecha.size() < 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(fecha[static_cast<size_t>(i)]))) return 0;
  return std::stoi(fecha.substr(0, 4));
}

// El año de unos libros: el de su último documento; si solo tienen el comprobante de saldos
// iniciales (fechado el último día del año anterior), el siguiente a él; si no tienen
// documentos, los cuatro dígitos con que termina el nombre del esquema.
int AnioDeLosLibros(tv::db::Connection& c, const std::string& esquema) {
  // Reads the first column of the first row; a missing row, or a value that does not start with
  // four digits such as the null from max over no rows, gives 0.
  auto leer = [&](const char* sql) {
    tv::db::Stmt st = c.Prepare(sql);
    return st.Step() ? AnioDe(Texto(st.Column(0))) : 0;
  };
  if (int a = leer("SELECT max(fecha) FROM mvtMaestro WHERE descdocu <> 'CSI'")) return a;
  // For example, an opening entry dated 2024-12-31 gives 2025.
  if (int a = leer("SELECT min(fecha) FROM mvtMaestro WHERE descdocu = 'CSI'")) return a + 1;
  size_t n = esquema.size();
  // The last four characters must be digits and not part of a longer number: "conta2025" and
  // "2025" give 2025, but "x12025" gives 0 because the character before them is a digit.
  if (n >= 4 && AnioDe(esquema.substr(n - 4)) && (n == 4 || !std::isdigit(static_cast<unsigned char>(esquema[n - 5]))))
    return AnioDe(esquema.substr(n - 4));
  return 0;
}

}  // namespace

AnsiString ArchivoClavesServidores() {
  namespace fs = std::filesystem;
  // The file is placed in the same folder as the regional settings file, so it moves when that
  // folder changes.
  return (fs::path(tv::os::RegionalSettingsPath().str()).parent_path() / "servidores.pgpass").string();
}

void UsarClavesServidores() { tv::db::SetPasswordFile(ArchivoClavesServidores().str()); }

void GuardarClaveServidor(const AnsiString& ubicacion, const AnsiString& clave) {
  // The file path is set again first, so the password goes to the current settings folder.
  UsarClavesServidores();
  tv::db::StoreServerPassword(Conexion(ubicacion), clave.str());
}

void OlvidarClaveServidor(const AnsiString& ubicacion, const std::vector<AnsiString>& otras) {
  // Any other server location in the list that shares the same login keeps the password; folder
  // entries are skipped.
  for (const auto& otra : otras)
    if (tv::db::IsServerLocation(otra.str()) && tv::db::SameServerLogin(Conexion(otra), Conexion(ubicacion))) return;
  UsarClavesServidores();
  tv::db::ForgetServerPassword(Conexion(ubicacion));
}

AnsiString UsuarioDelServidor(const AnsiString& ubicacion) {
  try {
    // An unreadable connection gives "" instead of throwing.
    return tv::db::ServerAddressOf(Conexion(ubicacion)).user.c_str();
  } catch (const EDBEngineError&) {
    return "";
  }
}

AnsiString ConexionServidor(const AnsiString& servidor, const AnsiString& puerto, const AnsiString& baseDatos,
                            const AnsiString& usuario) {
  // All four parts are trimmed before the connection string is built.
  return tv::db::ServerConninfo({servidor.Trim().str(), puerto.Trim().str(), baseDatos.Trim().str(),
                                 usuario.Trim().str()});
}

AnsiString UbicacionLegible(const AnsiString& ruta) {
  if (!tv::db::IsServerLocation(ruta.str())) return ruta;
  try {
    tv::db::ServerLocation donde = tv::db::ParseServerLocation(ruta.str());
    tv::db::ServerAddress a = tv::db::ServerAddressOf(donde.conninfo);
    // Empty host and port are shown as localhost and 5432, so a location that omits them reads the
    // same as one that spells out the defaults; for example, a database "conta" with schema
    // "s2025" reads "servidor localhost:5432/conta · s2025", and the user never appears.
    return AnsiString("servidor " + (a.host.empty() ? std::string("localhost") : a.host) + ":" +
                      (a.port.empty() ? std::string("5432") : a.port) + "/" + a.dbname + " \u00b7 " + donde.schema);
  } catch (const EDBEngineError&) {
    return "servidor (ubicación que no se entiende)";
  }
}

bool MismosLibrosDelServidor(const AnsiString& a, const AnsiString& b) {
  if (!tv::db::IsServerLocation(a.str()) || !tv::db::IsServerLocation(b.str())) return false;
  try {
    // Comparing the readable forms is what leaves the user and the order of connection parameters
    // out of the comparison.
    return UbicacionLegible(a) == UbicacionLegible(b);
  } catch (const EDBEngineError&) {
    return false;
  }
}

std::vector<LibrosEnServidor> LibrosDelServidor(const AnsiString& conexion, const AnsiString& clave) {
  UsarClavesServidores();
  // An empty password makes the listing rely on the password file.
  std::vector<std::string> esquemas = tv::db::ServerSchemasWith(conexion.str(), clave.str(), kTablasDeLibros);
  // La clave sirvió: las conexiones de los libros la toman del archivo.
  if (!clave.IsEmpty()) GuardarClaveServidor(conexion, clave);
  std::vector<LibrosEnServidor> r;
  for (const auto& esquema : esquemas) {
    LibrosEnServidor l;
    l.esquema = esquema;
    l.ubicacion = tv::db::ServerLocationText(conexion.str(), esquema);
    try {
      // Each schema is opened through its own location, which carries no password, so it takes the
      // password from the file saved just above.
      tv::db::Connection c(l.ubicacion.str());
      tv::db::Stmt st = c.Prepare("SELECT NContabilidad, IEmpresa FROM ConfigContab");
      if (st.Step()) {
        l.nombre = AnsiString(Texto(st.Column(0))).Trim();
        l.entidad = AnsiString(Texto(st.Column(1))).Trim();
      }
      // The statement is released before the same connection is used for the year queries.
      st = tv::db::Stmt();
      l.anio = AnioDeLosLibros(c, esquema);
    } catch (const EDBEngineError&) {
      continue;  // libros que este usuario no puede leer no se ofrecen
    }
    r.push_back(l);
  }
  return r;
}

bool HayLibrosEnServidor(const AnsiString& ubicacion) {
  UsarClavesServidores();
  tv::db::ServerLocation donde = tv::db::ParseServerLocation(ubicacion.str());
  // Finds a match only when one of the listed schemas is exactly the schema named in the location.
  for (const auto& esquema : tv::db::ServerSchemasWith(donde.conninfo, "", kTablasDeLibros))
    if (esquema == donde.schema) return true;
  return false;
}
