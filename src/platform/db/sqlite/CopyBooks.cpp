// A set of books copied into a new folder, table by table inside SQLite: the old file is
// attached and read in a deferred transaction, so it is never locked.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"

namespace tv::db {

void CopyBooks(const std::string& fromFolder, Connection& c,
               const std::function<bool(const std::string& storedTable)>& copyRows,
               const std::function<void(Connection&)>& fill) {
  std::string origin = fromFolder;
  if (!origin.empty() && origin.back() != '/') origin += '/';
  origin += kDatabaseFileName;
  // Nobody uses the new file until it is complete: no log; a failure discards the folder.
  c.Exec("PRAGMA main.journal_mode=OFF");
  c.Exec("PRAGMA main.synchronous=OFF");
  c.Exec("ATTACH DATABASE " + QuoteSqlValue(origin) + " AS viejo");
  bool attached = true;
  try {
    // Deferred: the attached file is only read and takes no write lock.
    c.Exec("BEGIN");
    std::vector<std::pair<std::string, std::string>> indexes, others;
    {
      Stmt st = c.Prepare(
          "SELECT type, name, sql FROM viejo.sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
          "AND substr(name, 1, 3) <> 'tv_' ORDER BY rowid");
      std::vector<std::pair<std::string, bool>> tables;  // with a row id or without
      while (st.Step()) {
        std::string type = st.Column(0).s, name = st.Column(1).s, sql = st.Column(2).s;
        if (type == "table") {
          c.Exec(sql);
          if (!copyRows || copyRows(name)) tables.emplace_back(name, Lower(sql).find("without rowid") == std::string::npos);
        } else if (type == "index") {
          indexes.emplace_back(name, sql);
        } else {
          others.emplace_back(name, sql);
        }
      }
      st = Stmt();
      // Empty tables of the same definition: rows go across as they are, row ids included
      // (SELECT * alone would number them again).
      for (const auto& [t, rowid] : tables) {
        std::string cols;
        {
          Stmt info = c.Prepare("PRAGMA viejo.table_info(" + QuoteIdent(t) + ")");
          while (info.Step()) cols += ", " + QuoteIdent(info.Column(1).s);
        }
        if (!rowid || cols.empty()) {
          c.Exec("INSERT INTO main." + QuoteIdent(t) + " SELECT * FROM viejo." + QuoteIdent(t));
          continue;
        }
        c.Exec("INSERT INTO main." + QuoteIdent(t) + " (rowid" + cols + ") SELECT rowid" + cols + " FROM viejo." +
               QuoteIdent(t));
      }
    }
    {
      // Self-numbered keys go on where they were (copied rows do not remember numbers of
      // deleted ones): one row per table, the highest when older books hold two.
      Stmt st = c.Prepare("SELECT 1 FROM main.sqlite_master WHERE name='sqlite_sequence'");
      bool sequences = st.Step();
      st = Stmt();
      if (sequences) {
        c.Exec("DELETE FROM main.sqlite_sequence");
        c.Exec("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, max(seq) FROM viejo.sqlite_sequence "
               "GROUP BY name");
      }
    }
    {
      Stmt st = c.Prepare("PRAGMA viejo.user_version");
      long long version = st.Step() ? st.Column(0).i : 0;
      st = Stmt();
      if (version) c.Exec("PRAGMA main.user_version=" + std::to_string(version));
    }
    for (const auto& [name, sql] : others) c.Exec(sql);
    if (fill) fill(c);
    // Indexes are built once, over the rows already written.
    for (const auto& [name, sql] : indexes) c.Exec(sql);
    {
      // The new books' planner starts from the old books' statistics.
      Stmt st = c.Prepare("SELECT 1 FROM viejo.sqlite_master WHERE name='sqlite_stat1'");
      bool stats = st.Step();
      st = Stmt();
      if (stats) {
        c.Exec("ANALYZE main.sqlite_master");
        c.Exec("DELETE FROM main.sqlite_stat1");
        c.Exec("INSERT INTO main.sqlite_stat1 SELECT * FROM viejo.sqlite_stat1");
      }
    }
    c.Exec("COMMIT");
    c.Exec("DETACH DATABASE viejo");
    attached = false;
    c.Exec("PRAGMA main.journal_mode=WAL");
  } catch (...) {
    if (attached) {
      try {
        c.Exec("ROLLBACK");
      } catch (...) {
      }
      try {
        c.Exec("DETACH DATABASE viejo");
      } catch (...) {
      }
    }
    c.SchemaChanged();
    throw;
  }
  c.SchemaChanged();
}

}  // namespace tv::db
