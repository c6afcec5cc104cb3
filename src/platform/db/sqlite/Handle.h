#pragma once
// The file's own handle under a connection, for the file's tools in this folder only (verify,
// salvage, backup, checkpoints, the computer claim). Nothing outside src/platform/db/sqlite/
// includes sqlite3.h.
#include <string>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tv::db {
class Connection;
class CommittedReader;
class Stmt;

// Registers the Spanish upper(), centavos() and encentavos() (SpanishText.cpp) on a new connection.
void RegisterSpanishText(sqlite3* db);
// A long statement on `db` lets the front end draw what it was asked to before it began.
void ReportBusy(sqlite3* db);

// How long a statement waits for another process's write lock before it reports "locked".
constexpr int kBusyTimeoutMs = 5000;
// BEGIN IMMEDIATE only when the write lock is free at once (false: another process holds
// it, or the books cannot be written); never waits. Work that can be left for later uses it.
bool TryBeginImmediate(sqlite3* db);
}  // namespace tv::db

namespace tv::db::sqlite {
// Null for books on the server.
sqlite3* HandleOf(const Connection& conn);
sqlite3* HandleOf(const CommittedReader& reader);
// The statement's own handle; null on the server or for blank text.
sqlite3_stmt* HandleOf(const Stmt& st);

// The file's own statements: its pragmas and catalogue (sqlite_master, pragma_*()), ATTACH,
// DETACH, VACUUM, REINDEX, ANALYZE and the functions its tools register. They lie outside the SQL
// both engines run, so Connection::Prepare refuses them; here they are prepared as written on the
// connection's file. Raises DBIERR_NOTSUPPORTED for books on the server.
Stmt FileStatement(Connection& conn, const std::string& sql);
// Runs one file statement to the end; returns the rows it changed.
int FileExec(Connection& conn, const std::string& sql);

// Raises the EDBEngineError for an SQLite result code (message from the handle).
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& context = {});

// One more observer of the connection's row changes (SQLite's pre-update hook arguments), called
// before the commit checks note theirs; nullptr stops it. Nothing on the server.
using RowObserver = void (*)(void* ctx, sqlite3* db, int op, const char* zDb, const char* zTab, long long oldId,
                             long long newId);
void ObserveRowChanges(Connection& conn, RowObserver observer, void* ctx);
}  // namespace tv::db::sqlite
