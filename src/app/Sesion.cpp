/*
 * Session-wide globals (program folder, current books, year, month and flags) and the helpers that
 * turn stored paths into usable ones, choose where settings are written and manage the "marca"
 * file in PathOrigen. Most helpers build on PathOrigen, so it must be set before they are called.
 * A listed folder inside PathOrigen is stored relative to it by RutaParaGuardar and resolved back
 * by RutaDelPrograma. Settings for server books go under a folder per server, port, database and
 * schema beside the user's settings. The marca file holds one folder name and is replaced through
 * a temporary file.
 */
#include "app/Sesion.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CfgOV.h"
#include "platform/core/IniFiles.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/UseLock.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/os/Regional.h"
#include <cctype>

AnsiString PathOrigen;
AnsiString PathCont;
AnsiString NContabilidad;
unsigned short anioGlobal = 0;
AnsiString Login;
GFechas FechasInf;
AnsiString objetoGasto;
unsigned short mesGlobal = 0;
bool abortar = false;
const float baseRound = 0.5f;
bool marcaDeEstaCorrida = false;
bool avisoAjustesDado = false;

namespace {

// Trailing slashes are removed but a lone "/" is kept: "a/b//" becomes "a/b".
std::string SinBarraFinal(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

AnsiString RutaDelPrograma(const AnsiString& ruta) {
  namespace fs = std::filesystem;
  // Empty text and server locations are returned unchanged, since they are not file paths.
  if (ruta.IsEmpty() || tv::db::IsServerLocation(ruta.str())) return ruta;
  fs::path p(ruta.str());
  if (p.is_relative()) {
    // Without PathOrigen, a relative path is expanded by ExpandFileName instead.
    if (PathOrigen.IsEmpty()) return SinBarraFinal(ExpandFileName(ruta).str());
    // For example, PathOrigen "/opt/p" and "libros/2025/" give "/opt/p/libros/2025".
    p = fs::path(PathOrigen.str()) / p;
  }
  return SinBarraFinal(p.lexically_normal().string());
}

AnsiString RutaParaGuardar(const AnsiString& ruta) {
  namespace fs = std::filesystem;
  if (ruta.IsEmpty() || PathOrigen.IsEmpty()) return ruta;
  fs::path p(ruta.str());
  if (p.is_relative()) return ruta;
  fs::path base(SinBarraFinal(fs::path(PathOrigen.str()).lexically_normal().string()));
  // For example, with PathOrigen "/opt/p/", "/opt/p/libros/2025" becomes "libros/2025", while
  // "/home/x" gives a result starting with "..", so it is kept absolute.
  fs::path rel = p.lexically_normal().lexically_relative(base);
  // Fuera de la carpeta del programa (o la carpeta misma) queda como está.
  if (rel.empty() || rel == "." || *rel.begin() == "..") return ruta;
  return SinBarraFinal(rel.string());
}

namespace {

// Un trozo de nombre de carpeta: letras, cifras, ".", "-" y "_"; lo demás, "_".
std::string ParaCarpeta(const std::string& s) {
  std::string r;
  // For example, "db host" becomes "db_host".
  for (char c : s) r += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
  return r;
}

}  // namespace

AnsiString CarpetaDeAjustesLibros(const AnsiString& libros) {
  // Folder books keep their settings in the folder itself.
  if (!tv::db::IsServerLocation(libros.str())) return libros;
  // Unos libros del servidor no tienen carpeta: sus ajustes van con los del usuario, uno por
  // servidor, base de datos y esquema (dos oficinas pueden dar el mismo nombre a su base).
  namespace fs = std::filesystem;
  auto donde = tv::db::ParseServerLocation(libros.str());
  tv::db::ServerAddress a;
  try {
    a = tv::db::ServerAddressOf(donde.conninfo);
  } catch (const EDBEngineError&) {
    // una conexión ilegible no abre libros: sus ajustes van aparte de los de cualquier otra
    a.host = "ilegible";
  }
  // Missing parts take defaults: no host or port, database "conta" and schema "s25" give
  // "local_5432_conta_s25".
  std::string nombre = ParaCarpeta(a.host.empty() ? "local" : a.host) + "_" +
                       ParaCarpeta(a.port.empty() ? "5432" : a.port) + "_" +
                       ParaCarpeta(a.dbname.empty() ? "postgres" : a.dbname) + "_" + ParaCarpeta(donde.schema);
  fs::path carpeta = fs::path(tv::os::RegionalSettingsPath().str()).parent_path() / "servidor" / nombre;
  std::error_code ec;
  // The error_code form keeps a failed create from throwing; the path is returned either way.
  fs::create_directories(carpeta, ec);
  return carpeta.string();
}

bool RutaEnServidor(const AnsiString& ruta) { return tv::db::IsServerLocation(ruta.str()); }

bool ExistenLosLibros(const AnsiString& ruta) {
  if (!tv::db::IsServerLocation(ruta.str())) return DirectoryExists(ruta);
  try {
    // A server location counts as present only if it connects and the catalog lists at least one
    // table.
    auto conn = tv::db::ConnectionFor(ruta);
    return !tv::db::Catalog(*conn).Tables().empty();
  } catch (const EDBEngineError&) {
    return false;  // un servidor que no responde no tiene libros que abrir
  }
}

AnsiString ArchivoIniSesion() {
  TcfgOV cfg;
  // getUsoPropio chooses between PathOrigen and the settings folder of the current books.
  return (cfg.getUsoPropio() ? PathOrigen : CarpetaDeAjustesLibros(PathCont)) + "/data.ini";
}

void GuardarAjustes(const AnsiString& archivo, const std::function<void(TIniFile&)>& escribir) {
  try {
    TIniFile ini(archivo);
    escribir(ini);
  } catch (EFCreateError&) {
    // Only the first failed write in a run shows the warning; later ones are silent.
    if (avisoAjustesDado) return;
    avisoAjustesDado = true;
    ShowMessage("No se puede escribir el archivo " + archivo +
                ": el programa sigue, pero sus ajustes (periodo de los informes, títulos, preferencias) no se "
                "guardarán.");
  }
}

AnsiString RutaMarca() { return PathOrigen + "/marca"; }

bool ExisteMarca() { return FileExists(RutaMarca()); }

AnsiString CarpetaDeMarca() {
  // A missing or unreadable marca file gives an empty folder.
  std::ifstream in(RutaMarca().str(), std::ios::binary);
  if (!in) return AnsiString();
  std::ostringstream s;
  s << in.rdbuf();
  std::string texto = s.str();
  while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
  return AnsiString(texto);
}

bool EscribirMarca(const AnsiString& carpeta) {
  // Se escribe aparte y se renombra encima, para que nunca quede una marca a medias.
  std::string tmp = RutaMarca().str() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << carpeta.str() << "\n";
    out.flush();
    if (!out) {
      DeleteFile(AnsiString(tmp));
      return false;
    }
  }
  // The marca file itself is changed only by this rename; if the rename fails, the temporary file
  // is removed.
  if (std::rename(tmp.c_str(), RutaMarca().c_str()) != 0) {
    DeleteFile(AnsiString(tmp));
    return false;
  }
  return true;
}

namespace {
AnsiString RutaUsoMarca() { return PathOrigen + "/marca.uso"; }
void BorrarArchivoMarca(void*) { DeleteFile(RutaMarca()); }
}  // namespace

void BorrarMarca() {
  // When this process holds a use of marca.uso, deletion goes through EndUse with
  // BorrarArchivoMarca as its callback; otherwise the file is deleted directly.
  if (tv::os::HoldsUse(RutaUsoMarca()))
    tv::os::EndUse(RutaUsoMarca(), &BorrarArchivoMarca, nullptr);
  else
    BorrarArchivoMarca(nullptr);
}

bool UsarMarcaSolo() { return tv::os::TakeSoleUse(RutaUsoMarca()); }

void CompartirMarca() { tv::os::ShareUse(RutaUsoMarca()); }
