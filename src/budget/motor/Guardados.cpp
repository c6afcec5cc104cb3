/*
 * Deletes saved budget documents and shifts their numbering, each operation inside one
 * EnTransaccion call that first compares the document's stored version with the one the list
 * carried; on a mismatch only the "version" error is recorded, so the transaction is rolled back.
 * Borrar serves the numbered documents by deleting, in the given table order, every row whose
 * field equals the number. VersionesDeClase reads all versions of a class at once, outside any
 * transaction, and VersionLeida looks keys up in that map with 0 as the default.
 */
#include "budget/motor/Guardados.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/schema/Versiones.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

std::int64_t Entero(const Cell& c) {
  return c.kind == Cell::Int ? c.i : static_cast<std::int64_t>(std::floor(c.Number()));
}

bool VersionAlDia(Libros& l, const char* clase, const std::string& clave, long long traida, Resultado& r) {
  if (tv::schema::VersionDoc(l.Conexion(), clase, clave) == traida) return true;
  r.Error("version", kDocumentoModificado);
  return false;
}

// Borra las filas de cada tabla cuyo campo es el número, tras revisar la versión.
Resultado Borrar(const char* clase, std::int64_t numero, long long traida,
                 std::initializer_list<std::pair<const char*, const char*>> tablas) {
  return EnTransaccion([&](Libros& l, Resultado& r) {
    // The check runs before any delete, so a stale version leaves every table untouched.
    if (!VersionAlDia(l, clase, tv::schema::ClaveDoc(numero), traida, r)) return;
    for (const auto& [tabla, campo] : tablas)
      l.Ejecutar(std::string("delete from ") + tabla + " where " + campo + "=?", {NumeroCelda(numero)});
  });
}

}  // namespace

VersionesLeidas VersionesDeClase(const std::string& clase) {
  VersionesLeidas v;
  Libros l;
  try {
    tv::db::Stmt st = l.Conexion().Prepare(std::string("select clave, version from \"") +
                                           tv::schema::kTablaVersionesDoc + "\" where clase=?");
    st.Bind(1, Cell::String(clase));
    while (st.Step()) {
      Cell c = st.Column(0);
      // Text keys are used as stored and integer keys as their decimal text; any other kind, null
      // included, falls under the empty key.
      v[c.kind == Cell::Text ? c.s : c.kind == Cell::Int ? std::to_string(c.i) : std::string()] = Entero(st.Column(1));
    }
  } catch (const EDBEngineError&) {
    // Libros sin tabla de versiones: ningún cambio registrado.
  }
  return v;
}

long long VersionLeida(const VersionesLeidas& v, const std::string& clave) {
  auto it = v.find(clave);
  // A document that no write has versioned counts as version 0.
  return it == v.end() ? 0 : it->second;
}

long long VersionLeida(const VersionesLeidas& v, std::int64_t numero) {
  return VersionLeida(v, tv::schema::ClaveDoc(numero));
}

long long VersionGuardada(const std::string& clase, const std::string& clave) {
  Libros l;
  return tv::schema::VersionDoc(l.Conexion(), clase, clave);
}

std::string ClaveMovimiento(const std::string& numero, const std::string& tipo) { return numero + "|" + tipo; }

Resultado BorrarCertificado(std::int64_t icd, long long versionTraida) {
  return Borrar("CD", icd, versionTraida, {{"mvtCertDisp", "icd"}, {"certdisprubros", "icd"}, {"pac", "icd"}});
}

Resultado BorrarRegistro(std::int64_t irp, long long versionTraida) {
  return Borrar("RP", irp, versionTraida, {{"mvtRegPptal", "irp"}});
}

Resultado BorrarOrdenServicio(std::int64_t numero, long long versionTraida) {
  return Borrar("OS", numero, versionTraida, {{"mvtOrdenServicio", "iOrdenServicio"}});
}

Resultado BorrarOrdenSuministro(std::int64_t numero, long long versionTraida) {
  return Borrar("SU", numero, versionTraida,
                {{"mvtOrdenSumiMaestro", "iOrdenSuministro"}, {"mvtOrdenSuministro", "iOrdenSuministro"}});
}

