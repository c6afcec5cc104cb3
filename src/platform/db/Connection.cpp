// The commit checks note the keys a write touches through SQLite's pre-update hook.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/core/Busy.h"
#include "platform/db/Engine.h"
#include "platform/db/Upload.h"
#include "platform/db/pg/PgLink.h"
#include "platform/db/sqlite/ReadCopy.h"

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

// ---- values -------------------------------------------------------------------------------
double Cell::Number() const {
  switch (kind) {
    case Int: return static_cast<double>(i);
    case Real: return d;
    case Text: {
      char* end = nullptr;
      double v = std::strtod(s.c_str(), &end);
      return v;
    }
    default: return 0;
  }
}

bool Cell::operator==(const Cell& o) const {
  if (kind == Null || o.kind == Null) return kind == o.kind;
  if (kind == Text || o.kind == Text) {
    if (kind != o.kind) return false;
    return s == o.s;
  }
  if (kind == Int && o.kind == Int) return i == o.i;
  return Number() == o.Number();
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string BareTableName(std::string_view w) {
  std::string s(w);
  auto trim = [](std::string& t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    size_t b = 0;
    while (b < t.size() && (t[b] == ' ' || t[b] == '\t')) ++b;
    t.erase(0, b);
  };
  trim(s);
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"' || s.front() == '[' || s.front() == '`')) {
    char close = s.front() == '[' ? ']' : s.front();
    if (s.back() == close) s = s.substr(1, s.size() - 2);
  }
  trim(s);
  size_t slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  if (s.size() > 3 && Lower(s.substr(s.size() - 3)) == ".db") s.resize(s.size() - 3);
  return s;
}

// ---- errors ---------------------------------------------------------------------------------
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

int Authorizer(void* user, int action, const char* a1, const char*, const char*, const char*) {
  auto* conn = static_cast<Connection*>(user);
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (a1 && std::strncmp(a1, "sqlite_", 7) != 0) conn->NoteWrite(a1, false);
      break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:  // (a seat's own tables answer for their names too)
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
      conn->NoteWrite(a1 ? a1 : "", true);
      break;
    default: break;
  }
  return SQLITE_OK;
}
}  // namespace

// ---- statements -------------------------------------------------------------------------------
Stmt::Stmt(std::unique_ptr<EngineStatement> e, Connection* c, bool guarded)
    : engine_(std::move(e)), conn_(c), guarded_(guarded) {}

Stmt& Stmt::operator=(Stmt&& o) noexcept {
  if (this != &o) {
    if (s_) sqlite3_finalize(s_);
    s_ = o.s_;
    engine_ = std::move(o.engine_);
    conn_ = o.conn_;
    guarded_ = o.guarded_;
    ownTx_ = o.ownTx_;
    spelling_ = std::move(o.spelling_);
    o.s_ = nullptr;
    o.ownTx_ = false;
  }
  return *this;
}

Stmt::~Stmt() {
  if (s_) sqlite3_finalize(s_);
  if (ownTx_) {
    // never read through: nothing of it stays, and the lock is let go
    try {
      conn_->Rollback();
    } catch (...) {
    }
  }
}

void Stmt::Bind(int i, const Cell& c) {
  if (engine_) {
    engine_->Bind(i, c);
    return;
  }
  switch (c.kind) {
    case Cell::Null: sqlite3_bind_null(s_, i); break;
    case Cell::Int: sqlite3_bind_int64(s_, i, c.i); break;
    case Cell::Real: sqlite3_bind_double(s_, i, c.d); break;
    case Cell::Text: sqlite3_bind_text(s_, i, c.s.data(), static_cast<int>(c.s.size()), SQLITE_TRANSIENT); break;
  }
}

bool Stmt::Step() {
  if (ownTx_) {
    // the server's write that returned rows: read through, its transaction commits
    bool row = false;
    try {
      row = StepOnce();
      if (!row) {
        ownTx_ = false;
        conn_->Commit();
      }
    } catch (...) {
      ownTx_ = false;
      conn_->Rollback();
      throw;
    }
    return row;
  }
  if (guarded_ && conn_ && !conn_->InTransaction()) {
    conn_->Begin();
    bool row = false;
    try {
      row = StepOnce();
      if (!row) conn_->Commit();
    } catch (...) {
      conn_->Rollback();
      throw;
    }
    // A write that returns rows keeps its transaction until it is read through; the next
    // commit of the connection checks it. On the server the transaction holds the books'
    // write lock: it commits as soon as the rows are read through.
    if (row && engine_) ownTx_ = true;
    return row;
  }
  return StepOnce();
}

bool Stmt::StepOnce() {
  if (engine_) {
    if (conn_ && conn_->HasStreams() && !engine_->ReadOnly()) conn_->DrainStreams();
    try {
      return engine_->Step();
    } catch (const EDBEngineError&) {
      if (conn_) conn_->AfterServerFailure();
      throw;
    }
  }
  if (conn_ && conn_->HasStreams() && !sqlite3_stmt_readonly(s_)) conn_->DrainStreams();
  int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  if (!conn_) {
    // a reader's statement (CommittedReader)
    sqlite3* db = sqlite3_db_handle(s_);
    std::string msg = sqlite3_errmsg(db);
    sqlite3_reset(s_);
    ThrowEngine(CodeFor(rc, msg.c_str()), DBIErrorText(CodeFor(rc, msg.c_str())).str() + "\n" + msg, rc);
  }
  sqlite3_reset(s_);
  if (!conn_) {  // a statement of a CommittedReader
    std::string msg = sqlite3_errmsg(sqlite3_db_handle(s_));
    DBIResult code = CodeFor(rc, msg.c_str());
    ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg, rc);
  }
  conn_->Fail(rc);
}

void Stmt::Reset() {
  if (engine_) {
    if (ownTx_) {
      ownTx_ = false;
      try {
        while (engine_->Step()) {
        }
        conn_->Commit();
      } catch (...) {
        conn_->Rollback();
        engine_->Reset();
        throw;
      }
    }
    engine_->Reset();
    return;
  }
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
}

