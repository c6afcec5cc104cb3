#pragma once
// Inside the server's connection (pg/*.cpp only): the libpq session and its statements.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
typedef unsigned int Oid;

namespace tv::db::pg {

inline constexpr const char* kServerUnreachableText =
    "No se pudo conectar con el servidor de los libros: revise la red y que el servidor esté en marcha.";

class Statement;

// A session on the database of `conninfo`, with `password` when given (else the password file's,
// tv::db::SetPasswordFile). A failure raises EDBEngineError whose code says why: DBIERR_NOSERVER,
// DBIERR_SERVERLOGIN or DBIERR_NODATABASE.
// Every session pins standard_conforming_strings on and names itself (SeatName).
PGconn* ConnectTo(const std::string& conninfo, const std::string* password = nullptr);
// "tallivar <computer> <program user>", as sessions name themselves to the server; the epoch
// moves on with every change of the program's user (SetProgramUser).
std::string SeatName();
std::uint64_t SeatNameEpoch();

// One libpq session on the books' schema. A lost session is noted; the next use connects
// again (and statements prepared on the old one prepare again when they next run).
class Session {
 public:
  // `makeSchema` false: a schema that is not there is left for the caller to make (inside its
  // own transaction, SchemaCreationSql).
  explicit Session(const ServerLocation& where, bool makeSchema = true);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Before a statement goes on the wire: a session lost is made again, rows another
  // statement still has on the wire are read into it, and names to drop are dropped.
  void Acquire(Statement* s);
  void Run(const std::string& sql);  // whole text, no rows
  // One statement with text parameters; the caller clears the result.
  PGresult* Exec(const std::string& sql, const std::vector<std::string>& params);
  // The same, prepared once per session: for the catalogue's reads, which run many times
  // with the same text and cost more to plan than to run.
  PGresult* ExecPrepared(const std::string& sql, const std::vector<std::string>& params);
  // One statement's text with rows: the first value of the last result ("" for none).
  std::string RunValue(const std::string& sql);
  // A failed answer `r` (cleared here) found the session dead while the seat had nothing in
  // flight (no transaction): connected again, so the caller sends its statement once more.
  // False, and `r` untouched, in every other case.
  bool AgainAfterLoss(PGresult*& r);
  // The answer, or its absence, says the session is gone.
  bool Dead(const PGresult* r) const;
  // Connects again in place of a lost session.
  void Reconnect();
  void Check(PGresult* r, const std::string& context);
  [[noreturn]] void Fail(PGresult* r, const std::string& context);
  // Inside a transaction a failed statement is undone alone, as on the file: a savepoint is
  // kept before every statement that follows a write, and the failure rolls back to it.
  // While sharing_ (WritesTogether), the savepoint taken before the first statement stays
  // for the rest.
  void BeforeStatement(bool write);
  std::string NewName();
  void Forget(const std::string& name, std::uint64_t generation);

  // A statement let go stays prepared on the session for the next one of the same text: an
  // engine prepares the same few statements at every save, and each prepare is a round trip
  // (and a plan the server would make again).
  struct Kept {
    std::string name;
    std::uint64_t generation = 0;
    std::uint64_t epoch = 0;
    size_t parameters = 0;
    bool described = false;
    std::vector<std::string> names, declared;
    std::vector<Oid> types;
  };
  bool TakeKept(const std::string& sql, Kept& out);
  void Keep(const std::string& sql, Kept k);
  // After this seat's own change of definitions: a statement prepared before it may name
  // another table now (a temporary table of the same name comes first), so none is kept.
  void DropKept();
  std::uint64_t keptEpoch_ = 0;

  ServerLocation where_;
  PGconn* conn_ = nullptr;
  std::uint64_t generation_ = 0;
  bool lost_ = false;
  bool inTransaction_ = false;
  // The session was lost inside a transaction: every statement is refused until the seat
  // rolls back, so nothing after the loss commits on its own.
  bool transactionLost_ = false;
  int pid_ = 0;              // the server process of the session
  std::string xact_;         // the open write transaction's id, for a commit whose answer is lost
  bool savepoint_ = false;  // "tv_st" stands in the open transaction
  bool dirty_ = false;      // a write ran since it was set
  int sharing_ = 0;
  bool shared_ = false;     // the shared savepoint is set
  int changes_ = 0;
  std::uint64_t roundTrips_ = 0;  // answers waited for
  Statement* streaming_ = nullptr;
  // Statements that may change the schema (any but a read), sent by any session of the
  // process; the catalogue's reading of the schema (PgCatalog.cpp) serves while it stays the
  // same, for a moment at most.
  static inline std::atomic<std::uint64_t> statements_{0};
  std::shared_ptr<void> catalogue_;
  // Run on every session made, after the schema is set: what a session lost must find again
  // (the seat's private tables).
  std::string afterConnect_;
  // The seat's own session lock on its work schema (0: none), taken again on every session
  // made, and the server process that took it last.
  std::int64_t seatLock_ = 0;
  int seatHolder_ = 0;
  // The work schema and its note (who the seat is, and when it was last used): the sweep of
  // other seats reads it (a schema is dropped only when its seat is certainly gone).
  std::string seatSchema_, seatNote_;
  std::chrono::steady_clock::time_point seatNoted_{};
  bool seatTablesLost_ = false;  // found gone at a reconnect, not yet told
  void NoteSeat();
  // Takes the seat's lock without waiting on the seat's own past: a session the network cut
  // that the server has not seen go still holds it, and is ended (its pid is known).
  void TakeSeatLock();

