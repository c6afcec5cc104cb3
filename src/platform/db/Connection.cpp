/*
 * Wraps one database link, a server engine for a pg: location and the file engine otherwise,
 * behind a Connection that prepares statements, counts per-table write generations, keeps row
 * event logs and runs registered commit checks. While a statement is prepared the link reports the
 * tables it writes. PrepareText uses that report to decide whether a lone write needs its own
 * transaction, to bump generations and to drop schema caches after DDL. Stmt steps its engine
 * statement, draining pending streams before writes, and for guarded writes begins, commits or
 * rolls back around the step. Commit checks are registered process-wide, hooked to table columns
 * before a transaction opens, fed the touched keys from row reports, and run just before the link
 * commits. A process-wide registry maps aliases and normalized folders to shared connections and
 * keeps a few idle server sessions for reopening.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/db/Catalog.h"
#include "platform/db/Checkpoint.h"
#include "platform/db/Engine.h"
#include "platform/db/pg/PgLink.h"
#include "platform/db/sql/StatementLog.h"
#include "platform/db/sqlite/SqliteLink.h"

namespace tv::db {

// ---- values -------------------------------------------------------------------------------
double Cell::Number() const {
  // Integers widen, text is parsed with strtod so a text with no leading number gives 0, and any
  // other kind yields 0.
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

// Null equals only Null, and text equals only text with the same bytes. Two Ints compare exactly,
// and any other numeric mix compares through Number, so Int 2 equals Real 2.0.
bool Cell::operator==(const Cell& o) const {
  if (kind == Null || o.kind == Null) return kind == o.kind;
  if (kind == Text || o.kind == Text) {
    if (kind != o.kind) return false;
    return s == o.s;
  }
  if (kind == Int && o.kind == Int) return i == o.i;
  return Number() == o.Number();
}

// Each byte goes through unsigned char, so bytes above 127 are valid arguments to tolower.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Reduces a written table reference to its bare name. Example: " 'data/Orders.DB' " trims to
// 'data/Orders.DB', loses its quotes, keeps Orders.DB after the last slash, and drops the .db in
// any case to give Orders. A quote with no matching close at the end stays in place.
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
  // The size test keeps a name that is exactly ".db" as it is instead of emptying it.
  if (s.size() > 3 && Lower(s.substr(s.size() - 3)) == ".db") s.resize(s.size() - 3);
  return s;
}

// ---- statements -------------------------------------------------------------------------------
Stmt::Stmt(std::unique_ptr<EngineStatement> e, Connection* c, bool guarded)
    : engine_(std::move(e)), conn_(c), guarded_(guarded) {}

// The source's ownTx_ is cleared, so only one Stmt will end the transaction it owns.
Stmt& Stmt::operator=(Stmt&& o) noexcept {
  if (this != &o) {
    engine_ = std::move(o.engine_);
    conn_ = o.conn_;
    guarded_ = o.guarded_;
    ownTx_ = o.ownTx_;
    spelling_ = std::move(o.spelling_);
    o.ownTx_ = false;
  }
  return *this;
}

// The engine statement goes first, then an owned transaction is rolled back. Errors from Rollback
// are swallowed because a destructor must not throw.
Stmt::~Stmt() {
  engine_.reset();
  if (ownTx_) {
    // never read through: nothing of it stays, and the lock is let go
    try {
      conn_->Rollback();
    } catch (...) {
    }
  }
}

void Stmt::Bind(int i, const Cell& c) { engine_->Bind(i, c); }

// There are three paths. A statement still owning its transaction from an earlier step keeps
// stepping and commits when rows run out. A guarded write outside any transaction opens one, steps
// once and commits unless a row came back. Any other statement steps inside whatever transaction
// is open, or none.
bool Stmt::Step() {
  if (ownTx_) {
    // a write that returned rows: read through, its transaction commits
    bool row = false;
    try {
      row = StepOnce();
      if (!row) {
        // Cleared before Commit, so neither the catch below nor the destructor ends the
        // transaction a second time.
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
  // InTransaction is tested at each step, so a guarded statement stepped inside a transaction the
  // caller opened simply joins it.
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
    // commit of the connection checks it. Where the transaction is what holds the books'
    // write lock, it commits as soon as the rows are read through.
    if (row && !conn_->link_->LoneWriteLocksItself()) ownTx_ = true;
    return row;
  }
  return StepOnce();
}

// Streams are drained before any step of a statement that is not read-only. On an engine error,
// AfterFailure touches every table if the link lost its transaction, and then the error is
// rethrown.
bool Stmt::StepOnce() {
  if (!engine_) return false;
  if (conn_ && conn_->HasStreams() && !engine_->ReadOnly()) conn_->DrainStreams();
  try {
    return engine_->Step();
  } catch (const EDBEngineError&) {
    if (conn_) conn_->AfterFailure();
    throw;
  }
}

// A statement still owning its transaction is stepped to its end and committed, so unread rows do
// not leave the write open. On failure it rolls back and resets the engine statement before
// rethrowing.
void Stmt::Reset() {
  if (!engine_) return;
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
}

Cell Stmt::Column(int i) const { return engine_->Column(i); }

// A Stmt with no engine statement, as blank text gives, has no columns or parameters and counts as
// read-only.
int Stmt::ColumnCount() const { return engine_ ? engine_->ColumnCount() : 0; }

// On engines that fold names, a name found in the spelling map from Prepare comes back as the
// application spelled it; any other name is returned as the engine gives it.
std::string Stmt::ColumnName(int i) const {
  std::string n = engine_->ColumnName(i);
  if (spelling_)
    if (auto it = spelling_->find(n); it != spelling_->end()) return it->second;
  return n;
}

std::string Stmt::ColumnDeclared(int i) const { return engine_->ColumnDeclared(i); }

bool Stmt::ReadOnly() const { return engine_ ? engine_->ReadOnly() : true; }

int Stmt::ParameterCount() const { return engine_ ? engine_->ParameterCount() : 0; }

std::string Stmt::Sql() const { return engine_ ? engine_->Sql() : std::string(); }

// ---- connection -----------------------------------------------------------------------------
Connection::Connection(const std::string& folder) : folder_(folder) {
  // Any-case pg: at the start selects the server link; any other text is a folder for the file
  // engine. The connection registers for the link's events, such as RowChanged.
  link_ = IsServerLocation(folder) ? pg::Open(ParseServerLocation(folder)) : sqlite::Open(folder);
  link_->SetEvents(this);
}

// Statements prepared on the links are destroyed before the reader link and the main link that
// made them.
Connection::~Connection() {
  cached_.clear();
  reads_.clear();
  committed_.reset();
  link_.reset();  // an open transaction is rolled back with it
}

const SqlDialect& Connection::Dialect() const { return link_->Dialect(); }

bool Connection::ReadOnly() const { return link_->ReadOnly(); }

int Connection::Changes() const { return link_->Changes(); }

// Works like Begin, but returns false instead of opening a transaction when the books are
// read-only or the link declines Begin(false). Only an already open transaction throws.
bool Connection::TryBegin() {
  DrainStreams();
  if (InTransaction()) ThrowEngine(DBIERR_ACTIVETRAN, "A transaction is already active.");
  if (ReadOnly()) return false;
  PrepareCommitChecks();
  if (!link_->Begin(false)) return false;
  // txNext_ only grows, so each transaction gets a new serial; Commit and Rollback set txSerial_
  // back to 0.
  txSerial_ = ++txNext_;
  txNotes_.clear();
  return true;
}


// PrepareText clears these before the link prepares and reads them after. A table noted twice is
// kept once, and a DDL statement also sets ddl_.
void Connection::NoteWrite(const std::string& table, bool ddl) {
  written_.insert(Lower(table));
  if (ddl) ddl_ = true;
}

// Hands the collected set to the caller and leaves written_ empty in one swap.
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
  // Example: "  create   table t(a)" finds create at 2 and table at 11, and gives "  create   temp
  // table t(a)". CREATE and TABLE must be separated by whitespace, and TABLE must end at
  // whitespace or the end of the text; otherwise the text is returned unchanged.
  size_t at = sql.find_first_not_of(" \t\r\n");
  if (at == std::string::npos || Lower(std::string_view(sql).substr(at, 6)) != "create") return sql;
  size_t next = sql.find_first_not_of(" \t\r\n", at + 6);
  if (next == std::string::npos || next == at + 6 || Lower(std::string_view(sql).substr(next, 5)) != "table" ||
      (next + 5 < sql.size() && !std::isspace(static_cast<unsigned char>(sql[next + 5]))))
    return sql;
  return sql.substr(0, next) + "temp " + sql.substr(next);
}
}  // namespace

// Refuses non-portable text, rewrites it to the engine's spelling, and on read-only books makes a
// CREATE TABLE temporary. The text as written is logged after a successful prepare and drives the
// column spellings.
Stmt Connection::Prepare(const std::string& written) {
  // Engine SQL is one text both engines run: what only one of them knows is refused here, on
  // the file as on the server.
  RequirePortableSql(written);
  std::string text = EngineText(written);
  Stmt st = PrepareText(ReadOnly() ? CreateTemporary(text) : text, false, &written);
  statement_log::Engine(written);
  return st;
}

// Row writes skip the portability check, the temporary rewrite, logging and spelling.
Stmt Connection::PrepareRowWrite(const std::string& sql) { return PrepareText(EngineText(sql), true, nullptr); }

Stmt Connection::PrepareText(const std::string& sql, bool rowWrite, const std::string* spelledFrom) {
  // SQLite would stop reading at the NUL and run only the text before it.
  if (sql.find('\0') != std::string::npos)
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\nThe SQL text holds a NUL character.");
  // Cleared so that only what the link reports for this statement decides its guard, its touches
  // and any schema reset.
  written_.clear();
  ddl_ = false;
  std::unique_ptr<EngineStatement> e;
  try {
    e = link_->Prepare(sql);
  } catch (const EDBEngineError&) {
    // A failed prepare may mean the session was lost; in that case AfterFailure touches every
    // table before the error goes on.
    AfterFailure();
    throw;
  }
  bool guarded = false;
  if (e && link_->LoneWriteLocksItself()) {
    // the engine locks a lone write itself: only a write a commit check watches needs a
    // transaction of its own, so the check sees it
    guarded = !ddl_ && WritesWatched(written_);
  } else if (e) {
    // Every write outside a transaction takes the books' write lock in one of its own; the
    // seat's own tables take none.
    bool onlyPrivate = !ddl_ && !written_.empty();
    // Example: a write to two tables, only one of them in private_, is guarded. A write that
    // reported no table leaves onlyPrivate false, so it is guarded unless it is read-only.
    for (const auto& t : written_) onlyPrivate = onlyPrivate && private_.count(Lower(BareTableName(t))) > 0;
    guarded = !e->ReadOnly() && !onlyPrivate;
  }
  // Row writes return with written_ emptied, so this call bumps no generation and resets no schema
  // cache for them.
  if (rowWrite) {
    written_.clear();
    return Stmt(std::move(e), this, guarded);
  }
  // Generations move at prepare time, before the statement runs. Exec touches the same tables
  // again after stepping.
  if (ddl_) SchemaChanged();
  for (const auto& t : written_) Touch(t);
  if ((ddl_ || !written_.empty()) && HasStreams()) DrainStreams();
  Stmt st(std::move(e), this, guarded);
  // (names are spelled only where a result has columns; asking whether it has any now
  // would cost a round trip to the server on every statement)
  if (spelledFrom && st.Valid() && link_->FoldsNames()) st.spelling_ = Spellings(*spelledFrom);
  return st;
}

// Bumps the table's generation and the connection-wide counter. A whole-table change says nothing
// row by row, so an existing row log is emptied and unknownAt is set to the new generation;
// RowEventsSince then fails for any earlier point.
void Connection::Touch(const std::string& storedLower) {
  std::uint64_t g = ++gens_[storedLower];
  ++counter_;
  auto it = logs_.find(storedLower);
  if (it != logs_.end()) {
    it->second.unknownAt = g;
    it->second.events.clear();
  }
}

// Logs one row change under a new generation. When old is given, a copy of the row before the
// change is kept with it.
void Connection::TouchRow(const std::string& storedLower, char op, std::int64_t id, const Record* old) {
  std::uint64_t g = ++gens_[storedLower];
  ++counter_;
  auto& log = logs_[storedLower];
  constexpr size_t kKeep = 1024;
  // Past 1024 events the oldest 512 are dropped, and trimmedTo keeps the generation of the last
  // one dropped. Example: with events at generations 1 to 1024, trimmedTo becomes 512 and events
  // 513 to 1024 remain.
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

// Returns true only when the logged events account for every generation step after since. Example:
// Touch makes generations 5 and 6 before any log exists, then TouchRow makes 7. Asking since 4
// finds one event against three steps, so the result is false.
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

// Runs a statement to its end and discards its rows. The written tables are taken before stepping,
// because any statement prepared meanwhile on this connection clears written_ and ddl_. Returns
// the link's change count for writes and 0 for reads and blank text.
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

// Native text skips the portability check, the engine rewrite, logging and spelling. On read-only
// books a CREATE TABLE is still made temporary.
Stmt Connection::PrepareNative(const std::string& sql) {
  return PrepareText(ReadOnly() ? CreateTemporary(sql) : sql, false, nullptr);
}

int Connection::ExecNative(const std::string& sql) {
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
  try {
    out = EngineSql(sql, *this, Flavor());
  } catch (const std::logic_error& e) {
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\n" + e.what() + "\n" + sql);
  }
  if (serverSql_.size() > 4096) serverSql_.clear();
  return serverSql_.emplace(sql, std::move(out)).first->second;
}

void Connection::AfterFailure() {
  if (!link_->TransactionLost() || !InTransaction()) return;
  // The engine ended the transaction with the session: nothing of it was saved. The
  // transaction stays open here, failed, so nothing written after the loss commits on its own
  // and Commit refuses; the caller's rollback ends it (and drops what the cursors cached).
  TouchAll();
}

// Built once, until SchemaChanged clears namesLoaded_. Seat table names are loaded second, so they
// replace a books table with the same lower-cased name.
void Connection::LoadNames() const {
  if (namesLoaded_) return;
  names_.clear();
  // A failed read is reported as what it is and leaves nothing cached, so the next open
  // tries again instead of finding "no such table".
  try {
    for (auto& n : link_->TableNames()) names_[Lower(n)] = n;
    // (the seat's temporary tables answer for their names too)
    for (auto& n : link_->SeatTableNames()) names_[Lower(n)] = n;
  } catch (...) {
    names_.clear();
    throw;
  }
  namesLoaded_ = true;
}

// Drops everything derived from the schema, so each part is rebuilt on next use: rewrites, table
// names, metadata, commit check hooks, the stamp and cached reads. Statements in cached_ are kept.
void Connection::SchemaChanged() {
  serverSql_.clear();  // a rewrite may have read the tables' columns
  namesLoaded_ = false;
  meta_.clear();
  checksReady_ = false;
  stamp_.clear();
  reads_.clear();
}

// Runs when ConnectionFor reuses an idle session. An empty stamp, or one that differs from the
// last seen, drops the schema caches.
void Connection::Resume() {
  std::string stamp = link_->SchemaStamp();
  if (stamp != stamp_ || stamp.empty()) SchemaChanged();
  stamp_ = stamp;
}

// ---- checks at the commit -------------------------------------------------------------------
namespace {
// A function-local static, so the map exists on first use whatever the order of static
// initialization.
std::map<std::string, CommitCheck>& CommitChecks() {
  static std::map<std::string, CommitCheck> checks;
  return checks;
}

// Orders by kind first, so Int 2 and Real 2.0 differ here although operator== calls them equal.
// Within a kind it orders by value; other kinds compare equal to their own kind.
int CompareCells(const Cell& a, const Cell& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  switch (a.kind) {
    case Cell::Int: return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    case Cell::Real: return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
    case Cell::Text: return a.s.compare(b.s) < 0 ? -1 : a.s == b.s ? 0 : 1;
    default: return 0;
  }
}

const TouchedKeys& NothingTouched() {
  static const TouchedKeys none;
  return none;
}
}  // namespace

// Lexicographic over cells, with a shorter key before a longer one that starts the same. Example:
// (1,'a') < (1,'b') < (1,'b',0).
bool WatchKeyLess::operator()(const WatchKey& a, const WatchKey& b) const {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (int c = CompareCells(a[i], b[i])) return c < 0;
  return a.size() < b.size();
}

// A check registered under an existing name replaces the old one. Each key watch's table is added
// lower-cased to watches, so WritesWatched sees it.
void AddCommitCheck(const std::string& name, CommitCheck check) {
  for (const auto& w : check.keyWatches) check.watches.insert(Lower(w.table));
  CommitChecks()[name] = std::move(check);
}

namespace {
// A count rather than a flag, so nested SuspendCommitChecks scopes resume checks only when the
// outermost one ends; it applies to every connection.
int suspendedChecks = 0;
}
SuspendCommitChecks::SuspendCommitChecks() { ++suspendedChecks; }
SuspendCommitChecks::~SuspendCommitChecks() { --suspendedChecks; }

// Used for engines that lock a lone write themselves: such a write needs its own transaction only
// when a registered check watches a table it writes.
bool Connection::WritesWatched(const std::set<std::string>& written) const {
  if (written.empty() || suspendedChecks > 0) return false;
  for (const auto& [name, c] : CommitChecks())
    for (const auto& t : written)
      if (c.watches.count(t)) return true;
  return false;
}

// Runs once per schema state, outside transactions, on writable books. Each check's prepare hook
// runs, each key watch is resolved to column positions in hooked_, and the link is told which
// tables to report rows for. A watch on an unknown table is skipped; an unknown key column stays
// -1, while an unknown watched column is dropped.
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
      // A watch naming no columns sets anyColumn, so any update to a hooked row counts.
      HookedWatch h{w.kind, w.columns.empty(), w.oldOnly, {}, {}};
      for (const auto& k : w.key) h.key.push_back(position(k));
      for (const auto& k : w.columns)
        if (int p = position(k); p >= 0) h.columns.push_back(p);
      hooked_[Lower(t->name)].push_back(std::move(h));
    }
  }
  std::set<std::string> tables;
  for (const auto& [table, watches] : hooked_) tables.insert(table);
  link_->WatchRows(tables);
  checksReady_ = true;
}

// A row a running write changed, as the engine reports it (the file, as it happens).
void Connection::RowChanged(const ChangingRow& row) {
  // Only tables listed in hooked_ go on; the lambda gives NoteKeys a column of the row after or
  // before the change.
  if (hooked_.empty()) return;
  auto it = hooked_.find(Lower(row.table));
  if (it == hooked_.end()) return;
  NoteKeys(it->second, row.op, [&](bool nuevo, int col) { return nuevo ? row.After(col) : row.Before(col); });
}

// The keys one row change touched, for every watch on its table; `read(nuevo, col)` gives a
// column of the row after (nuevo) or before the change.
template <class Read>
void Connection::NoteKeys(const std::vector<HookedWatch>& watches, char op, Read read) {
  // Each watch gets the key before an update or delete and the key after an insert or update,
  // added to the touched keys of the watch's kind. Watches on old rows only skip inserts.
  if (!touched_) touched_ = std::make_unique<TouchedKeys>();
  TouchedKeys& t = *touched_;
  for (const HookedWatch& h : watches) {
    if (h.oldOnly && op == 'I') continue;
    WatchKey antes, ahora;
    if (op != 'I')
      for (int k : h.key) antes.push_back(read(false, k));
    if (op != 'D')
      for (int k : h.key) ahora.push_back(read(true, k));
    auto& keys = t.keys[h.kind];
    // An update counts only when its key changed, the watch takes any column, or a watched column
    // differs. A key change also records one move per kind, old key and new key. Example: a key
    // going from (7) to (9) adds (7) and (9) and one move from 7 to 9.
    if (op == 'U') {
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
    if (op != 'I') keys.insert(std::move(antes));
    if (op != 'D' && !h.oldOnly) keys.insert(std::move(ahora));
  }
}

// Rows an engine noted itself while the transaction wrote them; read before the checks run.
void Connection::NoteWrittenRows() {
  // Each change's table must be hooked and known. Columns are found by lower-cased name in the
  // before or after map; a position out of range or a missing name reads as a default Cell.
  for (const WrittenRow& ch : link_->TakeRowChanges()) {
    auto it = hooked_.find(ch.table);
    if (it == hooked_.end()) continue;
    const TableMeta* m = Table(ch.table);
    if (!m) continue;
    NoteKeys(it->second, ch.op, [&](bool nuevo, int col) {
      if (col < 0 || col >= static_cast<int>(m->columns.size())) return Cell();
      const auto& row = nuevo ? ch.after : ch.before;
      auto v = row.find(Lower(m->columns[static_cast<size_t>(col)].name));
      return v == row.end() ? Cell() : v->second;
    });
  }
}

// The set is replaced only when it holds something, so an empty one is reused.
void Connection::ClearTouched() {
  if (touched_ && !touched_->Empty()) touched_ = std::make_unique<TouchedKeys>();
}

// Every check runs, even with nothing touched, given the shared empty set. A check that throws
// leaves the rollback to Commit.
void Connection::RunCommitChecks() {
  if (suspendedChecks > 0) return;
  const TouchedKeys& touched = touched_ ? *touched_ : NothingTouched();
  for (auto& [name, c] : CommitChecks())
    if (c.check) c.check(*this, touched);
}

namespace {
// The statement kept in `cache` for `sql`, reset with its bindings cleared; prepared once on
// `link`. `owner` is the connection the statement belongs to, or null for a committed reader.
// `written` is the text as the application wrote it, `sql` as the engine spells it.
Stmt& CachedIn(std::map<std::string, Stmt>& cache, EngineLink& link, Connection* owner, const std::string& written,
               const std::string& sql) {
  // The returned reference stays valid across later inserts, because std::map never moves its
  // nodes; clearing the cache ends it.
  auto it = cache.find(sql);
  if (it != cache.end()) {
    it->second.Reset();
    return it->second;
  }
  RequirePortableSql(written);
  Stmt& st = cache.emplace(sql, Stmt(link.PrepareKept(sql), owner)).first->second;
  statement_log::Engine(written);
  return st;
}
}  // namespace

// Found by the application's text. A hit is reset, which first commits any transaction the
// statement still owns.
Stmt& Connection::CachedStatement(const std::string& sql) {
  if (auto it = cached_.find(sql); it != cached_.end()) {
    it->second.Reset();
    return it->second;
  }
  // (what a kept statement writes is not the current statement's)
  auto written = std::move(written_);
  bool ddl = ddl_;
  written_.clear();
  Stmt& st = CachedIn(cached_, *link_, this, sql, EngineText(sql));
  written_ = std::move(written);
  ddl_ = ddl;
  return st;
}

// Shared, so a caller can keep a statement after the cache drops it. The cache is emptied past 512
// entries and on every schema change. A miss goes through Prepare, so it gets a guard, touches and
// column spellings.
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

// The reader link opens on first use and lives until the connection is destroyed.
EngineLink* Connection::CommittedLink() const {
  if (!committed_) committed_ = link_->OpenReader();
  return committed_.get();
}

// Statements built here have no owning connection, so they never begin or commit a transaction and
// never drain streams.
CommittedReader::CommittedReader(const Connection& conn) : link_(conn.ReaderLink()), conn_(&conn) {}

Stmt CommittedReader::Prepare(const std::string& sql) const {
  RequirePortableSql(sql);
  return Stmt(link_->Prepare(conn_->EngineText(sql)), nullptr);
}

CommittedReader::~CommittedReader() {
  cached_.clear();
  reads_.clear();
}

Stmt& CommittedReader::CachedStatement(const std::string& sql) {
  return CachedIn(cached_, *link_, nullptr, sql, conn_->EngineText(sql));
}

bool CommittedReader::HasTable(const std::string& table) { return link_->HasTable(table); }

// Matches the reference, reduced by BareTableName and lower-cased, against the loaded names.
// Example: "[Data/Orders.db]" looks up orders and returns the stored spelling, or nullopt when
// unknown.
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

// Index names compare without case. The collation replaces that index's binary collations the next
// time Table loads its metadata.
void SetIndexQueryCollation(const std::string& index, const std::string& collation) {
  IndexQueryCollations()[Lower(index)] = collation;
}

namespace {
// lower-case table → lower-case column → the application's spelling
std::map<std::string, std::map<std::string, std::string>>& ColumnSpellings() {
  static std::map<std::string, std::map<std::string, std::string>> byTable;
  return byTable;
}

// Compares without case; the lengths must match exactly.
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

// Keyed by bare lower-cased table and lower-cased column; a later spelling of the same column
// replaces the earlier one.
void NoteColumnSpelling(std::string_view table, std::string_view column) {
  std::string spelled(column);
  std::string lower = Lower(spelled);
  ColumnSpellings()[Lower(BareTableName(std::string(table)))][lower] = spelled;
}

// Memoized per text and cleared whole past 1024 entries. Entries already in lower case are
// removed, and an empty map is stored as null, so ColumnName skips the lookup. Example: SELECT id
// AS Total FROM Orders, with Orders noted as having Id, maps id to Id and total to Total.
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

// Metadata is cached under the lower-cased stored name until SchemaChanged. On name-folding
// engines columns take their noted spellings, and registered index collations replace binary ones.
// Returns nullptr for an unknown table.
const TableMeta* Connection::Table(std::string_view storedTable) const {
  auto resolved = ResolveTable(storedTable);
  if (!resolved) return nullptr;
  std::string key = Lower(*resolved);
  auto it = meta_.find(key);
  if (it != meta_.end()) return it->second.get();
  auto m = std::make_unique<TableMeta>();
  m->name = *resolved;
  link_->LoadTable(*m);
  if (link_->FoldsNames())
    if (auto t = ColumnSpellings().find(key); t != ColumnSpellings().end())
      for (auto& c : m->columns)
        if (auto sp = t->second.find(Lower(c.name)); sp != t->second.end()) c.name = sp->second;
  for (auto& ix : m->indexes) {
    auto query = IndexQueryCollations().find(Lower(ix.name));
    if (query != IndexQueryCollations().end())
      for (auto& coll : ix.collations)
        if (Lower(coll) == "binary") coll = query->second;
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

// Gives 0 for a table never touched; Touch and TouchRow each add one.
std::uint64_t Connection::Generation(const std::string& storedLower) const {
  auto it = gens_.find(storedLower);
  return it == gens_.end() ? 0 : it->second;
}

// The pending set is moved out before the walk, so a drain that adds streams adds them to a fresh
// set.
void Connection::DrainStreams() {
  auto pending = std::move(streams_);
  streams_.clear();
  for (auto& [key, drain] : pending) drain();
}

// Drains streams and hooks commit checks before the link begins, then clears the keys touched
// before this transaction.
void Connection::Begin() {
  DrainStreams();
  if (InTransaction()) ThrowEngine(DBIERR_ACTIVETRAN, "A transaction is already active.");
  PrepareCommitChecks();
  link_->Begin(true);
  txSerial_ = ++txNext_;
  txNotes_.clear();
  ClearTouched();
}

// A note is kept only while a transaction is open and is dropped at its commit or rollback. A key
// can hold several values.
void Connection::NoteTransaction(const std::string& key, const std::string& value) {
  if (InTransaction()) txNotes_.emplace(key, value);
}

std::vector<std::string> Connection::TransactionNotes(const std::string& key) const {
  std::vector<std::string> out;
  auto [a, b] = txNotes_.equal_range(key);
  for (auto it = a; it != b; ++it) out.push_back(it->second);
  return out;
}

// Refuses a transaction the server lost, so the caller must roll back. A failing check rolls back
// and rethrows. A failed link commit is treated like a rollback: the transaction closes, every
// table is touched and the schema caches are dropped.
void Connection::Commit() {
  if (!InTransaction()) return;
  if (link_->TransactionLost())
    ThrowEngine(DBIERR_SERVERLOST, DBIErrorText(DBIERR_SERVERLOST).str() +
                                       "\nThe transaction was lost with its session: it must be rolled back.");
  DrainStreams();
  try {
    if (!hooked_.empty()) NoteWrittenRows();
    RunCommitChecks();
  } catch (...) {
    Rollback();
    throw;
  }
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
}

// The transaction's writes and DDL are gone, so every table is touched and the schema caches are
// dropped.
void Connection::Rollback() {
  if (!InTransaction()) return;
  DrainStreams();
  try {
    link_->Rollback();
  } catch (const EDatabaseError&) {
    // a lost session rolled the transaction back by itself
  }
  txSerial_ = 0;
  txNotes_.clear();
  ClearTouched();
  TouchAll();
  SchemaChanged();
}

// ---- where books live ---------------------------------------------------------------------
bool IsServerLocation(std::string_view location) {
  // Example: pg:host=x|books is a server location; the text "pg:" alone is not, being only three
  // characters.
  return location.size() > 3 && Lower(location.substr(0, 3)) == "pg:";
}

// Splits at the last bar: the connection info lies between pg: and the bar, and the schema follows
// it, lower-cased. Example: PG:dbname=a|Books gives dbname=a and books. A missing bar, an empty
// schema or a character other than a letter, digit or underscore throws.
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
// Process-wide state: aliases, one shared connection per normalized folder or server location, the
// datasets open on them, and the idle order.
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

// Makes the path absolute, keeping it as given if that fails, resolves what exists of it and
// always ends it with a slash. Example: data\books in working folder /w gives /w/data/books/ when
// no links are on the way.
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

// Aliases compare without case; folder, when given, receives the folder or server location.
bool NameIsAlias(const AnsiString& name, std::string* folder) {
  auto& r = Reg();
  auto it = r.aliases.find(Lower(name.str()));
  if (it == r.aliases.end()) return false;
  if (folder) *folder = it->second;
  return true;
}

// Server locations are kept as written; folders are normalized so they match the registry's keys.
void SetAlias(const AnsiString& name, const std::string& folder) {
  Reg().aliases[Lower(name.str())] = IsServerLocation(folder) ? folder : NormalizeFolder(folder);
}

void RemoveAlias(const AnsiString& name) { Reg().aliases.erase(Lower(name.str())); }

// An alias wins. Otherwise trailing spaces go, server locations pass through, and empty text means
// the working folder. A bare name with no slash that is not an existing folder is refused as an
// unknown database.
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

// Reuses the folder's connection; an idle one leaves the idle list and is resumed, and one that
// fails to resume is dropped. A new connection is registered before pending two-file saves are
// recovered, and database errors there do not fail the open.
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
  if (!c->Link().RecordsTwoFileSaves()) return c;
  try {
    RecoverPendingSaves(*c);
  } catch (const EDatabaseError&) {
    // a damaged or busy database: the save is completed at a later open
  }
  return c;
}

// Removes the folder from the map and the idle list; holders of the shared pointer keep the
// connection alive.
void ForgetConnection(const std::string& folder) {
  auto& r = Reg();
  r.conns.erase(folder);
  r.idle.erase(std::remove(r.idle.begin(), r.idle.end(), folder), r.idle.end());
}

// Re-registering a dataset replaces its entry, so each dataset appears once.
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

// Victims are collected first, so the walk over the open list is unaffected if closing a dataset
// changes that list.
void CloseDatasetsWhere(const std::function<bool(TDataSet*, const std::string&, const std::string&)>& which) {
  std::vector<TDataSet*> victims;
  for (const auto& e : Reg().open)
    if (which(e.ds, e.dbName, e.folder)) victims.push_back(e.ds);
  for (TDataSet* ds : victims) ds->Close();
}

// Each translated statement is respelled for this connection and logged with the local text. A
// logic_error becomes a syntax error carrying the message and the text.
Translation Translate(Connection& conn, const std::string& localSql) {
  try {
    Translation t = TranslateLocalSql(localSql, conn);
    // the engine's spelling of each, as of every statement prepared (kept by the connection)
    for (auto& s : t.statements) s = conn.EngineText(s);
    statement_log::Local(localSql, t.statements);
    return t;
  } catch (const std::logic_error& e) {
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\n" + e.what() + "\n" + localSql);
  }
}

}  // namespace tv::db

namespace tv::db {
// Lets each registered link do idle work, skipping connections inside a transaction or with
// pending streams.
void CheckpointWhenIdle() {
  for (auto& [folder, c] : Reg().conns) {
    if (c->InTransaction() || c->HasStreams()) continue;
    c->Link().WhenIdle();
  }
}

void ReleaseIdleConnections() {
  auto& r = Reg();
  auto& c = r.conns;
  for (auto it = c.begin(); it != c.end();) {
    // use_count 1 means only the registry holds the connection. Such a connection is dropped
    // unless its link keeps idle sessions and no streams are pending; a kept one joins the end of
    // the idle list.
    if (it->second.use_count() == 1 && !it->second->InTransaction()) {
      if (!it->second->Link().KeepsIdleSessions() || it->second->HasStreams()) {
        r.idle.erase(std::remove(r.idle.begin(), r.idle.end(), it->first), r.idle.end());
        it = c.erase(it);
        continue;
      }
      if (std::find(r.idle.begin(), r.idle.end(), it->first) == r.idle.end()) r.idle.push_back(it->first);
    }
    ++it;
  }
  // Oldest first, idle entries are erased until four remain. Example: with six idle connections,
  // the first two listed are dropped.
  while (r.idle.size() > kIdleServerSessions) {
    c.erase(r.idle.front());
    r.idle.erase(r.idle.begin());
  }
}
}  // namespace tv::db
