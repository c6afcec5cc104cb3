/*
 * The database and session components, and the helpers that act on books by name: each call looks
 * up the connection ConnectionFor gives for a database name and works through it. Anything that
 * takes away what open datasets read closes them first. A drop closes the tables on that table, a
 * rebuild or release closes every dataset of the folder, and a deactivated default session closes
 * all of them. Copies and rebuilds take one of two paths: where a link keeps its storage sound,
 * the table is made again from the catalogue inside a Transaction; otherwise the sqlite salvage
 * functions do the work.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

#include "platform/db/Catalog.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/RepairStep.h"
#include "platform/db/sqlite/Salvage.h"
#include "platform/db/sqlite/SqliteLink.h"

using namespace tv::db;

// ---- database -------------------------------------------------------------------------------
TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner) {}

// No connection is kept here: each call looks it up by DatabaseName at that moment, so a later
// change of DatabaseName moves the later calls to another database.
void TDatabase::StartTransaction() { ConnectionFor(DatabaseName)->Begin(); }
void TDatabase::Commit() { ConnectionFor(DatabaseName)->Commit(); }
void TDatabase::Rollback() { ConnectionFor(DatabaseName)->Rollback(); }
bool TDatabase::GetInTransaction() const { return ConnectionFor(DatabaseName)->InTransaction(); }
AnsiString TDatabase::Directory() const { return AnsiString(FolderOf(DatabaseName)); }

// ---- session --------------------------------------------------------------------------------
namespace {
// A function-local static is built on its first call, so Session can point at it during static
// initialisation in any order.
TSession& DefaultSession() {
  static TSession s(nullptr);
  return s;
}
}  // namespace

TSession* Session = &DefaultSession();

TSession::TSession(TComponent* AOwner) : TComponent(AOwner) {}
TSession::~TSession() = default;

// Only the default session, and only on a change from active to inactive, closes every dataset and
// then releases idle connections; closing first lets the datasets give up the connections they
// hold.
void TSession::SetActive(const bool& v) {
  // Every dataset belongs to the default session: another session closes none of them.
  if (!v && active_ && this == Session) {
    CloseDatasets([](const std::string&, const std::string&) { return true; });
    ReleaseIdleConnections();
  }
  active_ = v;
}

// The third argument is ignored. An existing alias goes through DeleteAlias, so datasets still
// open under the old path are closed before the name points elsewhere.
void TSession::AddStandardAlias(const AnsiString& name, const AnsiString& path, const AnsiString&) {
  std::string old;
  if (NameIsAlias(name, &old)) DeleteAlias(name);
  SetAlias(name, path.str());
}

// Database names are compared lower-cased, so datasets opened as "Books" close when "BOOKS" is
// deleted.
void TSession::DeleteAlias(const AnsiString& name) {
  std::string lower = Lower(name.str());
  CloseDatasets([&](const std::string& db, const std::string&) { return Lower(db) == lower; });
  RemoveAlias(name);
  ReleaseIdleConnections();
}

bool TSession::IsAlias(const AnsiString& name) const { return NameIsAlias(name); }

AnsiString TSession::AliasPath(const AnsiString& name) const {
  std::string f;
  return NameIsAlias(name, &f) ? AnsiString(f) : AnsiString();
}

// Names match without regard to case. The session owns each TDatabase through unique_ptr, so a
// returned pointer stays valid as the vector grows.
TDatabase* TSession::OpenDatabase(const AnsiString& databaseName) {
  for (auto& d : databases_)
    if (SameText(d->DatabaseName, databaseName)) return d.get();
  auto d = std::make_unique<TDatabase>(nullptr);
  d->DatabaseName = databaseName;
  databases_.push_back(std::move(d));
  return databases_.back().get();
}

// The pattern and the last flag are ignored; with `extensions`, "clientes" is listed as
// "clientes.db".
void TSession::GetTableNames(const AnsiString& databaseName, const AnsiString&, bool extensions, bool,
                             TStrings* list) {
  list->Clear();
  for (const auto& n : TableNames(databaseName)) list->Add(extensions ? n + ".db" : n);
}

// ---- engine calls ---------------------------------------------------------------------------
DBIResult DbiSaveChanges(hDBICur cursor) {
  // A null or inactive cursor is recorded and reported as DBIERR_INVALIDHNDL. A cursor without a
  // connection has nothing to commit. Engine errors from Commit come back as their code, not as an
  // exception.
  if (!cursor || !cursor->GetActive()) {
    RecordError(DBIERR_INVALIDHNDL, DBIErrorText(DBIERR_INVALIDHNDL).str());
    return DBIERR_INVALIDHNDL;
  }
  auto conn = cursor->GetConnection();
  if (!conn) return DBIERR_NONE;
  try {
    conn->Commit();
  } catch (const EDBEngineError& e) {
    return e.ErrorCode();
  }
  return DBIERR_NONE;
}

// ---- helpers ------------------------------------------------------------------------------
namespace tv::db {

// Inside a transaction already open this joins it without owning it. Only when none is open does
// it Begin, and it keeps the serial to recognise its own transaction later.
Transaction::Transaction(const AnsiString& databaseName) : conn_(ConnectionFor(databaseName)) {
  if (!conn_->InTransaction()) {
    conn_->Begin();
    owner_ = true;
    serial_ = conn_->TxSerial();
  }
}

// Rolls back only its own, unfinished transaction, and only while the serial is unchanged. A
// transaction that something else ended and a new one began is left alone. Rollback errors are
// swallowed because this may run during unwinding.
Transaction::~Transaction() {
  if (owner_ && !done_ && conn_->TxSerial() == serial_) {
    try {
      conn_->Rollback();
    } catch (...) {
    }
  }
}

// Marks the object done even when it does not own the transaction, so the destructor does nothing
// afterwards and the outer transaction stays with its owner.
void Transaction::Commit() {
  if (owner_ && !done_ && conn_->TxSerial() == serial_) conn_->Commit();
  done_ = true;
}

void Transaction::Rollback() {
  if (owner_ && !done_ && conn_->TxSerial() == serial_) conn_->Rollback();
  done_ = true;
}

AnsiString ResolveDatabaseFolder(const AnsiString& databaseName) { return AnsiString(FolderOf(databaseName)); }

bool TableExists(const AnsiString& databaseName, const AnsiString& table) {
  return ConnectionFor(databaseName)->ResolveTable(table.str()).has_value();
}

// A table that does not resolve is a no-op; the other names are compared lower-cased against the
// stored name.
void DropTable(const AnsiString& databaseName, const AnsiString& table) {
  auto conn = ConnectionFor(databaseName);
  auto stored = conn->ResolveTable(table.str());
  if (!stored) return;
  std::string lower = Lower(*stored);
  std::string folder = conn->Folder();
  // Tables open on the dropped table would read one that no longer exists. Other datasets
  // stay open: queries keep their rows (open streams are drained before the drop).
  CloseDatasetsWhere([&](TDataSet* ds, const std::string&, const std::string& f) {
    auto* t = dynamic_cast<TTable*>(ds);
    if (!t || f != folder) return false;
    auto mine = conn->ResolveTable(t->TableName.str());
    return mine && Lower(*mine) == lower;
  });
  conn->Exec("DROP TABLE IF EXISTS " + QuoteIdent(*stored));
}

// rfind(…, 0) == 0 tests for a prefix after lower-casing, so "TV_Log" is left out. The sort is
// also case-blind.
std::vector<AnsiString> TableNames(const AnsiString& databaseName) {
  auto conn = ConnectionFor(databaseName);
  // the layer's own tables stay out
  std::vector<std::string> names;
  for (auto& n : conn->Link().TableNames())
    if (Lower(n).rfind("tv_", 0) != 0) names.push_back(n);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  return {names.begin(), names.end()};
}

namespace {
// Backslashes become slashes: "C:\data\Clientes.db" gives folder "C:/data/" and the bare name of
// "Clientes.db"; a path without a slash gives "./". Folder and table are filled either way, but
// the result is true only when the database file exists in that folder.
bool SplitTablePath(const AnsiString& filePath, std::string& folder, std::string& table) {
  std::string p = filePath.str();
  std::replace(p.begin(), p.end(), '\\', '/');
  size_t slash = p.find_last_of('/');
  folder = slash == std::string::npos ? "./" : p.substr(0, slash + 1);
  table = BareTableName(p.substr(slash == std::string::npos ? 0 : slash + 1));
  struct stat st {};
  std::string db = folder + kDatabaseFileName;
  return ::stat(db.c_str(), &st) == 0;
}
}  // namespace

bool TableFileExists(const AnsiString& filePath) {
  std::string folder, table;
  if (!SplitTablePath(filePath, folder, table)) return false;
  return TableExists(AnsiString(folder), AnsiString(table));
}

bool DeleteTableFile(const AnsiString& filePath) {
  std::string folder, table;
  if (!SplitTablePath(filePath, folder, table)) return false;
  if (!TableExists(AnsiString(folder), AnsiString(table))) return false;
  DropTable(AnsiString(folder), AnsiString(table));
  return true;
}

// The seed mixes the process id with the low 16 bits of the clock, and the atomic counter moves on
// each try, so names run modulo 1000000 (prefix "tmp" gives e.g. "tmp482913"). It loops until
// ResolveTable finds no table of that name.
AnsiString UniqueTableName(const AnsiString& databaseName, const AnsiString& prefix) {
  static std::atomic<unsigned> counter{0};
  auto conn = ConnectionFor(databaseName);
  unsigned seed = static_cast<unsigned>(::getpid()) * 7919u +
                  static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffff);
  for (;;) {
    std::string name = prefix.str() + std::to_string((seed + counter++) % 1000000u);
    if (!conn->ResolveTable(name)) return AnsiString(name);
  }
}

namespace {
// ---- books on the server ----------------------------------------------------------------------
// What the server's catalogue says of a table, as a definition to make another under `name`:
// its key, and (when `indexes`) its other indexes, named as `indexName` says.
TableSpec SpecOf(Connection& conn, const std::string& stored, const std::string& name, bool indexes,
                 const std::function<std::string(const std::string&)>& indexName) {
  // Columns come from the catalogue, while the key and indexes come from the table's metadata. A
  // unique index on exactly the key columns is skipped because the key is made with the table.
  TableSpec t;
  t.name = name;
  for (const auto& c : Catalog(conn).Columns(stored)) t.columns.push_back({c.name, c.kind, c.size});
  const TableMeta* m = conn.Table(stored);
  if (m) t.key = m->keyColumns;
  if (m && indexes)
    for (const auto& ix : m->indexes) {
      if (ix.unique && ix.columns == t.key) continue;  // the key is made with the table
      t.indexes.push_back({indexName(ix.name), ix.columns, ix.unique});
    }
  return t;
}

// Every row, row ids kept, through the statements of the layer (any engine on either side).
RebuildResult CopyRowsThroughLayer(Connection& src, const std::string& from, Connection& dst, const std::string& to) {
  // On one connection a single INSERT … SELECT copies the rows and Changes counts them. Across
  // connections the rows are read in rowid order and bound one by one: rowid plus three columns
  // gives "?,?,?,?". Touch lets the destination's cached views see the new rows.
  RebuildResult r;
  std::string cols;
  for (const auto& c : src.Columns(from)) cols += ", " + QuoteIdent(c.name);
  if (&src == &dst) {
    dst.Exec("INSERT INTO " + QuoteIdent(to) + " (rowid" + cols + ") SELECT rowid" + cols + " FROM " + QuoteIdent(from));
    r.copied = dst.Changes();
  } else {
    Stmt read = src.Prepare("SELECT rowid" + cols + " FROM " + QuoteIdent(from) + " ORDER BY rowid");
    std::string marks = "?";
    for (size_t k = 0; k < src.Columns(from).size(); ++k) marks += ",?";
    Stmt write = dst.Prepare("INSERT INTO " + QuoteIdent(to) + " (rowid" + cols + ") VALUES (" + marks + ")");
    while (read.Step()) {
      for (int c = 0; c < read.ColumnCount(); ++c) write.Bind(c + 1, read.Column(c));
      write.Step();
      write.Reset();
      ++r.copied;
    }
  }
  dst.Touch(Lower(to));
  return r;
}
}  // namespace

void CopyTable(const AnsiString& srcDatabase, const AnsiString& srcTable, const AnsiString& dstDatabase,
               const AnsiString& dstTable, bool withIndexes) {
  // The RebuildResult of the copy is discarded.
  BackupTable(srcDatabase, srcTable, dstDatabase, dstTable, withIndexes);
}

RebuildResult BackupTable(const AnsiString& srcDatabase, const AnsiString& srcTable, const AnsiString& dstDatabase,
                          const AnsiString& dstTable, bool withIndexes) {
  auto src = ConnectionFor(srcDatabase);
  auto dst = ConnectionFor(dstDatabase);
  auto stored = src->ResolveTable(srcTable.str());
  if (!stored) ThrowEngine(DBIERR_NOSUCHTABLE, DBIErrorText(DBIERR_NOSUCHTABLE).str() + "\nTable: " + srcTable.str());
  std::string to = BareTableName(dstTable.str());
  // On one connection, index names take the new table's name as a prefix ("porfecha" copied to
  // "backup" becomes "backup_porfecha") so they do not clash with the source's. The old
  // destination is dropped before the transaction. The table is created without indexes, and those
  // are made after the rows are in.
  if (src->Link().KeepsStorageSound() || dst->Link().KeepsStorageSound()) {
    // No damaged pages to step over.
    bool same = src.get() == dst.get();
    TableSpec spec = SpecOf(*src, *stored, to, withIndexes,
                            [&](const std::string& ix) { return same ? to + "_" + ix : ix; });
    DropTable(dstDatabase, AnsiString(to));
    Transaction tx(dstDatabase);
    Catalog(*dst).CreateTable(TableSpec{spec.name, spec.columns, spec.key, {}});
    RebuildResult r = CopyRowsThroughLayer(*src, *stored, *dst, to);
    for (const auto& ix : spec.indexes) Catalog(*dst).CreateIndex(to, ix);
    tx.Commit();
    return r;
  }
  return sqlite::BackupTable(*src, *stored, *dst, to, withIndexes, dstDatabase);
}

std::vector<AnsiString> IntegrityCheck(const AnsiString& databaseName) {
  auto conn = ConnectionFor(databaseName);
  std::vector<AnsiString> r;
  for (auto& line : conn->Link().IntegrityCheck()) r.emplace_back(line);
  return r;
}

// Every dataset of the folder is closed before anything changes. Triggers are collected first
// because they go away with the old table. The rows are counted after the rebuild. The "table"
// step is reached before the commit and "rebuilt" after SchemaChanged, so a test killing at
// "table" leaves the transaction uncommitted.
RebuildResult RebuildTable(const AnsiString& databaseName, const AnsiString& table,
                           const std::function<std::string(const RebuildResult&)>& note) {
  auto conn = ConnectionFor(databaseName);
  auto stored = conn->ResolveTable(table.str());
  if (!stored) ThrowEngine(DBIERR_NOSUCHTABLE, DBIErrorText(DBIERR_NOSUCHTABLE).str() + "\nTable: " + table.str());
  std::string folder = conn->Folder();
  CloseDatasets([&](const std::string&, const std::string& f) { return f == folder; });
  if (conn->Link().KeepsStorageSound()) {
    // Made again from what the catalogue says, rows and row ids kept; its triggers go with
    // the old table and are made again on the new one.
    Catalog cat(*conn);
    TableSpec spec = SpecOf(*conn, *stored, *stored, true, [](const std::string& ix) { return ix; });
    std::vector<CatalogTrigger> triggers;
    for (auto& t : cat.Triggers())
      if (Lower(t.table) == Lower(*stored)) triggers.push_back(t);
    Transaction tx(databaseName);
    cat.RebuildTable(*stored, spec);
    for (const auto& t : triggers) cat.RestoreTrigger(t);
    RebuildResult r;
    Stmt count = conn->Prepare("SELECT count(*) FROM " + QuoteIdent(*stored));
    if (count.Step()) r.copied = static_cast<int>(count.Column(0).i);
    RepairStep("table");
    tx.Commit();
    conn->SchemaChanged();
    RepairStep("rebuilt");
    return r;
  }
  return sqlite::RebuildTable(*conn, *stored, databaseName, note);
}

// Datasets of the folder close before the connection is forgotten, so none is left reading through
// it.
void ReleaseDatabase(const AnsiString& databaseName) {
  std::string folder = FolderOf(databaseName);
  CloseDatasets([&](const std::string&, const std::string& f) { return f == folder; });
  ForgetConnection(folder);
}

}  // namespace tv::db