Cell Stmt::Column(int i) const {
  if (engine_) return engine_->Column(i);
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

int Stmt::ColumnCount() const { return engine_ ? engine_->ColumnCount() : sqlite3_column_count(s_); }

std::string Stmt::ColumnName(int i) const {
  if (engine_) {
    std::string n = engine_->ColumnName(i);
    if (spelling_)
      if (auto it = spelling_->find(n); it != spelling_->end()) return it->second;
    return n;
  }
  const char* n = sqlite3_column_name(s_, i);
  return n ? n : "";
}

std::string Stmt::ColumnDeclared(int i) const {
  if (engine_) return engine_->ColumnDeclared(i);
  const char* d = sqlite3_column_decltype(s_, i);
  return d ? d : "";
}

bool Stmt::ReadOnly() const { return engine_ ? engine_->ReadOnly() : sqlite3_stmt_readonly(s_) != 0; }

int Stmt::ParameterCount() const { return engine_ ? engine_->ParameterCount() : sqlite3_bind_parameter_count(s_); }

std::string Stmt::Sql() const {
  if (engine_) return engine_->Sql();
  const char* t = s_ ? sqlite3_sql(s_) : nullptr;
  return t ? t : "";
}

// ---- connection -----------------------------------------------------------------------------
namespace {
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
}  // namespace

Connection::Connection(const std::string& folder) : folder_(folder) {
  if (IsServerLocation(folder)) {
    link_ = pg::Open(ParseServerLocation(folder));
    return;
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    ThrowEngine(DBIERR_OPENFAILED, "Directory does not exist: " + folder);
  std::string path = folder + kDatabaseFileName;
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
    ThrowEngine(CodeFor(rc, msg.c_str()), "Cannot open database " + path + ": " + msg, rc);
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
    ThrowEngine(CodeFor(rc, msg.c_str()), "Cannot open database " + path + ": " + msg, rc);
  }
  sqlite3_set_authorizer(db_, &Authorizer, this);
  ReportBusy(db_);
  // The log is copied into the database file when the program is idle (CheckpointWhenIdle)
  // or closes, not inside a save: a commit is durable once the log is synced, so the
  // checkpoint adds nothing to a save but time. Only a log grown past the cap (a program
  // that never idles) is checkpointed at the commit that grew it.
  if (!readOnly)
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3* db, const char*, int frames) -> int {
          auto* c = static_cast<Connection*>(self);
          c->SetWalFrames(frames);
          if (frames >= kCheckpointCapFrames) {
            int log = 0, done = 0;
            if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done) == SQLITE_OK && done == log)
              c->SetWalFrames(0);
          }
          return SQLITE_OK;
        },
        this);
  RegisterSpanishText(db_);
}

Connection::~Connection() {
  cached_.clear();
  reads_.clear();
  committed_.reset();
  sqlite3_finalize(movedProbe_);
  link_.reset();  // an open transaction is rolled back with the session
  if (db_) {
    if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Never wait on another process here: when it holds the database the checkpoint is
    // skipped and left to the next writer.
    sqlite3_busy_timeout(db_, 0);
    // Planner statistics kept current for the next session (a bounded sample per index).
    if (sqlite3_db_readonly(db_, "main") == 0)
      sqlite3_exec(db_, "PRAGMA analysis_limit=1000; PRAGMA optimize;", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }
}

void Connection::Fail(int rc, const std::string& context) const {
  const char* msg = sqlite3_errmsg(db_);
  std::string text = msg ? msg : sqlite3_errstr(rc);
  DBIResult code = CodeFor(rc, text.c_str());
  std::string full = DBIErrorText(code).str();
  if ((rc & 0xff) == SQLITE_READONLY && sqlite3_db_readonly(db_, "main") == 1)
    full = kReadOnlyBooksText;
  if (!text.empty()) full += "\n" + text;
  if (!context.empty() && code != DBIERR_RULEVIOL) full += "\n" + context;
  ThrowEngine(code, full, rc);
}

void Connection::NoteWrite(std::string table, bool ddl) {
  written_.insert(Lower(table));
  if (ddl) ddl_ = true;
}

std::set<std::string> Connection::TakeWrittenTables() {
  std::set<std::string> r;
  r.swap(written_);
  return r;
}

namespace {
// On books open for reading only, a table a report makes is the seat's own: "CREATE TABLE x"
// makes a temporary one (both engines spell it so), which answers for its name before the
// books' table of the same name.
std::string CreateTemporary(const std::string& sql) {
  size_t at = sql.find_first_not_of(" \t\r\n");
  if (at == std::string::npos || Lower(std::string_view(sql).substr(at, 6)) != "create") return sql;
  size_t next = sql.find_first_not_of(" \t\r\n", at + 6);
  if (next == std::string::npos || next == at + 6 || Lower(std::string_view(sql).substr(next, 5)) != "table" ||
      (next + 5 < sql.size() && !std::isspace(static_cast<unsigned char>(sql[next + 5]))))
    return sql;
  return sql.substr(0, next) + "temp " + sql.substr(next);
}
}  // namespace

Stmt Connection::Prepare(const std::string& written) {
  bool readOnly = ReadOnly();
  if (link_) {
    std::string text = ServerSql(written);
    Stmt st = PrepareOnServer(readOnly ? CreateTemporary(text) : text, false);
    // (names are spelled only where a result has columns; asking whether it has any now
    // would cost a round trip to the server on every statement)
    if (st.engine_) st.spelling_ = Spellings(written);
    return st;
  }
  std::string own;
  if (readOnly) own = CreateTemporary(written);
  const std::string& sql = readOnly ? own : written;
  // SQLite would stop reading at the NUL and run only the text before it.
  if (sql.find('\0') != std::string::npos)
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\nThe SQL text holds a NUL character.");
  written_.clear();
  ddl_ = false;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) {
    if (s) sqlite3_finalize(s);
    Fail(rc, sql);
  }
  if (ddl_) SchemaChanged();
  for (const auto& t : written_) Touch(t);
  if ((ddl_ || !written_.empty()) && HasStreams()) DrainStreams();
  return Stmt(s, this, s && !ddl_ && WritesWatched(written_));
}

