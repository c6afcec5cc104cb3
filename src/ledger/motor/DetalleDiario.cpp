/*
 * Writes the date and detail into a journal document's header inside one write transaction,
 * creating the header row if none exists. It first refuses, writing nothing, when DuenoAjeno
 * reports another owner or when the stored version no longer matches versionLeida. Engine errors
 * are turned into the result by Rehusado.
 */
#include "ledger/motor/DetalleDiario.h"

#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

Resultado GrabarDetalleDiario(const std::string& baseDatos, const DetalleDocumento& d) {
  using tv::db::Cell;
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    std::string ajeno = DuenoAjeno(*conn, d.tipo, d.numero);
    if (!ajeno.empty()) {
      r.Error("dueno", ajeno);
      return r;
    }
    // A positive versionLeida with the document now gone means it was deleted; any other mismatch
    // means it was modified. For example, versionLeida 3 with no document gives kDocumentoBorrado.
    if (d.versionLeida >= 0 && VersionDiario(*conn, d.tipo, d.numero) != d.versionLeida) {
      r.Error("", d.versionLeida > 0 && !DocumentoExiste(*conn, d.tipo, d.numero) ? kDocumentoBorrado
                                                                                 : kDocumentoModificado);
      return r;
    }
    DeclararEscritor(*conn, {ClaseDueno::Manual});
    tv::db::Stmt hay = conn->Prepare("SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2");
    hay.Bind(1, Cell::String(d.tipo));
    hay.Bind(2, Cell::String(d.numero));
    bool existe = hay.Step();
    hay = tv::db::Stmt();
    // The UPDATE touches only fecha and detalle, so the header's other columns keep their stored
    // values.
    tv::db::Stmt st = conn->Prepare(existe ? "UPDATE mvtMaestro SET fecha=?3, detalle=?4 WHERE descdocu=?1 AND numedocu=?2"
                                           : "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, detalle) "
                                             "VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, Cell::String(d.tipo));
    st.Bind(2, Cell::String(d.numero));
    st.Bind(3, Cell::String(d.fecha));
    st.Bind(4, Cell::String(d.detalle));
    st.Step();
    tx.Commit();
    // This is read after the commit, so it is the version this write left.
    r.version = VersionDiario(*conn, d.tipo, d.numero);
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
