/*
 * Writes the chart of accounts table PL: it creates, partly updates and deletes one account, each
 * inside EnTransaccion with a Resultado that collects errors keyed by field. Change and delete
 * first call AlDia, which compares the version the caller read with the stored one from
 * tv::schema::VersionDoc, so a stale edit leaves the row untouched. Create and change return the
 * stored version in r.version, so the caller can keep editing without reloading. Empty texts are
 * bound as null through Texto.
 */
#include "ledger/motor/PlanCuentas.h"

#include <utility>
#include <vector>

#include "app/schema/Versiones.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Vacío se guarda nulo, como lo deja la tabla.
Cell Texto(const std::string& t) {
  return t.empty() ? Cell() : Cell::String(t);
}

// Step returns true when any row has this exact code; only the first row is read.
bool Existe(tv::db::Connection& conn, const std::string& codigo) {
  tv::db::Stmt st = conn.Prepare("SELECT 1 FROM PL WHERE numecuen=?1");
  st.Bind(1, Cell::String(codigo));
  return st.Step();
}

// Guardada y en la versión traída; si no, el error lo dice.
bool AlDia(tv::db::Connection& conn, const std::string& codigo, long long versionTraida,
           Resultado& r) {
  // A missing account also fails here, so a row deleted by someone else reports the same "version"
  // error as one rewritten since it was read.
  if (Existe(conn, codigo) && tv::schema::VersionDoc(conn, "PL", codigo) == versionTraida)
    return true;
  r.Error("version", kDocumentoModificado);
  return false;
}

}  // namespace

long long VersionCuenta(const std::string& baseDatos, const std::string& codigo) {
  return tv::schema::VersionDoc(*tv::db::ConnectionFor(baseDatos.c_str()), "PL", codigo);
}

Resultado CrearCuenta(const std::string& baseDatos, const CuentaNueva& c) {
  // An empty code is refused before EnTransaccion is entered, with the error on "codigo".
  if (c.codigo.empty()) {
    Resultado r;
    r.Error("codigo", "Debe Digitar Codigo de Cuenta");
    return r;
  }
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    // A taken code is refused inside the transaction, so the check and the insert see the same
    // data.
    if (Existe(conn, c.codigo)) {
      r.Error("codigo", "Codigo de Cuenta Ya Existe");
      return;
    }
    tv::db::Stmt st = conn.Prepare(
        "INSERT INTO PL (numecuen, nombcuen, exigterc, codiveri, Cantidad, unidades, centcost) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, Cell::String(c.codigo));
    st.Bind(2, Texto(c.nombre));
    // Flags are stored as "S" or null, never as a negative letter: a false flag reaches Texto as
    // an empty string.
    st.Bind(3, Texto(c.exigeTercero ? "S" : ""));
    st.Bind(4, Texto(c.codiveri));
    st.Bind(5, Texto(c.cantidad ? "S" : ""));
    // Units are kept only when the account tracks quantity; otherwise the column is stored null
    // even if the caller filled it.
    st.Bind(6, Texto(c.cantidad ? c.unidades : ""));
    st.Bind(7, Texto(c.centroCosto ? "S" : ""));
    st.Step();
    // Read after the insert, in the same transaction, so it is the version the new row got.
    r.version = tv::schema::VersionDoc(conn, "PL", c.codigo);
  });
}

Resultado CambiarCuenta(const std::string& baseDatos, const CambioCuenta& c) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    if (!AlDia(conn, c.codigo, c.versionTraida, r)) return;
    std::vector<std::pair<const char*, const std::optional<std::string>*>> campos = {
        {"nombcuen", &c.nombre},   {"exigterc", &c.exigterc},  {"codiveri", &c.codiveri},
        {"Cantidad", &c.cantidad}, {"unidades", &c.unidades},  {"centcost", &c.centcost},
        {"naturaleza", &c.naturaleza}, {"rubro", &c.rubro},       {"tipoRubro", &c.tipoRubro}};
    std::string sql;
    std::vector<Cell> valores;
    for (const auto& [campo, valor] : campos) {
      // An absent optional leaves its column out of the SET list; a present empty string still
      // writes null through Texto.
      if (!*valor) continue;
      valores.push_back(Texto(**valor));
      // Placeholders start at ?2 because ?1 is the code: after the first push the size is 1, so
      // the first field gets ?2. For example, giving only nombre and rubro builds "nombcuen=?2,
      // rubro=?3".
      sql += (sql.empty() ? "" : ", ") + std::string(campo) + "=?" +
             std::to_string(valores.size() + 1);
    }
    // With no field given nothing is written, but the current version is still returned.
    if (!sql.empty()) {
      tv::db::Stmt st = conn.Prepare("UPDATE PL SET " + sql + " WHERE numecuen=?1");
      st.Bind(1, Cell::String(c.codigo));
      for (size_t i = 0; i < valores.size(); ++i) st.Bind(static_cast<int>(i + 2), valores[i]);
      st.Step();
    }
    r.version = tv::schema::VersionDoc(conn, "PL", c.codigo);
  });
}

Resultado BorrarCuenta(const std::string& baseDatos, const std::string& codigo,
                       long long versionTraida) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    if (!AlDia(conn, codigo, versionTraida, r)) return;
    // Movimiento de la cuenta o de sus subcuentas: los que empiezan con su código, exacto.
    tv::db::Stmt st = conn.Prepare("SELECT 1 FROM mvt WHERE substr(numecuen, 1, ?2)=?1 LIMIT 1");
    // ?2 is the code length, so code "11" matches movement on "11" and "1105" but not on "1" or
    // "2110".
    st.Bind(1, Cell::String(codigo));
    st.Bind(2, Cell::Integer(static_cast<std::int64_t>(codigo.size())));
    if (st.Step()) {
      r.Error(
          "movimiento",
          "Existe movimiento contable relacionado con " + codigo +
              " o alguna de sus subcuentas\nNo se puede borrar sin antes borrar ese movimiento");
      return;
    }
    // Releases the finished select on mvt before the delete on PL is prepared and run.
    st = tv::db::Stmt();
    tv::db::Stmt del = conn.Prepare("DELETE FROM PL WHERE numecuen=?1");
    del.Bind(1, Cell::String(codigo));
    del.Step();
  });
}

}  // namespace tv::motor
