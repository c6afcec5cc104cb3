// The file's link. The commit checks note the keys a write touches through SQLite's pre-update
// hook, read as it happens (no copy of the row).
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "platform/db/sqlite/SqliteLink.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Busy.h"
#include "platform/db/Catalog.h"
#include "platform/db/FiniteValue.h"
#include "platform/db/DBTables.h"
#include "platform/db/Checkpoint.h"
#include "platform/db/Storage.h"
#include "platform/db/Upload.h"
#include "platform/db/sqlite/ReadCopy.h"
#include "platform/db/sqlite/Salvage.h"
#include "platform/db/sql/Lexer.h"

namespace tv::db {

void ReportBusy(sqlite3* db) {
  sqlite3_progress_handler(
      db, 20000,
      [](void*) -> int {
        tv::core::StillBusy();
        return 0;
      },
      nullptr);
}

bool TryBeginImmediate(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") != 0) return false;
  sqlite3_busy_timeout(db, 0);
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return rc == SQLITE_OK;
}

}  // namespace tv::db

namespace tv::db::sqlite {

namespace {
DBIResult CodeFor(int rc, const char* msg) {
  int primary = rc & 0xff;
  std::string m = Lower(msg ? msg : "");
  switch (primary) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_NOTNULL) return DBIERR_REQDERR;
      // a rule the books carry (a trigger's RAISE): its own words say why
      if (rc == SQLITE_CONSTRAINT_TRIGGER) return DBIERR_RULEVIOL;
      return DBIERR_KEYVIOL;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DBIERR_LOCKED;
    case SQLITE_CORRUPT: return DBIERR_PHYSICALCORRUPT;
    case SQLITE_NOTADB: return DBIERR_NOTADB;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return DBIERR_OPENFAILED;
    case SQLITE_FULL: return DBIERR_NODISKSPACE;
    case SQLITE_IOERR:
      if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ || rc == SQLITE_IOERR_FSTAT ||
          rc == SQLITE_IOERR_MMAP)
        return DBIERR_READERR;
      return DBIERR_WRITEERR;
    case SQLITE_READONLY: return DBIERR_READONLY;
    default: break;
  }
  if (m.find("no such table") != std::string::npos) return DBIERR_NOSUCHTABLE;
  if (m.find("no such column") != std::string::npos) return DBIERR_INVALIDFIELDNAME;
  if (m.find("already exists") != std::string::npos) return DBIERR_TABLEEXISTS;
  if (m.find("datatype mismatch") != std::string::npos) return DBIERR_TYPEMISMATCH;
  if (primary == SQLITE_ERROR) return DBIERR_QRYSYNTERR;
  return DBIERR_UNKNOWNERR;
}

[[noreturn]] void ThrowOpen(int rc, const std::string& path, const std::string& msg) {
  ThrowEngine(CodeFor(rc, msg.c_str()), "Cannot open database " + path + ": " + msg, rc);
}

// A path as the path part of a file: URI.
std::string UriPath(const std::string& p) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : p) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') r += static_cast<char>(c);
    else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}


std::string Quoted(const std::string& n) {
  std::string q = "\"";
  for (char c : n) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// A statement run to the end on the raw handle, its text column 0 collected.
std::vector<std::string> Texts(const SqliteLink& link, const char* sql, const std::string& bind = {},
                               bool withBind = false) {
  sqlite3_stmt* s = nullptr;
  std::vector<std::string> out;
  int rc = sqlite3_prepare_v2(link.Handle(), sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    if (withBind) sqlite3_bind_text(s, 1, bind.data(), static_cast<int>(bind.size()), SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) link.Fail(rc);
  return out;
}

// The row a pre-update hook reports, read from SQLite as it is asked for.
class HookRow final : public ChangingRow {
 public:
  HookRow(sqlite3* db, int op, const char* table) : db_(db), count_(sqlite3_preupdate_count(db)) {
    this->op = op == SQLITE_INSERT ? 'I' : op == SQLITE_DELETE ? 'D' : 'U';
    this->table = table;
  }
  Cell Before(int col) const override { return Read(false, col); }
  Cell After(int col) const override { return Read(true, col); }

 private:
  sqlite3* db_;
  int count_;
  Cell Read(bool after, int col) const {
    sqlite3_value* v = nullptr;
    if (col < 0 || col >= count_) return Cell();
    int rc = after ? sqlite3_preupdate_new(db_, col, &v) : sqlite3_preupdate_old(db_, col, &v);
    return rc == SQLITE_OK ? CellOf(v) : Cell();
  }
};
}  // namespace

Cell CellOf(sqlite3_value* v) {
  if (!v) return Cell();
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Cell::Integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Cell::Float(sqlite3_value_double(v));
    case SQLITE_NULL: return Cell();
    default: {
      const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return Cell::String(std::string(t ? t : "", static_cast<size_t>(sqlite3_value_bytes(v))));
    }
  }
}

