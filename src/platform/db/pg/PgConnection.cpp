// The server's connection: one libpq session per set of books, statements prepared on it and
// read row by row, the write lock, and a session lost and made again.
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <random>

#include "platform/core/Busy.h"
#include "platform/db/Catalog.h"
#include "platform/db/FiniteValue.h"
#include "platform/db/ServerErrors.h"
#include "platform/db/pg/PgInternal.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/pg/PgLink.h"

namespace tv::db::pg {

// ---- values -----------------------------------------------------------------------------------
namespace {
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kNumeric = 1700;

Cell CellOf(const PGresult* r, int row, int col, Oid type) {
  if (PQgetisnull(r, row, col)) return Cell();
  const char* v = PQgetvalue(r, row, col);
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return Cell::Integer(std::strtoll(v, nullptr, 10));
    case kBool: return Cell::Integer(v[0] == 't' ? 1 : 0);
    case kNumeric:
    case kFloat4:
    case kFloat8: return Cell::Float(std::strtod(v, nullptr));
    default: return Cell::String(std::string(v, static_cast<size_t>(PQgetlength(r, row, col))));
  }
}

std::string TextOf(const Cell& c) {
  switch (c.kind) {
    case Cell::Int: return std::to_string(c.i);
    case Cell::Real: {
      // the shortest text that reads back as the same double: 0.1 is stored as 0.1
      char buf[40];
      auto res = std::to_chars(buf, buf + sizeof buf, c.d);
      return std::string(buf, res.ptr);
    }
    case Cell::Text: return c.s;
    default: return {};
  }
}
}  // namespace

ColumnKind KindOfServerType(Oid type, int typmod, int* size) {
  if (size) *size = 0;
  switch (type) {
    case kInt2:
    case kBool: return ColumnKind::Logical;
    case kInt4:
    case kInt8: return ColumnKind::Integer;
    case kVarchar:
    case kBpchar:
      if (size) *size = typmod > 4 ? typmod - 4 : 255;
      return ColumnKind::Text;
    case kText: return ColumnKind::Memo;
    case kDate: return ColumnKind::Date;
    case kTimestamp: return ColumnKind::DateTime;
    default: return ColumnKind::Number;
  }
}

// ---- errors -----------------------------------------------------------------------------------
namespace {
DBIResult CodeOf(const std::string& state) {
  if (state == "23502") return DBIERR_REQDERR;
  if (state.rfind("23", 0) == 0) return DBIERR_KEYVIOL;
  if (state == "P0001") return DBIERR_RULEVIOL;  // a rule the books carry (a trigger's RAISE)
  if (state == "42P01") return DBIERR_NOSUCHTABLE;
  if (state == "42703") return DBIERR_INVALIDFIELDNAME;
  if (state == "42P07") return DBIERR_TABLEEXISTS;
  if (state == "55P03" || state == "40P01" || state == "40001") return DBIERR_LOCKED;
  if (state == "25006" || state == "42501") return DBIERR_READONLY;
  if (state == "53100") return DBIERR_NODISKSPACE;
  if (state.rfind("22", 0) == 0) return DBIERR_TYPEMISMATCH;
  if (state.rfind("42", 0) == 0) return DBIERR_QRYSYNTERR;
  if (state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03") return DBIERR_SERVERLOST;
  return DBIERR_UNKNOWNERR;
}
}  // namespace

// ---- the session ------------------------------------------------------------------------------
namespace {
// No statement waits longer on what another session holds (a lock of a session the network
// cut would otherwise hold it for as long as the server takes to notice).
constexpr int kLockWaitSeconds = 60;
bool Answered(const PGresult* r) {
  ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_SINGLE_TUPLE || st == PGRES_EMPTY_QUERY;
}
}  // namespace

Session::Session(const ServerLocation& where, bool makeSchema) : where_(where), makeSchema_(makeSchema) { Connect(); }

Session::~Session() {
  if (conn_) PQfinish(conn_);
}

void Session::Connect() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  lost_ = true;  // until a new session answers
  nameEpoch_ = SeatNameEpoch();
  try {
    conn_ = ConnectTo(where_.conninfo);
  } catch (const EDBEngineError& e) {
    // A seat that was connected a moment ago has the right address: the server or the
    // network stopped answering.
    if (generation_ == 0 || e.ErrorCode() != DBIERR_NOSERVER) throw;
    ThrowEngine(DBIERR_READLOST, DBIErrorText(DBIERR_READLOST).str() + "\n" + e.Message.str());
  }
  pid_ = PQbackendPID(conn_);
  // the server's notices (a table dropped that was not there) are not the user's concern
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  ++generation_;
  lost_ = false;
  streaming_ = nullptr;
  toDeallocate_.clear();
  kept_.clear();
  keptCount_ = 0;
  connecting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{connecting_};
  Run("set client_encoding = 'UTF8'; set datestyle = 'ISO, YMD'; set intervalstyle = 'iso_8601'; "
      "set extra_float_digits = 1; set lock_timeout = '" + std::to_string(kLockWaitSeconds) + "s'");
  if (makeSchema_ && !SchemaExists()) CreateSchema();
  Run("set search_path to " + QuoteIdent(where_.schema));
  if (seatLock_) TakeSeatLock();
  bool hadTables = seatSchema_.empty() || SchemaNamed(seatSchema_);
  if (!afterConnect_.empty()) Run(afterConnect_);
  if (!seatSchema_.empty()) {
    NoteSeat();
    // (told at the next statement: what the seat had there is gone)
    if (!hadTables) seatTablesLost_ = true;
  }
}

bool Session::SchemaNamed(const std::string& schema) {
  PGresult* r = Exec("select 1 from pg_namespace where nspname = $1", {schema});
  bool yes = PQntuples(r) > 0;
  PQclear(r);
  return yes;
}

std::string SeatNote(const std::string& books) {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &day);
  // computer | books | last use | machine id | process
  return std::string(host) + "|" + books + "|" + date + "|" + MachineId() + "|" + std::to_string(::getpid());
}

std::string MachineId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::FILE* f = std::fopen(file, "r");
    if (!f) continue;
    char line[128] = {};
    bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    std::string id = got ? line : "";
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (!id.empty() && id.find('|') == std::string::npos) return id;
  }
  return {};
}

void Session::NoteSeat() {
  std::string note;
  for (char c : SeatNote(where_.schema)) note += c == '\'' ? std::string("''") : std::string(1, c);
  Run("comment on schema " + QuoteIdent(seatSchema_) + " is '" + note + "'");
  seatNoted_ = std::chrono::steady_clock::now();
}

void Session::TakeSeatLock() {
  const std::string key = std::to_string(seatLock_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLockWaitSeconds);
  bool ended = false;
  while (RunValue("select pg_try_advisory_lock(" + key + ")") != "t") {
    // Only this seat ever takes its lock: the holder is its own session from before, alive on
    // the server after the network between them dropped. A role may end its own sessions.
    if (!ended && seatHolder_ != 0 && seatHolder_ != pid_) {
      ended = true;
      try {
        RunValue("select pg_terminate_backend(" + std::to_string(seatHolder_) + ", 5000)");
      } catch (const EDBEngineError&) {
        if (lost_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) throw;
      }
      continue;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      lost_ = true;  // the next action connects again, rather than work on without the lock
      ThrowEngine(DBIERR_READLOST, DBIErrorText(DBIERR_READLOST).str() +
                                       "\nThe seat's own earlier session still holds its lock and could not be ended.");
    }
    ::poll(nullptr, 0, 20);
  }
  seatHolder_ = pid_;
}

bool Session::SchemaExists() {
  PGresult* r = Exec("select 1 from pg_namespace where nspname = $1", {where_.schema});
  bool yes = PQntuples(r) > 0;
  PQclear(r);
  return yes;
}

