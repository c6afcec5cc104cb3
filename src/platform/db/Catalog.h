#pragma once
// What the application knows of a database's structure and of the SQL that differs between
// storage engines: a catalogue of tables, columns, indexes and triggers, and a dialect. The
// application writes its schema, versions and work tables against these, never against the
// engine's own catalogue tables or statements.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace tv::db {

class Connection;

// ---- definitions ------------------------------------------------------------------------------
struct ColumnSpec {
  std::string name;
  ColumnKind kind = ColumnKind::Text;
  int size = 0;  // text width
};

struct IndexSpec {
  std::string name;
  std::vector<std::string> columns;
  bool unique = false;
};

struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
  std::vector<std::string> key;  // primary key; empty: none
  std::vector<IndexSpec> indexes;
};

// A trigger that runs once per row. The body's statements may name the row as NEW and OLD.
struct TriggerSpec {
  enum class Timing { Before, After };
  enum class Event { Insert, Update, Delete };
  std::string name;
  std::string table;
  Timing timing = Timing::After;
  Event event = Event::Insert;
  std::vector<std::string> columns;  // UPDATE only: fires when one of these changes; empty = any
  std::string when;                  // condition on NEW/OLD; empty = always
  std::vector<std::string> body;     // statements, without their ";"
  bool temporary = false;            // belongs to the connection, not to the stored schema
};

// ---- what the catalogue reads back ------------------------------------------------------------
struct CatalogColumn {
  std::string name;
  std::string declared;  // the type as the database stores it
  ColumnKind kind = ColumnKind::Text;
  int size = 0;          // text width, 0 when not declared
};

struct CatalogIndex {
  std::string name;
  std::string table;
  bool unique = false;
  std::vector<std::string> columns;
  // Every column sorts in the engine's plain order (no stored collation that another client
  // of the file would not know).
  bool plain = true;
};

struct CatalogTrigger {
  std::string name;
  std::string table;
  std::string definition;  // as stored: Catalog::RestoreTrigger makes it again
};

// ---- dialect ----------------------------------------------------------------------------------
// The SQL texts one storage engine spells its own way. Texts only: nothing here runs.
class SqlDialect {
 public:
  virtual ~SqlDialect() = default;
  virtual const char* Name() const = 0;
  // Declared type of a column of this kind (and text width).
  virtual std::string ColumnType(ColumnKind kind, int size) const = 0;
  virtual std::string CreateTable(const TableSpec& table) const = 0;
  // The index only; a table's indexes are created one by one.
  virtual std::string CreateIndex(const std::string& table, const IndexSpec& index) const = 0;
  virtual std::string CreateTrigger(const TriggerSpec& trigger) const = 0;
  // A condition that holds when the text expression `expr` is made only of the digits 0-9
  // (the empty text too; NULL stays NULL).
  virtual std::string OnlyDigits(const std::string& expr) const = 0;
  // The hidden identity of a table's rows, in the order they were inserted.
  virtual std::string RowId() const = 0;
  // What an INSERT appends to return the row id it gave ("" when the engine tells it apart).
  virtual std::string ReturningRowId() const { return {}; }
  // What an ORDER BY term appends so nulls come first, as they do on the file.
  virtual std::string NullsFirst() const { return {}; }
  // What an ORDER BY term in descending order appends so nulls come last, as they do on the file.
  virtual std::string NullsLast() const { return {}; }
  // A schema change inside a write transaction (dropping a trigger) makes the other seats'
  // reads of that table wait until it commits.
  virtual bool SchemaChangeStallsReaders() const { return false; }