Stmt Connection::PrepareRowWrite(const std::string& sql) {
  if (link_) return PrepareOnServer(ServerSql(sql), true);
  written_.clear();
  ddl_ = false;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) {
    if (s) sqlite3_finalize(s);
    Fail(rc, sql);
  }
  bool guarded = s && WritesWatched(written_);
  written_.clear();
  return Stmt(s, this, guarded);
}

void Connection::Touch(const std::string& storedLower) {
  std::uint64_t g = ++gens_[storedLower];
  ++counter_;
  auto it = logs_.find(storedLower);
  if (it != logs_.end()) {
    it->second.unknownAt = g;
    it->second.events.clear();
  }
}

void Connection::TouchRow(const std::string& storedLower, char op, std::int64_t id, const Record* old) {
  std::uint64_t g = ++gens_[storedLower];
  ++counter_;
  auto& log = logs_[storedLower];
  constexpr size_t kKeep = 1024;
  if (log.events.size() >= kKeep) {
    log.trimmedTo = log.events[kKeep / 2 - 1].gen;
    log.events.erase(log.events.begin(), log.events.begin() + kKeep / 2);
  }
  RowEvent e;
  e.op = op;
  e.id = id;
  e.gen = g;
  if (old) e.old = std::make_shared<const Record>(*old);
  log.events.push_back(std::move(e));
}

bool Connection::RowEventsSince(const std::string& storedLower, std::uint64_t since, std::vector<RowEvent>& out) const {
  out.clear();
  auto it = logs_.find(storedLower);
  if (it == logs_.end()) return false;
  const RowLog& log = it->second;
  if (log.unknownAt > since || log.trimmedTo > since) return false;
  for (const auto& e : log.events)
    if (e.gen > since) out.push_back(e);
  // every generation after `since` must be a logged event
  return out.size() == Generation(storedLower) - since;
}

int Connection::Exec(const std::string& sql) {
  Stmt st = Prepare(sql);
  auto written = TakeWrittenTables();
  bool ddl = ddl_;
  if (!st.Valid()) return 0;  // blank text
  while (st.Step()) {
  }
  for (const auto& t : written) Touch(t);
  if (ddl) SchemaChanged();
  return st.ReadOnly() ? 0 : Changes();
}

Stmt Connection::PrepareNative(const std::string& sql) {
  return link_ ? PrepareOnServer(ReadOnly() ? CreateTemporary(sql) : sql, false) : Prepare(sql);
}

int Connection::ExecNative(const std::string& sql) {
  if (!link_) return Exec(sql);
  Stmt st = PrepareNative(sql);
  auto written = TakeWrittenTables();
  bool ddl = ddl_;
  if (!st.Valid()) return 0;
  while (st.Step()) {
  }
  for (const auto& t : written) Touch(t);
  if (ddl) SchemaChanged();
  return st.ReadOnly() ? 0 : Changes();
}

// ---- the server's statements ------------------------------------------------------------------
std::string Connection::ServerSql(const std::string& sql) const {
  auto it = serverSql_.find(sql);
  if (it != serverSql_.end()) return it->second;
  std::string out;
  if (pg::TranslatorWritesServerSql()) {
    try {
      out = EngineSql(sql, *this, SqlFlavor::Postgres);
    } catch (const std::logic_error& e) {
      ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\n" + e.what() + "\n" + sql);
    }
  } else {
    out = pg::InterimServerSql(sql);
  }
  if (serverSql_.size() > 4096) serverSql_.clear();
  return serverSql_.emplace(sql, std::move(out)).first->second;
}

Stmt Connection::PrepareOnServer(const std::string& sql, bool rowWrite) {
  if (sql.find('\0') != std::string::npos)
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\nThe SQL text holds a NUL character.");
  written_.clear();
  ddl_ = false;
  pg::StatementWrites w = pg::WritesOf(sql);
  if (w.ddl) NoteWrite(w.table, true);
  else if (!w.table.empty()) NoteWrite(w.table, false);
  std::unique_ptr<EngineStatement> e;
  try {
    e = link_->Prepare(sql);
  } catch (const EDBEngineError&) {
    AfterServerFailure();
    throw;
  }
  // Every write outside a transaction takes the books' write lock in one of its own, as a
  // write on the file does.
  bool guarded = e && !e->ReadOnly() && !(w.write && !w.ddl && private_.count(Lower(BareTableName(w.table))));
  if (rowWrite) {
    written_.clear();
    return Stmt(std::move(e), this, guarded);
  }
  if (ddl_) SchemaChanged();
  for (const auto& t : written_) Touch(t);
  if ((ddl_ || !written_.empty()) && HasStreams()) DrainStreams();
  return Stmt(std::move(e), this, guarded);
}

void Connection::AfterServerFailure() {
  if (!link_ || !link_->TransactionLost() || !InTransaction()) return;
  // The server ended the transaction with the session: nothing of it was saved. The
  // transaction stays open here, failed, so nothing written after the loss commits on its own
  // and Commit refuses; the caller's rollback ends it (and drops what the cursors cached).
  TouchAll();
}

void Connection::LoadNames() const {
  if (namesLoaded_) return;
  names_.clear();
  if (link_) {
    for (auto& n : link_->TableNames()) names_[Lower(n)] = n;
    if (ReadOnly()) {
      // the tables a report made for itself on books it may only read (CreateTemporary)
      Stmt st = const_cast<Connection*>(this)->PrepareNative(
          "select relname from pg_class where relpersistence = 't' and relkind = 'r' and pg_table_is_visible(oid) "
          "and relname not like 'tv^_%' escape '^'");
      while (st.Step()) names_.emplace(Lower(st.Column(0).s), st.Column(0).s);
    }
    namesLoaded_ = true;
    return;
  }
  sqlite3_stmt* s = nullptr;
  // A failed read is reported as what it is and leaves nothing cached, so the next open
  // tries again instead of finding "no such table".
  // (the seat's temporary tables answer for their names too)
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^' "
                              "UNION ALL SELECT name FROM sqlite_temp_master WHERE type='table'",
                              -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::string n = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      names_[Lower(n)] = n;
    }
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) {
    names_.clear();
    Fail(rc);
  }
  namesLoaded_ = true;
}

