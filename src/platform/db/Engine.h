#pragma once
// Internals of the db layer: stored values, the SQLite connection of a folder and the
// alias/connection registry. Not for application code.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/DB.h"
#include "platform/db/Checkpoint.h"
#include "platform/db/Storage.h"
#include "platform/db/sql/Translator.h"

namespace tv::db {

class SqlDialect;

struct Cell {
  enum Kind : std::uint8_t { Null, Int, Real, Text };
  Kind kind = Null;
  std::int64_t i = 0;
  double d = 0;
  std::string s;

  static Cell Integer(std::int64_t v) { Cell c; c.kind = Int; c.i = v; return c; }
  static Cell Float(double v) { Cell c; c.kind = Real; c.d = v; return c; }
  static Cell String(std::string v) { Cell c; c.kind = Text; c.s = std::move(v); return c; }
  bool IsNull() const { return kind == Null; }
  double Number() const;  // text converts with '.', null = 0
  bool operator==(const Cell& o) const;
};

// "name" with inner quotes doubled.
std::string QuoteIdent(const std::string& n);
// Lower-case ASCII copy (identifiers).
std::string Lower(std::string_view s);
// "'C:/x/MVT.db'" → "MVT": quotes, folder and ".db" removed.
std::string BareTableName(std::string_view written);

struct TouchedKeys;
struct KeyWatch;
class CommittedReader;

// ---- the engine under a connection ----------------------------------------------------------
// Each engine plugs in behind Connection and Stmt through EngineLink and EngineStatement: the
// file (sqlite/) and the server (pg/). Datasets, cursors, queries, the application's engines and
// the checks at the commit only ever see Connection and Stmt; what differs is asked of the link
// or its dialect.

// A column of the current row without a copy: its kind and the value of that kind. Text stays
// valid until the statement steps, resets or is asked for another column.
struct CellView {
  Cell::Kind kind = Cell::Null;
  std::int64_t i = 0;
  double d = 0;
  std::string_view s;
};

class EngineStatement {
 public:
  virtual ~EngineStatement() = default;
  virtual void Bind(int i, const Cell& c) = 0;  // 1-based
  virtual bool Step() = 0;                      // true = row; raises EDBEngineError
  virtual void Reset() = 0;                     // back to the start, bindings cleared
  virtual Cell Column(int i) const = 0;
  virtual CellView View(int i) const = 0;
  virtual int ColumnCount() const = 0;
  virtual std::string ColumnName(int i) const = 0;
  // Declared type of a result column that is a stored column (as KindOfDeclaredType reads
  // it); empty for an expression.
  virtual std::string ColumnDeclared(int i) const = 0;
  virtual bool ReadOnly() const = 0;
  virtual int ParameterCount() const = 0;
  virtual const std::string& Sql() const = 0;
};

// Prepared statement that finalizes itself.
class Stmt {
 public:
  Stmt() = default;
  Stmt(std::unique_ptr<EngineStatement> e, Connection* c, bool guarded = false);
  Stmt(Stmt&& o) noexcept
      : engine_(std::move(o.engine_)), conn_(o.conn_), guarded_(o.guarded_), ownTx_(o.ownTx_),
        spelling_(std::move(o.spelling_)) {
    o.ownTx_ = false;
  }
  Stmt& operator=(Stmt&& o) noexcept;
  ~Stmt();
  // Whether a statement is held (blank text prepares none).
  bool Valid() const { return engine_ != nullptr; }
  // The engine's statement (the file's tools reach its handle through it).
  EngineStatement* Engine() const { return engine_.get(); }
  void Bind(int i, const Cell& c);
  bool Step();  // true = row; raises on error
  void Reset();
  Cell Column(int i) const;
  // See CellView; for reading many rows fast.
  CellView View(int i) const { return engine_->View(i); }
  int ColumnCount() const;
  std::string ColumnName(int i) const;
  std::string ColumnDeclared(int i) const;  // empty for an expression
  bool ReadOnly() const;
  int ParameterCount() const;
  std::string Sql() const;