void Fail(sqlite3* db, int rc, const std::string& context) {
  const char* msg = db ? sqlite3_errmsg(db) : nullptr;
  std::string text = msg ? msg : sqlite3_errstr(rc);
  DBIResult code = CodeFor(rc, text.c_str());
  std::string full = DBIErrorText(code).str();
  if ((rc & 0xff) == SQLITE_READONLY && db && sqlite3_db_readonly(db, "main") == 1) full = kReadOnlyBooksText;
  if (!text.empty()) full += "\n" + text;
  if (!context.empty() && code != DBIERR_RULEVIOL) full += "\n" + context;
  ThrowEngine(code, full, rc);
}

// ---- statements -------------------------------------------------------------------------------
SqliteStatement::~SqliteStatement() { sqlite3_finalize(s_); }

void SqliteStatement::Bind(int i, const Cell& c) {
  RequireFiniteValue(Sql(), i, c);
  switch (c.kind) {
    case Cell::Null: sqlite3_bind_null(s_, i); break;
    case Cell::Int: sqlite3_bind_int64(s_, i, c.i); break;
    case Cell::Real: sqlite3_bind_double(s_, i, c.d); break;
    case Cell::Text: sqlite3_bind_text(s_, i, c.s.data(), static_cast<int>(c.s.size()), SQLITE_TRANSIENT); break;
  }
}

bool SqliteStatement::Step() {
  int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(s_);
  sqlite3* db = sqlite3_db_handle(s_);
  if (link_) link_->Fail(rc);
  // a reader's statement
  std::string msg = sqlite3_errmsg(db);
  DBIResult code = CodeFor(rc, msg.c_str());
  ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg, rc);
}

void SqliteStatement::Reset() {
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
}

Cell SqliteStatement::Column(int i) const {
  switch (sqlite3_column_type(s_, i)) {
    case SQLITE_INTEGER: return Cell::Integer(sqlite3_column_int64(s_, i));
    case SQLITE_FLOAT: return Cell::Float(sqlite3_column_double(s_, i));
    case SQLITE_NULL: return Cell();
    default: {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
      int n = sqlite3_column_bytes(s_, i);
      return Cell::String(std::string(t ? t : "", static_cast<size_t>(n)));
    }
  }
}

CellView SqliteStatement::View(int i) const {
  CellView v;
  switch (sqlite3_column_type(s_, i)) {
    case SQLITE_INTEGER:
      v.kind = Cell::Int;
      v.i = sqlite3_column_int64(s_, i);
      break;
    case SQLITE_FLOAT:
      v.kind = Cell::Real;
      v.d = sqlite3_column_double(s_, i);
      break;
    case SQLITE_NULL: break;
    default: {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
      auto n = static_cast<size_t>(sqlite3_column_bytes(s_, i));
      v.kind = Cell::Text;
      v.s = std::string_view(t ? t : "", t ? n : 0);
    }
  }
  return v;
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(s_); }

std::string SqliteStatement::ColumnName(int i) const {
  const char* n = sqlite3_column_name(s_, i);
  return n ? n : "";
}

namespace {
// What the items min(col) and max(col) of a SELECT are declared as: the column's own type, found
// by preparing the same SELECT with the bare columns (never run). Empty for other items.
std::vector<std::string> AggregatedColumnsDeclared(sqlite3* db, const std::string& text, int columns) {
  std::vector<std::string> out;
  sql::MinMaxItems items;
  if (!sql::ReadMinMaxItems(text, columns, items)) return out;
  if (std::all_of(items.columns.begin(), items.columns.end(), [](const std::string& c) { return c.empty(); }))
    return out;
  std::string select;
  for (const std::string& c : items.columns) select += (select.empty() ? "SELECT " : ", ") + (c.empty() ? "NULL" : c);
  for (size_t i = items.from; i < items.end; ++i) sql::AppendSql(select, sql::TokenSql(items.toks[i]));
  sqlite3_stmt* probe = nullptr;
  if (sqlite3_prepare_v2(db, select.c_str(), -1, &probe, nullptr) == SQLITE_OK && probe &&
      sqlite3_column_count(probe) == columns)
    for (int c = 0; c < columns; ++c) {
      const char* d = sqlite3_column_decltype(probe, c);
      out.push_back(d ? d : "");
    }
  sqlite3_finalize(probe);
  return out;
}

}  // namespace