void Connection::SchemaChanged() {
  serverSql_.clear();  // a rewrite may have read the tables' columns
  namesLoaded_ = false;
  meta_.clear();
  checksReady_ = false;
  stamp_.clear();
  reads_.clear();
}

void Connection::Resume() {
  if (!link_) return;
  std::string stamp = link_->SchemaStamp();
  if (stamp != stamp_ || stamp.empty()) SchemaChanged();
  stamp_ = stamp;
}

// ---- checks at the commit -------------------------------------------------------------------
namespace {
std::map<std::string, CommitCheck>& CommitChecks() {
  static std::map<std::string, CommitCheck> checks;
  return checks;
}

int CompareCells(const Cell& a, const Cell& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  switch (a.kind) {
    case Cell::Int: return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    case Cell::Real: return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
    case Cell::Text: return a.s.compare(b.s) < 0 ? -1 : a.s == b.s ? 0 : 1;
    default: return 0;
  }
}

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

const TouchedKeys& NothingTouched() {
  static const TouchedKeys none;
  return none;
}
}  // namespace

bool WatchKeyLess::operator()(const WatchKey& a, const WatchKey& b) const {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (int c = CompareCells(a[i], b[i])) return c < 0;
  return a.size() < b.size();
}

void AddCommitCheck(const std::string& name, CommitCheck check) {
  for (const auto& w : check.keyWatches) check.watches.insert(Lower(w.table));
  CommitChecks()[name] = std::move(check);
}

namespace {
int suspendedChecks = 0;
}
SuspendCommitChecks::SuspendCommitChecks() { ++suspendedChecks; }
SuspendCommitChecks::~SuspendCommitChecks() { --suspendedChecks; }

bool Connection::WritesWatched(const std::set<std::string>& written) const {
  if (written.empty() || suspendedChecks > 0) return false;
  for (const auto& [name, c] : CommitChecks())
    for (const auto& t : written)
      if (c.watches.count(t)) return true;
  return false;
}

void Connection::PrepareCommitChecks() {
  if (checksReady_ || InTransaction() || CommitChecks().empty()) return;
  if (ReadOnly()) return;
  hooked_.clear();
  for (auto& [name, c] : CommitChecks()) {
    if (c.prepare) c.prepare(*this);
    for (const KeyWatch& w : c.keyWatches) {
      const TableMeta* t = Table(w.table);
      if (!t) continue;
      auto position = [&](const std::string& col) {
        for (size_t i = 0; i < t->columns.size(); ++i)
          if (Lower(t->columns[i].name) == Lower(col)) return static_cast<int>(i);
        return -1;
      };
      HookedWatch h{w.kind, w.columns.empty(), w.oldOnly, {}, {}};
      for (const auto& k : w.key) h.key.push_back(position(k));
      for (const auto& k : w.columns)
        if (int p = position(k); p >= 0) h.columns.push_back(p);
      hooked_[Lower(t->name)].push_back(std::move(h));
    }
  }
  SetRowHook();
  if (link_) {
    std::set<std::string> tables;
    for (const auto& [table, watches] : hooked_) tables.insert(table);
    link_->WatchRows(tables);
  }
  checksReady_ = true;
}

void Connection::SetRowHook() {
  if (!db_) return;  // the server notes the rows written itself (EngineLink::WatchRows)
  bool on = observer_ || !hooked_.empty();
  sqlite3_preupdate_hook(db_, on ? &Connection::NoteRowChange : nullptr, on ? this : nullptr);
}

void Connection::ObserveRowChanges(RowObserver observer, void* ctx) {
  observer_ = observer;
  observerCtx_ = ctx;
  SetRowHook();
}

void Connection::NoteRowChange(void* self, sqlite3* db, int op, const char* zDb, const char* zTab, long long oldId,
                               long long newId) {
  auto* c = static_cast<Connection*>(self);
  if (c->observer_) c->observer_(c->observerCtx_, db, op, zDb, zTab, oldId, newId);
  if (!zDb || std::strcmp(zDb, "main") != 0 || !zTab) return;
  auto it = c->hooked_.find(Lower(zTab));
  if (it == c->hooked_.end()) return;
  int count = sqlite3_preupdate_count(db);
  auto read = [&](bool nuevo, int col) {
    sqlite3_value* v = nullptr;
    if (col < 0 || col >= count) return Cell();
    int rc = nuevo ? sqlite3_preupdate_new(db, col, &v) : sqlite3_preupdate_old(db, col, &v);
    return rc == SQLITE_OK ? CellOf(v) : Cell();
  };
  c->NoteKeys(it->second, op, read);
}

// The keys one row change touched, for every watch on its table; `read(nuevo, col)` gives a
// column of the row after (nuevo) or before the change.
template <class Read>
void Connection::NoteKeys(const std::vector<HookedWatch>& watches, int op, Read read) {
  if (!touched_) touched_ = std::make_unique<TouchedKeys>();
  TouchedKeys& t = *touched_;
  for (const HookedWatch& h : watches) {
    if (h.oldOnly && op == SQLITE_INSERT) continue;
    WatchKey antes, ahora;
    if (op != SQLITE_INSERT)
      for (int k : h.key) antes.push_back(read(false, k));
    if (op != SQLITE_DELETE)
      for (int k : h.key) ahora.push_back(read(true, k));
    auto& keys = t.keys[h.kind];
    if (op == SQLITE_UPDATE) {
      bool mismo = !WatchKeyLess()(antes, ahora) && !WatchKeyLess()(ahora, antes);
      bool cambio = !mismo || h.anyColumn;
      for (size_t i = 0; !cambio && i < h.columns.size(); ++i)
        cambio = CompareCells(read(false, h.columns[i]), read(true, h.columns[i])) != 0;
      if (!cambio) continue;
      if (!mismo && !h.oldOnly) {
        WatchKey visto{Cell::String(h.kind)};
        visto.insert(visto.end(), antes.begin(), antes.end());
        visto.insert(visto.end(), ahora.begin(), ahora.end());
        if (t.movesSeen.insert(std::move(visto)).second) t.moves.push_back({h.kind, antes, ahora});
      }
    }
    if (op != SQLITE_INSERT) keys.insert(std::move(antes));
    if (op != SQLITE_DELETE && !h.oldOnly) keys.insert(std::move(ahora));
  }
}