 private:
  std::unique_ptr<EngineStatement> engine_;
  Connection* conn_ = nullptr;
  // Writes a table a commit check watches: outside a transaction it runs inside one of its
  // own, so the check sees it too.
  bool guarded_ = false;
  bool ownTx_ = false;  // a guarded write that returned rows holds its transaction (see Step)
  // (names folded by the engine) lower-case name → the spelling the statement's text or the table's definition gives
  std::shared_ptr<const std::map<std::string, std::string>> spelling_;
  bool StepOnce();
  friend class Connection;

 public:
  // Result names spelled as `spelling` says (Connection::Spellings).
  void SpellNames(std::shared_ptr<const std::map<std::string, std::string>> spelling) { spelling_ = std::move(spelling); }
};

struct ColumnMeta {
  std::string name;
  std::string declared;
  ColumnKind kind = ColumnKind::Text;
  int size = 0;
};

struct TableMeta {
  std::string name;                    // as stored
  std::vector<ColumnMeta> columns;
  std::vector<std::string> keyColumns; // primary key or first unique index
  struct Index {
    std::string name;
    bool unique = false;
    std::vector<std::string> columns;
    std::vector<std::string> collations;  // per column, as the index declares it ("BINARY", "ES", ...)
  };
  std::vector<Index> indexes;
};

class CatalogEngine;

// A row a write transaction changed, as the server noted it for the checks at the commit.
struct WrittenRow {
  std::string table;  // lower case
  char op = 0;        // 'I', 'U' or 'D'
  std::map<std::string, Cell> before, after;  // by lower-case column name
};

// A row a running write changes, as the engine reports it while the write runs.
class ChangingRow {
 public:
  char op = 0;             // 'I', 'U' or 'D'
  std::string_view table;  // as the engine names it
  // Columns by position in the table's definition: the row before (Before) and after (After).
  virtual Cell Before(int col) const = 0;
  virtual Cell After(int col) const = 0;

 protected:
  ~ChangingRow() = default;
};

// What a link tells the connection over it.
class LinkEvents {
 public:
  // A statement being prepared writes `table` (ddl: it changes the schema; `table` may be empty).
  virtual void NoteWrite(const std::string& table, bool ddl) = 0;
  // A row changed in the books while a write runs (only while rows are watched: WatchRows).
  virtual void RowChanged(const ChangingRow& row) = 0;

 protected:
  ~LinkEvents() = default;
};

class EngineLink {
 public:
  virtual ~EngineLink() = default;
  virtual SqlFlavor Flavor() const = 0;
  virtual const SqlDialect& Dialect() const = 0;
  // Null when the catalogue is read by Catalog itself (the file's, sqlite/SqliteCatalog.cpp).
  virtual CatalogEngine* Catalogue() = 0;
  // Where the link reports what statements write and rows change; null: nowhere.
  void SetEvents(LinkEvents* events) { events_ = events; }

  // ---- what differs between engines, asked by name ----
  // SQL written in SQLite's dialect runs here unchanged (else EngineSql rewrites it).
  virtual bool RunsSqliteSql() const { return false; }
  // Unquoted names come back in lower case: results take the application's spelling back.
  virtual bool FoldsNames() const { return false; }
  // A write outside any transaction takes and lets go of the books' write lock by itself;
  // otherwise it runs in a transaction of its own that holds the lock until read through.
  virtual bool LoneWriteLocksItself() const { return false; }
  // A cursor over a keyed order reads it in pages (the whole order would cost its transfer
  // at every open); otherwise a keyed order is read whole at open.
  virtual bool PagesKeyedOrders() const { return false; }
  // Idle connections are kept a while (a new session costs the connection and every statement
  // prepared again) and resumed (Connection::Resume).
  virtual bool KeepsIdleSessions() const { return false; }
  // Saves that span two sets of books are recorded in them (TwoFileSave) and completed at the
  // next open.
  virtual bool RecordsTwoFileSaves() const { return false; }

