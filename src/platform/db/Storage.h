#pragma once
// How a folder of tables is stored: one SQLite file inside the folder, and the declared
// column types that carry each field kind (read back from the table definition).
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/sql/Translator.h"

namespace tv::db {

// The database file that holds every table of a folder.
inline constexpr const char* kDatabaseFileName = "tablas.sqlite";

// A private copy of the database file at `path` with every row its log (-wal) holds folded
// in, in a new temporary folder, for books whose folder this user cannot write (SQLite cannot
// read a log there without its index). Returns the copy's path and, in `holder`, what
// removes the copy's folder once dropped; throws EDBEngineError when it cannot be made.
std::string PrivateReadCopy(const std::string& path, std::shared_ptr<void>& holder);

// Declared SQLite type for a field kind: Text → "VARCHAR(size)", Number → "NUMERIC",
// Integer → "INTEGER", Date → "DATE", DateTime → "TIMESTAMP", Logical → "BOOLEAN",
// Memo → "MEMO".
std::string DeclaredType(ColumnKind kind, int size = 0);
// Field kind of a declared type (also accepts the local-SQL spellings CHAR(n),
// VARCHAR(n), NUMERIC(p,s), DECIMAL, FLOAT, MONEY, SMALLINT, INT, AUTOINC, DATE, TIME,
// TIMESTAMP, BOOLEAN, BLOB/MEMO); size receives the text width when given.
ColumnKind KindOfDeclaredType(std::string_view decl, int* size = nullptr);

}  // namespace tv::db
