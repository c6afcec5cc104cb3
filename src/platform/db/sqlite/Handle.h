#pragma once
// The file's own handle under a connection, for the file's tools in this folder only (verify,
// salvage, backup, checkpoints, the computer claim). Nothing outside src/platform/db/sqlite/
// includes sqlite3.h.
struct sqlite3;

namespace tv::db {
class Connection;
class CommittedReader;
}  // namespace tv::db

namespace tv::db::sqlite {
// Null for books on the server.
sqlite3* HandleOf(const Connection& conn);
sqlite3* HandleOf(const CommittedReader& reader);
}  // namespace tv::db::sqlite