  // `sql` is already in the engine's own spelling; null for blank text. Notes what it writes
  // (LinkEvents::NoteWrite).
  virtual std::unique_ptr<EngineStatement> Prepare(const std::string& sql) = 0;
  // A statement kept for the connection's life (checks that run at every commit).
  virtual std::unique_ptr<EngineStatement> PrepareKept(const std::string& sql) { return Prepare(sql); }
  // A link that reads the books as the last commit left them (CommittedReader); it only reads.
  virtual std::shared_ptr<EngineLink> OpenReader() = 0;
  // The row id the last INSERT without RETURNING gave (the dialect's ReturningRowId is empty).
  virtual std::int64_t LastRowId() const { return 0; }
  // The collation a stored column declares ("BINARY" when it sorts bytewise; empty when unknown).
  virtual std::string ColumnCollation(const std::string& table, const std::string& column) {
    (void)table;
    (void)column;
    return "BINARY";
  }
  // The engine keeps its storage sound itself: no damaged pages to step over, and tables are
  // copied and rebuilt through the catalogue.
  virtual bool KeepsStorageSound() const { return false; }
  // Lines of the engine's check of its own storage; {"ok"} when sound.
  virtual std::vector<std::string> IntegrityCheck() { return {"ok"}; }
  // Work left for an idle moment (copying the file's log); never waits for another process.
  virtual void WhenIdle() {}
  // Frames of the file's log not yet copied into the file; 0 elsewhere.
  virtual int LogFrames() const { return 0; }
  // A write transaction holding the books' write lock. `wait` false: false at once (and no
  // transaction) when another seat holds the lock.
  virtual bool Begin(bool wait) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // The transaction ended on the engine's side (a lost connection): nothing of it stays.
  virtual bool TransactionLost() const = 0;
  virtual int Changes() const = 0;
  virtual bool ReadOnly() const = 0;
  // Stored table names of the schema (not the engine's own).
  virtual std::vector<std::string> TableNames() = 0;
  // The seat's own temporary tables, which answer for their names before the books'.
  virtual std::vector<std::string> SeatTableNames() { return {}; }
  // Whether the schema has the stored table `name` (any case), without listing them all.
  virtual bool HasTable(const std::string& name) {
    for (const auto& n : TableNames())
      if (Lower(n) == Lower(BareTableName(name))) return true;
    return false;
  }
  // Columns (without the hidden row id), key and indexes of the stored table `m.name`.
  virtual void LoadTable(TableMeta& m) = 0;
  // From the next transaction on, the rows written in `tables` (lower case) are noted;
  // outside any transaction.
  virtual void WatchRows(const std::set<std::string>& tables) = 0;
  // What the open transaction wrote in the watched tables since the last call, in order.
  virtual std::vector<WrittenRow> TakeRowChanges() = 0;
  // While on (WritesTogether), the statements of the open transaction share one savepoint.
  virtual void ShareSavepoint(bool on) { (void)on; }
  // Answers waited for from the server so far.
  virtual std::uint64_t RoundTrips() const { return 0; }
  // A stamp of the schema's definitions (tables, columns, indexes, triggers), one round trip:
  // the same stamp, the same definitions. A session lost while idle is made again first.
  virtual std::string SchemaStamp() = 0;
  // Whether the seat already has its private copy of `lowerTable` (MakePrivateTable).
  virtual bool HasPrivateTable(const std::string& lowerTable) = 0;
  // A private copy of the books' table `lowerTable` (same columns, key and indexes) that
  // answers for its name on this link only and keeps its rows when the session is lost and made
  // again. Idempotent. False when the table's definition cannot be copied.
  virtual bool MakePrivateTable(const std::string& lowerTable) = 0;

 protected:
  LinkEvents* events_ = nullptr;
};

// Where a set of books lives: a folder (SQLite's file inside it) or, on the server,
//   "pg:<libpq conninfo>|<schema>"   e.g. "pg:host=/run/pg dbname=oficina|libros_2024"
// one database per office (the conninfo names it), one schema per set of books and year.
// The text is what the alias registry and FolderOf hold for server books, unchanged.
bool IsServerLocation(std::string_view location);
struct ServerLocation {
  std::string conninfo;
  std::string schema;  // lower case
};
// Books on the server are copied by the server's own tools, not by the program.
inline constexpr const char* kServerBackupText =
    "Los libros en el servidor se respaldan con las copias del servidor: pídasela al administrador.";
// Raises DBIERR_OPENFAILED when the text is not a server location.
ServerLocation ParseServerLocation(std::string_view location);
std::string ServerLocationText(const std::string& conninfo, const std::string& schema);

class Connection : public SchemaLookup, private LinkEvents {
 public:
  // A folder or a server location (IsServerLocation).
  explicit Connection(const std::string& folder);
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& Folder() const { return folder_; }
  // The engine under the connection (the file's: sqlite::HandleOf reaches its handle).
  EngineLink& Link() const { return *link_; }
  SqlFlavor Flavor() const { return link_->Flavor(); }
  // What differs in SQL between engines (Catalog.h); the structure itself: tv::db::Catalog.
  const SqlDialect& Dialect() const;
  // The books were opened for reading only (a medium or folder the user cannot write).
  bool ReadOnly() const;
  // Rows changed by the last write statement that ran on the connection.
  int Changes() const;