// A new set of books: its schema, the Spanish order (capitals first between names that differ
// only in case, as on the file), the accent-blind folding that the queries use and the refusal
// that a trigger written in the file's SQL raises, under the write lock so two seats do not
// make it twice.
void Session::CreateSchema() {
  Run("begin; select pg_advisory_xact_lock(" + std::to_string(WriteLockKey(where_.schema)) + "); " +
      SchemaCreationSql(where_.schema) + "; commit");
}

std::string SchemaCreationSql(const std::string& schema) {
  std::string s = QuoteIdent(schema);
  return "create schema if not exists " + s + "; create collation if not exists " + s +
         ".es (provider = icu, locale = 'es-u-kf-upper'); create collation if not exists " + s +
         ".tv_bytes (provider = libc, locale = 'C.UTF-8'); create or replace function " + s +
         ".tv_fold(text) returns text language sql immutable strict parallel safe as $f$ select translate($1, " +
         FoldFrom() + ", " + FoldTo() + ") $f$";
}

void Session::Reconnect() {
  // the old session's statements and transaction went with it
  Connect();
}

void Session::Acquire(Statement* s) {
  if (transactionLost_)
    ThrowEngine(DBIERR_SERVERLOST, DBIErrorText(DBIERR_SERVERLOST).str() +
                                       "\nThe transaction was lost with its session: it must be rolled back.");
  if (lost_) Reconnect();
  if (seatTablesLost_ && !inTransaction_) {
    seatTablesLost_ = false;
    ThrowEngine(DBIERR_WORKLOST, DBIErrorText(DBIERR_WORKLOST).str() + "\nSchema " + seatSchema_ +
                                     " was gone from the server when the seat connected again.");
  }
  if (streaming_ && streaming_ != s) streaming_->BufferRest();
  streaming_ = nullptr;
  // (not in a transaction a failed statement aborted: it would refuse them)
  PGTransactionStatusType state = PQtransactionStatus(conn_);
  // a seat that works says now and then that it lives, for the sweep of other seats
  if (!seatSchema_.empty() && state == PQTRANS_IDLE && !inTransaction_ &&
      std::chrono::steady_clock::now() - seatNoted_ > std::chrono::hours(1))
    NoteSeat();
  // statements let go are dropped a batch at a time: one round trip for many
  if (toDeallocate_.size() >= 32 && (state == PQTRANS_IDLE || state == PQTRANS_INTRANS)) {
    std::string sql;
    for (auto& n : toDeallocate_) sql += "deallocate " + n + ";";
    toDeallocate_.clear();
    ++roundTrips_;
    PGresult* r = PQexec(conn_, sql.c_str());
    // (a session found dead took the names with it: nothing to send again)
    if (Answered(r) || !AgainAfterLoss(r)) Check(r, sql);
    if (r) PQclear(r);
  }
  if (nameEpoch_ != SeatNameEpoch() && !inTransaction_ && state == PQTRANS_IDLE) {
    nameEpoch_ = SeatNameEpoch();
    std::string name = SeatName();
    if (char* literal = PQescapeLiteral(conn_, name.c_str(), name.size())) {
      std::string sql = std::string("set application_name = ") + literal;
      PQfreemem(literal);
      Run(sql);
    }
  }
}

bool Session::Dead(const PGresult* r) const {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return true;
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return state && CodeOf(state) == DBIERR_SERVERLOST;
}

bool Session::AgainAfterLoss(PGresult*& r) {
  if (connecting_ || inTransaction_ || transactionLost_ || !Dead(r)) return false;
  if (r) PQclear(r);
  r = nullptr;
  Reconnect();
  return true;
}

void Session::Forget(const std::string& name, std::uint64_t generation) {
  if (generation == generation_ && !lost_) toDeallocate_.push_back(name);
}

bool Session::TakeKept(const std::string& sql, Kept& out) {
  auto it = kept_.find(sql);
  if (it == kept_.end()) return false;
  out = std::move(it->second.back());
  it->second.pop_back();
  if (it->second.empty()) kept_.erase(it);
  --keptCount_;
  return out.generation == generation_;
}

void Session::DropKept() {
  for (auto& [text, list] : kept_)
    for (auto& old : list) toDeallocate_.push_back(old.name);
  kept_.clear();
  keptCount_ = 0;
  ++keptEpoch_;
}

void Session::Keep(const std::string& sql, Kept k) {
  if (k.generation != generation_ || lost_ || k.name.empty()) return;
  if (k.epoch != keptEpoch_) {
    toDeallocate_.push_back(k.name);
    return;
  }
  // (all at once: the next deallocation sends them in one round trip)
  if (keptCount_ >= kKeptMost) DropKept();
  k.epoch = keptEpoch_;
  kept_[sql].push_back(std::move(k));
  ++keptCount_;
}

void Session::BeforeStatement(bool write) {
  if (!inTransaction_ || !savepoint_) return;
  if (dirty_ && !shared_) {
    Run("release savepoint tv_st; savepoint tv_st");
    dirty_ = false;
  }
  shared_ = sharing_ > 0;
  dirty_ = dirty_ || write;
}

std::string Session::NewName() { return "tv_" + std::to_string(++names_); }

void Session::Run(const std::string& sql) { RunValue(sql); }

std::string Session::RunValue(const std::string& sql) {
  ++statements_;
  ++roundTrips_;
  PGresult* r = PQexec(conn_, sql.c_str());
  if (!Answered(r) && AgainAfterLoss(r)) {
    ++roundTrips_;
    r = PQexec(conn_, sql.c_str());
  }
  Check(r, sql);
  std::string v = PQntuples(r) > 0 && PQnfields(r) > 0 ? PQgetvalue(r, 0, 0) : "";
  PQclear(r);
  return v;
}

PGresult* Session::Exec(const std::string& sql, const std::vector<std::string>& params) {
  ++statements_;
  std::vector<const char*> values;
  for (auto& p : params) values.push_back(p.c_str());
  ++roundTrips_;
  PGresult* r = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                             nullptr, 0);
  if (!Answered(r) && AgainAfterLoss(r)) {
    ++roundTrips_;
    r = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  }
  Check(r, sql);
  return r;
}

PGresult* Session::ExecPrepared(const std::string& sql, const std::vector<std::string>& params) {
  std::uint64_t before = generation_;
  PGresult* r = ExecPreparedOnce(sql, params);
  if (!Answered(r) && generation_ == before && AgainAfterLoss(r)) r = ExecPreparedOnce(sql, params);
  Check(r, sql);
  return r;
}

PGresult* Session::ExecPreparedOnce(const std::string& sql, const std::vector<std::string>& params) {
  if (preparedGeneration_ != generation_) {
    prepared_.clear();
    preparedGeneration_ = generation_;
  }
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    std::string name = NewName();
    ++roundTrips_;
    PGresult* p = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    if (!Answered(p)) return p;
    PQclear(p);
    it = prepared_.emplace(sql, name).first;
  }
  std::vector<const char*> values;
  for (auto& v : params) values.push_back(v.c_str());
  ++roundTrips_;
  return PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                        0);
}

void Session::Check(PGresult* r, const std::string& context) {
  ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_SINGLE_TUPLE || st == PGRES_EMPTY_QUERY)
    return;
  Fail(r, context);
}