  // ---- SQLite's spelling as this engine's --------------------------------------------------
  // The statements the layer rewrites are written in SQLite's SQL; each hook gives this
  // engine's form of one construct, or nothing where the engine reads it as written.
  // Whether Call may rewrite a call of `name` (lower case) with that many arguments.
  virtual bool RewritesCall(std::string_view name, size_t args) const {
    (void)name, (void)args;
    return false;
  }
  // The call with its arguments already in this engine's SQL.
  virtual std::optional<std::string> Call(std::string_view name, const std::vector<std::string>& args) const {
    (void)name, (void)args;
    return std::nullopt;
  }
  // "[NOT] GLOB 'pattern'": the operator and its written pattern.
  virtual std::optional<std::string> Glob(bool negated, std::string_view pattern) const {
    (void)negated, (void)pattern;
    return std::nullopt;
  }
  // A binary operator ("==").
  virtual std::optional<std::string> Operator(std::string_view op) const {
    (void)op;
    return std::nullopt;
  }
  // TRUE and FALSE (logical columns hold 1 and 0).
  virtual std::optional<std::string> Truth(bool value) const {
    (void)value;
    return std::nullopt;
  }
  // CAST(x AS INTEGER / NUMERIC) as SQLite reads a text: its leading number, 0 when none.
  virtual std::optional<std::string> NumberOfText(const std::string& x, bool integer) const {
    (void)x, (void)integer;
    return std::nullopt;
  }
  // CAST(strftime(format, x) AS INTEGER) where the format is one field (%Y, %m, %d, %H, %M, %S).
  virtual std::optional<std::string> DatePart(std::string_view format, const std::string& x) const {
    (void)format, (void)x;
    return std::nullopt;
  }
  // PRIMARY KEY of a CREATE TABLE (SQLite's key of text columns takes NULLs).
  virtual std::optional<std::string> TableKey() const { return std::nullopt; }
  // An INSERT that skips rows whose key is taken: the clause that ends it, or "" when the
  // engine spells it INSERT OR IGNORE.
  virtual std::string IgnoreConflictsAtEnd() const { return {}; }
  // TRUE and FALSE where a condition is wanted (coalesce(x NOT IN (…), 1)).
  virtual std::optional<std::string> Boolean(bool value) const {
    (void)value;
    return std::nullopt;
  }
  // A unary plus ("+ fecha", which keeps SQLite's planner off the column's index).
  virtual std::optional<std::string> UnaryPlus() const { return std::nullopt; }
  // Whether the engine takes "CROSS JOIN t ON …" (SQLite reads it as an inner join).
  virtual bool CrossJoinTakesOn() const { return true; }
  // Whether the engine compares a number with a text by converting one of them (SQLite reads the
  // number as its text); when not, the rewriter writes the number as SQLite's text.
  virtual bool ComparesNumberWithText() const { return true; }
  // Whether the engine reads a text in arithmetic as the number it starts with ('12x' * 2).
  virtual bool ReadsNumberInText() const { return true; }
  // Whether the engine takes a column beside an aggregate or GROUP BY that is not grouped (its
  // value then comes from one of the rows); when not, the rewriter takes min() of it.
  virtual bool TakesBareColumns() const { return true; }
  // A quoted name (the server keeps every name in lower case).
  virtual std::string Identifier(std::string_view name) const;
  // The n-th parameter (from 1).
  virtual std::string Parameter(int n) const { return "?" + std::to_string(n); }
  // Whether the engine gives every parameter a type itself, even one it sees nowhere or selected
  // into a column; when not, the rewriter names each such one with a cast.
  virtual bool TypesEveryParameter() const { return true; }
  // The type a cast names for a column of this kind (0: no width); a work table's column too.
  virtual std::optional<std::string> CastType(ColumnKind kind, int size) const {
    (void)kind, (void)size;
    return std::nullopt;
  }
  // The hidden row id as a column of CREATE TABLE, when the engine has none of its own (and so
  // "*" and an INSERT without its columns would name it).
  virtual std::optional<std::string> RowIdColumn() const { return std::nullopt; }
  // What an INTEGER PRIMARY KEY column appends to number the rows it is not given.
  virtual std::string NumbersRows() const { return {}; }
  // "||" (SQLite joins any two values as text).
  virtual std::optional<std::string> Concat() const { return std::nullopt; }
  // LIKE (SQLite's ignores the case of ASCII letters) and what a LIKE with no ESCAPE appends
  // (SQLite's knows no escape unless told).
  virtual std::optional<std::string> Like() const { return std::nullopt; }
  virtual std::string NoLikeEscape() const { return {}; }
  // "x IS y" / "x IS NOT y" with y not NULL (NULL compared as a value).
  virtual std::optional<std::string> Is(bool negated) const {
    (void)negated;
    return std::nullopt;
  }
  // LIMIT offset, count; and LIMIT -1 (no limit).
  virtual std::optional<std::string> LimitOffset(const std::string& offset, const std::string& count) const {
    (void)offset, (void)count;
    return std::nullopt;
  }
  virtual std::optional<std::string> NoLimit() const { return std::nullopt; }
  // COLLATE name (ES, NOCASE, BINARY).
  virtual std::optional<std::string> Collate(std::string_view name) const {
    (void)name;
    return std::nullopt;
  }
  // Whether the engine takes INDEXED BY / NOT INDEXED.
  virtual bool TakesIndexHints() const { return true; }
  // group_concat([DISTINCT] value, separator) with the ORDER BY of the rows ("" when none).
  virtual std::optional<std::string> GroupConcat(const std::string& value, const std::string& separator,
                                                 bool distinct, const std::string& order) const {
    (void)value, (void)separator, (void)distinct, (void)order;
    return std::nullopt;
  }
  // printf() with a written format (%s, %d, %i, %f with its decimals, %g) and its values.
  virtual std::optional<std::string> Printf(std::string_view format, const std::vector<std::string>& args) const {
    (void)format, (void)args;
    return std::nullopt;
  }
  // Whether coalesce() and ifnull() take values of different types (a text fallback for a
  // number); when not, the rewriter makes them all text.
  virtual bool CoalesceMixesTypes() const { return true; }
  // Whether the engine has this function of SQLite's (lower case) where no hook spelled it.
  virtual bool HasFunction(std::string_view name) const {
    (void)name;
    return true;
  }
  // Whether a bare column in ON CONFLICT … DO UPDATE SET names the stored row (else the rewriter
  // qualifies it with the table).
  virtual bool UpsertReadsBareColumns() const { return true; }
  // Whether a subquery in FROM may go without a name.
  virtual bool TakesUnnamedSubqueries() const { return true; }
  // A statement of a trigger's body that raises `message` and undoes the statement that fired
  // it, or (no message) leaves that row alone: SELECT RAISE(ABORT, '…') / RAISE(IGNORE).
  virtual std::optional<std::string> Raise(const std::optional<std::string>& message) const {
    (void)message;
    return std::nullopt;
  }
  // A trigger as one statement of this engine, its condition and body in its SQL already;
  // nothing where SQLite's CREATE TRIGGER is read as written.
  virtual std::optional<std::string> TriggerStatement(const TriggerSpec& trigger) const {
    (void)trigger;
    return std::nullopt;
  }
  // DROP TRIGGER [IF EXISTS] name (name in lower case).
  virtual std::optional<std::string> DropTrigger(const std::string& name, bool ifExists) const {
    (void)name, (void)ifExists;
    return std::nullopt;
  }
};