// A date read through min() or max() stays a date, as a bare column beside GROUP BY is and as
// the server gives it: the same statement reads the same kinds on both engines.
std::string SqliteStatement::ColumnDeclared(int i) const {
  const char* d = sqlite3_column_decltype(s_, i);
  if (d) return d;
  if (!aggregatedRead_) {
    aggregatedRead_ = true;
    const std::string& text = Sql();
    if (sql::MayCallMinOrMax(text)) aggregated_ = AggregatedColumnsDeclared(sqlite3_db_handle(s_), text, ColumnCount());
  }
  if (i < 0 || i >= static_cast<int>(aggregated_.size())) return "";
  const std::string& a = aggregated_[static_cast<size_t>(i)];
  ColumnKind kind = a.empty() ? ColumnKind::Text : KindOfDeclaredType(a.c_str(), nullptr);
  return kind == ColumnKind::Date || kind == ColumnKind::DateTime ? a : "";
}

bool SqliteStatement::ReadOnly() const { return sqlite3_stmt_readonly(s_) != 0; }

int SqliteStatement::ParameterCount() const { return sqlite3_bind_parameter_count(s_); }

const std::string& SqliteStatement::Sql() const {
  if (sql_.empty()) {
    const char* t = sqlite3_sql(s_);
    sql_ = t ? t : "";
  }
  return sql_;
}

// ---- the link ---------------------------------------------------------------------------------
SqliteLink::SqliteLink(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    ThrowEngine(DBIERR_OPENFAILED, "Directory does not exist: " + folder);
  std::string path = folder + kDatabaseFileName;
  path_ = path;
  // An empty file is a database that lost its contents, not a new one.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    ThrowEngine(DBIERR_NOTADB, DBIErrorText(DBIERR_NOTADB).str() + "\nEmpty file: " + path, SQLITE_NOTADB);
  // Books on a read-only medium (or a folder that cannot take the log files) open for
  // reading only, still through the write-ahead log: a seat writing them from elsewhere is
  // seen up to its last commit. Writes are refused.
  bool readOnly = ::access(path.c_str(), F_OK) == 0 &&
                  (::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0);
  // Books moved to the server, or a backup taken from it, say so inside: they are read only,
  // so the two copies cannot drift apart.
  if (!readOnly && ::access(path.c_str(), F_OK) == 0 && MovedMarkOf(folder)) readOnly = true;
  // Before anything is written (the log, its index), so a second computer changes nothing.
  if (!readOnly) computerClaim_ = ClaimForThisComputer(folder);
  std::string target = readOnly ? "file:" + UriPath(path) + "?mode=ro" : path;
  int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  int probe = rc == SQLITE_OK && readOnly
                  ? sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) & 0xff
                  : SQLITE_OK;
  // The log's index (-shm) cannot be made or used here: CANTOPEN on a read-only medium,
  // READONLY in a folder of another user.
  if (probe == SQLITE_CANTOPEN || probe == SQLITE_READONLY) {
    sqlite3_close(db_);
    db_ = nullptr;
    if (::access((path + "-wal").c_str(), F_OK) != 0) {
      // A WAL file with no log beside it: nobody is writing it and every committed row is
      // in the file itself, so it is read as it stands.
      target = "file:" + UriPath(path) + "?immutable=1";
    } else {
      // A log a writer left (or keeps): read from a private copy of the file and its log.
      target = "file:" + UriPath(PrivateReadCopy(path, privateCopy_)) + "?mode=ro";
    }
    rc = sqlite3_open_v2(target.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    ThrowOpen(rc, path, msg);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // WAL with full sync: a commit is on disk when it returns (one fsync), so a killed
  // process loses nothing committed. Closing checkpoints the log into the database file,
  // so a folder copied after ReleaseDatabase holds every saved row in one file.
  // No memory map: a page that the disk or the network fails to read through a map kills the
  // process (SIGBUS); read through the page cache, the same failure is an error to report.
  const char* setup =
      readOnly ? "PRAGMA case_sensitive_like=ON; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-16000; "
                 "PRAGMA mmap_size=0;"
               : "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA case_sensitive_like=ON; "
                 "PRAGMA foreign_keys=OFF; PRAGMA cache_size=-65536; PRAGMA mmap_size=0;";
  char* err = nullptr;
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db_);
    db_ = nullptr;
    ThrowOpen(rc, path, msg);
  }
  sqlite3_set_authorizer(db_, &SqliteLink::Authorizer, this);
  ReportBusy(db_);
  // The log is copied into the database file when the program is idle (WhenIdle) or closes,
  // not inside a save: a commit is durable once the log is synced, so the checkpoint adds
  // nothing to a save but time. Only a log grown past the cap (a program that never idles) is
  // checkpointed at the commit that grew it.
  if (!readOnly) sqlite3_wal_hook(db_, &SqliteLink::WalHook, this);
  RegisterSpanishText(db_);
}

