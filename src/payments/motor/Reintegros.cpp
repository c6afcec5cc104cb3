/*
 * Saves, changes and deletes budget refunds (the reintegros table). Each operation opens a write
 * transaction and, when editing, checks the rubro, value and date against stored data. Edits and
 * deletes compare the row's stored version (class "RI", keyed by rowid) with the one the caller
 * read. After writing, they check whether the affected rubro's available balance went negative.
 * The write reaches Commit only when every check passes.
 */
#include "payments/motor/Reintegros.h"

#include "app/schema/Versiones.h"
#include "budget/motor/LimitesLibros.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/ReglasAsiento.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Celdas.h"

namespace tv::motor {

namespace {

using tv::db::Cell;


// El rubro y la versión guardada de la fila; falso si la fila ya no está.
bool LeerFila(tv::db::Connection& conn, std::int64_t fila, std::string& rubro, long long& version) {
  tv::db::Stmt st = conn.Prepare("SELECT coalesce(rubro, '') FROM reintegros WHERE rowid=?1");
  st.Bind(1, Cell::Integer(fila));
  if (!st.Step()) return false;
  rubro = st.Column(0).s;
  // The version is read inside the same transaction as the row, so the comparison that follows
  // sees a consistent state.
  version = tv::schema::VersionDoc(conn, "RI", std::to_string(fila));
  return true;
}

// Las reglas de un reintegro, sobre lo guardado.
void Revisar(tv::db::Connection& conn, const Reintegro& r, Resultado& res) {
  // All checks run and accumulate, so one call can report rubro, value and date errors together.
  if (r.rubro.empty()) {
    res.Error("rubro", "Debe digitar el rubro.");
  } else {
    tv::db::Stmt st = conn.Prepare("SELECT 1 FROM PlPpto WHERE iCuenta=?1 AND tipoCuenta='E'");
    st.Bind(1, Cell::String(r.rubro));
    if (!st.Step()) res.Error("rubro", "El rubro " + r.rubro + " no es un rubro de egreso.");
  }
  if (r.valor <= 0) res.Error("valor", "El valor debe ser mayor que cero.");
  if (r.fecha.empty())
    res.Error("fecha", "Fecha vacía.");
  else if (!FechaValida(r.fecha))
    res.Error("fecha", "Fecha inválida: " + r.fecha);
}

Resultado Modificado() {
  Resultado r;
  r.errores.push_back({"version", kDocumentoModificado});
  return r;
}

// Lo escrito dejó el rubro con disponible negativo: ese dinero ya se usó.
bool RubroSobregirado(tv::db::Connection& conn, const std::string& rubro) {
  // Any rubro entry with a positive excess counts as overdrawn.
  for (const auto& e : ExcesosDeClave(conn, {"rubro", rubro}))
    if (e.exceso > 0) return true;
  return false;
}

}  // namespace

Resultado GrabarReintegro(const std::string& baseDatos, const Reintegro& r) {
  // An existing refund is handled entirely by ModificarReintegro, with its version check.
  if (!r.nuevo) return ModificarReintegro(baseDatos, r.fila, r, r.versionTraida);
  Resultado res;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  tv::db::Transaction tx(baseDatos.c_str());
  Revisar(*conn, r, res);
  if (!res.errores.empty()) return res;
  tv::db::Stmt st = conn->Prepare(
      "INSERT INTO reintegros (cdp, rubro, valor, justificacion, fecha, iusuario) VALUES (0, ?1, ?2, ?3, ?4, ?5)");
  st.Bind(1, TextoONulo(r.rubro));
  st.Bind(2, Cell::Float(MontoDe(r.valor)));
  st.Bind(3, TextoONulo(r.justificacion));
  st.Bind(4, TextoONulo(r.fecha));
  st.Bind(5, TextoONulo(r.usuario));
  st.Step();
  // The statement is released before Commit, so no prepared statement is still open while the
  // transaction commits.
  st = tv::db::Stmt();
  tx.Commit();
  return res;
}

std::map<std::int64_t, long long> VersionesReintegros(const std::string& baseDatos) {
  std::map<std::int64_t, long long> v;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    // Only rows that have a version entry appear in the map.
    tv::db::Stmt st = conn->Prepare(std::string("SELECT r.rowid, v.version FROM reintegros r JOIN \"") +
                                    tv::schema::kTablaVersionesDoc +
                                    "\" v ON v.clase='RI' AND v.clave=CAST(r.rowid AS TEXT)");
    while (st.Step()) v[st.Column(0).i] = st.Column(1).i;
  } catch (const EDBEngineError&) {
    // Sin tabla de versiones: ninguna registrada.
  }
  return v;
}

Resultado BorrarReintegro(const std::string& baseDatos, std::int64_t fila, long long versionTraida) {
  Resultado res;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  tv::db::Transaction tx(baseDatos.c_str());
  std::string rubro;
  long long version = 0;
  // A row already gone yields an empty result with no error, the same as a successful delete.
  if (!LeerFila(*conn, fila, rubro, version)) return res;  // otro puesto ya lo borró
  if (version != versionTraida) return Modificado();
  {
    tv::db::Stmt st = conn->Prepare("DELETE FROM reintegros WHERE rowid=?1");
    st.Bind(1, Cell::Integer(fila));
    st.Step();
  }
  // The check runs after the delete, inside the transaction, so the balance it reads already lacks
  // this refund. On overdraft it returns before Commit.
  if (RubroSobregirado(*conn, rubro)) {
    res.errores.push_back(
        {"", "No puede borrar porque ya hizo uso de ese reintegro y utilizó ese dinero en alguna otra transacción"});
    return res;
  }
  tx.Commit();
  return res;
}

Resultado ModificarReintegro(const std::string& baseDatos, std::int64_t fila, const Reintegro& r,
                             long long versionTraida) {
  Resultado res;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  tv::db::Transaction tx(baseDatos.c_str());
  // Validation runs before the row is read, so invalid input is reported even for a deleted row.
  Revisar(*conn, r, res);
  if (!res.errores.empty()) return res;
  std::string rubroAnterior;
  long long version = 0;
  if (!LeerFila(*conn, fila, rubroAnterior, version)) {
    res.errores.push_back({"", "Otro usuario borró este reintegro."});
    return res;
  }
  if (version != versionTraida) return Modificado();
  {
    tv::db::Stmt st = conn->Prepare(
        "UPDATE reintegros SET rubro=?2, valor=?3, fecha=?4, justificacion=?5 WHERE rowid=?1");
    st.Bind(1, Cell::Integer(fila));
    st.Bind(2, TextoONulo(r.rubro));
    st.Bind(3, Cell::Float(MontoDe(r.valor)));
    st.Bind(4, TextoONulo(r.fecha));
    st.Bind(5, TextoONulo(r.justificacion));
    st.Step();
  }
  // Only the rubro the row had before the change is checked, because that is the rubro whose
  // balance the UPDATE can lower.
  if (RubroSobregirado(*conn, rubroAnterior)) {
    res.errores.push_back(
        {"", "No puede modificar el reintegro porque ya hizo uso de ese dinero en alguna otra transacción"});
    return res;
  }
  tx.Commit();
  return res;
}

}  // namespace tv::motor
