// Copies of a folder's database file: SQLite's online backup, and a new file with the
// structure (and chosen rows) of another, made through ATTACH.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/Busy.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sqlite/FileCopy.h"
#include "platform/db/sqlite/Handle.h"

namespace tv::db::sqlite {

void BackupFile(const std::string& srcPath, const std::string& path) {
  // A reader of its own sees the committed rows, also while the folder's shared connection
  // is inside a write transaction.
  sqlite3* src = nullptr;
  sqlite3* dest = nullptr;
  int rc = sqlite3_open_v2(srcPath.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
  std::string msg;
  if (rc != SQLITE_OK) {
    msg = src ? sqlite3_errmsg(src) : "cannot open";
  } else {
    sqlite3_busy_timeout(src, 5000);
    rc = sqlite3_open_v2(path.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) msg = dest ? sqlite3_errmsg(dest) : "cannot open";
  }
  if (rc == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
    if (!b) {
      rc = sqlite3_errcode(dest);
      msg = sqlite3_errmsg(dest);
    } else {
      // In pieces, so the front end may draw between them (large books take seconds to
      // copy); one read transaction keeps the whole copy on one state of the books.
      sqlite3_exec(src, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      int step;
      while ((step = sqlite3_backup_step(b, 1024)) == SQLITE_OK) tv::core::StillBusy();
      sqlite3_exec(src, "COMMIT", nullptr, nullptr, nullptr);
      rc = sqlite3_backup_finish(b);
      if (rc != SQLITE_OK) {
        msg = sqlite3_errmsg(dest);
      } else if (step != SQLITE_DONE) {
        // finish() says OK after a step that stopped on a lock: the copy is not whole.
        rc = step;
        msg = sqlite3_errstr(step);
      }
    }
  } else {
    msg = dest ? sqlite3_errmsg(dest) : "cannot open";
  }
  sqlite3_close(dest);
  sqlite3_close(src);
  if (rc != SQLITE_OK) {
    std::string full = "Cannot copy the database to " + path + ": " + msg;
    RecordError(DBIERR_OPENFAILED, full);
    ThrowEngine(DBIERR_OPENFAILED, full, rc);
  }
}

void CopyFileStructure(const std::string& origen, const AnsiString& destFolder,
                       const std::function<bool(const std::string& table)>& keepRows,
                       const std::function<void(Connection& dest)>& fill) {
  auto conn = ConnectionFor(destFolder);
  Connection& c = *conn;
  // Nobody uses the file until it is complete: no journal; a failure deletes the folder.
  FileExec(c, "PRAGMA main.journal_mode=OFF");
  FileExec(c, "PRAGMA main.synchronous=OFF");
  FileExec(c, "ATTACH DATABASE " + QuoteSqlValue(origen) + " AS viejo");
  try {
    // Deferred: the attached file is only read and never locked for writing.
    c.Exec("BEGIN");
    std::vector<std::pair<std::string, std::string>> indexes, others;
    {
      Stmt st = FileStatement(c,
          "SELECT type, name, sql FROM viejo.sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
          "AND substr(name, 1, 3) <> 'tv_' ORDER BY rowid");
      std::vector<std::string> tables;
      while (st.Step()) {
        std::string type = st.Column(0).s, name = st.Column(1).s, sql = st.Column(2).s;
        if (type == "table") {
          c.Exec(sql);
          if (keepRows(name)) tables.push_back(name);
        } else if (type == "index") {
          indexes.emplace_back(name, sql);
        } else {
          others.emplace_back(name, sql);
        }
      }
      st = Stmt();
      // Same definition, empty table: rows copy as they are (row ids included).
      for (const auto& t : tables)
        FileExec(c, "INSERT INTO main." + QuoteIdent(t) + " SELECT * FROM viejo." + QuoteIdent(t));
    }
    {
      // AUTOINCREMENT counters go on where the source's were (the copied rows left theirs,
      // which forget deleted rows): one row per table, never a number already given. Sources
      // with two rows for a table give the larger.
      Stmt st = FileStatement(c, "SELECT 1 FROM main.sqlite_master WHERE name='sqlite_sequence'");
      bool sequences = st.Step();
      st = Stmt();
      if (sequences) {
        FileExec(c, "DELETE FROM main.sqlite_sequence");
        FileExec(c, "INSERT INTO main.sqlite_sequence (name, seq) SELECT name, max(seq) FROM viejo.sqlite_sequence "
               "GROUP BY name");
      }
    }
    {
      Stmt st = FileStatement(c, "PRAGMA viejo.user_version");
      long long version = st.Step() ? st.Column(0).i : 0;
      st = Stmt();
      if (version) FileExec(c, "PRAGMA main.user_version=" + std::to_string(version));
    }
    // Triggers act on what `fill` writes, as they would in the source.
    for (const auto& [name, sql] : others) c.Exec(sql);
    {
      // The file is nobody's books until it is published, and its writes already stand inside
      // the copy's own transaction: a watched write must not try to open another one (it would
      // lock the attached source, which the caller may be writing).
      SuspendCommitChecks building;
      fill(c);
    }
    // Indexes are built once, over the rows already written.
    for (const auto& [name, sql] : indexes) c.Exec(sql);
    {
      // The new file's planner starts from the source's statistics.
      Stmt st = FileStatement(c, "SELECT 1 FROM viejo.sqlite_master WHERE name='sqlite_stat1'");
      bool stats = st.Step();
      st = Stmt();
      if (stats) {
        FileExec(c, "ANALYZE main.sqlite_master");
        FileExec(c, "DELETE FROM main.sqlite_stat1");
        FileExec(c, "INSERT INTO main.sqlite_stat1 SELECT * FROM viejo.sqlite_stat1");
      }
    }
    c.Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(HandleOf(c), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(HandleOf(c), "DETACH DATABASE viejo", nullptr, nullptr, nullptr);
    throw;
  }
  FileExec(c, "DETACH DATABASE viejo");
  FileExec(c, "PRAGMA main.journal_mode=WAL");
}

}  // namespace tv::db::sqlite

namespace tv::db {

namespace {

// The file or folder is on disk before anything that depends on it.
void SyncToDisk(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void PublishDatabaseFolder(const AnsiString& builtFolder, const AnsiString& finalFolder) {
  namespace fs = std::filesystem;
  ReleaseDatabase(builtFolder);
  SyncToDisk(fs::path(builtFolder.str()) / kDatabaseFileName);
  fs::rename(builtFolder.str(), finalFolder.str());
  SyncToDisk(fs::path(finalFolder.str()).parent_path());
}

}  // namespace tv::db