SqliteLink::SqliteLink(const std::string& path, Reader) : path_(path), reader_(true) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    ThrowOpen(rc, path, msg);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteLink::~SqliteLink() { Close(); }

void SqliteLink::Close() noexcept {
  sqlite3_finalize(movedProbe_);
  movedProbe_ = nullptr;
  if (!db_) return;
  if (reader_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Never wait on another process here: when it holds the database the checkpoint is
  // skipped and left to the next writer.
  sqlite3_busy_timeout(db_, 0);
  // Planner statistics kept current for the next session (a bounded sample per index).
  if (sqlite3_db_readonly(db_, "main") == 0)
    sqlite3_exec(db_, "PRAGMA analysis_limit=1000; PRAGMA optimize;", nullptr, nullptr, nullptr);
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

const SqlDialect& SqliteLink::Dialect() const { return DefaultDialect(); }

int SqliteLink::Authorizer(void* self, int action, const char* a1, const char*, const char*, const char*) {
  LinkEvents* events = static_cast<SqliteLink*>(self)->events_;
  if (!events) return SQLITE_OK;
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (a1 && std::strncmp(a1, "sqlite_", 7) != 0) events->NoteWrite(a1, false);
      break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:  // (a seat's own tables answer for their names too)
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
      events->NoteWrite(a1 ? a1 : "", true);
      break;
    default: break;
  }
  return SQLITE_OK;
}

int SqliteLink::WalHook(void* self, sqlite3* db, const char*, int frames) {
  auto* l = static_cast<SqliteLink*>(self);
  l->walFrames_ = frames;
  if (frames >= kCheckpointCapFrames) {
    int log = 0, done = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done) == SQLITE_OK && done == log)
      l->walFrames_ = 0;
  }
  return SQLITE_OK;
}

void SqliteLink::WhenIdle() {
  if (reader_ || walFrames_ < kIdleCheckpointFrames || !sqlite3_get_autocommit(db_)) return;
  // Never wait on another process: a busy log is left to the next idle moment.
  sqlite3_busy_timeout(db_, 0);
  int log = 0, done = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (rc == SQLITE_OK && done == log) walFrames_ = 0;
}

std::unique_ptr<EngineStatement> SqliteLink::PrepareWith(const std::string& sql, unsigned flags) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), flags, &s, nullptr);
  if (rc != SQLITE_OK) {
    if (s) sqlite3_finalize(s);
    if (reader_) {
      std::string msg = sqlite3_errmsg(db_);
      DBIResult code = CodeFor(rc, msg.c_str());
      ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg + "\n" + sql, rc);
    }
    Fail(rc, sql);
  }
  if (!s) return nullptr;  // blank text
  return std::make_unique<SqliteStatement>(s, reader_ ? nullptr : this);
}

std::unique_ptr<EngineStatement> SqliteLink::Prepare(const std::string& sql) { return PrepareWith(sql, 0); }

std::unique_ptr<EngineStatement> SqliteLink::PrepareKept(const std::string& sql) {
  return PrepareWith(sql, SQLITE_PREPARE_PERSISTENT);
}

std::shared_ptr<EngineLink> SqliteLink::OpenReader() { return std::make_shared<SqliteLink>(path_, Reader{}); }

std::int64_t SqliteLink::LastRowId() const { return sqlite3_last_insert_rowid(db_); }

std::string SqliteLink::ColumnCollation(const std::string& table, const std::string& column) {
  const char* coll = nullptr;
  if (sqlite3_table_column_metadata(db_, "main", table.c_str(), column.c_str(), nullptr, &coll, nullptr, nullptr,
                                    nullptr) != SQLITE_OK ||
      !coll)
    return {};
  return coll;
}

