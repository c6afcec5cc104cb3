/*
 * Reads the stored version of a journal document, given its type and number, from the
 * "Contabilidad" database.
 */
#include "ledger/VersionDocumento.h"

#include "ledger/motor/DuenoDiario.h"
#include "platform/db/Engine.h"

long long VersionDeDocumento(const AnsiString& tipo, const AnsiString& numero) {
  return tv::motor::VersionDiario(*tv::db::ConnectionFor("Contabilidad"), tipo.str(), numero.str());
}