// The server notes the rows a transaction writes itself; read before the checks run.
void Connection::NoteServerRowChanges() {
  for (const WrittenRow& ch : link_->TakeRowChanges()) {
    auto it = hooked_.find(ch.table);
    if (it == hooked_.end()) continue;
    const TableMeta* m = Table(ch.table);
    if (!m) continue;
    int op = ch.op == 'I' ? SQLITE_INSERT : ch.op == 'D' ? SQLITE_DELETE : SQLITE_UPDATE;
    NoteKeys(it->second, op, [&](bool nuevo, int col) {
      if (col < 0 || col >= static_cast<int>(m->columns.size())) return Cell();
      const auto& row = nuevo ? ch.after : ch.before;
      auto v = row.find(Lower(m->columns[static_cast<size_t>(col)].name));
      return v == row.end() ? Cell() : v->second;
    });
  }
}

void Connection::ClearTouched() {
  if (touched_ && !touched_->Empty()) touched_ = std::make_unique<TouchedKeys>();
}

void Connection::RunCommitChecks() {
  if (suspendedChecks > 0) return;
  const TouchedKeys& touched = touched_ ? *touched_ : NothingTouched();
  for (auto& [name, c] : CommitChecks())
    if (c.check) c.check(*this, touched);
}

namespace {
// The statement kept in `cache` for `sql`, reset with its bindings cleared; prepared once on
// `db`. `owner` is the connection the statement belongs to (its failures read as its own), or
// null for a committed reader.
Stmt& CachedIn(std::map<std::string, Stmt>& cache, sqlite3* db, Connection* owner, const std::string& sql) {
  auto it = cache.find(sql);
  if (it != cache.end()) {
    it->second.Reset();
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (owner) owner->Fail(rc, sql);
    DBIResult code = CodeFor(rc, msg.c_str());
    ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg + "\n" + sql, rc);
  }
  return cache.emplace(sql, Stmt(st, owner)).first->second;
}
}  // namespace

Stmt& Connection::CachedStatement(const std::string& sql) {
  if (!link_) return CachedIn(cached_, db_, this, sql);
  auto it = cached_.find(sql);
  if (it != cached_.end()) {
    it->second.Reset();
    return it->second;
  }
  Stmt st(link_->Prepare(ServerSql(sql)), this);
  return cached_.emplace(sql, std::move(st)).first->second;
}

std::shared_ptr<Stmt> Connection::CachedRead(const std::string& sql) {
  auto it = reads_.find(sql);
  if (it != reads_.end()) {
    it->second->Reset();
    return it->second;
  }
  auto st = std::make_shared<Stmt>(Prepare(sql));
  if (reads_.size() >= 512) reads_.clear();
  reads_.emplace(sql, st);
  return st;
}

EngineLink* Connection::CommittedLink() const {
  if (!link_) return nullptr;
  if (!committed_) {
    // The reader's own session only reads: a write there would bypass the books' write lock.
    ServerLocation where = ParseServerLocation(folder_);
    const char* readOnly = "options='-c default_transaction_read_only=on'";
    if (where.conninfo.rfind("postgres", 0) == 0 && where.conninfo.find("://") != std::string::npos)
      where.conninfo += std::string(where.conninfo.find('?') == std::string::npos ? "?" : "&") +
                        "options=-c%20default_transaction_read_only%3Don";
    else
      where.conninfo += std::string(" ") + readOnly;
    committed_ = pg::Open(where);
  }
  return committed_.get();
}

CommittedReader::CommittedReader(const Connection& conn) {
  if (conn.Server()) {
    conn_ = &conn;
    link_ = conn.CommittedLink();
    return;
  }
  std::string path = conn.Folder() + kDatabaseFileName;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    ThrowEngine(CodeFor(rc, msg.c_str()), "Cannot open database " + path + ": " + msg, rc);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

Stmt CommittedReader::Prepare(const std::string& sql) const {
  if (link_) return Stmt(link_->Prepare(conn_->EngineText(sql)), nullptr);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) {
    if (s) sqlite3_finalize(s);
    std::string msg = sqlite3_errmsg(db_);
    DBIResult code = CodeFor(rc, msg.c_str());
    ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg + "\n" + sql, rc);
  }
  return Stmt(s, nullptr);
}

CommittedReader::~CommittedReader() {
  cached_.clear();
  if (db_) sqlite3_close(db_);
}

Stmt& CommittedReader::CachedStatement(const std::string& sql) {
  if (!link_) return CachedIn(cached_, db_, nullptr, sql);
  auto it = cached_.find(sql);
  if (it != cached_.end()) {
    it->second.Reset();
    return it->second;
  }
  return cached_.emplace(sql, Prepare(sql)).first->second;
}

bool CommittedReader::HasTable(const std::string& table) {
  if (link_) return link_->HasTable(table);
  Stmt& st = CachedStatement("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?1)");
  st.Bind(1, Cell::String(table));
  bool hay = st.Step();
  st.Reset();
  return hay;
}

