#include "support/Servidor.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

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

std::string LugarNuevoEnServidor() {
  static std::atomic<int> serie{0};
  std::string esquema = "tv_a" + std::to_string(::getpid()) + "_" + std::to_string(++serie);
  return tv::db::ServerLocationText(ServidorDePrueba(), esquema);
}

void BorrarLibrosDelServidor(const std::string& lugar) {
  if (!tv::db::IsServerLocation(lugar)) return;
  tv::db::ReleaseDatabase(lugar.c_str());
  try {
    tv::db::Connection c(lugar);
    c.ExecNative("drop schema if exists \"" + tv::db::ParseServerLocation(lugar).schema + "\" cascade");
  } catch (const std::exception&) {
    // un servidor que ya no está se llevó sus esquemas
  }
}

}  // namespace prueba
