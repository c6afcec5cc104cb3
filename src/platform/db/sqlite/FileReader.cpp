/*
 * Builds a TableSpec from a file's catalogue entry and reads a folder's database file over private
 * read-only SQLite handles. FileReader opens the file and begins a transaction, so each statement
 * later given to Rows reads the state of the first read. Rows returns a FileRows that steps one
 * prepared statement and reads its columns through the reader's handle, so the reader must outlive
 * it. FirstRowOfFile opens its own handle, first on the plain path and then, when no "-wal" file
 * exists, as an immutable URI.
 */
#include "platform/db/sqlite/FileReader.h"

#include <sqlite3.h>
#include <unistd.h>

#include "platform/db/Storage.h"

namespace tv::db::sqlite {

TableSpec FileTableSpec(const TableMeta& m) {
  TableSpec t;
  t.name = m.name;
  for (const auto& c : m.columns) t.columns.push_back({c.name, c.kind, c.size});
  bool keyIsIndex = false;
  for (const auto& ix : m.indexes)
    if (ix.unique && ix.columns == m.keyColumns && ix.name.rfind("sqlite_autoindex_", 0) != 0) keyIsIndex = true;
  if (!keyIsIndex) t.key = m.keyColumns;
  int unnamed = 0;
  for (const auto& ix : m.indexes) {
    // An autoindex belongs to a constraint: the one matching the key is skipped, the others get
    // names such as "mvt_u1", "mvt_u2" for table "Mvt".
    if (ix.name.rfind("sqlite_autoindex_", 0) == 0) {
      if (ix.columns == t.key) continue;
      t.indexes.push_back({Lower(m.name) + "_u" + std::to_string(++unnamed), ix.columns, true});
    } else {
      t.indexes.push_back({ix.name, ix.columns, ix.unique});
    }
  }
  return t;
}

FileReader::FileReader(const std::string& folder) {
  // Folder "a" gives "a/" plus the file name; "a/" and "" get no extra slash.
  std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kDatabaseFileName;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // The open may leave a handle even when it fails, so it is closed; db_ is cleared so the
    // destructor does nothing.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
    sqlite3_close(db_);
    db_ = nullptr;
    ThrowEngine(DBIERR_OPENFAILED, "Cannot read " + path + ": " + msg);
  }
}

FileReader::~FileReader() {
  if (!db_) return;
  // Ends the read transaction begun in the constructor; nothing was written.
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

FileRows FileReader::Rows(const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    ThrowEngine(DBIERR_OPENFAILED, msg + "\n" + sql);
  }
  return FileRows(db_, st);
}

// The moved-from object keeps a null statement, which its destructor's finalize ignores.
FileRows::FileRows(FileRows&& other) noexcept : db_(other.db_), st_(other.st_) { other.st_ = nullptr; }

FileRows::~FileRows() { sqlite3_finalize(st_); }

bool FileRows::Next() {
  int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  // Any result but a row or the end throws through Fail.
  if (rc != SQLITE_DONE) Fail();
  return false;
}

void FileRows::Fail() const { ThrowEngine(DBIERR_UNKNOWNERR, sqlite3_errmsg(db_)); }

ValueType FileRows::Type(int i) const {
  switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return ValueType::Integer;
    case SQLITE_FLOAT: return ValueType::Float;
    case SQLITE_TEXT: return ValueType::Text;
    case SQLITE_BLOB: return ValueType::Blob;
    default: return ValueType::Null;
  }
}

std::int64_t FileRows::Int64(int i) const { return sqlite3_column_int64(st_, i); }

double FileRows::Double(int i) const { return sqlite3_column_double(st_, i); }

std::string_view FileRows::Text(int i) const {
  // the text first, then its length: asking the length first may convert the value twice
  const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
  auto n = static_cast<size_t>(sqlite3_column_bytes(st_, i));
  // A null value gives an empty view with a null data(), as the header promises.
  return s ? std::string_view(s, n) : std::string_view();
}

std::string_view FileRows::Bytes(int i) const {
  const char* s = static_cast<const char*>(sqlite3_column_blob(st_, i));
  auto n = static_cast<size_t>(sqlite3_column_bytes(st_, i));
  return s ? std::string_view(s, n) : std::string_view();
}

std::optional<std::vector<std::string>> FirstRowOfFile(const std::string& path, const std::string& table,
                                                       const std::vector<std::string>& columns) {
  if (::access(path.c_str(), F_OK) != 0) return std::nullopt;
  // Read-only, and as it stands when the log's index cannot be made here (a read-only medium
  // with no log beside the file).
  std::vector<std::string> targets = {path};
  // The immutable URI is a second attempt, tried only when the plain open cannot read the file.
  if (::access((path + "-wal").c_str(), F_OK) != 0) targets.push_back("file:" + path + "?immutable=1");
  std::string select = "SELECT ";
  for (size_t i = 0; i < columns.size(); ++i) select += (i ? ", " : "") + columns[i];
  select += " FROM " + table + " LIMIT 1";
  for (const auto& target : targets) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (target.rfind("file:", 0) == 0 ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      continue;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    std::string sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = " + QuoteSqlValue(table);
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    // SQLITE_DONE here means the file reads but has no such table: the row stays empty.
    int step = rc == SQLITE_OK ? sqlite3_step(st) : rc;
    sqlite3_finalize(st);
    std::optional<std::vector<std::string>> row;
    if (step == SQLITE_ROW) {
      st = nullptr;
      if (sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        row.emplace();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
          const unsigned char* t = sqlite3_column_text(st, i);
          row->push_back(t ? reinterpret_cast<const char*>(t) : "");
        }
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // Only a readable file ends the search; any other failure goes on to the next target.
    if (step == SQLITE_ROW || step == SQLITE_DONE) return row;
  }
  return std::nullopt;
}

}  // namespace tv::db::sqlite