// The dialect of the engine under every connection of this build.
const SqlDialect& DefaultDialect();
// The dialect a rewritten statement is written for.
const SqlDialect& DialectOf(SqlFlavor flavor);

// ---- catalogue --------------------------------------------------------------------------------
struct TableSpec;
// The catalogue of an engine other than the file's (the server), behind Catalog: the same
// members with the same promises.
class CatalogEngine {
 public:
  virtual ~CatalogEngine() = default;
  virtual std::vector<std::string> Tables(Connection& conn) = 0;
  virtual std::optional<std::string> FindTable(Connection& conn, std::string_view name) = 0;
  virtual std::vector<CatalogColumn> Columns(Connection& conn, const std::string& table) = 0;
  virtual std::optional<CatalogIndex> Index(Connection& conn, const std::string& name) = 0;
  virtual std::vector<CatalogTrigger> Triggers(Connection& conn, const std::string& prefix) = 0;
  virtual bool TriggerCurrent(Connection& conn, const TriggerSpec& spec) = 0;
  virtual void CreateTable(Connection& conn, const TableSpec& table) = 0;
  virtual void AddColumn(Connection& conn, const std::string& table, const ColumnSpec& column) = 0;
  virtual void CreateIndex(Connection& conn, const std::string& table, const IndexSpec& index) = 0;
  virtual void DropIndex(Connection& conn, const std::string& name) = 0;
  virtual void DropTable(Connection& conn, const std::string& name) = 0;
  virtual void RebuildTable(Connection& conn, const std::string& stored, const TableSpec& table) = 0;
  virtual void CreateTrigger(Connection& conn, const TriggerSpec& spec) = 0;
  virtual void DropTrigger(Connection& conn, const std::string& name) = 0;
  virtual void RestoreTrigger(Connection& conn, const CatalogTrigger& trigger) = 0;
  virtual bool KeepStatistics(Connection& conn, const std::string& table, std::int64_t minRows) = 0;
};

