#pragma once
// A folder's database file read straight from a private read-only handle, for copies that read
// every row once (books sent to the server).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tv::db::sqlite {

// The file's own table as the catalogue describes it: its key (the primary key, when no named
// unique index stands for it) and its named indexes; a UNIQUE constraint's index gets a name.
TableSpec FileTableSpec(const TableMeta& m);

// What a stored value is.
enum class ValueType { Null, Integer, Float, Text, Blob };

class FileRows;

// A private read-only handle on the folder's file, inside one read transaction: every table is
// read as the same commit left it. Throws EDBEngineError when the file cannot be read.
class FileReader {
 public:
  explicit FileReader(const std::string& folder);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  // The rows of `sql` (the file's own dialect); throws when it does not prepare.
  FileRows Rows(const std::string& sql);

 private:
  friend class FileRows;
  sqlite3* db_ = nullptr;
};

// The rows of one statement over a FileReader, which must outlive them.
class FileRows {
 public:
  FileRows(FileRows&& other) noexcept;
  FileRows& operator=(FileRows&&) = delete;
  ~FileRows();
  // The next row; false after the last; throws when a row cannot be read.
  bool Next();
  [[noreturn]] void Fail() const;
  ValueType Type(int i) const;
  std::int64_t Int64(int i) const;
  double Double(int i) const;
  // The value as text (numbers written out); a null data() for a null value.
  std::string_view Text(int i) const;
  // The value's bytes as stored (a blob's own).
  std::string_view Bytes(int i) const;

 private:
  friend class FileReader;
  FileRows(sqlite3* db, sqlite3_stmt* st) : db_(db), st_(st) {}
  sqlite3* db_;
  sqlite3_stmt* st_;
};

// The first row of `columns` of `table` in the database file at `path`, read without opening
// the file for writing (and as it stands when the log's index cannot be made there); nullopt
// when there is no file, no such table or no row. Null values read as "".
std::optional<std::vector<std::string>> FirstRowOfFile(const std::string& path, const std::string& table,
                                                       const std::vector<std::string>& columns);

}  // namespace tv::db::sqlite