std::vector<std::string> SqliteLink::IntegrityCheck() {
  std::vector<std::string> r;
  try {
    auto st = Prepare("PRAGMA integrity_check");
    while (st->Step()) r.push_back(st->Column(0).s);
  } catch (const EDBEngineError& e) {
    r.push_back(e.Message.str());
  }
  return r;
}

bool SqliteLink::HasMovedMark() {
  if (!movedProbe_) {
    std::string sql = std::string("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") + kMovedMarkTable + "'";
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &movedProbe_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(movedProbe_);
      movedProbe_ = nullptr;
      return false;
    }
  }
  bool found = sqlite3_step(movedProbe_) == SQLITE_ROW;
  sqlite3_reset(movedProbe_);
  return found;
}

bool SqliteLink::Begin(bool wait) {
  if (!wait) return TryBeginImmediate(db_);
  // Read-only books write only the seat's own tables (a report's work tables): no write lock
  // to take, and a write to the books is refused as read-only.
  bool readOnly = ReadOnly();
  char* err = nullptr;
  int rc = sqlite3_exec(db_, readOnly ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) Fail(rc);
  // Books another seat moved to the server while this connection had them open: nothing
  // more is saved into the folder, so the two copies do not drift apart.
  if (!readOnly && HasMovedMark()) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ThrowEngine(DBIERR_READONLY, std::string(kMovedBooksText));
  }
  return true;
}

void SqliteLink::Commit() {
  int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  // a failed commit leaves nothing half-saved
  std::string msg = sqlite3_errmsg(db_);
  DBIResult code = CodeFor(rc, msg.c_str());
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg, rc);
}

void SqliteLink::Rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

int SqliteLink::Changes() const { return sqlite3_changes(db_); }

bool SqliteLink::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

std::vector<std::string> SqliteLink::TableNames() {
  return Texts(*this, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^'");
}

std::vector<std::string> SqliteLink::SeatTableNames() {
  return Texts(*this, "SELECT name FROM sqlite_temp_master WHERE type='table'");
}

bool SqliteLink::HasTable(const std::string& name) {
  return !Texts(*this, "SELECT 1 FROM main.sqlite_master WHERE type='table' AND lower(name)=lower(?1)", name, true)
              .empty();
}

std::string SqliteLink::SchemaStamp() {
  auto v = Texts(*this, "PRAGMA schema_version");
  return v.empty() ? std::string() : v.front();
}

bool SqliteLink::HasPrivateTable(const std::string& lowerTable) {
  return !Texts(*this, "SELECT 1 FROM temp.sqlite_master WHERE type='table' AND lower(name)=lower(?1)", lowerTable,
                true)
              .empty();
}

bool SqliteLink::MakePrivateTable(const std::string& lowerTable) {
  auto sql = Texts(*this, "SELECT sql FROM main.sqlite_master WHERE type='table' AND lower(name)=lower(?1)", lowerTable,
                   true);
  // "CREATE TABLE x (...)" as stored by SQLite: the same columns, in the temp schema.
  const std::string head = "CREATE TABLE";
  if (sql.empty() || sql.front().compare(0, head.size(), head) != 0) return false;
  std::string make = "CREATE TEMP TABLE" + sql.front().substr(head.size());
  char* err = nullptr;
  int rc = sqlite3_exec(db_, make.c_str(), nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) Fail(rc, make);
  return true;
}

void SqliteLink::LoadTable(TableMeta& m) {
  std::vector<std::pair<int, std::string>> pk;
  sqlite3_stmt* s = nullptr;
  std::string q = "PRAGMA table_info(" + Quoted(m.name) + ")";
  int rc = sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      ColumnMeta c;
      c.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      const unsigned char* t = sqlite3_column_text(s, 2);
      c.declared = t ? reinterpret_cast<const char*>(t) : "";
      c.kind = KindOfDeclaredType(c.declared, &c.size);
      int pkPos = sqlite3_column_int(s, 5);
      if (pkPos > 0) pk.emplace_back(pkPos, c.name);
      m.columns.push_back(std::move(c));
    }
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) Fail(rc);
  std::sort(pk.begin(), pk.end());
  for (auto& p : pk) m.keyColumns.push_back(p.second);
  // indexes in creation order
  std::vector<std::string> order;
  q = "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 ORDER BY rowid";
  if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, m.name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) order.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  for (const auto& name : order) {
    TableMeta::Index ix;
    ix.name = name;
    q = "PRAGMA index_xinfo(" + Quoted(name) + ")";
    if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_int(s, 5) == 0) continue;  // auxiliary (rowid) column
        const unsigned char* cn = sqlite3_column_text(s, 2);
        const unsigned char* coll = sqlite3_column_text(s, 4);
        if (cn) {
          ix.columns.push_back(reinterpret_cast<const char*>(cn));
          ix.collations.push_back(coll ? reinterpret_cast<const char*>(coll) : "BINARY");
        }
      }
    }
    sqlite3_finalize(s);
    m.indexes.push_back(std::move(ix));
  }
  q = "PRAGMA index_list(" + Quoted(m.name) + ")";
  if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string n = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      for (auto& ix : m.indexes)
        if (ix.name == n) ix.unique = sqlite3_column_int(s, 2) != 0;
    }
  }
  sqlite3_finalize(s);
  if (m.keyColumns.empty()) {
    for (const auto& ix : m.indexes)
      if (ix.unique && !ix.columns.empty()) {
        m.keyColumns = ix.columns;
        break;
      }
  }
}

