/*
 * Recodes an auxiliary account. An empty new code is rejected before any connection is opened.
 * Inside one transaction, the old code must exist and be auxiliary, and the new code must not
 * already be in use. The plan row and every movement line then change together. Engine errors are
 * caught and passed to Rehusado, which builds the returned result.
 */
#include "ledger/motor/CambioCodigoCuenta.h"

#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Cuentas.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Returns true when the plan has a row with exactly this code.
bool ExisteCuenta(tv::db::Connection& conn, const std::string& codigo) {
  tv::db::Stmt st = conn.Prepare("SELECT 1 FROM pl WHERE numecuen = ?1");
  st.Bind(1, Cell::String(codigo));
  return st.Step();
}

}  // namespace

Resultado CambiarCodigoCuenta(const std::string& baseDatos, const CambioCodigoCuenta& c) {
  Resultado r;
  // This check needs no data, so it runs before the connection and the transaction.
  if (c.nuevo.empty()) {
    r.Error("nuevo", "Debe digitar el código nuevo");
    return r;
  }
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    if (!ExisteCuenta(*conn, c.viejo)) {
      r.Error("viejo", "La cuenta " + c.viejo + " no está en el plan de cuentas");
      return r;
    }
    if (!EsAuxiliar(*conn, c.viejo)) {
      r.Error("viejo", "La cuenta que quiere recodificar no es una cuenta auxiliar");
      return r;
    }
    if (ExisteCuenta(*conn, c.nuevo)) {
      r.Error("nuevo", "Ya existe una cuenta con ese código");
      return r;
    }
    DeclararEscrituraMasiva(*conn);
    {
      tv::db::Stmt st = conn->Prepare("UPDATE pl SET numecuen = ?1 WHERE numecuen = ?2");
      st.Bind(1, Cell::String(c.nuevo));
      st.Bind(2, Cell::String(c.viejo));
      st.Step();
    }
    // Una versión por documento cambiado, no una por línea.
    tv::schema::EscrituraMasiva masiva(*conn);
    // The documents are marked before the mvt update. After the update their lines carry the new
    // code, and this filter on the old code would match nothing.
    masiva.AvanzarDiario("numecuen = " + tv::db::QuoteSqlValue(c.viejo));
    {
      tv::db::Stmt st = conn->Prepare("UPDATE mvt SET numecuen = ?1 WHERE numecuen = ?2");
      st.Bind(1, Cell::String(c.nuevo));
      st.Bind(2, Cell::String(c.viejo));
      st.Step();
    }
    masiva.Terminar();
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