std::optional<std::string> Connection::ResolveTable(std::string_view written) const {
  LoadNames();
  auto it = names_.find(Lower(BareTableName(written)));
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

namespace {
std::map<std::string, std::string>& IndexQueryCollations() {
  static std::map<std::string, std::string> byIndex;  // lower-case index name → collation
  return byIndex;
}
}  // namespace

void SetIndexQueryCollation(const std::string& index, const std::string& collation) {
  IndexQueryCollations()[Lower(index)] = collation;
}

namespace {
// lower-case table → lower-case column → the application's spelling
std::map<std::string, std::map<std::string, std::string>>& ColumnSpellings() {
  static std::map<std::string, std::map<std::string, std::string>> byTable;
  return byTable;
}

bool SameWord(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names a statement writes, in order, outside its string literals ("quoted" ones too).
std::vector<std::string> WrittenNames(const std::string& sql) {
  std::vector<std::string> out;
  for (size_t i = 0; i < sql.size();) {
    char c = sql[i];
    if (c == '\'') {
      size_t e = i + 1;
      while (e < sql.size() && !(sql[e] == '\'' && (e + 1 >= sql.size() || sql[e + 1] != '\''))) e += sql[e] == '\'' ? 2 : 1;
      i = e + 1;
    } else if (c == '"' || c == '[' || c == '`') {
      char close = c == '[' ? ']' : c;
      size_t e = sql.find(close, i + 1);
      if (e == std::string::npos) break;
      out.push_back(sql.substr(i + 1, e - i - 1));
      i = e + 1;
    } else if (IdentStart(c)) {
      size_t e = i;
      while (e < sql.size() && IdentChar(sql[e])) ++e;
      out.push_back(sql.substr(i, e - i));
      i = e;
    } else {
      ++i;
    }
  }
  return out;
}

// A CREATE TABLE's columns as written, noted for the table's later reads.
void NoteCreatedTable(const std::vector<std::string>& words, const std::string& sql) {
  size_t k = 0;
  auto is = [&](size_t j, const char* w) { return j < words.size() && SameWord(words[j], w); };
  if (!is(k, "CREATE")) return;
  ++k;
  if (is(k, "TEMP") || is(k, "TEMPORARY")) ++k;
  if (!is(k, "TABLE")) return;
  ++k;
  if (is(k, "IF") && is(k + 1, "NOT") && is(k + 2, "EXISTS")) k += 3;
  if (k >= words.size()) return;
  std::string table = words[k];
  size_t open = sql.find('(');
  if (open == std::string::npos) return;
  int depth = 0;
  bool itemStart = true;
  for (size_t i = open + 1; i < sql.size(); ++i) {
    char c = sql[i];
    if (c == '(') ++depth;
    else if (c == ')') {
      if (depth-- == 0) break;
    } else if (c == ',' && depth == 0) itemStart = true;
    else if (itemStart && (IdentStart(c) || c == '"')) {
      size_t b = c == '"' ? i + 1 : i, e = b;
      while (e < sql.size() && (c == '"' ? sql[e] != '"' : IdentChar(sql[e]))) ++e;
      std::string name = sql.substr(b, e - b);
      static const char* constraints[] = {"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
      bool constraint = false;
      for (const char* w : constraints) constraint = constraint || SameWord(name, w);
      if (!constraint) NoteColumnSpelling(table, name);
      itemStart = false;
      i = e;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      itemStart = false;
    }
  }
}
}  // namespace

void NoteColumnSpelling(std::string_view table, std::string_view column) {
  std::string spelled(column);
  std::string lower = Lower(spelled);
  ColumnSpellings()[Lower(BareTableName(std::string(table)))][lower] = spelled;
}

std::shared_ptr<const std::map<std::string, std::string>> Connection::Spellings(const std::string& sql) const {
  if (auto it = spellings_.find(sql); it != spellings_.end()) return it->second;
  auto words = WrittenNames(sql);
  NoteCreatedTable(words, sql);
  auto map = std::make_shared<std::map<std::string, std::string>>();
  // the names as the text writes them, over them the definitions of the tables it reads, and
  // over all the names it gives its results (AS); a compound SELECT's columns are named by
  // its first SELECT, so the first AS of a name wins
  for (const auto& w : words) (*map)[Lower(w)] = w;
  for (const auto& w : words)
    if (auto stored = ResolveTable(w))
      if (auto t = ColumnSpellings().find(Lower(*stored)); t != ColumnSpellings().end())
        for (const auto& [lower, spelled] : t->second) (*map)[lower] = spelled;
  std::set<std::string> named;
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (SameWord(words[i], "AS") && named.insert(Lower(words[i + 1])).second) (*map)[Lower(words[i + 1])] = words[i + 1];
  for (auto it = map->begin(); it != map->end();) it = it->first == it->second ? map->erase(it) : std::next(it);
  std::shared_ptr<const std::map<std::string, std::string>> result;
  if (!map->empty()) result = std::move(map);
  if (spellings_.size() > 1024) spellings_.clear();
  spellings_[sql] = result;
  return result;
}

bool TryBeginImmediate(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") != 0) return false;
  sqlite3_busy_timeout(db, 0);
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return rc == SQLITE_OK;
}

const TableMeta* Connection::Table(std::string_view storedTable) const {
  auto resolved = ResolveTable(storedTable);
  if (!resolved) return nullptr;
  std::string key = Lower(*resolved);
  auto it = meta_.find(key);
  if (it != meta_.end()) return it->second.get();
  auto m = std::make_unique<TableMeta>();
  m->name = *resolved;
  if (link_) {
    link_->LoadTable(*m);
    // A name the session resolves whose columns the catalogue cannot find would read as a table
    // of no columns: reports would come out empty instead of failing.
    if (m->columns.empty())
      ThrowEngine(DBIERR_NOSUCHTABLE, DBIErrorText(DBIERR_NOSUCHTABLE).str() + "\nTable: " + m->name +
                                          "\nThe server's catalogue shows no columns for it.");
    if (auto t = ColumnSpellings().find(key); t != ColumnSpellings().end())
      for (auto& c : m->columns)
        if (auto sp = t->second.find(Lower(c.name)); sp != t->second.end()) c.name = sp->second;
    for (auto& ix : m->indexes) {
      auto query = IndexQueryCollations().find(Lower(ix.name));
      if (query != IndexQueryCollations().end())
        for (auto& coll : ix.collations)
          if (coll == "BINARY") coll = query->second;
    }
    const TableMeta* result = m.get();
    meta_[key] = std::move(m);
    return result;
  }
  auto quoted = [](const std::string& n) {
    std::string q = "\"";
    for (char c : n) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  };
  std::vector<std::pair<int, std::string>> pk;
  sqlite3_stmt* s = nullptr;
  std::string q = "PRAGMA table_info(" + quoted(m->name) + ")";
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
      m->columns.push_back(std::move(c));
    }
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) Fail(rc);
  std::sort(pk.begin(), pk.end());
  for (auto& p : pk) m->keyColumns.push_back(p.second);
  // indexes in creation order
  std::vector<std::string> order;
  q = "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 ORDER BY rowid";
  if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, m->name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) order.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  for (const auto& name : order) {
    TableMeta::Index ix;
    ix.name = name;
    q = "PRAGMA index_xinfo(" + quoted(name) + ")";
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
    auto query = IndexQueryCollations().find(Lower(name));
    if (query != IndexQueryCollations().end())
      for (auto& coll : ix.collations)
        if (sqlite3_stricmp(coll.c_str(), "BINARY") == 0) coll = query->second;
    m->indexes.push_back(std::move(ix));
  }
  q = "PRAGMA index_list(" + quoted(m->name) + ")";
  if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string n = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      for (auto& ix : m->indexes)
        if (ix.name == n) ix.unique = sqlite3_column_int(s, 2) != 0;
    }
  }
  sqlite3_finalize(s);
  if (m->keyColumns.empty()) {
    for (const auto& ix : m->indexes)
      if (ix.unique && !ix.columns.empty()) {
        m->keyColumns = ix.columns;
        break;
      }
  }
  const TableMeta* result = m.get();
  meta_[key] = std::move(m);
  return result;
}

