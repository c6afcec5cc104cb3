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
    if (!DocumentoExiste(*conn, tipo, numero)) {
      r.Error("numero", "Documento no existe.");
      return r;
    }
    std::string ajeno = DuenoAjeno(*conn, tipo, numero);
    if (!ajeno.empty()) {
      r.Error("dueno", ajeno);
      return r;
    }
    // Lo que el usuario confirmó borrar es lo que había al preguntarle.
    if (versionLeida >= 0 && VersionDiario(*conn, tipo, numero) != versionLeida) {
      r.Error("", kDocumentoModificado);
      return r;
    }
    DeclararEscritor(*conn, {ClaseDueno::Manual});
    BorrarDocumento(*conn, tipo, numero);
    tx.Commit();
  }
  r.grabado = true;
  return r;
}

}  // namespace tv::motor
