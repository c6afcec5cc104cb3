#pragma once
// A new schema filled in one server transaction (the copy of a set of books onto the server):
// nothing of it stays on the server unless Commit() is reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"

namespace tv::db::pg {

class Session;

// A value the server refused inside a copy of rows.
struct CopyRefusal {
  std::int64_t line = 0;  // 1-based line of the copy; 0 when the server did not say
  std::string column, value, message;
};

class SchemaUpload {
 public:
  // Takes the schema's write lock and makes the schema; raises DBIERR_TABLEEXISTS when it
  // already holds tables.
  explicit SchemaUpload(const ServerLocation& where);
  ~SchemaUpload();  // undoes everything when Commit() was not reached
  SchemaUpload(const SchemaUpload&) = delete;
  SchemaUpload& operator=(const SchemaUpload&) = delete;

  // The table with its hidden row id and key, without its indexes (CreateIndexes, after the rows).
  void CreateTable(const TableSpec& table);
  void CreateIndexes(const TableSpec& table);
  // Rows in COPY's text format, into "rowid" and then `columns`. Put takes whole lines.
  void BeginCopy(const std::string& table, const std::vector<std::string>& columns);
  void Put(const std::string& lines);
  std::optional<CopyRefusal> EndCopy();
  // The identity goes on after the highest row id.
  void KeepIdentityAhead(const std::string& table);
  // The first row of a query, as text (null: nullopt).
  std::vector<std::optional<std::string>> Row(const std::string& sql);
  void Commit();

 private:
  std::unique_ptr<Session> session_;
  bool open_ = false, copying_ = false;
  void Abandon();
};

// The books of a schema read as one moment of the server left them (a repeatable read, read
// only transaction): other seats go on saving and none of their commits shows in the middle.
class SchemaSnapshot {
 public:
  explicit SchemaSnapshot(const ServerLocation& where);
  ~SchemaSnapshot();
  SchemaSnapshot(const SchemaSnapshot&) = delete;
  SchemaSnapshot& operator=(const SchemaSnapshot&) = delete;

  // Stored table names of the schema.
  std::vector<std::string> Tables();
  // Every row of `sql` in the server's text form, a batch at a time; a null value is nullptr.
  void Rows(const std::string& sql, const std::function<void(int columns, const char* const* values)>& row);

 private:
  std::unique_ptr<Session> session_;
  ServerLocation where_;
};

}  // namespace tv::db::pg