  Stmt Prepare(const std::string& sql);
  // Prepare for a table cursor's own row write: the cursor notes the change itself
  // (TouchRow), so the tables it writes are not marked as changed in an unknown way.
  Stmt PrepareRowWrite(const std::string& sql);
  // A link on the same books that reads them as the last commit left them (CommittedReader);
  // opened at first use, kept with the connection.
  EngineLink* CommittedLink() const;
  // A statement written in SQLite's SQL as the engine spells it (unchanged on the file).
  std::string EngineText(const std::string& sql) const { return link_->RunsSqliteSql() ? sql : ServerSql(sql); }
  // The row id the last INSERT without RETURNING gave.
  std::int64_t LastRowId() const { return link_->LastRowId(); }
  // A statement already in the engine's own spelling (the dialect's DDL, a translation).
  Stmt PrepareNative(const std::string& sql);
  int ExecNative(const std::string& sql);
  // Runs one statement to the end; returns the rows it changed.
  int Exec(const std::string& sql);

  // Schema (cached; DDL through Prepare invalidates it).
  std::optional<std::string> ResolveTable(std::string_view written) const override;
  std::vector<ColumnInfo> Columns(std::string_view storedTable) const override;
  const TableMeta* Table(std::string_view storedTable) const;
  void SchemaChanged();
  // Taken again after lying idle in the registry (a server's session is kept a while): what is
  // cached of the schema is read again when the schema changed meanwhile, as a new connection
  // would read it.
  void Resume();

  // Change tracking: a generation per table, bumped by every write.
  std::uint64_t Generation(const std::string& storedLower) const;
  std::uint64_t Epoch() const { return epoch_; }
  void Touch(const std::string& storedLower);
  // A known row change ('i', 'u' or 'd'; `old` = the row before an update or delete), so
  // other cursors of the table can patch their order instead of reloading it.
  struct RowEvent {
    char op = 0;  // 0 = unknown change: reload
    std::int64_t id = 0;
    std::uint64_t gen = 0;
    std::shared_ptr<const Record> old;
  };
  void TouchRow(const std::string& storedLower, char op, std::int64_t id, const Record* old);
  // The known row changes after generation `since`; false when an unknown change happened
  // or the log no longer reaches back that far.
  bool RowEventsSince(const std::string& storedLower, std::uint64_t since, std::vector<RowEvent>& out) const;
  void TouchAll() { ++epoch_; }

  // Statements still reading a result (streaming queries): read to the end before any
  // write or transaction change on the connection, so no write waits on an open read.
  void AddStream(const void* key, std::function<void()> drain) { streams_[key] = std::move(drain); }
  void RemoveStream(const void* key) { streams_.erase(key); }
  bool HasStreams() const { return !streams_.empty(); }

  // Frames in the write-ahead log not yet copied into the database file, as the last commit
  // left them. Commits never checkpoint below kCheckpointCapFrames: CheckpointWhenIdle does.
  int WalFrames() const { return link_->LogFrames(); }
  void DrainStreams();

  // Transactions.
  bool InTransaction() const { return txSerial_ != 0; }
  // Answers waited for from the server so far, on this connection (none on the file): what the
  // network costs a piece of work.
  std::uint64_t RoundTrips() const { return link_->RoundTrips(); }
  // See WritesTogether.
  void ShareSavepoint(bool on) { link_->ShareSavepoint(on); }
  std::uint64_t TxSerial() const { return txSerial_; }
  void Begin();
  // Begin() only when the write lock is free at once; false (and no transaction) when
  // another process holds it or the books cannot be written. Never waits.
  bool TryBegin();
  void Commit();
  void Rollback();

