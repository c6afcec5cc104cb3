// The catalogue and the dialect over SQLite: its sqlite_master, PRAGMAs and trigger syntax
// stay here, so nothing above the db layer spells them.
#include <sqlite3.h>

#include <algorithm>

#include "platform/db/Catalog.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/sqlite/Handle.h"
#include "platform/db/sqlite/Salvage.h"

namespace tv::db {

namespace {

// Builds a comma-and-space separated list, passing each name through QuoteIdent only when quoted
// is set. An empty list gives an empty string. For example, {"a","b"} unquoted gives "a, b".
std::string Joined(const std::vector<std::string>& names, bool quoted) {
  std::string r;
  for (size_t i = 0; i < names.size(); ++i) r += (i ? ", " : "") + (quoted ? QuoteIdent(names[i]) : names[i]);
  return r;
}

// Turns table, index and trigger specs into SQLite DDL text. DefaultDialect hands out one shared
// instance, which Catalog reaches through the connection's Dialect() and which the file rebuild
// uses directly.
class SqliteDialect : public SqlDialect {
 public:
  const char* Name() const override { return "sqlite"; }
  std::string ColumnType(ColumnKind kind, int size) const override { return DeclaredType(kind, size); }

  // Columns go in spec order, each quoted and typed through ColumnType. A non-empty key adds a
  // table-level PRIMARY KEY clause. The spec's indexes are not part of this text, so callers issue
  // CreateIndex for each one separately.
  std::string CreateTable(const TableSpec& t) const override {
    std::string sql = "CREATE TABLE " + QuoteIdent(t.name) + " (";
    for (size_t i = 0; i < t.columns.size(); ++i) {
      const auto& c = t.columns[i];
      sql += (i ? ", " : "") + QuoteIdent(c.name) + " " + ColumnType(c.kind, c.size);
    }
    if (!t.key.empty()) sql += ", PRIMARY KEY (" + Joined(t.key, true) + ")";
    return sql + ")";
  }

  std::string CreateIndex(const std::string& table, const IndexSpec& ix) const override {
    return std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + QuoteIdent(ix.name) + " ON " +
           QuoteIdent(table) + " (" + Joined(ix.columns, true) + ")";
  }

  // The text SQLite keeps in its catalogue for the trigger: comparing it tells whether a stored
  // trigger is the current one.
  std::string CreateTrigger(const TriggerSpec& t) const override {
    std::string sql = t.temporary ? "CREATE TEMP TRIGGER " : "CREATE TRIGGER ";
    sql += QuoteIdent(t.name) + (t.timing == TriggerSpec::Timing::After ? " AFTER " : " BEFORE ");
    switch (t.event) {
      case TriggerSpec::Event::Insert: sql += "INSERT"; break;
      case TriggerSpec::Event::Delete: sql += "DELETE"; break;
      case TriggerSpec::Event::Update:
        sql += "UPDATE";
        // UPDATE OF columns are joined unquoted, unlike key and index columns. TriggerCurrent
        // compares this output with SQLite's stored text character for character.
        if (!t.columns.empty()) sql += " OF " + Joined(t.columns, false);
        break;
    }
    sql += " ON " + QuoteIdent(t.table);
    // The when clause and the body statements are inserted verbatim, and each body statement is
    // followed by "; ". A two-statement body therefore gives "BEGIN s1; s2; END".
    if (!t.when.empty()) sql += " WHEN " + t.when;
    sql += " BEGIN ";
    for (const auto& s : t.body) sql += s + "; ";
    return sql + "END";
  }

