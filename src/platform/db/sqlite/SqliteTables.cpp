// Copying and rebuilding a table of books in a file: its definition as SQLite keeps it, and rows
// read past damaged pages (row ids kept).
#include <algorithm>

#include "platform/db/DBTables.h"
#include "platform/db/RepairStep.h"
#include "platform/db/sqlite/Salvage.h"
#include "platform/db/sqlite/SqliteLink.h"

namespace tv::db::sqlite {

namespace {
struct Definition {
  std::string columnsSql;  // "(...)" part of CREATE TABLE
  std::vector<std::pair<std::string, std::string>> indexes;  // name, "UNIQUE INDEX … ON … (cols)" tail
};

Definition ReadDefinition(Connection& conn, const std::string& stored) {
  Definition d;
  Stmt st = FileStatement(conn, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1");
  st.Bind(1, Cell::String(stored));
  if (!st.Step()) ThrowEngine(DBIERR_NOSUCHTABLE, DBIErrorText(DBIERR_NOSUCHTABLE).str() + "\nTable: " + stored);
  std::string sql = st.Column(0).s;
  size_t open = sql.find('(');
  d.columnsSql = open == std::string::npos ? "" : sql.substr(open);
  Stmt ix = FileStatement(conn, "SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL ORDER BY rowid");
  ix.Bind(1, Cell::String(stored));
  while (ix.Step()) {
    std::string isql = ix.Column(1).s;
    size_t paren = isql.find('(');
    bool unique = Lower(isql.substr(0, 20)).find("unique") != std::string::npos;
    d.indexes.emplace_back(ix.Column(0).s, std::string(unique ? "UNIQUE " : "") + "|" + isql.substr(paren));
  }
  return d;
}

void CreateFromDefinition(Connection& conn, const std::string& name, const Definition& d) {
  conn.Exec("CREATE TABLE " + QuoteIdent(name) + " " + d.columnsSql);
}

void CreateIndexes(Connection& conn, const std::string& name, const Definition& d, bool renameIndexes) {
  for (const auto& [iname, tail] : d.indexes) {
    size_t bar = tail.find('|');
    std::string uniq = tail.substr(0, bar);
    std::string cols = tail.substr(bar + 1);
    std::string newName = renameIndexes ? name + "_" + iname : iname;
    conn.Exec("CREATE " + uniq + "INDEX IF NOT EXISTS " + QuoteIdent(newName) + " ON " + QuoteIdent(name) + " " + cols);
  }
}

// Copies every readable row, row ids kept; with skipDuplicates, rows that break a unique
// key are counted and left out.
RebuildResult CopyRows(Connection& src, const std::string& from, Connection& dst, const std::string& to,
                       bool skipDuplicates) {
  RebuildResult r;
  const TableMeta* m = src.Table(from);
  std::vector<std::string> names;
  std::string cols;
  for (size_t k = 0; k < m->columns.size(); ++k) {
    names.push_back(m->columns[k].name);
    cols += ", " + QuoteIdent(m->columns[k].name);
  }
  std::string ins = std::string("INSERT ") + (skipDuplicates ? "OR IGNORE " : "") + "INTO " + QuoteIdent(to) +
                    " (rowid" + cols + ") VALUES (?";
  for (size_t k = 0; k < m->columns.size(); ++k) ins += ",?";
  Stmt write = dst.Prepare(ins + ")");
  int unreadable = CopyReadableRows(src, from, names, write, [&] {
    if (dst.Changes() > 0) ++r.copied;
    else ++r.skipped;
  });
  r.unreadable = std::max(unreadable, 0);
  dst.Touch(Lower(to));
  return r;
}

// Every row of a table of the same file in one INSERT OR IGNORE … SELECT, row ids kept and in
// row-id order, so a unique key keeps the same row the row-by-row copy keeps. False (and
// nothing copied) when SQLite cannot read the table whole: the caller steps over the damage.
bool CopyInBulk(Connection& conn, const std::string& from, const std::string& to, RebuildResult* r) {
  std::string cols;
  for (const auto& c : conn.Table(from)->columns) cols += ", " + QuoteIdent(c.name);
  conn.Exec("SAVEPOINT tv_bulk");
  try {
    Stmt read = conn.Prepare("SELECT count(*) FROM " + QuoteIdent(from) + " NOT INDEXED");
    read.Step();
    std::int64_t rows = read.Column(0).i;
    read = Stmt();
    conn.Exec("INSERT OR IGNORE INTO " + QuoteIdent(to) + " (rowid" + cols + ") SELECT rowid" + cols + " FROM " +
              QuoteIdent(from) + " NOT INDEXED ORDER BY rowid");
    r->copied = conn.Changes();
    r->skipped = static_cast<int>(rows) - r->copied;
    r->unreadable = 0;
  } catch (const EDBEngineError&) {
    conn.Exec("ROLLBACK TO tv_bulk");
    conn.Exec("RELEASE tv_bulk");
    return false;
  }
  conn.Exec("RELEASE tv_bulk");
  conn.Touch(Lower(to));
  return true;
}
}  // namespace

RebuildResult BackupTable(Connection& src, const std::string& stored, Connection& dst, const std::string& to,
                          bool withIndexes, const AnsiString& dstDatabase) {
  Definition d = ReadDefinition(src, stored);
  DropTable(dstDatabase, AnsiString(to));
  Transaction tx(dstDatabase);
  CreateFromDefinition(dst, to, d);
  // Indexes built once over the copied rows cost a fraction of keeping them up row by row;
  // a unique key the rows break still fails the copy (and the transaction undoes it).
  RebuildResult r;
  bool copied = false;
  if (&src == &dst) {
    // Same file: one INSERT … SELECT. A table SQLite cannot read whole falls back to the
    // row-by-row copy that steps over damaged pages.
    std::string cols;
    for (const auto& c : src.Table(stored)->columns) cols += ", " + QuoteIdent(c.name);
    dst.Exec("SAVEPOINT tv_copy");
    try {
      dst.Exec("INSERT INTO " + QuoteIdent(to) + " (rowid" + cols + ") SELECT rowid" + cols + " FROM " +
                QuoteIdent(stored));
      r.copied = dst.Changes();
      copied = true;
    } catch (const EDBEngineError&) {
      dst.Exec("ROLLBACK TO tv_copy");
    }
    dst.Exec("RELEASE tv_copy");
    if (copied) dst.Touch(Lower(to));
  }
  if (!copied) r = CopyRows(src, stored, dst, to, false);
  if (withIndexes) CreateIndexes(dst, to, d, &src == &dst);
  tx.Commit();
  return r;
}

RebuildResult RebuildTable(Connection& conn, const std::string& stored, const AnsiString& databaseName,
                           const std::function<std::string(const RebuildResult&)>& note) {
  Definition d = ReadDefinition(conn, stored);
  std::string tmp = "tv_rebuild_" + Lower(stored);
  Transaction tx(databaseName);
  conn.Exec("DROP TABLE IF EXISTS " + QuoteIdent(tmp));
  CreateFromDefinition(conn, tmp, d);
  // Unique keys decide which rows are kept (the first by row id); the other indexes are
  // built once over the kept rows, a fraction of the cost of keeping them up row by row.
  Definition unique;
  for (const auto& ix : d.indexes)
    if (ix.second.compare(0, 7, "UNIQUE ") == 0) unique.indexes.push_back(ix);
  CreateIndexes(conn, tmp, unique, true);
  RebuildResult r;
  if (!CopyInBulk(conn, stored, tmp, &r)) r = CopyRows(conn, stored, conn, tmp, true);
  // The table's triggers go with it when it is dropped: they are made again on the new one.
  std::vector<std::string> triggers;
  {
    Stmt tr = FileStatement(conn, "SELECT sql FROM sqlite_master WHERE type='trigger' AND tbl_name=?1 AND sql IS NOT NULL");
    tr.Bind(1, Cell::String(stored));
    while (tr.Step()) triggers.push_back(tr.Column(0).s);
  }
  conn.Exec("DROP TABLE " + QuoteIdent(stored));
  // Triggers of other tables that write this one name it while it is briefly gone: the
  // legacy rename leaves them as they are instead of refusing.
  FileExec(conn, "PRAGMA legacy_alter_table = ON");
  try {
    conn.Exec("ALTER TABLE " + QuoteIdent(tmp) + " RENAME TO " + QuoteIdent(stored));
  } catch (...) {
    FileExec(conn, "PRAGMA legacy_alter_table = OFF");
    throw;
  }
  FileExec(conn, "PRAGMA legacy_alter_table = OFF");
  for (const auto& t : triggers) conn.Exec(t);
  // indexes get their own names back
  for (const auto& ix : unique.indexes) conn.Exec("DROP INDEX IF EXISTS " + QuoteIdent(tmp + "_" + ix.first));
  CreateIndexes(conn, stored, d, false);
  if (note) {
    std::string text = note(r);
    if (!text.empty()) AddRepairNote(HandleOf(conn), text);
  }
  RepairStep("table");
  tx.Commit();
  conn.SchemaChanged();
  RepairStep("rebuilt");
  return r;
}

}  // namespace tv::db::sqlite
