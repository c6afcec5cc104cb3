#pragma once
// Books in a folder: the SQLite file behind tv::db::Connection, as pg/ is the server's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/Handle.h"

namespace tv::db::sqlite {

// A value SQLite hands a function or a hook, as a cell (null for a null pointer).
Cell CellOf(sqlite3_value* v);

class SqliteLink;

class SqliteStatement : public EngineStatement {
 public:
  // `link` null: a statement of a reader (its failures read from the handle alone).
  SqliteStatement(sqlite3_stmt* s, SqliteLink* link) : s_(s), link_(link) {}
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  void Bind(int i, const Cell& c) override;
  bool Step() override;
  void Reset() override;
  Cell Column(int i) const override;
  CellView View(int i) const override;
  int ColumnCount() const override;
  std::string ColumnName(int i) const override;
  std::string ColumnDeclared(int i) const override;
  bool ReadOnly() const override;
  int ParameterCount() const override;
  const std::string& Sql() const override;
  sqlite3_stmt* Handle() const { return s_; }

 private:
  sqlite3_stmt* s_;
  SqliteLink* link_;
  mutable std::string sql_;
  mutable std::vector<std::string> aggregated_;  // see AggregatedDeclared
  mutable bool aggregatedRead_ = false;
};

class SqliteLink : public EngineLink {
 public:
  // The books of `folder` (with its trailing '/'), made when the folder has none: read only on
  // a medium or folder the user cannot write, or when they carry the mark of moved books.
  explicit SqliteLink(const std::string& folder);
  // A reader of the file at `path` (OpenReader).
  struct Reader {};
  SqliteLink(const std::string& path, Reader);
  ~SqliteLink() override;
  SqliteLink(const SqliteLink&) = delete;
  SqliteLink& operator=(const SqliteLink&) = delete;

  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(int rc, const std::string& context = {}) const { sqlite::Fail(db_, rc, context); }
  void Observe(RowObserver observer, void* ctx);

  SqlFlavor Flavor() const override { return SqlFlavor::Sqlite; }
  const SqlDialect& Dialect() const override;
  CatalogEngine* Catalogue() override { return nullptr; }
  bool RunsSqliteSql() const override { return true; }
  bool LoneWriteLocksItself() const override { return true; }
  bool RecordsTwoFileSaves() const override { return true; }

  std::unique_ptr<EngineStatement> Prepare(const std::string& sql) override;
  std::unique_ptr<EngineStatement> PrepareKept(const std::string& sql) override;
  std::shared_ptr<EngineLink> OpenReader() override;
  std::int64_t LastRowId() const override;
  std::string ColumnCollation(const std::string& table, const std::string& column) override;
  std::vector<std::string> IntegrityCheck() override;
  void WhenIdle() override;
  int LogFrames() const override { return walFrames_; }

  bool Begin(bool wait) override;
  void Commit() override;
  void Rollback() override;
  bool TransactionLost() const override { return false; }
  int Changes() const override;
  bool ReadOnly() const override;
  std::vector<std::string> TableNames() override;
  std::vector<std::string> SeatTableNames() override;
  bool HasTable(const std::string& name) override;
  void LoadTable(TableMeta& m) override;
  void WatchRows(const std::set<std::string>& tables) override;
  std::vector<WrittenRow> TakeRowChanges() override { return {}; }
  std::string SchemaStamp() override;
  bool HasPrivateTable(const std::string& lowerTable) override;
  bool MakePrivateTable(const std::string& lowerTable) override;

 private:
  sqlite3* db_ = nullptr;
  std::string path_;
  bool reader_ = false;
  sqlite3_stmt* movedProbe_ = nullptr;  // whether the books carry the mark of books moved to the server
  std::shared_ptr<void> computerClaim_;  // let go after the database closes
  std::shared_ptr<void> privateCopy_;    // read-only books read from a copy: removed after it
  int walFrames_ = 0;
  bool watching_ = false;
  RowObserver observer_ = nullptr;
  void* observerCtx_ = nullptr;
  bool HasMovedMark();
  void SetRowHook();
  std::unique_ptr<EngineStatement> PrepareWith(const std::string& sql, unsigned flags);
  static int Authorizer(void* self, int action, const char* a1, const char*, const char*, const char*);
  static void RowHook(void* self, sqlite3* db, int op, const char* zDb, const char* zTab, long long oldId,
                      long long newId);
  static int WalHook(void* self, sqlite3* db, const char*, int frames);
  void Close() noexcept;
};

// Every readable row of `from` on `src` in row-id order, read past damaged pages, bound as it
// is (row id first, then `columns`) into `write`, which is stepped and reset; `after` runs after
// each. Returns how many row ids could not be read (ScanReadableRows).
int CopyReadableRows(Connection& src, const std::string& from, const std::vector<std::string>& columns, Stmt& write,
                     const std::function<void()>& after);

// BackupTable and RebuildTable (DBTables.h) of books in files: rows read past damaged pages.
RebuildResult BackupTable(Connection& src, const std::string& stored, Connection& dst, const std::string& to,
                          bool withIndexes, const AnsiString& dstDatabase);
RebuildResult RebuildTable(Connection& conn, const std::string& stored, const AnsiString& databaseName,
                           const std::function<std::string(const RebuildResult&)>& note);

// Opens the books of `folder` (with its trailing '/').
std::unique_ptr<EngineLink> Open(const std::string& folder);

}  // namespace tv::db::sqlite