void Session::Fail(PGresult* r, const std::string& context) {
  const char* stateText = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  std::string state = stateText ? stateText : "";
  std::string msg = r ? PQresultErrorMessage(r) : "";
  const char* primaryText = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string primary = primaryText ? primaryText : msg;
  if (msg.empty()) msg = PQerrorMessage(conn_);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  if (r) PQclear(r);
  DBIResult code = CodeOf(state);
  if (PQstatus(conn_) != CONNECTION_OK || code == DBIERR_SERVERLOST) {
    // Whatever the transaction wrote is gone with the session; the next use outside one
    // connects again. A read lost nothing being saved, and says so.
    lost_ = true;
    bool saving = inTransaction_;
    if (inTransaction_) transactionLost_ = true;
    inTransaction_ = false;
    streaming_ = nullptr;
    DBIResult lost = saving ? DBIERR_SERVERLOST : DBIERR_READLOST;
    ThrowEngine(lost, DBIErrorText(lost).str() + "\n" + msg);
  }
  if (inTransaction_ && savepoint_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    // the statement is undone, what the transaction wrote before it stays
    ++roundTrips_;
    PGresult* back = PQexec(conn_, "rollback to savepoint tv_st");
    bool ok = PQresultStatus(back) == PGRES_COMMAND_OK;
    PQclear(back);
    dirty_ = false;
    if (!ok) savepoint_ = false;
  }
  if (code == DBIERR_LOCKED) ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg);
  if (state == "42501") ThrowEngine(code, std::string(kServerReadOnlyText) + "\n" + msg, kServerReadOnlyNative);
  std::string full = DBIErrorText(code).str() + "\n" + msg;
  if (code == DBIERR_RULEVIOL) {
    // the trigger's own words say why
    full = DBIErrorText(code).str() + "\n" + primary;
  } else if (code == DBIERR_NOSUCHTABLE || code == DBIERR_INVALIDFIELDNAME) {
    full += std::string(code == DBIERR_NOSUCHTABLE ? "\nno such table: " : "\nno such column: ") + Quoted(msg);
  }
  if (!context.empty() && code != DBIERR_RULEVIOL) full += "\n" + context;
  ThrowEngine(code, full);
}

std::string Session::Quoted(const std::string& msg) {
  size_t a = msg.find('"');
  size_t b = a == std::string::npos ? a : msg.find('"', a + 1);
  return b == std::string::npos ? std::string() : msg.substr(a + 1, b - a - 1);
}

// ---- statements -------------------------------------------------------------------------------
Statement::Statement(Session& s, std::string sql, bool readOnly)
    : session_(s), sql_(std::move(sql)), readOnly_(readOnly) {
  session_.Acquire(this);
  Session::Kept k;
  epoch_ = session_.keptEpoch_;
  if (session_.TakeKept(sql_, k)) {
    name_ = std::move(k.name);
    generation_ = k.generation;
    params_.assign(k.parameters, std::nullopt);
    described_ = k.described;
    names_ = std::move(k.names);
    declared_ = std::move(k.declared);
    types_ = std::move(k.types);
    kept_ = true;
    return;
  }
  PrepareOnSession();
}

Statement::~Statement() {
  Discard();
  if (session_.streaming_ == this) session_.streaming_ = nullptr;
  session_.Keep(sql_, {name_, generation_, epoch_, params_.size(), described_, std::move(names_),
                       std::move(declared_), std::move(types_)});
}

namespace {
// Moves `i` past a quoted text or a line comment that starts there; false when none does.
bool SkipQuotedOrComment(const std::string& sql, size_t& i) {
  size_t n = sql.size();
  char c = sql[i];
  if (c == '\'' || c == '"') {
    size_t e = sql.find(c, i + 1);
    i = e == std::string::npos ? n : e + 1;
    return true;
  }
  if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
    size_t e = sql.find('\n', i);
    i = e == std::string::npos ? n : e;
    return true;
  }
  return false;
}

// The highest $n of a statement, outside quotes and comments.
int ParameterCountOf(const std::string& sql) {
  int most = 0;
  size_t i = 0, n = sql.size();
  while (i < n) {
    char c = sql[i];
    if (SkipQuotedOrComment(sql, i)) continue;
    if (c == '$' && i + 1 < n &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_')) &&
        (sql[i + 1] == '$' || std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
      // a dollar-quoted body ($tv$ ... $tv$): its text is not the statement's
      size_t close = sql.find('$', i + 1);
      if (close == std::string::npos) break;
      std::string tag = sql.substr(i, close - i + 1);
      size_t e = sql.find(tag, close + 1);
      i = e == std::string::npos ? n : e + tag.size();
    } else if (c == '$' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])) &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_'))) {
      size_t e = i + 1;
      int v = 0;
      while (e < n && std::isdigit(static_cast<unsigned char>(sql[e]))) v = v * 10 + (sql[e++] - '0');
      most = std::max(most, v);
      i = e;
    } else {
      ++i;
    }
  }
  return most;
}
}  // namespace

void Statement::PrepareOnSession() {
  session_.Acquire(this);
  name_ = session_.NewName();
  generation_ = session_.generation_;
  ++session_.roundTrips_;
  PGresult* r = PQprepare(session_.conn_, name_.c_str(), sql_.c_str(), 0, nullptr);
  if (!Answered(r) && session_.AgainAfterLoss(r)) {
    name_ = session_.NewName();
    generation_ = session_.generation_;
    ++session_.roundTrips_;
    r = PQprepare(session_.conn_, name_.c_str(), sql_.c_str(), 0, nullptr);
  }
  session_.Check(r, sql_);
  PQclear(r);
  params_.assign(static_cast<size_t>(ParameterCountOf(sql_)), std::nullopt);
  described_ = false;
}

namespace {
// The declared type of a result column: a stored column's; and min() or max() of a column that
// gives a date (a bare column beside GROUP BY is one, wrapped in min()) is a date, as the file
// declares it. Empty for other expressions.
std::string DeclaredOf(const PGresult* r, int i, const sql::MinMaxItems& items) {
  Oid type = PQftype(r, i);
  bool minMaxDate = (type == kDate || type == kTimestamp) && static_cast<size_t>(i) < items.columns.size() &&
                    !items.columns[static_cast<size_t>(i)].empty();
  if (PQftable(r, i) == InvalidOid && !minMaxDate) return "";
  int size = 0;
  ColumnKind kind = KindOfServerType(type, PQfmod(r, i), &size);
  return DeclaredType(kind, size);
}

sql::MinMaxItems MinMaxItemsOf(const std::string& text, int columns) {
  sql::MinMaxItems items;
  if (!sql::MayCallMinOrMax(text) || !sql::ReadMinMaxItems(text, columns, items)) items.columns.clear();
  return items;
}
}  // namespace

void Statement::DescribeFrom(const PGresult* r) const {
  int n = PQnfields(r);
  names_.clear();
  types_.clear();
  declared_.clear();
  // (a compound SELECT has none: its columns are its first SELECT's, DeclareAsFirstSelect)
  sql::MinMaxItems items = MinMaxItemsOf(sql_, n);
  for (int i = 0; i < n; ++i) {
    names_.push_back(PQfname(r, i));
    types_.push_back(PQftype(r, i));
    declared_.push_back(DeclaredOf(r, i, items));
  }
  described_ = true;
}

void Statement::Describe() const {
  if (described_) return;
  if (row_) {
    DescribeFrom(row_);
    return;
  }
  auto* self = const_cast<Statement*>(this);
  if (state_ == State::Reading) self->BufferRest();
  session_.Acquire(self);
  ++session_.roundTrips_;
  PGresult* r = PQdescribePrepared(session_.conn_, name_.c_str());
  session_.Check(r, sql_);
  DescribeFrom(r);
  PQclear(r);
  DeclareAsFirstSelect();
}