// ---- row changes ------------------------------------------------------------------------------
void SqliteLink::WatchRows(const std::set<std::string>& tables) {
  watching_ = !tables.empty();
  SetRowHook();
}

void SqliteLink::Observe(RowObserver observer, void* ctx) {
  observer_ = observer;
  observerCtx_ = ctx;
  SetRowHook();
}

void SqliteLink::SetRowHook() {
  bool on = observer_ || watching_;
  sqlite3_preupdate_hook(db_, on ? &SqliteLink::RowHook : nullptr, on ? this : nullptr);
}

void SqliteLink::RowHook(void* self, sqlite3* db, int op, const char* zDb, const char* zTab, long long oldId,
                         long long newId) {
  auto* l = static_cast<SqliteLink*>(self);
  if (l->observer_) l->observer_(l->observerCtx_, db, op, zDb, zTab, oldId, newId);
  if (!l->watching_ || !l->events_ || !zDb || std::strcmp(zDb, "main") != 0 || !zTab) return;
  l->events_->RowChanged(HookRow(db, op, zTab));
}

// ---- the handle under a connection ------------------------------------------------------------
namespace {
SqliteLink* LinkOf(EngineLink& link) { return dynamic_cast<SqliteLink*>(&link); }
}  // namespace

sqlite3* HandleOf(const Connection& conn) {
  SqliteLink* l = LinkOf(conn.Link());
  return l ? l->Handle() : nullptr;
}

sqlite3* HandleOf(const CommittedReader& reader) {
  SqliteLink* l = LinkOf(reader.Link());
  return l ? l->Handle() : nullptr;
}

namespace {
Connection& OfAFile(Connection& conn, const std::string& sql) {
  if (!HandleOf(conn)) ThrowEngine(DBIERR_NOTSUPPORTED, "A statement of the file on books that are not in a file:\n" + sql);
  return conn;
}
}  // namespace

Stmt FileStatement(Connection& conn, const std::string& sql) { return OfAFile(conn, sql).PrepareNative(sql); }

int FileExec(Connection& conn, const std::string& sql) { return OfAFile(conn, sql).ExecNative(sql); }

sqlite3_stmt* HandleOf(const Stmt& st) {
  auto* s = dynamic_cast<SqliteStatement*>(st.Engine());
  return s ? s->Handle() : nullptr;
}

void ObserveRowChanges(Connection& conn, RowObserver observer, void* ctx) {
  if (SqliteLink* l = LinkOf(conn.Link())) l->Observe(observer, ctx);
}

int CopyReadableRows(Connection& src, const std::string& from, const std::vector<std::string>& columns, Stmt& write,
                     const std::function<void()>& after) {
  int n = static_cast<int>(columns.size()) + 1;
  sqlite3_stmt* w = HandleOf(write);
  return ScanReadableRows(HandleOf(src), from, columns, [&](sqlite3_stmt* row) {
    for (int c = 0; c < n; ++c) sqlite3_bind_value(w, c + 1, sqlite3_column_value(row, c));
    write.Step();
    write.Reset();
    after();
  });
}

std::unique_ptr<EngineLink> Open(const std::string& folder) { return std::make_unique<SqliteLink>(folder); }

}  // namespace tv::db::sqlite
