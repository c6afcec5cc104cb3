/*
 * Deletes one journal document inside one write transaction, after checking it against the stored
 * data.
 */
#include "ledger/motor/BorradoDiario.h"

#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

namespace tv::motor {

Resultado BorrarDocumentoDiario(const std::string& baseDatos, const std::string& tipo, const std::string& numero,
                                long long versionLeida) {
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  {
    tv::db::Transaction tx(baseDatos.c_str());
    // When the check fails it records its error in r, and the early return skips Commit, so
    // nothing is deleted.
    if (!DocumentoDelEditor(*conn, tipo, numero, versionLeida, "numero", "Documento no existe.", r)) return r;
    DeclararEscritor(*conn, {ClaseDueno::Manual});
    BorrarDocumento(*conn, tipo, numero);
    tx.Commit();
  }
  return r;
}

}  // namespace tv::motor