namespace {
// Where a compound SELECT's first SELECT ends: its first UNION, INTERSECT or EXCEPT outside
// parentheses, quotes and comments (npos when it has none).
size_t FirstSelectEnd(const std::string& sql) {
  int depth = 0;
  size_t i = 0, n = sql.size();
  auto word = [&](size_t at, const char* w) {
    size_t len = std::strlen(w);
    if (at + len > n || strncasecmp(sql.c_str() + at, w, len) != 0) return false;
    return at + len == n || !(std::isalnum(static_cast<unsigned char>(sql[at + len])) || sql[at + len] == '_');
  };
  while (i < n) {
    char c = sql[i];
    if (SkipQuotedOrComment(sql, i)) continue;
    if (c == '(') {
      ++depth, ++i;
    } else if (c == ')') {
      --depth, ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      if (depth == 0 && (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_')) &&
          (word(i, "union") || word(i, "intersect") || word(i, "except")))
        return i;
      while (i < n && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '$')) ++i;
    } else {
      ++i;
    }
  }
  return std::string::npos;
}
}  // namespace

// A compound SELECT's columns are declared as its first SELECT's are, as on the file (a UNION's
// date column is a date there): the server names no table for them. Asked of the first SELECT
// alone, when it takes no parameters and a failure could not cost the open transaction.
void Statement::DeclareAsFirstSelect() const {
  if (std::none_of(declared_.begin(), declared_.end(), [](const std::string& d) { return d.empty(); })) return;
  size_t end = FirstSelectEnd(sql_);
  if (end == std::string::npos) return;
  std::string first = sql_.substr(0, end);
  // (nor while writes share one savepoint: undoing the failure would undo them)
  if (ParameterCountOf(first) > 0 || (session_.inTransaction_ && (!session_.savepoint_ || session_.sharing_ > 0)))
    return;
  session_.BeforeStatement(false);
  ++session_.roundTrips_;
  PGresult* p = PQprepare(session_.conn_, "", first.c_str(), 0, nullptr);
  bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
  PQclear(p);
  if (ok) ++session_.roundTrips_;
  PGresult* d = ok ? PQdescribePrepared(session_.conn_, "") : nullptr;
  if (d && PQresultStatus(d) == PGRES_COMMAND_OK && PQnfields(d) == static_cast<int>(declared_.size())) {
    sql::MinMaxItems items = MinMaxItemsOf(first, PQnfields(d));
    for (int i = 0; i < PQnfields(d); ++i)
      if (declared_[static_cast<size_t>(i)].empty()) declared_[static_cast<size_t>(i)] = DeclaredOf(d, i, items);
  }
  if (d) PQclear(d);
  if (!ok && session_.inTransaction_ && PQtransactionStatus(session_.conn_) == PQTRANS_INERROR) {
    ++session_.roundTrips_;
    PGresult* back = PQexec(session_.conn_, "rollback to savepoint tv_st");
    PQclear(back);
  }
}

void Statement::Bind(int i, const Cell& c) {
  if (i < 1 || i > static_cast<int>(params_.size())) return;
  RequireFiniteValue(Sql(), i, c);
  if (c.IsNull()) params_[static_cast<size_t>(i - 1)].reset();
  else params_[static_cast<size_t>(i - 1)] = TextOf(c);
}

namespace {
// Waits for the server's next answer. A statement still running after a moment says now and
// then that the work goes on (the front end draws then), as a long one on the file does.
void AwaitAnswer(PGconn* c) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const int fd = PQsocket(c);
  while (fd >= 0 && PQisBusy(c)) {
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, 10);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && !PQconsumeInput(c)) return;  // PQgetResult tells what went wrong
    if (ready == 0 && Clock::now() - start >= std::chrono::milliseconds(100)) tv::core::StillBusy();
  }
}
}  // namespace

bool Statement::Step() {
  if (state_ == State::Done) return false;
  if (state_ == State::Idle) {
    session_.Acquire(this);
    // a session made again has none of the old one's statements
    if (generation_ != session_.generation_) {
      auto keep = params_;
      PrepareOnSession();
      for (size_t k = 0; k < keep.size() && k < params_.size(); ++k) params_[k] = keep[k];
    }
    session_.BeforeStatement(!readOnly_);
    // a read changes no table or index: the catalogue's reading still holds
    if (!readOnly_) ++session_.statements_;
    std::vector<const char*> values;
    for (auto& p : params_) values.push_back(p ? p->c_str() : nullptr);
    ++session_.roundTrips_;
    if (!PQsendQueryPrepared(session_.conn_, name_.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                             nullptr, 0)) {
      PGresult* none = nullptr;
      if (readOnly_ && !resent_ && session_.AgainAfterLoss(none)) {
        resent_ = true;
        return Step();
      }
      session_.Fail(nullptr, sql_);
    }
    PQsetSingleRowMode(session_.conn_);
    session_.streaming_ = this;
    state_ = State::Reading;
    answered_ = false;
  }
  if (row_) {
    PQclear(row_);
    row_ = nullptr;
  }
  PGresult* r = nullptr;
  if (!buffered_.empty()) {
    r = buffered_.front();
    buffered_.pop_front();
  } else if (state_ == State::Reading) {
    AwaitAnswer(session_.conn_);
    r = PQgetResult(session_.conn_);
  }
  if (!r) {
    Finished();
    return false;
  }
  switch (PQresultStatus(r)) {
    case PGRES_SINGLE_TUPLE:
      row_ = r;
      answered_ = true;
      if (!described_) DescribeFrom(r);
      return true;
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
    case PGRES_EMPTY_QUERY: {
      // only writes change the count, as on the file (a check's reads run between)
      const char* n = PQcmdTuples(r);
      if (!readOnly_) session_.changes_ = n && *n ? std::atoi(n) : 0;
      PQclear(r);
      Finished();
      if (ddl_) session_.DropKept();
      if (!identityOf_.empty()) {
        // row ids given by the statement: the next one the server gives follows the highest,
        // as on the file
        int changes = session_.changes_;
        std::string t = QuoteIdent(Lower(identityOf_)), literal;
        for (char c : t) literal += c == '\'' ? std::string("''") : std::string(1, c);
        session_.Run("select setval(pg_get_serial_sequence('" + literal + "', 'rowid'), coalesce(max(rowid), 0) + 1, false) from " + t);
        session_.changes_ = changes;
      }
      return false;
    }
    default: {
      // the error ends the statement: what is left on the wire is read first
      if (state_ == State::Reading)
        while (PGresult* rest = PQgetResult(session_.conn_)) PQclear(rest);
      if (session_.streaming_ == this) session_.streaming_ = nullptr;
      state_ = State::Done;
      if (PreparedBeforeAChange(r)) return Step();
      // a read that found the session dead before any row: once more on a new session
      if (readOnly_ && !resent_ && !answered_ && session_.AgainAfterLoss(r)) {
        resent_ = true;
        state_ = State::Idle;
        return Step();
      }
      session_.Fail(r, sql_);
    }
  }
}

// A statement kept from before another seat changed its table's columns is refused by the
// server ("cached plan must not change result type"): prepared again and run again, when the
// failure undid nothing but itself.
bool Statement::PreparedBeforeAChange(PGresult* r) {
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  if (!kept_ || !state || std::strcmp(state, "0A000") != 0 || PQstatus(session_.conn_) != CONNECTION_OK) return false;
  if (session_.inTransaction_) {
    if (!session_.savepoint_ || session_.shared_) return false;
    ++session_.roundTrips_;
    PGresult* back = PQexec(session_.conn_, "rollback to savepoint tv_st");
    bool ok = PQresultStatus(back) == PGRES_COMMAND_OK;
    PQclear(back);
    if (!ok) return false;
    session_.dirty_ = false;
  }
  PQclear(r);
  kept_ = false;
  session_.Forget(name_, generation_);
  auto keep = params_;
  PrepareOnSession();
  for (size_t k = 0; k < keep.size() && k < params_.size(); ++k) params_[k] = keep[k];
  state_ = State::Idle;
  return true;
}