 private:
  std::uint64_t names_ = 0;
  bool makeSchema_ = true;
  bool connecting_ = false;
  std::uint64_t nameEpoch_ = 0;  // SeatNameEpoch() the session's name was given at
  std::map<std::string, std::string> prepared_;  // text → name, on the current session
  std::uint64_t preparedGeneration_ = 0;
  std::vector<std::string> toDeallocate_;
  std::map<std::string, std::vector<Kept>> kept_;  // text → statements let go, on this session
  size_t keptCount_ = 0;
  static constexpr size_t kKeptMost = 256;
  PGresult* ExecPreparedOnce(const std::string& sql, const std::vector<std::string>& params);
  void Connect();
  bool SchemaExists();
  bool SchemaNamed(const std::string& schema);
  void CreateSchema();
  static std::string Quoted(const std::string& msg);
};

class Statement : public EngineStatement {
 public:
  Statement(Session& s, std::string sql, bool readOnly);
  ~Statement() override;
  void Bind(int i, const Cell& c) override;
  bool Step() override;
  void Reset() override;
  Cell Column(int i) const override;
  CellView View(int i) const override;
  int ColumnCount() const override {
    Describe();
    return static_cast<int>(types_.size());
  }
  std::string ColumnName(int i) const override {
    Describe();
    return names_.at(static_cast<size_t>(i));
  }
  std::string ColumnDeclared(int i) const override {
    Describe();
    return declared_.at(static_cast<size_t>(i));
  }
  bool ReadOnly() const override { return readOnly_; }
  int ParameterCount() const override { return static_cast<int>(params_.size()); }
  const std::string& Sql() const override { return sql_; }
  void BufferRest();
  // After it runs, the table's identity goes on past the row ids the statement gave.
  void KeepIdentityAhead(const std::string& table) { identityOf_ = table; }
  void ChangesDefinitions() { ddl_ = true; }

 private:
  enum class State { Idle, Reading, Buffered, Done };
  Session& session_;
  std::string sql_, name_, identityOf_;
  bool readOnly_;
  std::uint64_t generation_ = 0;
  std::vector<std::optional<std::string>> params_;
  // What the result's columns are: from the first row, or asked of the server when wanted
  // before one (a round trip saved on every statement that is only stepped).
  mutable bool described_ = false;
  mutable std::vector<std::string> names_, declared_;
  mutable std::vector<Oid> types_;
  void Describe() const;
  void DescribeFrom(const PGresult* r) const;
  void DeclareAsFirstSelect() const;
  bool kept_ = false;  // taken from the session's statements let go
  bool resent_ = false;  // sent again once on a session made again
  bool answered_ = false;  // a row came back since it was sent
  bool ddl_ = false;
  std::uint64_t epoch_ = 0;
  State state_ = State::Idle;
  PGresult* row_ = nullptr;
  std::deque<PGresult*> buffered_;
  void PrepareOnSession();
  bool PreparedBeforeAChange(PGresult* r);
  void Finished();
  void Discard();
};

// What a seat's work schema says of it: "computer|books|last use (YYYY-MM-DD)|machine id|pid".
std::string SeatNote(const std::string& books);
// This machine's id (not its host name, which fresh installs share); "" where it has none.
std::string MachineId();
// Whether the seat a work schema's note names is certainly gone: not used since `monthAgo`, or
// of this machine (`machine`) with its process ended.
bool SeatGone(const std::string& note, const std::string& machine, const std::string& monthAgo);

// What a new schema holds before its first table (collations, functions), without a
// transaction of its own.
std::string SchemaCreationSql(const std::string& schema);

// The field kind of a server type (smallint is logical: the server keeps logical fields so).
ColumnKind KindOfServerType(Oid type, int typmod, int* size);
const SqlDialect& ServerDialect();
std::unique_ptr<CatalogEngine> MakeCatalogue(Session& session);
std::vector<std::string> TableNamesOf(Session& session);
void LoadTableMeta(Session& session, TableMeta& m);
std::string SchemaStampOf(Session& session);
// The watch of the checks at the commit: the function the triggers run (it copies each row
// written into the writing seat's own list, pg_temp.tv_tocadas, when the seat keeps one) and
// the trigger on one table.
std::string WatchFunctionSql();
std::string WatchTriggerSql(const std::string& table);
inline constexpr const char* kWatchTrigger = "tv_vigia";

// tv_fold: capitals without accents (ñ stays Ñ), the same on both engines.
std::string FoldFrom();
std::string FoldTo();

}  // namespace tv::db::pg
