/*
 * Hands this folder's tools the raw SQLite handle that a connection or committed reader holds.
 */
#include "platform/db/sqlite/Handle.h"

#include "platform/db/Engine.h"

namespace tv::db::sqlite {
sqlite3* HandleOf(const Connection& conn) { return conn.Db(); }
sqlite3* HandleOf(const CommittedReader& reader) { return reader.Db(); }
}  // namespace tv::db::sqlite
