/*
 * Moves a journal document to a new type and number inside one transaction. It first checks the
 * stored original and ownership, then checks that the destination is free. It then rewrites the
 * key in MVT and mvtMaestro, advances both document versions once, commits, and returns the new
 * version in the result.
 */
#include "ledger/motor/CambioClave.h"

#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

namespace tv::motor {

Resultado CambiarClaveDocumento(const std::string& baseDatos, const std::string& tipo, const std::string& numero,
                                const std::string& tipoNuevo, const std::string& numeroNuevo,
                                long long versionLeida) {
  using tv::db::Cell;
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  {
    tv::db::Transaction tx(baseDatos.c_str());
    if (!DocumentoDelEditor(*conn, tipo, numero, versionLeida, "original", "Documento  original inexistente", r))
      return r;
    // The key is unchanged: it returns with no error, without writing anything or reading the
    // version.
    if (tipoNuevo == tipo && numeroNuevo == numero) {
      return r;
    }
    // El destino libre se mira aquí, no antes: otro puesto pudo grabarlo entretanto.
    if (DocumentoExiste(*conn, tipoNuevo, numeroNuevo)) {
      r.Error("destino", "Documento destino ya existe");
      return r;
    }
    DeclararEscritor(*conn, {ClaseDueno::Manual});
    // The Pocas mode is paired with AvanzarDocumento for the old and new keys. Terminar runs
    // before Commit, so those version advances are part of the same transaction as the updates.
    tv::schema::EscrituraMasiva masiva(*conn, tv::schema::EscrituraMasiva::Filas::Pocas);
    for (const char* tabla : {"MVT", "mvtMaestro"}) {
      tv::db::Stmt st = conn->Prepare(std::string("UPDATE ") + tabla +
                                      " SET descdocu=?1, numedocu=?2 WHERE descdocu=?3 AND numedocu=?4");
      st.Bind(1, Cell::String(tipoNuevo));
      st.Bind(2, Cell::String(numeroNuevo));
      st.Bind(3, Cell::String(tipo));
      st.Bind(4, Cell::String(numero));
      st.Step();
    }
    masiva.AvanzarDocumento(tipo, numero);
    masiva.AvanzarDocumento(tipoNuevo, numeroNuevo);
    masiva.Terminar();
    tx.Commit();
    // The version is read after the commit and under the new key, so the caller can pass it back
    // on its next edit.
    r.version = VersionDiario(*conn, tipoNuevo, numeroNuevo);
  }
  return r;
}

}  // namespace tv::motor