// The structure of the database under one connection. Names are case-insensitive, as tables
// are everywhere in the db layer. Reads never write; the changes run on the connection, inside
// its transaction when one is open, and keep its own schema cache current.
class Catalog {
 public:
  explicit Catalog(Connection& conn) : conn_(conn) {}

  // Stored names of the application's tables (not the engine's own).
  std::vector<std::string> Tables() const;
  // The stored spelling of a table written as the application writes it ("'MVT.db'", "mvt");
  // nullopt when there is none.
  std::optional<std::string> FindTable(std::string_view name) const;
  bool TableExists(std::string_view name) const { return FindTable(name).has_value(); }
  // Columns in their stored order; empty when the table does not exist. Throws when the
  // catalogue cannot be read.
  std::vector<CatalogColumn> Columns(const std::string& table) const;
  std::optional<CatalogIndex> Index(const std::string& name) const;
  bool IndexExists(const std::string& name) const { return Index(name).has_value(); }
  // Stored triggers whose name starts with `prefix` (an empty prefix: every one).
  std::vector<CatalogTrigger> Triggers(const std::string& prefix = {}) const;
  // A stored trigger of that name is exactly what `spec` makes.
  bool TriggerCurrent(const TriggerSpec& spec) const;

  // Changes. Each throws EDBEngineError when the database refuses it.
  void CreateTable(const TableSpec& table);  // with its indexes
  void AddColumn(const std::string& table, const ColumnSpec& column);
  void CreateIndex(const std::string& table, const IndexSpec& index);
  void DropIndex(const std::string& name);
  void DropTable(const std::string& name);  // nothing when there is none
  // Gives `stored` the definition `table` (wider texts, new columns, another key): a new
  // table with the same rows and row identities, columns matched by name, in its place under
  // `table.name`, with its indexes. Inside the caller's transaction.
  void RebuildTable(const std::string& stored, const TableSpec& table);
  void CreateTrigger(const TriggerSpec& spec);  // nothing when one of that name exists
  void DropTrigger(const std::string& name);
  void RestoreTrigger(const CatalogTrigger& trigger);

  // Planner statistics of the database, redone (a bounded sample per index) when none were
  // taken of `table` yet or it grew past twice the rows counted, and it holds at least
  // `minRows`. Never waits for another writer and never writes read-only books. True when
  // redone.
  bool KeepStatistics(const std::string& table, std::int64_t minRows);

 private:
  Connection& conn_;
  CatalogEngine* Engine() const;  // null for the file's own catalogue
};

// Rebuilds the database file of a folder from a fresh definition, with every readable row of
// the old file (see the RebuildDatabaseFile that takes a callback, in DBTables.h): `tables`
// are created in the new file first.
struct SalvagedTable;
std::vector<SalvagedTable> RebuildDatabaseFromSpecs(
    const std::string& folder, const std::string& backupFile, const std::vector<TableSpec>& tables,
    const std::function<std::string(const std::vector<SalvagedTable>&)>& note = {});

}  // namespace tv::db