  // Notes that live for the open write transaction only (cleared when it commits or rolls
  // back): what a writer declares about itself for the commit checks to read, e.g. which
  // owner of a document writes it.
  void NoteTransaction(const std::string& key, const std::string& value);
  std::vector<std::string> TransactionNotes(const std::string& key) const;

  // Tables written/created/dropped by the statements prepared since the last call.
  std::set<std::string> TakeWrittenTables();
  void NoteWrite(const std::string& table, bool ddl) override;

  // On the server: `lowerTable` is the seat's own temporary table. Writing only there takes no
  // write lock of the books, so a seat filling its work table never waits for another's save.
  void NotePrivateTable(const std::string& lowerTable) { private_.insert(lowerTable); }
  // (server) lower-case names of a statement's text → their spelling in the text or in the
  // definitions of the tables it names (NoteColumnSpelling); null when there is nothing to spell.
  std::shared_ptr<const std::map<std::string, std::string>> Spellings(const std::string& sql) const;

  // The commit checks (AddCommitCheck) have set up their watch on this connection.
  void PrepareCommitChecks();

  // A statement prepared once for the life of the connection (reset, bindings cleared), for
  // checks that run the same queries at every commit; raises when it does not prepare. Reset
  // it after reading, so no read stays open.
  Stmt& CachedStatement(const std::string& sql);
  // A read that cursors run at every open (a table's first page), prepared once while the
  // schema stays the same (SchemaChanged drops them), reset with its bindings cleared.
  // ForgetRead drops one that no longer runs (another seat changed its table's definition).
  std::shared_ptr<Stmt> CachedRead(const std::string& sql);
  void ForgetRead(const std::string& sql) { reads_.erase(sql); }

  // What the open write transaction touched in the tables the commit checks watch by key
  // (CommitCheck::keyWatches); cleared when a transaction begins, commits or rolls back.
  const TouchedKeys& Touched() const { return *touched_; }
  // A link reading the books as the last commit left them, for one CommittedReader (the
  // engine may share one among them).
  std::shared_ptr<EngineLink> ReaderLink() const { return link_->OpenReader(); }