std::vector<ColumnInfo> Connection::Columns(std::string_view storedTable) const {
  std::vector<ColumnInfo> r;
  if (const TableMeta* m = Table(storedTable))
    for (const auto& c : m->columns) r.push_back({c.name, c.kind});
  return r;
}

std::uint64_t Connection::Generation(const std::string& storedLower) const {
  auto it = gens_.find(storedLower);
  return it == gens_.end() ? 0 : it->second;
}

void Connection::DrainStreams() {
  auto pending = std::move(streams_);
  streams_.clear();
  for (auto& [key, drain] : pending) drain();
}

bool Connection::HasMovedMark() {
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

void Connection::Begin() {
  DrainStreams();
  if (InTransaction()) ThrowEngine(DBIERR_ACTIVETRAN, "A transaction is already active.");
  PrepareCommitChecks();
  if (link_) {
    link_->Begin(true);
  } else {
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
  }
  txSerial_ = ++txNext_;
  txNotes_.clear();
  ClearTouched();
}

void Connection::NoteTransaction(const std::string& key, const std::string& value) {
  if (InTransaction()) txNotes_.emplace(key, value);
}

std::vector<std::string> Connection::TransactionNotes(const std::string& key) const {
  std::vector<std::string> out;
  auto [a, b] = txNotes_.equal_range(key);
  for (auto it = a; it != b; ++it) out.push_back(it->second);
  return out;
}

void Connection::Commit() {
  if (!InTransaction()) return;
  if (link_ && link_->TransactionLost())
    ThrowEngine(DBIERR_SERVERLOST, DBIErrorText(DBIERR_SERVERLOST).str() +
                                       "\nThe transaction was lost with its session: it must be rolled back.");
  DrainStreams();
  try {
    if (link_ && !hooked_.empty()) NoteServerRowChanges();
    RunCommitChecks();
  } catch (...) {
    Rollback();
    throw;
  }
  if (link_) {
    try {
      link_->Commit();
    } catch (...) {
      // a failed commit leaves nothing half-saved
      txSerial_ = 0;
      txNotes_.clear();
      ClearTouched();
      TouchAll();
      SchemaChanged();
      throw;
    }
    txSerial_ = 0;
    txNotes_.clear();
    ClearTouched();
    return;
  }
  int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // a failed commit leaves nothing half-saved
    DBIResult code = CodeFor(rc, sqlite3_errmsg(db_));
    std::string msg = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    txSerial_ = 0;
    txNotes_.clear();
    ClearTouched();
    TouchAll();
    SchemaChanged();
    ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg, rc);
  }
  txSerial_ = 0;
  txNotes_.clear();
  ClearTouched();
}

