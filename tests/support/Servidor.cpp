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