void Statement::Finished() {
  if (state_ == State::Reading) {
    while (PGresult* rest = PQgetResult(session_.conn_)) {
      if (PQresultStatus(rest) == PGRES_COMMAND_OK && !readOnly_) {
        const char* n = PQcmdTuples(rest);
        session_.changes_ = n && *n ? std::atoi(n) : 0;
      }
      PQclear(rest);
    }
  }
  if (session_.streaming_ == this) session_.streaming_ = nullptr;
  state_ = State::Done;
}

// Another statement needs the session: the rows still on the wire are kept here.
void Statement::BufferRest() {
  if (state_ != State::Reading) return;
  while (PGresult* r = PQgetResult(session_.conn_)) buffered_.push_back(r);
  state_ = State::Buffered;
}

void Statement::Discard() {
  if (row_) PQclear(row_);
  row_ = nullptr;
  for (PGresult* r : buffered_) PQclear(r);
  buffered_.clear();
  if (state_ == State::Reading && session_.streaming_ == this && !session_.lost_) {
    while (PGresult* r = PQgetResult(session_.conn_)) PQclear(r);
    session_.streaming_ = nullptr;
  }
  state_ = State::Idle;
}

void Statement::Reset() {
  Discard();
  resent_ = false;
  for (auto& p : params_) p.reset();
}

Cell Statement::Column(int i) const {
  if (!row_ || i < 0 || i >= PQnfields(row_)) return Cell();
  return CellOf(row_, 0, i, PQftype(row_, i));
}

CellView Statement::View(int i) const {
  CellView v;
  if (!row_ || i < 0 || i >= PQnfields(row_) || PQgetisnull(row_, 0, i)) return v;
  const char* t = PQgetvalue(row_, 0, i);
  switch (PQftype(row_, i)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      v.kind = Cell::Int;
      v.i = std::strtoll(t, nullptr, 10);
      break;
    case kBool:
      v.kind = Cell::Int;
      v.i = t[0] == 't' ? 1 : 0;
      break;
    case kNumeric:
    case kFloat4:
    case kFloat8:
      v.kind = Cell::Real;
      v.d = std::strtod(t, nullptr);
      break;
    default:
      v.kind = Cell::Text;
      v.s = std::string_view(t, static_cast<size_t>(PQgetlength(row_, 0, i)));
  }
  return v;
}

// ---- the link ---------------------------------------------------------------------------------
namespace {
std::string FirstWord(const std::string& sql, size_t& at) {
  while (at < sql.size()) {
    if (std::isspace(static_cast<unsigned char>(sql[at]))) {
      ++at;
    } else if (sql.compare(at, 2, "--") == 0) {
      at = sql.find('\n', at);
      if (at == std::string::npos) at = sql.size();
    } else if (sql.compare(at, 2, "/*") == 0) {
      at = sql.find("*/", at);
      at = at == std::string::npos ? sql.size() : at + 2;
    } else {
      break;
    }
  }
  size_t b = at;
  if (at < sql.size() && sql[at] == '"') {
    size_t e = sql.find('"', at + 1);
    at = e == std::string::npos ? sql.size() : e + 1;
    return sql.substr(b + 1, at - b - 2);
  }
  while (at < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[at])) || sql[at] == '_' || sql[at] == '.'))
    ++at;
  return Lower(std::string_view(sql).substr(b, at - b));
}
}  // namespace

StatementWrites WritesOf(const std::string& sql) {
  StatementWrites w;
  size_t at = 0;
  std::string first = FirstWord(sql, at);
  if (first == "with") {
    // the statement after the common table expressions: the first word outside parentheses
    // that starts one
    int depth = 0;
    while (at < sql.size()) {
      char c = sql[at];
      if (c == '\'' || c == '"') {
        size_t e = sql.find(c, at + 1);
        at = e == std::string::npos ? sql.size() : e + 1;
      } else if (c == '(' || c == ')') {
        depth += c == '(' ? 1 : -1;
        ++at;
      } else if (depth == 0 && std::isalpha(static_cast<unsigned char>(c))) {
        size_t b = at;
        std::string word = FirstWord(sql, at);
        if (word == "select" || word == "insert" || word == "update" || word == "delete") {
          at = b;
          first = FirstWord(sql, at);
          break;
        }
        if (at == b) ++at;
      } else {
        ++at;
      }
    }
  }
  if (first == "insert" || first == "delete") {
    FirstWord(sql, at);  // into / from
    w.table = FirstWord(sql, at);
    w.write = true;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    if (first == "insert" && at < sql.size() && sql[at] == '(') {
      size_t close = sql.find(')', at);
      std::string item;
      for (size_t k = at + 1; k <= close && k < sql.size(); ++k) {
        char c = sql[k];
        if (c == ',' || c == ')') {
          w.givesRowIds = w.givesRowIds || Lower(item) == "rowid";
          item.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c)) && c != '"') {
          item += c;
        }
      }
    }
  } else if (first == "update") {
    w.table = FirstWord(sql, at);
    if (w.table == "only") w.table = FirstWord(sql, at);
    w.write = true;
  } else if (first == "create" || first == "drop" || first == "alter" || first == "truncate" ||
             first == "comment" || first == "grant" || first == "revoke") {
    w.ddl = true;
    w.write = true;
  }
  if (auto dot = w.table.rfind('.'); dot != std::string::npos) w.table = w.table.substr(dot + 1);
  return w;
}

std::string WatchFunctionSql() {
  return "create or replace function tv_vigia() returns trigger language plpgsql as $tv$\nbegin\n"
         "  if to_regclass('pg_temp.tv_tocadas') is not null then\n"
         "    insert into pg_temp.tv_tocadas (tabla, op, antes, ahora) values (tg_table_name, left(tg_op, 1), "
         "case when tg_op <> 'INSERT' then to_jsonb(old) end, case when tg_op <> 'DELETE' then to_jsonb(new) end);\n"
         "  end if;\n  return null;\nend $tv$";
}

std::string WatchTriggerSql(const std::string& table) {
  return std::string("create trigger ") + kWatchTrigger + " after insert or update or delete on " + QuoteIdent(table) +
         " for each row execute function tv_vigia()";
}

std::int64_t WriteLockKey(const std::string& schema) {
  // FNV-1a of the schema's name: the same key on every seat, one per set of books
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : "tallivar:" + Lower(schema)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return static_cast<std::int64_t>(h);
}

