// The copy of a set of books onto the server: one transaction that makes the schema, its
// tables and rows (COPY FROM STDIN), so a failure leaves nothing behind.
#include "platform/db/pg/PgUpload.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

#include "platform/db/pg/PgInternal.h"
#include "platform/db/pg/PgLink.h"

namespace tv::db::pg {

namespace {
// Names are lowered before quoting, so a table or column written in any case reaches the one
// stored in lower case.
std::string Ident(const std::string& name) { return QuoteIdent(Lower(name)); }

// "COPY mvt, line 3, column fecha: "2026-02-30"": the line and the column of the value refused.
void ParseCopyContext(const std::string& context, CopyRefusal& r) {
  size_t at = context.find(", line ");
  if (at == std::string::npos) return;
  r.line = std::atoll(context.c_str() + at + 7);
  size_t col = context.find(", column ", at);
  if (col == std::string::npos) return;
  size_t colon = context.find(": ", col + 9);
  r.column = context.substr(col + 9, colon == std::string::npos ? std::string::npos : colon - col - 9);
  if (colon == std::string::npos) return;
  std::string v = context.substr(colon + 2);
  // Only the first line of what follows ": " is the value, because the context may go on with
  // further lines.
  if (size_t nl = v.find('\n'); nl != std::string::npos) v.resize(nl);
  // The quotes come off only when both ends have one, so a value the server gave unquoted stays as
  // it was.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  r.value = v;
}
}  // namespace

// The session is made without its schema, which is created below inside the transaction, so a
// rollback takes the schema away too.
SchemaUpload::SchemaUpload(const ServerLocation& where) : session_(std::make_unique<Session>(where, false)) {
  Session& s = *session_;
  // The advisory lock is held until this transaction ends. The lock timeout bounds the wait for
  // that lock, so a seat saving to the same schema makes this fail after five seconds instead of
  // hanging.
  s.Run("begin isolation level read committed; set local lock_timeout = '5s'; select pg_advisory_xact_lock(" +
        std::to_string(WriteLockKey(where.schema)) + ")");
  // The flag is set before the try, so a throw from any step below reaches Abandon and is rolled
  // back.
  open_ = true;
  try {
    PGresult* r = s.Exec(
        "select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace where n.nspname = $1 and "
        "c.relkind in ('r', 'p')",
        {where.schema});
    // Any ordinary or partitioned table already in the schema refuses the upload.
    long long tables = std::atoll(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (tables > 0)
      ThrowEngine(DBIERR_TABLEEXISTS, DBIErrorText(DBIERR_TABLEEXISTS).str() + "\nEl esquema \"" + where.schema +
                                          "\" del servidor ya tiene tablas: los libros se copian a uno nuevo.");
    s.Run(SchemaCreationSql(where.schema));
    // Both settings are local, so they end with the transaction. With the search path set, bare
    // names in CreateTable, BeginCopy and Row land in the new schema. The larger working memory
    // serves the index builds that follow the rows.
    s.Run("set local search_path to " + QuoteIdent(where.schema) + "; set local maintenance_work_mem = '256MB'");
  } catch (...) {
    Abandon();
    throw;
  }
}

SchemaUpload::~SchemaUpload() { Abandon(); }

// Abandon can run more than once. Once it has run, open_ and copying_ are false, so a later call
// does nothing.
void SchemaUpload::Abandon() {
  Session& s = *session_;
  if (!s.conn_) return;
  if (copying_) {
    // A copy still running is ended with an error message, and every result is drained before the
    // rollback. Without the drain the connection would still be in the copy and refuse the
    // rollback.
    PQputCopyEnd(s.conn_, "copia abandonada");
    while (PGresult* r = PQgetResult(s.conn_)) PQclear(r);
    copying_ = false;
  }
  // A rollback goes out only on a healthy connection. On a lost one the server ends the
  // transaction itself.
  if (open_ && PQstatus(s.conn_) == CONNECTION_OK) PQclear(PQexec(s.conn_, "rollback"));
  open_ = false;
}

void SchemaUpload::CreateTable(const TableSpec& table) {
  // The indexes are left out here so that the rows copied in afterwards do not update them one by
  // one; CreateIndexes builds them later.
  TableSpec bare = table;
  bare.indexes.clear();
  session_->Run(ServerDialect().CreateTable(bare));
}

void SchemaUpload::CreateIndexes(const TableSpec& table) {
  for (const auto& ix : table.indexes) session_->Run(ServerDialect().CreateIndex(table.name, ix));
}

void SchemaUpload::BeginCopy(const std::string& table, const std::vector<std::string>& columns) {
  // rowid is always the first column, so every line given to Put starts with the row id.
  std::string sql = "copy " + Ident(table) + " (rowid";
  for (const auto& c : columns) sql += ", " + Ident(c);
  sql += ") from stdin";
  PGresult* r = PQexec(session_->conn_, sql.c_str());
  if (PQresultStatus(r) != PGRES_COPY_IN) session_->Fail(r, sql);
  PQclear(r);
  copying_ = true;
}

void SchemaUpload::Put(const std::string& lines) {
  if (lines.empty()) return;
  if (PQputCopyData(session_->conn_, lines.data(), static_cast<int>(lines.size())) != 1) {
    // The copy flag is cleared before Fail throws, so Abandon does not try to end a copy on a
    // connection that has already failed.
    copying_ = false;
    session_->Fail(nullptr, "copy");
  }
}

std::optional<CopyRefusal> SchemaUpload::EndCopy() {
  Session& s = *session_;
  // The flag is cleared first: on the client side the copy is over whatever the server answers.
  copying_ = false;
  if (PQputCopyEnd(s.conn_, nullptr) != 1) s.Fail(nullptr, "copy");
  std::optional<CopyRefusal> refused;
  PGresult* failed = nullptr;
  while (PGresult* r = PQgetResult(s.conn_)) {
    if (PQresultStatus(r) == PGRES_COMMAND_OK) {
      PQclear(r);
      continue;
    }
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    // a value of the wrong type or size: the caller names its row
    if (state && (std::strncmp(state, "22", 2) == 0 || std::strncmp(state, "23", 2) == 0) && !refused) {
      CopyRefusal c;
      const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
      const char* context = PQresultErrorField(r, PG_DIAG_CONTEXT);
      c.message = primary ? primary : "";
      if (context) ParseCopyContext(context, c);
      refused = c;
      PQclear(r);
    } else if (!failed) {
      failed = r;
    } else {
      PQclear(r);
    }
  }
  if (failed) s.Fail(failed, "copy");
  return refused;
}

void SchemaUpload::KeepIdentityAhead(const std::string& table) {
  // With is_called false, the next value the sequence gives is max+1. For example, a highest rowid
  // of 40 gives 41 next, and an empty table gives 1. pg_get_serial_sequence takes the table name
  // as text, so the quoted identifier is passed as a literal.
  session_->Run("select setval(pg_get_serial_sequence(" + QuoteSqlValue(Ident(table)) +
                ", 'rowid'), coalesce(max(rowid), 0) + 1, false) from " + Ident(table));
}

std::vector<std::optional<std::string>> SchemaUpload::Row(const std::string& sql) {
  PGresult* r = session_->Exec(sql, {});
  std::vector<std::optional<std::string>> out;
  // A query with no rows gives an empty vector, the same as a query with no columns.
  if (PQntuples(r) > 0)
    for (int i = 0; i < PQnfields(r); ++i)
      out.push_back(PQgetisnull(r, 0, i) ? std::nullopt : std::optional<std::string>(PQgetvalue(r, 0, i)));
  PQclear(r);
  return out;
}

void SchemaUpload::Commit() {
  PGresult* r = session_->Exec("commit", {});
  // If the transaction was already aborted, for example by a value refused in EndCopy, the commit
  // answers with the tag ROLLBACK instead of an error, hence the check on the tag.
  std::string tag = PQcmdStatus(r);
  PQclear(r);
  // open_ is cleared whatever the tag says, so the destructor does not roll back a transaction
  // that has already ended.
  open_ = false;
  if (tag != "COMMIT")
    ThrowEngine(DBIERR_UNKNOWNERR, DBIErrorText(DBIERR_UNKNOWNERR).str() +
                                       "\nThe server had already undone the transaction: nothing of it was saved.");
}

SchemaSnapshot::SchemaSnapshot(const ServerLocation& where)
    : session_(std::make_unique<Session>(where, false)), where_(where) {
  // In a repeatable read transaction the moment is fixed by the first query run in it (Tables or
  // Rows), not by this begin.
  session_->Run("begin isolation level repeatable read, read only");
}

SchemaSnapshot::~SchemaSnapshot() {
  if (session_->conn_ && PQstatus(session_->conn_) == CONNECTION_OK) PQclear(PQexec(session_->conn_, "rollback"));
}

std::vector<std::string> SchemaSnapshot::Tables() {
  PGresult* r = session_->Exec(
      "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace where n.nspname = $1 and "
      "c.relkind in ('r', 'p') order by c.relname",
      {where_.schema});
  std::vector<std::string> names;
  for (int i = 0; i < PQntuples(r); ++i) names.push_back(PQgetvalue(r, i, 0));
  PQclear(r);
  return names;
}

void SchemaSnapshot::Rows(const std::string& sql,
                          const std::function<void(int columns, const char* const* values)>& row) {
  Session& s = *session_;
  // A cursor keeps no more than 5000 rows in memory at a time, however large the result. Its fixed
  // name means only one Rows call can run at a time on this snapshot.
  s.Run("declare tv_snapshot no scroll cursor for " + sql);
  std::vector<const char*> values;
  for (;;) {
    PGresult* r = s.Exec("fetch forward 5000 from tv_snapshot", {});
    int rows = PQntuples(r), columns = PQnfields(r);
    values.resize(static_cast<size_t>(columns));
    try {
      for (int i = 0; i < rows; ++i) {
        // These pointers point into r and stop being valid at PQclear, so the callback must copy
        // any value it keeps.
        for (int k = 0; k < columns; ++k) values[k] = PQgetisnull(r, i, k) ? nullptr : PQgetvalue(r, i, k);
        row(columns, values.data());
      }
    } catch (...) {
      PQclear(r);
      throw;
    }
    PQclear(r);
    // Only an empty fetch ends the loop, so a last batch of fewer than 5000 rows costs one more
    // round trip.
    if (rows == 0) break;
  }
  s.Run("close tv_snapshot");
}

}  // namespace tv::db::pg
