/*
 * Writes the programmed-entry templates: the header rows in asientosProgCfg and their account
 * lines in asientosprog. Each write runs inside EnTransaccion. It first checks that the template
 * is still saved and still at the version the caller read (class "AP", key from ClaveDoc);
 * otherwise the caller gets the "version" error and nothing is written. Updates go through
 * Actualizar, which touches only the fields that came filled. Each successful change reads back
 * the new version into the result for the caller's next request.
 */
#include "payments/motor/Plantillas.h"

#include <utility>
#include <vector>

#include "app/schema/Versiones.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Numeracion.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Runs one statement. A `numero` of 0 means the statement has no parameter, so nothing is bound.
void Ejecutar(tv::db::Connection& conn, const char* sql, std::int64_t numero) {
  tv::db::Stmt st = conn.Prepare(sql);
  if (numero != 0) st.Bind(1, Cell::Integer(numero));
  st.Step();
}

// Vacío se guarda nulo, como lo deja la rejilla.
Cell Texto(const std::string& t) { return t.empty() ? Cell() : Cell::String(t); }

// Guardada y en la versión traída; si no, el error lo dice.
bool AlDia(tv::db::Connection& conn, std::int64_t numero, long long versionTraida, Resultado& r) {
  // NumeroGuardado comes first, so a template deleted by someone else fails here even when the
  // version table still matches.
  if (NumeroGuardado(conn, Numerado::Plantilla, numero) &&
      tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(numero)) == versionTraida)
    return true;
  r.Error("version", kDocumentoModificado);
  return false;
}

// La línea sigue en la plantilla: otro puesto pudo borrarla o pasarla a otra.
bool LineaEnPlantilla(tv::db::Connection& conn, std::int64_t numero, std::int64_t fila, Resultado& r) {
  // Matching both rowid and iAstoProg also rejects a row that now belongs to another template.
  tv::db::Stmt st = conn.Prepare("SELECT 1 FROM asientosprog WHERE rowid=?1 AND iAstoProg=?2");
  st.Bind(1, Cell::Integer(fila));
  st.Bind(2, Cell::Integer(numero));
  if (st.Step()) return true;
  r.Error("version", kDocumentoModificado);
  return false;
}

// UPDATE de los campos que vienen en las filas de `donde`, cuyos parámetros son `claves`.
void Actualizar(tv::db::Connection& conn, const std::string& tabla, const std::string& donde,
                const std::vector<Cell>& claves,
                const std::vector<std::pair<const char*, const std::optional<std::string>*>>& campos) {
  // Placeholders are numbered after the key parameters. With one key and only nombre and detalle
  // present, valores is [numero, nombre, detalle] and sql becomes "nAstoProg=?2, Detalle=?3".
  std::string sql;
  std::vector<Cell> valores = claves;
  for (const auto& [campo, valor] : campos) {
    // A disengaged optional leaves that column untouched, while an empty string is written as null
    // through Texto.
    if (!*valor) continue;
    valores.push_back(Texto(**valor));
    sql += (sql.empty() ? "" : ", ") + std::string(campo) + "=?" + std::to_string(valores.size());
  }
  // When no field came, no UPDATE runs; callers still read the version afterwards.
  if (sql.empty()) return;
  tv::db::Stmt st = conn.Prepare("UPDATE " + tabla + " SET " + sql + " WHERE " + donde);
  for (size_t i = 0; i < valores.size(); ++i) st.Bind(static_cast<int>(i + 1), valores[i]);
  st.Step();
}

}  // namespace

long long VersionPlantilla(const std::string& baseDatos, std::int64_t numero) {
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  return tv::schema::VersionDoc(*conn, "AP", tv::schema::ClaveDoc(numero));
}

Resultado AgregarPlantilla(const std::string& baseDatos, const std::string& descDocu) {
  // This is rejected before any transaction opens, so no number is taken.
  if (descDocu.empty()) {
    Resultado r;
    r.Error("descDocu", "Escoja el tipo de comprobante de la plantilla.");
    return r;
  }
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    // The number is taken inside the same transaction as the insert, so no other writer can claim
    // it in between.
    std::int64_t numero = SiguienteLibre(conn, Numerado::Plantilla);
    tv::db::Stmt st = conn.Prepare("INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (?1, ?2)");
    st.Bind(1, Cell::Integer(numero));
    st.Bind(2, Cell::String(descDocu));
    st.Step();
    r.siguiente = numero;
    // This is read after the insert, so the caller holds the version the new row produced.
    r.version = tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(numero));
  });
}

Resultado CambiarPlantilla(const std::string& baseDatos, const CambioPlantilla& c) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    if (!AlDia(conn, c.numero, c.versionTraida, r)) return;
    Actualizar(conn, "asientosProgCfg", "iAstoProg=?1", {Cell::Integer(c.numero)},
               {{"nAstoProg", &c.nombre}, {"requiereTercero", &c.requiereTercero}, {"Detalle", &c.detalle}});
    r.version = tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(c.numero));
  });
}

Resultado GrabarLineaPlantilla(const std::string& baseDatos, const LineaPlantilla& l) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    if (!AlDia(conn, l.numero, l.versionTraida, r)) return;
    // Fila 0 means a new line. Absent fields become "" through value_or, and Texto turns that into
    // null.
    if (l.fila == 0) {
      tv::db::Stmt st = conn.Prepare(
          "INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza, rubro) VALUES (?1, ?2, ?3, ?4)");
      st.Bind(1, Cell::Integer(l.numero));
      st.Bind(2, Texto(l.cuenta.value_or("")));
      st.Bind(3, Texto(l.naturaleza.value_or("")));
      st.Bind(4, Texto(l.rubro.value_or("")));
      st.Step();
    } else {
      if (!LineaEnPlantilla(conn, l.numero, l.fila, r)) return;
      Actualizar(conn, "asientosprog", "rowid=?1 AND iAstoProg=?2", {Cell::Integer(l.fila), Cell::Integer(l.numero)},
                 {{"numeCuen", &l.cuenta}, {"naturaleza", &l.naturaleza}, {"rubro", &l.rubro}});
    }
    r.version = tv::schema::VersionDoc(conn, "AP", tv::schema::ClaveDoc(l.numero));
  });
}

Resultado BorrarLineaPlantilla(const std::string& baseDatos, std::int64_t numero, std::int64_t fila,
                               long long versionTraida) {
  return EnTransaccion(baseDatos, [&](tv::db::Connection& conn, Resultado& r) {
    // The short-circuit skips the line lookup when the template check has already set the error.
    if (!AlDia(conn, numero, versionTraida, r) || !LineaEnPlantilla(conn, numero, fila, r)) return;
    tv::db::Stmt st = conn.Prepare("DELETE FROM asientosprog WHERE rowid=?1 AND iAstoProg=?2");
    st.Bind(1, Cell::Integer(fila));
    st.Bind(2, Cell::Integer(numero));
    st.Step();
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
    // This and the null-descdocu delete clean rows across all templates, not only `numero`. Lines
    // are deleted before their header.
    Ejecutar(conn, "DELETE FROM asientosprog WHERE numecuen IS NULL", 0);
    Ejecutar(conn, "DELETE FROM asientosprog WHERE iAstoProg=?1", numero);
    Ejecutar(conn, "DELETE FROM asientosProgCfg WHERE descdocu IS NULL", 0);
    Ejecutar(conn, "DELETE FROM asientosProgCfg WHERE iAstoProg=?1", numero);
  });
}

}  // namespace tv::motor
