#pragma once
// Reading what can still be read from a damaged database file, through raw handles.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DBTables.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tv::db {

// Every readable row of a table in row-id order, read past damaged pages: `row` gets a
// statement whose column 0 is the row id and the others the columns asked for. Returns how
// many row ids could not be read, -1 when the table cannot be read at all. `damaged` (when
// given) tells whether any read failed, even when the count of lost rows is unknown.
int ScanReadableRows(sqlite3* db, const std::string& table, const std::vector<std::string>& columns,
                     const std::function<void(sqlite3_stmt*)>& row, bool* damaged = nullptr);
// Rebuilds the database file of a folder: a new file whose tables `createTables` makes (the
// schema's definition), every readable row of the old file copied in (row ids kept, columns
// matched by name; tables and indexes only the old file had are taken along), then put in
// the old file's place. The old file, with its log, moves to backupFile. The folder's
// datasets and connection are closed first.
// `note` (when given) turns the result into a text for the user, kept as a repair note in the
// new file (notes the old file held go with it).
std::vector<SalvagedTable> RebuildDatabaseFile(
    const AnsiString& folder, const std::string& backupFile, const std::function<void(sqlite3*)>& createTables,
    const std::function<std::string(const std::vector<SalvagedTable>&)>& note = {});
// Adds a repair note through a raw handle, inside the caller's transaction.
void AddRepairNote(sqlite3* db, const std::string& note);

}  // namespace tv::db
