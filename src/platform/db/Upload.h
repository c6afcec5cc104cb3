#pragma once
// A set of books in a folder copied onto the server.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tv::db {

// A value of the folder's books that the server would refuse (a date that is not a date, text
// in an amount column, a text wider than its column).
struct RefusedValue {
  std::string table;
  std::int64_t rowId = 0;
  std::string column;
  std::string value;
};

// Copies every table of the books in `folder` into the schema of the server location
// `location` ("pg:<conninfo>|<schema>"), which must hold no tables yet: the same columns, key
// and indexes, every row with its row id (each identity goes on after the highest), all in one
// server transaction that also makes the schema. Before it commits, each table's row count,
// the sum of its row ids and of each numeric column are compared with the folder's. Any
// failure leaves nothing on the server and raises EDBEngineError; values the server would
// refuse are listed in the error (and in `refused` when given).
// Triggers are not copied: the application makes its own on the server when it opens the
// books (the document versions, the commit checks' watch).
// The folder's mark of moved books (kMovedMarkTable, below) stays in the folder.
// `progress` hears each table and the rows copied so far.
void CopyBooksToServer(const std::string& folder, const std::string& location,
                       std::vector<RefusedValue>* refused = nullptr,
                       const std::function<void(const std::string& table, std::int64_t rows)>& progress = {});

// What a folder of books says about itself once it was copied to the server, or when it is a
// backup taken from the server. Books carrying it open for reading only, on any computer, so
// the two copies never drift apart unnoticed. It lives inside the books (a copy of the folder
// carries it) and never goes up to the server.
inline constexpr const char* kMovedMarkTable = "tv_moved";
// A save refused because the folder's books were moved to the server meanwhile.
inline constexpr const char* kMovedBooksText =
    "Estos libros se trasladaron al servidor mientras estaban abiertos: no se grabó el cambio aquí; ábralos en el "
    "servidor para seguir trabajando.";
struct MovedMark {
  bool backup = false;    // a backup of server books; otherwise the books were moved there
  std::string location;   // the server location, without password
  std::string date;       // "YYYY-MM-DD", local
};
// The mark of the books in `folder`, read without opening them for writing; nullopt when
// there is none (or no books).
std::optional<MovedMark> MovedMarkOf(const std::string& folder);
// `location` without the password its conninfo may hold.
std::string LocationWithoutPassword(const std::string& location);

// CopyBooksToServer, and the folder's books marked as moved to `location` in the same step:
// the folder's write lock is held from before the rows are read until the mark is written,
// so no seat saves into the folder a row the server would not get. Books that already carry
// a mark (a backup, books moved before) are copied as they are: their mark stays and does not
// go up. Returns true when the folder was marked now.
bool MoveBooksToServer(const std::string& folder, const std::string& location,
                       std::vector<RefusedValue>* refused = nullptr,
                       const std::function<void(const std::string& table, std::int64_t rows)>& progress = {});

// A backup of the server books at `location`: every table, read in one consistent snapshot
// of the server (seats may go on saving meanwhile), written into new books in `folder` (which
// must hold none) with the same columns, key, indexes and row ids, and marked as a backup so
// it opens for reading only. A failure leaves no books in the folder. Returns the rows copied.
std::int64_t CopyBooksFromServer(const std::string& location, const std::string& folder,
                                 const std::function<void(const std::string& table, std::int64_t rows)>& progress = {});

}  // namespace tv::db
