#include "payments/motor/Plantillas.h"

#include "app/schema/Versiones.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Numeracion.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

void Ejecutar(tv::db::Connection& conn, const char* sql, std::int64_t numero) {
  tv::db::Stmt st = conn.Prepare(sql);
  if (numero != 0) st.Bind(1, Cell::Integer(numero));
  st.Step();
}

}  // namespace

long long VersionPlantilla(const std::string& baseDatos, std::int64_t numero) {
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  return tv::schema::VersionDoc(*conn, "AP", tv::schema::ClaveDoc(numero));
}

Resultado AgregarPlantilla(const std::string& baseDatos, const std::string& descDocu) {
  if (descDocu.empty()) {
    Resultado r;
    r.Error("descDocu", "Escoja el tipo de comprobante de la plantilla.");
    return r;
  }
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    std::int64_t numero = SiguienteLibre(conn, Numerado::Plantilla);
    tv::db::Stmt st = conn.Prepare("INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (?1, ?2)");
    st.Bind(1, Cell::Integer(numero));
    st.Bind(2, Cell::String(descDocu));
    st.Step();
    r.siguiente = numero;
    r.version = tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(numero));
  });
}

Resultado BorrarPlantilla(const std::string& baseDatos, std::int64_t numero,
                          long long versionTraida) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    if (!NumeroGuardado(conn, Numerado::Plantilla, numero) ||
        tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(numero)) != versionTraida) {
      r.Error("version", kDocumentoModificado);
      return;
    }
    Ejecutar(conn, "DELETE FROM asientosprog WHERE numecuen IS NULL", 0);
    Ejecutar(conn, "DELETE FROM asientosprog WHERE iAstoProg=?1", numero);
    Ejecutar(conn, "DELETE FROM asientosProgCfg WHERE descdocu IS NULL", 0);
    Ejecutar(conn, "DELETE FROM asientosProgCfg WHERE iAstoProg=?1", numero);
  });
}

}  // namespace tv::motor