 private:
  std::string folder_;
  std::unique_ptr<EngineLink> link_;
  mutable std::shared_ptr<EngineLink> committed_;
  mutable std::map<std::string, std::string> serverSql_;  // SQLite text → the server's
  std::string ServerSql(const std::string& sql) const;
  Stmt PrepareText(const std::string& engineSql, bool rowWrite, const std::string* spelledFrom);
  // A failed statement: a transaction the engine lost with its session is over here too.
  void AfterFailure();
  void RowChanged(const ChangingRow& row) override;
  friend class Stmt;
  mutable std::map<std::string, std::unique_ptr<TableMeta>> meta_;  // by lower name
  mutable bool namesLoaded_ = false;
  mutable std::map<std::string, std::string> names_;  // lower → stored
  std::string stamp_;  // (server) SchemaStamp when last resumed; cleared by SchemaChanged
  std::unordered_map<std::string, std::uint64_t> gens_;
  struct RowLog {
    std::vector<RowEvent> events;  // newest last, capped
    std::uint64_t unknownAt = 0;   // generation of the last unknown change
    std::uint64_t trimmedTo = 0;   // events up to this generation were dropped
  };
  std::unordered_map<std::string, RowLog> logs_;
  std::uint64_t epoch_ = 1, counter_ = 0, txSerial_ = 0, txNext_ = 0;
  std::set<std::string> written_;
  std::set<std::string> private_;  // the seat's own temporary tables on the server (lower case)
  mutable std::map<std::string, std::shared_ptr<const std::map<std::string, std::string>>> spellings_;
  std::map<const void*, std::function<void()>> streams_;
  bool ddl_ = false;
  std::map<std::string, Stmt> cached_;
  std::map<std::string, std::shared_ptr<Stmt>> reads_;  // CachedRead
  bool checksReady_ = false;
  // Key watches by lower-case table name, with the column positions they read.
  struct HookedWatch {
    std::string kind;
    bool anyColumn = false, oldOnly = false;
    std::vector<int> key, columns;
  };
  std::unordered_map<std::string, std::vector<HookedWatch>> hooked_;
  std::unique_ptr<TouchedKeys> touched_;
  void ClearTouched();
  template <class Read>
  void NoteKeys(const std::vector<HookedWatch>& watches, char op, Read read);
  void NoteWrittenRows();
  std::multimap<std::string, std::string> txNotes_;
  void LoadNames() const;
  bool WritesWatched(const std::set<std::string>& written) const;
  void RunCommitChecks();
};

// ---- checks at the commit -------------------------------------------------------------------
// The values of a watched table's key columns in one row; ordered by kind, then value.
using WatchKey = std::vector<Cell>;
struct WatchKeyLess {
  bool operator()(const WatchKey& a, const WatchKey& b) const;
};

// A table whose rows name keys of one kind: every row a write inserts, deletes or updates
// notes its key (old and new, whatever they hold, NULL and empty included). An update notes
// only when a key column or one of `columns` changes (empty `columns`: any column).
struct KeyWatch {
  std::string kind;
  std::string table;
  std::vector<std::string> key;
  std::vector<std::string> columns;
  bool oldOnly = false;  // notes only the key a row had before (deletes and updates)
};

// The keys a transaction touched, by kind, and the moves an update made (a row's key changed
// from `from` to `to`), each move once, in the order they first happened.
struct TouchedKeys {
  std::map<std::string, std::set<WatchKey, WatchKeyLess>> keys;
  struct Move {
    std::string kind;
    WatchKey from, to;
  };
  std::vector<Move> moves;
  std::set<WatchKey, WatchKeyLess> movesSeen;  // kind, from and to in one key
  bool Empty() const { return keys.empty(); }
};

// A rule every commit on a connection must keep, whatever path wrote. `prepare` runs outside
// any transaction before a connection's write transaction (again after a schema change or a
// rollback); it returns false when the connection holds nothing to watch. The layer notes
// what writes touch in the tables of `keyWatches` (a table that does not exist is skipped).
// `check` runs inside the write transaction just before COMMIT with what the transaction
// touched and throws to refuse it: the transaction is rolled back and the exception reaches
// whoever committed. Writes to a watched table made outside a transaction run inside one of
// their own, so nothing escapes.
struct CommitCheck {
  std::function<bool(Connection&)> prepare;
  std::function<void(Connection&, const TouchedKeys&)> check;
  std::set<std::string> watches;  // lower case; the tables of keyWatches are added
  std::vector<KeyWatch> keyWatches;
};
// Registers (or replaces) the check named `name` for every connection of the process.
void AddCommitCheck(const std::string& name, CommitCheck check);

// While one lives, commits run no check and watched writes take no transaction of their own:
// for loading rows as another client would have written them (test seeds, bulk restores).
// What those writes touch is still noted, and a later checked commit compares it with them.
class SuspendCommitChecks {
 public:
  SuspendCommitChecks();
  ~SuspendCommitChecks();
  SuspendCommitChecks(const SuspendCommitChecks&) = delete;
  SuspendCommitChecks& operator=(const SuspendCommitChecks&) = delete;
};

// Statements of the open write transaction that stand or fall together (a save whose rules
// were all checked before its first write, up to its commit): on the server they share one
// savepoint instead of taking one each (a round trip each), so a statement that fails among
// them undoes them all, and the caller rolls the transaction back. The file needs nothing.
class WritesTogether {
 public:
  explicit WritesTogether(Connection& conn) : conn_(conn) { conn_.ShareSavepoint(true); }
  ~WritesTogether() { conn_.ShareSavepoint(false); }
  WritesTogether(const WritesTogether&) = delete;
  WritesTogether& operator=(const WritesTogether&) = delete;