  std::string OnlyDigits(const std::string& expr) const override {
    // The GLOB pattern matches any text that holds a non-digit, so the NOT is true for all-digit
    // text and also for an empty string. A NULL expr yields NULL.
    return "(" + expr + " NOT GLOB '*[^0-9]*')";
  }
  std::string RowId() const override { return "rowid"; }
};

// A statement on the raw handle of a connection, for catalogue reads that must not count as
// the connection's own statements (no write notes, no stream draining).
class Raw {
 public:
  // When prepare fails, rc_ keeps the error code and Ok() is false. Row() then returns false
  // without stepping, so a caller that checks Done() sees a non-DONE code it can pass on through
  // Code().
  Raw(sqlite3* db, const std::string& sql) : db_(db) {
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr);
    prepared_ = rc_ == SQLITE_OK && st_;
  }
  // sqlite3_finalize on a null statement does nothing, so a failed prepare needs no separate path
  // here.
  ~Raw() { sqlite3_finalize(st_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  bool Ok() const { return prepared_; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so v need not outlive the call.
  void Text(int i, const std::string& v) { sqlite3_bind_text(st_, i, v.c_str(), -1, SQLITE_TRANSIENT); }
  bool Row() {
    if (!Ok()) return false;
    rc_ = sqlite3_step(st_);
    return rc_ == SQLITE_ROW;
  }
  // True only after a step returned SQLITE_DONE. A Raw that never stepped holds SQLITE_OK and is
  // not Done.
  bool Done() const { return rc_ == SQLITE_DONE; }
  int Code() const { return rc_; }
  // A NULL column reads as an empty string, so callers cannot tell NULL from ''.
  std::string S(int i) const {
    const unsigned char* t = sqlite3_column_text(st_, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  std::int64_t I(int i) const { return sqlite3_column_int64(st_, i); }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
  bool prepared_ = false;
};

// The error text is copied before sqlite3_free releases it. On failure, the message and the SQL
// that failed go into an engine error that carries the SQLite code.
void ExecRaw(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  if (rc != SQLITE_OK) ThrowEngine(DBIERR_UNKNOWNERR, msg + "\n" + sql, rc);
}

}  // namespace

const SqlDialect& DefaultDialect() {
  // A function-local static is built on first use and shared by every caller.
  static const SqliteDialect dialect;
  return dialect;
}

// When the link supplies a catalogue engine, every Catalog method below forwards to it and returns
// at once. Only links without one reach the SQLite code.
CatalogEngine* Catalog::Engine() const { return conn_.Link().Catalogue(); }

// ---- catalogue --------------------------------------------------------------------------------
std::vector<std::string> Catalog::Tables() const {
  if (auto* e = Engine()) return e->Tables(conn_);
  std::vector<std::string> out;
  // ESCAPE '^' makes the underscore literal, so only names starting with "sqlite_" are left out.
  // An unescaped '_' would match any character.
  Raw st(sqlite::HandleOf(conn_), "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^'");
  while (st.Row()) out.push_back(st.S(0));
  if (!st.Done()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
  return out;
}

std::optional<std::string> Catalog::FindTable(std::string_view name) const {
  if (auto* e = Engine()) return e->FindTable(conn_, name);
  // The match is case-insensitive and searches main only. The result is the name as stored, so
  // callers get the table's real spelling.
  Raw st(sqlite::HandleOf(conn_), "SELECT name FROM main.sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
  st.Text(1, BareTableName(name));
  if (st.Row()) return st.S(0);
  if (!st.Done()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
  return std::nullopt;
}

std::vector<CatalogColumn> Catalog::Columns(const std::string& table) const {
  if (auto* e = Engine()) return e->Columns(conn_, table);
  std::vector<CatalogColumn> out;
  // In table_info rows, field 1 is the column name and field 2 the declared type.
  // KindOfDeclaredType derives kind and size from that type text. An unknown table yields no rows,
  // so the result is an empty list.
  Raw st(sqlite::HandleOf(conn_), "PRAGMA main.table_info(" + QuoteIdent(table) + ")");
  if (!st.Ok()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
  while (st.Row()) {
    CatalogColumn c;
    c.name = st.S(1);
    c.declared = st.S(2);
    c.kind = KindOfDeclaredType(c.declared, &c.size);
    out.push_back(std::move(c));
  }
  if (!st.Done()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
  return out;
}

std::optional<CatalogIndex> Catalog::Index(const std::string& name) const {
  if (auto* e = Engine()) return e->Index(conn_, name);
  CatalogIndex ix;
  {
    // Resolves the index's stored name and its owning table, ignoring case. A missing index gives
    // nullopt, and a failed step throws.
    Raw st(sqlite::HandleOf(conn_), "SELECT name, tbl_name FROM main.sqlite_master WHERE type='index' AND name=?1 COLLATE NOCASE");
    st.Text(1, name);
    if (!st.Row()) {
      if (!st.Done()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
      return std::nullopt;
    }
    ix.name = st.S(0);
    ix.table = st.S(1);
  }
  {
    // In index_xinfo rows, field 2 is the column name, field 4 the collation and field 5 the key
    // flag. Any key column whose collation is not BINARY clears plain.
    Raw st(sqlite::HandleOf(conn_), "PRAGMA main.index_xinfo(" + QuoteIdent(ix.name) + ")");
    while (st.Row()) {
      if (st.I(5) == 0) continue;  // the row id that every index entry carries
      ix.columns.push_back(st.S(2));
      if (sqlite3_stricmp(st.S(4).c_str(), "BINARY") != 0) ix.plain = false;
    }
  }
  {
    // The owning table's index_list is scanned for this index's row, compared without case, to
    // read the unique flag from field 2.
    Raw st(sqlite::HandleOf(conn_), "PRAGMA main.index_list(" + QuoteIdent(ix.table) + ")");
    while (st.Row())
      if (sqlite3_stricmp(st.S(1).c_str(), ix.name.c_str()) == 0) ix.unique = st.I(2) != 0;
  }
  return ix;
}

std::vector<CatalogTrigger> Catalog::Triggers(const std::string& prefix) const {
  if (auto* e = Engine()) return e->Triggers(conn_, prefix);
  std::vector<CatalogTrigger> out;
  std::string pattern;
  // Each '^', '_' and '%' gets a '^' in front of it, so the prefix matches literally and the
  // appended '%' is the only wildcard. For example, "tr_a" becomes "tr^_a%".
  for (char c : prefix) {
    if (c == '^' || c == '_' || c == '%') pattern += '^';
    pattern += c;
  }
  Raw st(sqlite::HandleOf(conn_),
         "SELECT name, tbl_name, sql FROM main.sqlite_master WHERE type='trigger' AND name LIKE ?1 ESCAPE '^'");
  st.Text(1, pattern + "%");
  while (st.Row()) out.push_back({st.S(0), st.S(1), st.S(2)});
  if (!st.Done()) sqlite::Fail(sqlite::HandleOf(conn_), st.Code());
  return out;
}

bool Catalog::TriggerCurrent(const TriggerSpec& spec) const {
  if (auto* e = Engine()) return e->TriggerCurrent(conn_, spec);
  Raw st(sqlite::HandleOf(conn_), std::string("SELECT sql FROM ") + (spec.temporary ? "temp" : "main") +
                         ".sqlite_master WHERE type='trigger' AND name=?1");
  st.Text(1, spec.name);
  // A trigger that is not in the catalogue counts as not current.
  if (!st.Row()) return false;
  // SQLite keeps "CREATE TRIGGER" and the text from the name on, for temporary ones too.
  TriggerSpec stored = spec;
  // With temporary cleared, the dialect writes "CREATE TRIGGER", which is the form SQLite stores.
  // The comparison is exact, so any difference in spacing or case reports the trigger as outdated.
  stored.temporary = false;
  return st.S(0) == conn_.Dialect().CreateTrigger(stored);
}

void Catalog::CreateTable(const TableSpec& t) {
  if (auto* e = Engine()) return e->CreateTable(conn_, t);
  conn_.Exec(conn_.Dialect().CreateTable(t));
  for (const auto& ix : t.indexes) conn_.Exec(conn_.Dialect().CreateIndex(t.name, ix));
}

void Catalog::AddColumn(const std::string& table, const ColumnSpec& c) {
  if (auto* e = Engine()) return e->AddColumn(conn_, table, c);
  // Adds only the column name and its dialect type, with no key or index.
  conn_.Exec("ALTER TABLE " + QuoteIdent(table) + " ADD COLUMN " + QuoteIdent(c.name) + " " +
             conn_.Dialect().ColumnType(c.kind, c.size));
}

void Catalog::CreateIndex(const std::string& table, const IndexSpec& ix) {
  if (auto* e = Engine()) return e->CreateIndex(conn_, table, ix);
  conn_.Exec(conn_.Dialect().CreateIndex(table, ix));
}

void Catalog::DropIndex(const std::string& name) {
  if (auto* e = Engine()) return e->DropIndex(conn_, name);
  conn_.Exec("DROP INDEX " + QuoteIdent(name));
}

void Catalog::DropTable(const std::string& name) {
  if (auto* e = Engine()) return e->DropTable(conn_, name);
  // IF EXISTS makes dropping a missing table a no-op, and RebuildTable depends on this to clear
  // its working copy.
  conn_.Exec("DROP TABLE IF EXISTS " + QuoteIdent(name));
}

void Catalog::RebuildTable(const std::string& stored, const TableSpec& t) {
  if (auto* e = Engine()) return e->RebuildTable(conn_, stored, t);
  // Columns present in both the stored table and the spec, compared without case, are copied under
  // the spec's spelling. For example, stored (a,B,c) with spec (a,b,d) copies a and b. Column d
  // starts empty and c is dropped.
  auto cols = Columns(stored);
  std::string common;
  for (const auto& c : t.columns)
    for (const auto& ic : cols)
      if (Lower(ic.name) == Lower(c.name)) common += ", " + QuoteIdent(c.name);
  TableSpec copy = t;
  copy.name = t.name + "__nueva";
  // Index names are global in a SQLite schema, so the copy is made without indexes. They are
  // created only after the stored table, and its indexes with it, has been dropped.
  copy.indexes.clear();
  DropTable(copy.name);
  conn_.Exec(conn_.Dialect().CreateTable(copy));
  // rowid is copied along with the common columns, so every row keeps its row id in the new table.
  conn_.Exec("INSERT INTO " + QuoteIdent(copy.name) + " (rowid" + common + ") SELECT rowid" + common + " FROM " +
             QuoteIdent(stored));
  conn_.Exec("DROP TABLE " + QuoteIdent(stored));
  conn_.Exec("ALTER TABLE " + QuoteIdent(copy.name) + " RENAME TO " + QuoteIdent(t.name));
  for (const auto& ix : t.indexes) CreateIndex(t.name, ix);
}

void Catalog::CreateTrigger(const TriggerSpec& spec) {
  if (auto* e = Engine()) return e->CreateTrigger(conn_, spec);
  // Looks for the exact name in temp or main. An existing trigger of that name is left untouched,
  // whatever its text.
  Raw st(sqlite::HandleOf(conn_), std::string("SELECT 1 FROM ") + (spec.temporary ? "temp" : "main") +
                         ".sqlite_master WHERE type='trigger' AND name=?1");
  st.Text(1, spec.name);
  if (st.Row()) return;
  conn_.Exec(conn_.Dialect().CreateTrigger(spec));
}

void Catalog::DropTrigger(const std::string& name) {
  if (auto* e = Engine()) return e->DropTrigger(conn_, name);
  conn_.Exec("DROP TRIGGER IF EXISTS " + QuoteIdent(name));
}

void Catalog::RestoreTrigger(const CatalogTrigger& t) {
  if (auto* e = Engine()) return e->RestoreTrigger(conn_, t);
  conn_.Exec(t.definition);
}

bool Catalog::KeepStatistics(const std::string& table, std::int64_t minRows) {
  if (auto* e = Engine()) return e->KeepStatistics(conn_, table, minRows);
  // Returns false on read-only connections and inside a transaction, because the work below opens
  // and commits a transaction of its own.
  if (conn_.ReadOnly() || conn_.InTransaction()) return false;
  auto stored = FindTable(table);
  if (!stored) return false;
  std::int64_t rows = -1, counted = -1;
  {
    // The highest rowid gives a row estimate without a full scan. An empty table gives 0.
    Raw st(sqlite::HandleOf(conn_), "SELECT coalesce(max(rowid), 0) FROM " + QuoteIdent(*stored));
    if (st.Row()) rows = st.I(0);
  }
  if (FindTable("sqlite_stat1")) {
    // sqlite_stat1's stat text begins with the table's row count, and the CAST reads that leading
    // number. Taking the largest over the table's entries gives the count from the last ANALYZE.
    Raw st(sqlite::HandleOf(conn_), "SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = ?1 COLLATE NOCASE");
    st.Text(1, *stored);
    if (st.Row()) counted = st.I(0);  // none counted: 0
  }
  // Analysis runs only when the table has at least minRows rows and has more than doubled since it
  // was last counted, or was never counted. For example, with counted 500, 1000 rows skip and 1001
  // rows analyse.
  if (rows < minRows || (counted > 0 && rows <= 2 * counted)) return false;
  // TryBeginImmediate does not wait, so if another connection holds the write lock the statistics
  // are skipped.
  if (!TryBeginImmediate(sqlite::HandleOf(conn_))) return false;
  try {
    // COMMIT runs in the same batch. Any failure rolls the immediate transaction back and rethrows
    // the error.
    ExecRaw(sqlite::HandleOf(conn_), "PRAGMA analysis_limit=1000; ANALYZE; COMMIT");
  } catch (...) {
    sqlite3_exec(sqlite::HandleOf(conn_), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return true;
}

// ---- a file rebuilt from definitions ----------------------------------------------------------
std::vector<SalvagedTable> RebuildDatabaseFromSpecs(
    const std::string& folder, const std::string& backupFile, const std::vector<TableSpec>& tables,
    const std::function<std::string(const std::vector<SalvagedTable>&)>& note) {
  return RebuildDatabaseFile(
      AnsiString(folder), backupFile,
      [&](sqlite3* db) {
        // On the fresh handle, every table and its indexes are created from the specs in one
        // immediate transaction, using the default dialect because no connection exists yet. Any
        // failure rolls back and propagates out of the callback.
        ExecRaw(db, "BEGIN IMMEDIATE");
        try {
          const SqlDialect& d = DefaultDialect();
          for (const auto& t : tables) {
            ExecRaw(db, d.CreateTable(t));
            for (const auto& ix : t.indexes) ExecRaw(db, d.CreateIndex(t.name, ix));
          }
          ExecRaw(db, "COMMIT");
        } catch (...) {
          sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
          throw;
        }
      },
      note);
}

}  // namespace tv::db