bool SeatGone(const std::string& note, const std::string& machine, const std::string& monthAgo) {
  std::vector<std::string> f;
  for (size_t at = 0;;) {
    size_t bar = note.find('|', at);
    f.push_back(note.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  // (a schema without a note is nobody's to judge)
  if (f.size() < 3 || f[2].size() != 10) return false;
  if (f[2] < monthAgo) return true;
  if (f.size() < 5 || machine.empty() || f[3] != machine) return false;
  char* end = nullptr;
  long pid = std::strtol(f[4].c_str(), &end, 10);
  if (pid <= 0 || *end) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

namespace {
class Link : public EngineLink {
 public:
  explicit Link(const ServerLocation& where)
      : session_(where), catalogue_(MakeCatalogue(session_)), readOnly_(MayOnlyRead(session_)) {}
  SqlFlavor Flavor() const override { return SqlFlavor::Postgres; }
  const SqlDialect& Dialect() const override { return ServerDialect(); }
  CatalogEngine* Catalogue() override { return catalogue_.get(); }
  bool FoldsNames() const override { return true; }
  bool PagesKeyedOrders() const override { return true; }
  bool KeepsIdleSessions() const override { return true; }
  bool KeepsStorageSound() const override { return true; }

  std::unique_ptr<EngineStatement> Prepare(const std::string& sql) override {
    size_t at = 0;
    if (FirstWord(sql, at).empty() && at >= sql.size()) return nullptr;  // blank text
    size_t from = 0;
    std::string first = FirstWord(sql, from);
    bool ddl = first == "create" || first == "drop" || first == "alter";
    if (ddl) session_.DropKept();
    StatementWrites w = WritesOf(sql);
    if (events_ && (w.ddl || !w.table.empty())) events_->NoteWrite(w.table, w.ddl);
    auto st = std::make_unique<Statement>(session_, sql, !w.write);
    if (ddl) st->ChangesDefinitions();
    if (w.givesRowIds) st->KeepIdentityAhead(w.table);
    return st;
  }

  // A session found dead at the start of a transaction had nothing in flight: once more on a
  // new one.
  bool Begin(bool wait) override {
    for (int attempt = 0;; ++attempt) {
      session_.transactionLost_ = false;
      try {
        return BeginOnce(wait);
      } catch (const EDBEngineError&) {
        // no transaction began: there is none to roll back
        session_.transactionLost_ = false;
        if (attempt > 0 || !session_.lost_) throw;
      }
    }
  }

  bool BeginOnce(bool wait) {
    session_.Acquire(nullptr);
    if (!unknownXact_.empty()) EarlierCommit();
    session_.xact_.clear();
    std::string key = std::to_string(WriteLockKey(session_.where_.schema));
    // the seat's own list of rows written, where the watch triggers put them; read from where
    // the last read stopped. It is emptied now and then, not at every commit: emptying it is
    // what a small save's commit would spend most of its time on.
    if (listGeneration_ != session_.generation_) {
      taken_ = emptiedAt_ = 0;  // a new session has a new, empty list
      listGeneration_ = session_.generation_;
    }
    std::string list = watching_ ? "create temp table if not exists tv_tocadas (n bigserial primary key, tabla text, "
                                   "op text, antes jsonb, ahora jsonb); "
                                 : "";
    std::string empty;
    if (watching_ && taken_ - emptiedAt_ > kListRowsKept) {
      empty = "truncate pg_temp.tv_tocadas; ";
      emptiedAt_ = taken_;
    }
    session_.inTransaction_ = true;
    session_.savepoint_ = false;
    session_.shared_ = false;
    try {
      if (wait) {
        // one round trip: the lock waits at most five seconds
        // (and the transaction's id, to learn later what became of a commit whose answer is lost)
        session_.xact_ = RunKeepingWatch(list + "begin isolation level read committed; " + empty +
                                         "set local lock_timeout = '5s'; select pg_advisory_xact_lock(" + key +
                                         "); savepoint tv_st",
                                         true);
      } else {
        session_.Run(list + "begin isolation level read committed; " + empty);
        PGresult* r = session_.Exec("select pg_try_advisory_xact_lock(" + key + "), pg_current_xact_id()::text", {});
        bool got = PQntuples(r) > 0 && PQgetvalue(r, 0, 0)[0] == 't';
        if (got) session_.xact_ = PQgetvalue(r, 0, 1);
        PQclear(r);
        if (!got) {
          End("rollback");
          return false;
        }
        RunKeepingWatch("set local lock_timeout = '5s'; savepoint tv_st");
      }
      session_.savepoint_ = true;
      session_.dirty_ = false;
    } catch (const EDBEngineError&) {
      // another seat is saving: this one wrote nothing
      EndOnServer();
      throw;
    }
    return true;
  }

  // A transaction the server already aborted (a statement of it failed) answers COMMIT with
  // ROLLBACK: that is a failed save, never a saved one. A commit whose answer is lost with the
  // session is asked about on a new one (CommitOutcome).
  void Commit() override {
    std::string tag;
    try {
      session_.Acquire(nullptr);
      session_.inTransaction_ = false;
      ++Session::statements_;
      ++session_.roundTrips_;
      // (never sent again on its own: on a new session it would commit nothing and say COMMIT)
      PGresult* r = PQexec(session_.conn_, "commit");
      if (PQresultStatus(r) != PGRES_COMMAND_OK && session_.Dead(r)) {
        PQclear(r);
        session_.lost_ = true;
        session_.streaming_ = nullptr;
        CommitOutcome();
        return;
      }
      session_.Check(r, "commit");
      tag = PQcmdStatus(r);
      PQclear(r);
    } catch (...) {
      EndOnServer();
      throw;
    }
    if (tag != "COMMIT")
      ThrowEngine(DBIERR_UNKNOWNERR, DBIErrorText(DBIERR_UNKNOWNERR).str() +
                                         "\nThe server had already undone the transaction: nothing of it was saved.");
  }

  // What became of the transaction whose commit went unanswered, asked of the server on a new
  // session: committed returns (the save is done); aborted raises DBIERR_SERVERLOST (nothing
  // saved); anything else, or no server to ask, raises DBIERR_COMMITUNKNOWN, and the next
  // save of the seat asks again before it writes (EarlierCommit).
  void CommitOutcome() {
    const std::string xact = session_.xact_;
    const int pid = session_.pid_;
    auto unknown = [&] {
      unknownXact_ = xact;
      unknownPid_ = pid;
      ThrowEngine(DBIERR_COMMITUNKNOWN, DBIErrorText(DBIERR_COMMITUNKNOWN).str() +
                                            "\nThe answer to COMMIT was lost and the outcome could not be learnt.");
    };
    if (xact.empty()) unknown();
    std::string status;
    try {
      status = OutcomeOf(xact, pid);
    } catch (const EDBEngineError&) {
      unknown();
    }
    if (status == "committed") return;
    if (status == "aborted")
      ThrowEngine(DBIERR_SERVERLOST, DBIErrorText(DBIERR_SERVERLOST).str() +
                                         "\nThe answer to COMMIT was lost; the server undid the transaction.");
    unknown();
  }

  // A save after one whose outcome stayed unknown: saved, it is told (the same document saved
  // again would be there twice) and nothing is written; undone, this save goes on.
  void EarlierCommit() {
    std::string status = OutcomeOf(unknownXact_, unknownPid_);
    // (asked once more at most: a server that cannot tell does not stop every later save)
    unknownXact_.clear();
    unknownPid_ = 0;
    if (status != "committed" && status != "aborted")
      ThrowEngine(DBIERR_COMMITUNKNOWN, DBIErrorText(DBIERR_COMMITUNKNOWN).str() +
                                            "\nThe outcome of an earlier commit whose answer was lost is still unknown.");
    if (status == "committed")
      ThrowEngine(DBIERR_COMMITFOUND, DBIErrorText(DBIERR_COMMITFOUND).str() +
                                          "\nAn earlier commit whose answer was lost did commit.");
  }

  // The server's word on transaction `xact` of the session `pid` that may still be there.
  std::string OutcomeOf(const std::string& xact, int oldPid) {
    const std::string pid = std::to_string(oldPid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ended = false;
    for (;;) {
      // (not Acquire: nothing else is to be told before the outcome)
      if (session_.lost_) session_.Reconnect();
      PGresult* r = session_.Exec("select pg_xact_status($1::xid8)", {xact});
      std::string status = PQgetisnull(r, 0, 0) ? "" : PQgetvalue(r, 0, 0);
      PQclear(r);
      if (status != "in progress" || std::chrono::steady_clock::now() > deadline) return status;
      // The old session may still be on the server: ended, its transaction ends one way or
      // the other (a commit under way is not cut in half).
      if (!ended) {
        ended = true;
        try {
          PQclear(session_.Exec("select pg_terminate_backend($1::int)", {pid}));
        } catch (const EDBEngineError&) {
          // another user's session: the server ends it when it finds it gone
        }
      } else {
        ::poll(nullptr, 0, 20);
      }
    }
  }

  void Rollback() override {
    if (session_.lost_ || session_.transactionLost_) {
      session_.inTransaction_ = false;
      session_.transactionLost_ = false;
      return;
    }
    End("rollback");
  }
  bool TransactionLost() const override { return session_.transactionLost_; }
  int Changes() const override { return session_.changes_; }
  std::uint64_t RoundTrips() const override { return session_.roundTrips_; }
  // A role that may not write the books' tables (or, in books without tables, make them).
  bool ReadOnly() const override { return readOnly_; }
  static bool MayOnlyRead(Session& session) {
    return session.RunValue(
                      "select exists (select 1 from pg_class c where c.relnamespace = current_schema()::regnamespace "
                      "and c.relkind in ('r', 'p') and not (has_table_privilege(c.oid, 'INSERT') and "
                      "has_table_privilege(c.oid, 'UPDATE') and has_table_privilege(c.oid, 'DELETE'))) or (not exists "
                      "(select 1 from pg_class c where c.relnamespace = current_schema()::regnamespace and c.relkind "
                      "in ('r', 'p')) and not has_schema_privilege(current_schema(), 'CREATE'))") == "t";
  }
  std::vector<std::string> TableNames() override { return TableNamesOf(session_); }
  // (by the catalogue's index of names: listing the schema's tables reads all of pg_class)
  bool HasTable(const std::string& name) override {
    session_.Acquire(nullptr);
    PGresult* r = session_.ExecPrepared(
        "select 1 from pg_class where relname = $1 and relnamespace = current_schema()::regnamespace and "
        "relkind in ('r', 'p')",
        {Lower(BareTableName(name))});
    bool yes = PQntuples(r) > 0;
    PQclear(r);
    return yes;
  }
  void LoadTable(TableMeta& m) override {
    LoadTableMeta(session_, m);
    // A name the session resolves whose columns the catalogue cannot find would read as a table
    // of no columns: reports would come out empty instead of failing.
    if (m.columns.empty())
      ThrowEngine(DBIERR_NOSUCHTABLE, DBIErrorText(DBIERR_NOSUCHTABLE).str() + "\nTable: " + m.name +
                                          "\nThe server's catalogue shows no columns for it.");
  }
  // On books it may only read, the tables a report made for itself (temporary ones).
  std::vector<std::string> SeatTableNames() override {
    std::vector<std::string> out;
    if (!readOnly_) return out;
    auto st = Prepare(
        "select relname from pg_class where relpersistence = 't' and relkind = 'r' and pg_table_is_visible(oid) "
        "and relname not like 'tv^_%' escape '^'");
    while (st->Step()) out.push_back(st->Column(0).s);
    return out;
  }
  // The reader's own session only reads (a write there would bypass the books' write lock);
  // one for every reader of the connection.
  std::shared_ptr<EngineLink> OpenReader() override {
    if (!reader_) {
      ServerLocation where = session_.where_;
      const char* readOnly = "options='-c default_transaction_read_only=on'";
      if (where.conninfo.rfind("postgres", 0) == 0 && where.conninfo.find("://") != std::string::npos)
        where.conninfo += std::string(where.conninfo.find('?') == std::string::npos ? "?" : "&") +
                          "options=-c%20default_transaction_read_only%3Don";
      else
        where.conninfo += std::string(" ") + readOnly;
      reader_ = std::make_shared<Link>(where);
    }
    return reader_;
  }
  // (through a temporary view of the same name, which comes first for its session)
  bool HasPrivateTable(const std::string& lower) override {
    session_.Acquire(nullptr);
    PGresult* r = session_.ExecPrepared(
        "select 1 from pg_class where relpersistence = 't' and relname = $1 and pg_table_is_visible(oid)", {lower});
    bool yes = PQntuples(r) > 0;
    PQclear(r);
    return yes;
  }
  std::string SchemaStamp() override {
    try {
      return SchemaStampOf(session_);
    } catch (const EDBEngineError&) {
      if (!session_.lost_) throw;  // a session lost while idle is made again below
    }
    return SchemaStampOf(session_);
  }

  // Each watched table carries a trigger that copies the rows written into a temporary table
  // of the seat that wrote them (a seat that watches nothing, or another client, has none and
  // notes nothing). The trigger is made once, under the write lock, in a transaction of its
  // own; every write transaction makes sure of them again as it begins (RunKeepingWatch).
  void WatchRows(const std::set<std::string>& tables) override {
    if (tables.empty() && watching_) {
      // nothing watched any more: the seat's list goes, so the triggers note nothing for it
      session_.Acquire(nullptr);
      session_.Run("drop table if exists pg_temp.tv_tocadas");
      taken_ = emptiedAt_ = 0;
    }
    watching_ = !tables.empty();
    watched_ = tables;
    if (tables.empty()) return;
    session_.Acquire(nullptr);
    std::string missing;
    PGresult* r = session_.Exec(
        "select c.relname from pg_class c where c.relnamespace = current_schema()::regnamespace and "
        "c.relname = any($1::text[]) and not exists (select 1 from pg_trigger t where t.tgrelid = c.oid and "
        "t.tgname = 'tv_vigia')",
        {ArrayOf(tables)});
    for (int i = 0; i < PQntuples(r); ++i) missing += WatchTriggerSql(PQgetvalue(r, i, 0)) + "; ";
    PQclear(r);
    if (missing.empty()) return;
    session_.Run("begin; select pg_advisory_xact_lock(" + std::to_string(WriteLockKey(session_.where_.schema)) +
                 "); " + WatchFunctionSql() + "; " + missing + " commit");
  }

  // The seat's private tables are ordinary tables in a schema of the seat's own, so a restart
  // of the server or a lost session keeps their rows (a temporary table would go with the
  // session, and the seat's statements would then reach the books' shared table of the same
  // name). A temporary view of the table's name, which comes first for this session, shows
  // them; a session made again makes its views again (Session::afterConnect_). The seat holds a
  // session lock on its schema while it lives and drops the schema when it closes; a seat that
  // died leaves it to the next seat of the same computer on the same books (the lock is free
  // then). A role that may not make a schema (one that may only read) gets temporary tables.
  bool MakePrivateTable(const std::string& lower) override {
    session_.Acquire(nullptr);
    std::string books = QuoteIdent(session_.where_.schema) + "." + QuoteIdent(lower);
    // statements kept from before name the books' table
    session_.DropKept();
    if (!seatTried_) {
      seatTried_ = true;
      try {
        OpenSeat();
      } catch (const EDBEngineError& e) {
        session_.seatLock_ = 0;
        session_.seatSchema_.clear();
        if (e.ErrorCode() == DBIERR_SERVERLOST || e.ErrorCode() == DBIERR_READLOST) {
          seatTried_ = false;
          throw;
        }
        seat_.clear();
      }
    }
    if (seat_.empty()) {
      // (empty again after a lost session, but still the seat's: never the books' table)
      std::string make = "create temp table if not exists " + QuoteIdent(lower) + " (like " + books + " including all)";
      session_.Run(make);
      session_.afterConnect_ += (session_.afterConnect_.empty() ? "" : "; ") + make;
      return true;
    }
    std::string mine = QuoteIdent(seat_) + "." + QuoteIdent(lower);
    std::string make = "create table if not exists " + mine + " (like " + books + " including all); " +
                       "create or replace temp view " + QuoteIdent(lower) + " as select * from " + mine;
    session_.Run(make);
    session_.afterConnect_ += "; " + make;
    return true;
  }

  ~Link() override {
    // (a seat that cannot clean now is cleaned by the next one of its computer)
    if (seat_.empty() || session_.lost_ || session_.inTransaction_) return;
    try {
      session_.Acquire(nullptr);
      session_.Run("drop schema if exists " + QuoteIdent(seat_) + " cascade");
    } catch (const EDBEngineError&) {
    }
  }

  void ShareSavepoint(bool on) override {
    session_.sharing_ += on ? 1 : -1;
    if (session_.sharing_ == 0) session_.shared_ = false;
  }

  std::vector<WrittenRow> TakeRowChanges() override {
    std::vector<WrittenRow> out;
    if (!watching_ || !session_.inTransaction_) return out;
    session_.Acquire(nullptr);
    PGresult* r = session_.ExecPrepared(
        "select t.n, t.tabla, t.op, e.lado, e.key, e.value #>> '{}', jsonb_typeof(e.value) from pg_temp.tv_tocadas t "
        "cross join lateral (select 'a' as lado, key, value from jsonb_each(t.antes) union all "
        "select 'n', key, value from jsonb_each(t.ahora)) e where t.n > $1 order by t.n",
        {std::to_string(taken_)});
    std::string last;
    for (int i = 0; i < PQntuples(r); ++i) {
      std::string n = PQgetvalue(r, i, 0);
      if (n != last) {
        taken_ = std::max(taken_, std::strtoll(n.c_str(), nullptr, 10));
        out.push_back({});
        out.back().table = PQgetvalue(r, i, 1);
        out.back().op = PQgetvalue(r, i, 2)[0];
        last = n;
      }
      std::string type = PQgetvalue(r, i, 6), text = PQgetvalue(r, i, 5);
      Cell v;
      if (type == "number")
        v = text.find_first_of(".eE") == std::string::npos ? Cell::Integer(std::strtoll(text.c_str(), nullptr, 10))
                                                            : Cell::Float(std::strtod(text.c_str(), nullptr));
      else if (type == "boolean")
        v = Cell::Integer(text == "true" ? 1 : 0);
      else if (type == "string") {
        // a timestamp as JSON writes it: the date and the time apart by a space, as read
        if (text.size() == 19 && text[10] == 'T' && text[4] == '-') text[10] = ' ';
        v = Cell::String(text);
      }
      (PQgetvalue(r, i, 3)[0] == 'a' ? out.back().before : out.back().after)[PQgetvalue(r, i, 4)] = v;
    }
    PQclear(r);
    return out;
  }

 private:
  Session session_;
  std::unique_ptr<CatalogEngine> catalogue_;
  std::shared_ptr<EngineLink> reader_;  // OpenReader
  bool readOnly_ = false;
  bool watching_ = false;
  std::set<std::string> watched_;  // lower case
  long long taken_ = 0;      // the last row of the list already taken
  long long emptiedAt_ = 0;  // where the list was last emptied
  std::uint64_t listGeneration_ = 0;
  static constexpr long long kListRowsKept = 20000;

  static std::string ArrayOf(const std::set<std::string>& names) {
    std::string a = "{";
    for (const auto& n : names) a += (a.size() > 1 ? ",\"" : "\"") + n + "\"";
    return a + "}";
  }

  // Runs `sql`, which leaves the write transaction open under the write lock with its savepoint
  // set, and in the same round trip asks which watched tables lack their watch trigger: a table
  // rebuilt by another seat, another program or an older build may have lost it, and saves on
  // it would then pass the checks at the commit unseen. A missing one is made again inside this
  // transaction (no seat can change the definitions while the lock is held); a save undone takes
  // it back with it, and the next one makes it again. With `xact`, answers the transaction's id
  // (what became of a commit whose answer is lost is asked by it).
  std::string RunKeepingWatch(const std::string& sql, bool xact = false) {
    std::string id = xact ? "pg_current_xact_id()::text" : "''";
    if (!watching_) return xact ? session_.RunValue(sql + "; select " + id) : (session_.Run(sql), std::string());
    std::string names;
    for (char c : ArrayOf(watched_)) names += c == '\'' ? std::string("''") : std::string(1, c);
    std::string ask = sql + "; select " + id + ", c.relname from (select 1) one left join pg_class c on "
                      "c.relnamespace = current_schema()::regnamespace and c.relname = any('" + names +
                      "'::text[]) and not exists (select 1 from pg_trigger t where t.tgrelid = c.oid and t.tgname = '" +
                      kWatchTrigger + "')";
    ++Session::statements_;
    ++session_.roundTrips_;
    PGresult* r = PQexec(session_.conn_, ask.c_str());
    session_.Check(r, ask);
    std::string got = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    std::string make;
    for (int i = 0; i < PQntuples(r); ++i)
      if (!PQgetisnull(r, i, 1)) make += WatchTriggerSql(PQgetvalue(r, i, 1)) + "; ";
    PQclear(r);
    // (made before the savepoint, so undoing a failed statement keeps them)
    if (!make.empty()) session_.Run(WatchFunctionSql() + "; " + make + "release savepoint tv_st; savepoint tv_st");
    return got;
  }

  // The transaction of a commit whose outcome stayed unknown, and its session's server process.
  std::string unknownXact_;
  int unknownPid_ = 0;

  std::string seat_;  // the seat's own schema ("" until made, or where it cannot be)
  bool seatTried_ = false;

  void OpenSeat() {
    // Leftovers of seats certainly gone: one of this machine whose process is no more, or any
    // not used for a month (a seat that works notes its use every hour). A seat whose session
    // is lost a moment (a restart, the network) holds no lock, and must not lose its tables:
    // another program of this computer, or a computer of the same name, is no proof.
    PGresult* r = session_.Exec(
        "select n.nspname, coalesce(obj_description(n.oid, 'pg_namespace'), ''), "
        "to_char(current_date - 30, 'YYYY-MM-DD') from pg_namespace n where n.nspname like 'tv^_puesto^_%' escape '^'",
        {});
    const std::string machine = MachineId();
    std::vector<std::string> leftovers;
    for (int i = 0; i < PQntuples(r); ++i)
      if (SeatGone(PQgetvalue(r, i, 1), machine, PQgetvalue(r, i, 2))) leftovers.push_back(PQgetvalue(r, i, 0));
    PQclear(r);
    for (const auto& old : leftovers) {
      std::string key = std::to_string(WriteLockKey(old));
      PGresult* held = session_.Exec("select pg_try_advisory_lock(" + key + ")", {});
      bool free = PQntuples(held) > 0 && PQgetvalue(held, 0, 0)[0] == 't';
      PQclear(held);
      if (!free) continue;  // its seat lives
      try {
        session_.Run("drop schema if exists " + QuoteIdent(old) + " cascade; select pg_advisory_unlock(" + key + ")");
      } catch (const EDBEngineError& e) {
        if (e.ErrorCode() == DBIERR_SERVERLOST) throw;
        session_.Run("select pg_advisory_unlock(" + key + ")");
      }
    }
    std::random_device random;
    std::uint64_t id = (static_cast<std::uint64_t>(random()) << 32) ^ random() ^
                       static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[32];
    std::snprintf(name, sizeof name, "tv_puesto_%016llx", static_cast<unsigned long long>(id));
    session_.seatLock_ = WriteLockKey(name);
    session_.TakeSeatLock();
    std::string hold = "create schema if not exists " + QuoteIdent(name);
    session_.Run(hold);
    session_.seatSchema_ = name;
    session_.NoteSeat();
    session_.afterConnect_ = hold;
    seat_ = name;
  }

  void End(const char* how) {
    try {
      session_.Acquire(nullptr);
      session_.inTransaction_ = false;
      session_.Run(how);
    } catch (...) {
      EndOnServer();
      throw;
    }
  }
  // Whatever failed on the way, no transaction stays open on the server.
  void EndOnServer() {
    session_.inTransaction_ = false;
    ++Session::statements_;
    if (!session_.lost_ && PQtransactionStatus(session_.conn_) != PQTRANS_IDLE) PQclear(PQexec(session_.conn_, "rollback"));
  }
};
}  // namespace

std::unique_ptr<EngineLink> Open(const ServerLocation& where) { return std::make_unique<Link>(where); }

}  // namespace tv::db::pg