void Connection::Rollback() {
  if (!InTransaction()) return;
  DrainStreams();
  if (link_) {
    try {
      link_->Rollback();
    } catch (const EDatabaseError&) {
      // a lost session rolled the transaction back by itself
    }
  } else {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  txSerial_ = 0;
  txNotes_.clear();
  ClearTouched();
  TouchAll();
  SchemaChanged();
}

// ---- where books live ---------------------------------------------------------------------
bool IsServerLocation(std::string_view location) {
  return location.size() > 3 && Lower(location.substr(0, 3)) == "pg:";
}

ServerLocation ParseServerLocation(std::string_view location) {
  size_t bar = location.rfind('|');
  if (!IsServerLocation(location) || bar == std::string_view::npos || bar < 3 || bar + 1 >= location.size())
    ThrowEngine(DBIERR_OPENFAILED, DBIErrorText(DBIERR_OPENFAILED).str() + "\nNot a server location: " +
                                       std::string(location));
  ServerLocation r;
  r.conninfo = std::string(location.substr(3, bar - 3));
  r.schema = Lower(location.substr(bar + 1));
  for (char c : r.schema)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      ThrowEngine(DBIERR_OPENFAILED, DBIErrorText(DBIERR_OPENFAILED).str() + "\nNot a schema name: " + r.schema);
  return r;
}

std::string ServerLocationText(const std::string& conninfo, const std::string& schema) {
  return "pg:" + conninfo + "|" + Lower(schema);
}

// ---- registry ----------------------------------------------------------------------------
namespace {
struct Registry {
  std::map<std::string, std::string> aliases;  // lower name → folder
  std::map<std::string, std::shared_ptr<Connection>> conns;
  struct OpenSet {
    TDataSet* ds;
    std::string dbName;
    std::string folder;
  };
  std::vector<OpenSet> open;
  std::vector<std::string> idle;  // server connections kept idle, oldest first
};
// Idle server sessions kept for books opened again (closing and opening the same books).
constexpr size_t kIdleServerSessions = 4;
Registry& Reg() {
  static Registry r;
  return r;
}

std::string NormalizeFolder(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::error_code ec;
  std::filesystem::path fp = std::filesystem::absolute(p, ec);
  if (ec) fp = p;
  fp = std::filesystem::weakly_canonical(fp, ec).lexically_normal();
  std::string r = fp.string();
  if (r.empty() || r.back() != '/') r += '/';
  return r;
}
}  // namespace

bool NameIsAlias(const AnsiString& name, std::string* folder) {
  auto& r = Reg();
  auto it = r.aliases.find(Lower(name.str()));
  if (it == r.aliases.end()) return false;
  if (folder) *folder = it->second;
  return true;
}

void SetAlias(const AnsiString& name, const std::string& folder) {
  Reg().aliases[Lower(name.str())] = IsServerLocation(folder) ? folder : NormalizeFolder(folder);
}

void RemoveAlias(const AnsiString& name) { Reg().aliases.erase(Lower(name.str())); }

std::string FolderOf(const AnsiString& databaseName) {
  std::string f;
  if (NameIsAlias(databaseName, &f)) return f;
  std::string n = databaseName.str();
  while (!n.empty() && (n.back() == ' ')) n.pop_back();
  if (IsServerLocation(n)) return n;
  if (n.empty()) n = ".";
  if (n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n != "." &&
      !std::filesystem::is_directory(n))
    ThrowEngine(DBIERR_OPENFAILED, "Unknown database: " + n);
  return NormalizeFolder(n);
}

std::shared_ptr<Connection> ConnectionFor(const AnsiString& databaseName) {
  std::string folder = FolderOf(databaseName);
  auto& r = Reg();
  auto it = r.conns.find(folder);
  if (it != r.conns.end()) {
    auto idle = std::find(r.idle.begin(), r.idle.end(), folder);
    if (idle == r.idle.end()) return it->second;
    r.idle.erase(idle);
    auto c = it->second;
    try {
      c->Resume();
    } catch (...) {
      r.conns.erase(folder);
      throw;
    }
    return c;
  }
  auto c = std::make_shared<Connection>(folder);
  r.conns[folder] = c;
  if (c->Server()) return c;
  try {
    RecoverPendingSaves(*c);
  } catch (const EDatabaseError&) {
    // a damaged or busy database: the save is completed at a later open
  }
  return c;
}

void ForgetConnection(const std::string& folder) {
  auto& r = Reg();
  r.conns.erase(folder);
  r.idle.erase(std::remove(r.idle.begin(), r.idle.end(), folder), r.idle.end());
}

void RegisterOpen(TDataSet* ds, const AnsiString& databaseName, const std::string& folder) {
  UnregisterOpen(ds);
  Reg().open.push_back({ds, databaseName.str(), folder});
}

void UnregisterOpen(TDataSet* ds) {
  auto& o = Reg().open;
  o.erase(std::remove_if(o.begin(), o.end(), [&](const Registry::OpenSet& e) { return e.ds == ds; }), o.end());
}

void CloseDatasets(const std::function<bool(const std::string&, const std::string&)>& which) {
  CloseDatasetsWhere([&](TDataSet*, const std::string& db, const std::string& f) { return which(db, f); });
}

void CloseDatasetsWhere(const std::function<bool(TDataSet*, const std::string&, const std::string&)>& which) {
  std::vector<TDataSet*> victims;
  for (const auto& e : Reg().open)
    if (which(e.ds, e.dbName, e.folder)) victims.push_back(e.ds);
  for (TDataSet* ds : victims) ds->Close();
}

Translation Translate(Connection& conn, const std::string& localSql) {
  try {
    return TranslateLocalSql(localSql, conn, conn.Flavor());
  } catch (const std::logic_error& e) {
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\n" + e.what() + "\n" + localSql);
  }
}

}  // namespace tv::db

namespace tv::db {
void CheckpointWhenIdle() {
  for (auto& [folder, c] : Reg().conns) {
    if (!c->Db() || c->WalFrames() < kIdleCheckpointFrames || c->InTransaction() || c->HasStreams()) continue;
    // Never wait on another process: a busy log is left to the next idle moment.
    sqlite3_busy_timeout(c->Db(), 0);
    int log = 0, done = 0;
    int rc = sqlite3_wal_checkpoint_v2(c->Db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
    sqlite3_busy_timeout(c->Db(), 5000);
    if (rc == SQLITE_OK && done == log) c->SetWalFrames(0);
  }
}

void ReleaseIdleConnections() {
  auto& r = Reg();
  auto& c = r.conns;
  for (auto it = c.begin(); it != c.end();) {
    if (it->second.use_count() == 1 && !it->second->InTransaction()) {
      if (!it->second->Server() || it->second->HasStreams()) {
        r.idle.erase(std::remove(r.idle.begin(), r.idle.end(), it->first), r.idle.end());
        it = c.erase(it);
        continue;
      }
      if (std::find(r.idle.begin(), r.idle.end(), it->first) == r.idle.end()) r.idle.push_back(it->first);
    }
    ++it;
  }
  while (r.idle.size() > kIdleServerSessions) {
    c.erase(r.idle.front());
    r.idle.erase(r.idle.begin());
  }
}
}  // namespace tv::db
