#pragma once
// A set of books in a folder copied onto the server.
#include <cstdint>
#include <functional>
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
// `progress` hears each table and the rows copied so far.
void CopyBooksToServer(const std::string& folder, const std::string& location,
                       std::vector<RefusedValue>* refused = nullptr,
                       const std::function<void(const std::string& table, std::int64_t rows)>& progress = {});

}  // namespace tv::db
