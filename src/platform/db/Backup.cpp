// Copies of a set of books: the server's through its own link, a folder's through its file.
#include <filesystem>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/pg/PgLink.h"
#include "platform/db/sqlite/FileCopy.h"

namespace tv::db {

void BackupDatabase(const AnsiString& srcDatabase, const AnsiString& destFolder) {
  if (IsServerLocation(FolderOf(srcDatabase)) || IsServerLocation(FolderOf(destFolder)))
    ThrowEngine(DBIERR_NOTSUPPORTED, kServerBackupText);
  sqlite::BackupFile(FolderOf(srcDatabase) + kDatabaseFileName, FolderOf(destFolder) + kDatabaseFileName);
}

bool BooksExist(const AnsiString& location, const AnsiString& besideDatabase) {
  if (!IsServerLocation(location.str())) {
    std::error_code ec;
    return std::filesystem::exists(location.str(), ec);
  }
  // Asked through books already open on the same server: opening the location would make it.
  auto beside = ConnectionFor(besideDatabase);
  ServerLocation where = ParseServerLocation(location.str());
  if (!IsServerLocation(beside->Folder()) || ParseServerLocation(beside->Folder()).conninfo != where.conninfo)
    ThrowEngine(DBIERR_NOTSUPPORTED, "Los libros en el servidor se buscan desde libros del mismo servidor.");
  return pg::SchemaExists(*beside, where.schema);
}

void CopyDatabaseStructure(const AnsiString& srcDatabase, const AnsiString& destFolder,
                           const std::function<bool(const std::string& table)>& keepRows,
                           const std::function<void(Connection& dest)>& fill) {
  if (IsServerLocation(destFolder.str())) {
    // On the server the new books are a schema of the same database, made inside the open
    // transaction of the books they come from.
    auto src = ConnectionFor(srcDatabase);
    if (!IsServerLocation(src->Folder()) || ParseServerLocation(src->Folder()).conninfo != ParseServerLocation(destFolder.str()).conninfo)
      ThrowEngine(DBIERR_NOTSUPPORTED, "Los libros nuevos en el servidor se copian de libros del mismo servidor.");
    pg::CopyBooksToSchema(*src, ParseServerLocation(destFolder.str()).schema, keepRows, fill);
    return;
  }
  sqlite::CopyFileStructure(FolderOf(srcDatabase) + kDatabaseFileName, destFolder, keepRows, fill);
}

}  // namespace tv::db
