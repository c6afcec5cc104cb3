/*
 * Classifies native SQLite result codes.
 */
#include "platform/db/sqlite/ResultCodes.h"

#include <sqlite3.h>

namespace tv::db::sqlite {

// The low byte holds the primary code, so every extended READONLY code matches too.
bool IsReadOnlyCode(int native) { return (native & 0xff) == SQLITE_READONLY; }

}  // namespace tv::db::sqlite