Resultado BorrarMovimiento(const std::string& numero, const std::string& tipo, long long versionTraida) {
  return EnTransaccion([&](Libros& l, Resultado& r) {
    if (!VersionAlDia(l, "MP", ClaveMovimiento(numero, tipo), versionTraida, r)) return;
    Cell n = Cell::String(numero), t = Cell::String(tipo);
    l.Ejecutar("delete from MvtPptalMaestro where iMvtPptal=? and tipoMvtPptal=?", {n, t});
    l.Ejecutar("delete from mvtPptal where iMvtPptal=? and tipoMvtPptal=?", {n, t});
  });
}

Resultado CorrerNumeracion(Numerado documento, std::int64_t desde, int paso, long long versionTraida) {
  const Numeracion& d = NumeracionDe(documento);
  return EnTransaccion([&](Libros& l, Resultado& r) {
    std::string campo = d.campo, tabla = d.tabla;
    // A number that no longer exists in the main table is treated like a stale version.
    if (!l.Existe("select 1 from " + tabla + " where " + campo + "=?", {NumeroCelda(desde)}) ||
        !VersionAlDia(l, d.clase, tv::schema::ClaveDoc(desde), versionTraida, r)) {
      // When VersionAlDia already failed it has recorded the error, so Grabado() is false here and
      // the error is not added twice.
      if (r.Grabado()) r.Error("version", kDocumentoModificado);
      return;
    }
    // Closing downward needs a free number just below desde, in the main table and in every table
    // that still names such numbers.
    if (paso < 0) {
      Cell anterior = l.Valor("select max(" + campo + ") from " + tabla + " where " + campo + "<?", {NumeroCelda(desde)});
      std::int64_t debajo = anterior.IsNull() ? 0 : Entero(anterior);
      // Un número que otros nombran todavía (de un documento borrado) tampoco está libre.
      for (const Nombrador& n : d.siguen) {
        std::string col = n.campo;
        Cell c = l.Valor("select max(" + col + ") from " + n.tabla + " where " + col + "<?", {NumeroCelda(desde)});
        if (!c.IsNull()) debajo = std::max(debajo, Entero(c));
      }
      // For example, desde 8 with 7 in use gives 8-7=1 and the sinHueco error; desde 1 with
      // nothing below gives d.primero, but a 0 or a lower number found only in a referencing table
      // gives sinHueco.
      if (desde - debajo <= 1) {
        r.Error("numero", anterior.IsNull() && debajo <= 0 ? d.primero : d.sinHueco);
        return;
      }
    }
    // Dos pasos: primero por encima de todo número guardado, luego a su lugar; el número es
    // clave y no puede repetirse a mitad de camino.
    std::vector<std::pair<const char*, const char*>> todas = {{d.tabla, d.campo}};
    for (const Nombrador& n : d.siguen) todas.push_back({n.tabla, n.campo});
    // alto is one past the highest number in any of the tables, plus 10; for a maximum of 40 it is
    // 51.
    std::int64_t alto = 0;
    for (const auto& [t, c] : todas) {
      Cell m = l.Valor(std::string("select max(") + c + ") from " + t);
      if (!m.IsNull()) alto = std::max(alto, Entero(m) + 1);
    }
    alto += 10;
    for (const auto& [t, c] : todas) {
      std::string col = c;
      // With paso -1, desde 8 and alto 51, the first update moves 8 to 58 and 40 to 90. The second
      // subtracts 51 from values of at least 51, giving 7 and 39. Because every untouched number
      // is below alto, only the shifted rows are brought back down.
      l.Ejecutar(std::string("update ") + t + " set " + col + "=" + col + "+?+? where " + col + ">=?",
                 {Cell::Integer(paso), NumeroCelda(alto), NumeroCelda(desde)});
      l.Ejecutar(std::string("update ") + t + " set " + col + "=" + col + "-? where " + col + ">=?",
                 {NumeroCelda(alto), NumeroCelda(alto)});
    }
  });
}

}  // namespace tv::motor
