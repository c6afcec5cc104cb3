#pragma once
// Copies of a folder's database file, for the engine-neutral entry points in DBTables.h.
#include <functional>
#include <string>

#include "platform/core/AnsiString.h"

namespace tv::db {
class Connection;
}  // namespace tv::db

namespace tv::db::sqlite {

// A consistent copy of the database file at `srcPath` into `destPath`, through SQLite's
// online backup; throws EDBEngineError when it cannot be made.
void BackupFile(const std::string& srcPath, const std::string& destPath);

// The file of `destFolder` gets the tables, triggers and indexes of the file at `srcPath`
// (see CopyDatabaseStructure).
void CopyFileStructure(const std::string& srcPath, const AnsiString& destFolder,
                       const std::function<bool(const std::string& table)>& keepRows,
                       const std::function<void(Connection& dest)>& fill);

}  // namespace tv::db::sqlite
