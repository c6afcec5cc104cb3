#pragma once
#include <memory>
#include <string>

namespace tv::db {

// A private copy of the database file at `path` with every row its log (-wal) holds folded
// in, in a new temporary folder, for books whose folder this user cannot write (SQLite cannot
// read a log there without its index). Returns the copy's path and, in `holder`, what
// removes the copy's folder once dropped; throws EDBEngineError when it cannot be made.
std::string PrivateReadCopy(const std::string& path, std::shared_ptr<void>& holder);

}  // namespace tv::db