 private:
  Connection& conn_;
};

// A second, read-only connection to the same database file. While `conn` holds its write
// transaction it reads the books as the last commit left them, i.e. before that transaction.
class CommittedReader {
 public:
  explicit CommittedReader(const Connection& conn);
  ~CommittedReader();
  CommittedReader(const CommittedReader&) = delete;
  CommittedReader& operator=(const CommittedReader&) = delete;
  EngineLink& Link() const { return *link_; }
  // A statement on the committed books; raises EDBEngineError as the connection's do.
  Stmt Prepare(const std::string& sql) const;
  // A read statement kept for the reader's life (reset, bindings cleared); raises when it does
  // not prepare. Reset it after reading: an open read would keep an old snapshot.
  Stmt& CachedStatement(const std::string& sql);
  // A read that cursors run at every open (a table's first page), prepared once while the
  // schema stays the same (SchemaChanged drops them), reset with its bindings cleared.
  // ForgetRead drops one that no longer runs (another seat changed its table's definition).
  std::shared_ptr<Stmt> CachedRead(const std::string& sql);
  void ForgetRead(const std::string& sql) { reads_.erase(sql); }
  // Whether the table exists as the last commit left the books.
  bool HasTable(const std::string& table);

 private:
  std::shared_ptr<EngineLink> link_;  // (first: its statements go before it)
  const Connection* conn_ = nullptr;
  std::map<std::string, Stmt> cached_;
  std::map<std::string, std::shared_ptr<Stmt>> reads_;  // CachedRead
};

// Books in a folder shared over the network are written by one computer at a time
// (OneComputer.cpp): claims `folder` for this computer before a connection writes it, and
// throws DBIERR_DIRLOCKED naming the computer that holds it. The result holds the claim until
// dropped (empty when nothing needed claiming).
std::shared_ptr<void> ClaimForThisComputer(const std::string& folder);

// Completes the two-file saves a killed process left recorded in this database.
void RecoverPendingSaves(Connection& first);

// Registry: alias → folder, folder → connection.
std::string FolderOf(const AnsiString& databaseName);  // normalized, with trailing '/'
std::shared_ptr<Connection> ConnectionFor(const AnsiString& databaseName);
void ForgetConnection(const std::string& folder);
// Drops cached connections that no dataset or transaction uses; the last few idle ones on a
// server are kept (a new session costs the connection and every statement prepared again) and
// resumed (Connection::Resume) when asked for again.
void ReleaseIdleConnections();
bool NameIsAlias(const AnsiString& name, std::string* folder = nullptr);
void SetAlias(const AnsiString& name, const std::string& folder);
void RemoveAlias(const AnsiString& name);

// Open datasets (the session closes them; alias changes close their users).
void RegisterOpen(TDataSet* ds, const AnsiString& databaseName, const std::string& folder);
void UnregisterOpen(TDataSet* ds);
void CloseDatasets(const std::function<bool(const std::string& dbName, const std::string& folder)>& which);
void CloseDatasetsWhere(
    const std::function<bool(TDataSet* ds, const std::string& dbName, const std::string& folder)>& which);

// Remembers the last failure for DbiGetErrorInfo.
void RecordError(DBIResult code, const std::string& message, const std::string& context = {});
[[noreturn]] void ThrowEngine(DBIResult code, const std::string& message, int native = 0);

// Value conversions shared by fields, filters and searches (Field.cpp).
std::string DateTimeToIsoText(const TDateTime& d, bool withTime);
bool IsoTextToDateTime(const std::string& s, TDateTime& out);
bool IsNumericType(TFieldType t);
bool IsIntegerType(TFieldType t);
bool ParseBool(const std::string& text, bool& out);
AnsiString CellText(const Cell& c, TFieldType t, bool display);
Variant CellVariant(const Cell& c, TFieldType t);
Cell CellFromText(const AnsiString& text, TFieldType t, int size);
bool CellFromVariant(const Variant& v, TFieldType t, int size, Cell& out);
TFieldType FieldTypeOf(ColumnKind kind);

// An index whose rows sort with a registered collation ("ES" for names) at query time only:
// the stored index stays plain, so every SQLite client can write and check the books, and
// a cursor that follows the index orders with the collation.
void SetIndexQueryCollation(const std::string& index, const std::string& collation);

// The spelling the application gives a column ("CedulaNIT"). The server keeps every name in
// lower case; result and field names of server books take the application's spelling back, as
// the file gives them.
void NoteColumnSpelling(std::string_view table, std::string_view column);

// Translation through the local-SQL translator; std::invalid_argument → syntax error.
Translation Translate(Connection& conn, const std::string& localSql);

}  // namespace tv::db
