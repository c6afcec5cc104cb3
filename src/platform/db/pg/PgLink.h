#pragma once
// Books on a PostgreSQL server: the connection behind tv::db::Connection (libpq stays inside
// pg/*.cpp). One database per office, one schema per set of books and year; every table keeps
// a hidden identity column "rowid"; every write transaction takes the schema's advisory lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Engine.h"

namespace tv::db::pg {

// Opens the books at `where`, creating the schema (with its collation and functions) when
// the database has none of that name.
std::unique_ptr<EngineLink> Open(const ServerLocation& where);

// Whether the server database of `any` holds a schema of that name (lower case); nothing made.
bool SchemaExists(Connection& any, const std::string& schema);
// A new schema `schema` with the tables, identities, indexes and triggers of the books `src`
// holds open, and the rows of the tables keepRows keeps, all inside src's open transaction;
// `fill` runs on src with the new schema as its own (bare names), and src is back on its
// books when this returns. Throws EDBEngineError.
void CopyBooksToSchema(Connection& src, const std::string& schema,
                       const std::function<bool(const std::string& table)>& keepRows,
                       const std::function<void(Connection& dest)>& fill);

// The key of the advisory lock that guards writes to `schema`.
std::int64_t WriteLockKey(const std::string& schema);

// What a statement writes, read from its first words: the table an INSERT, UPDATE or DELETE
// names, or a change of the schema.
struct StatementWrites {
  std::string table;
  bool ddl = false;
  bool write = false;
  bool givesRowIds = false;  // an INSERT whose column list names rowid
};
StatementWrites WritesOf(const std::string& sql);

}  // namespace tv::db::pg
