#pragma once
// A schema of its own on the test server (TALLIVAR_TEST_PG), reached through libpq directly,
// for preparing and running what the translator writes for the server. Dropped at the end.
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct sqlite3;

namespace tests {

class PgScratch {
 public:
  // Null when TALLIVAR_TEST_PG is unset; fails the test when the server cannot be reached.
  static std::unique_ptr<PgScratch> Open();
  ~PgScratch();

  // Runs statements separated by ';' (DDL, seeds); empty on success, else the server's message.
  std::string Exec(const std::string& sql);
  // Prepares one statement; empty on success, else the server's message.
  std::string Prepare(const std::string& sql);
  // Runs one statement; rows as fields joined by '|' (NULL as nothing), or the message in *error.
  std::vector<std::string> Rows(const std::string& sql, std::string* error);
  // The same inside a transaction rolled back afterwards (statements that write).
  std::string ExecRolledBack(const std::string& sql);
  // Runs one statement with every parameter ($1…$n) NULL, rolled back; empty or the message.
  std::string RunWithNulls(const std::string& sql);
  const std::string& Schema() const { return schema_; }

 private:
  PgScratch() = default;
  pg_conn* conn_ = nullptr;
  std::string schema_;
  int prepared_ = 0;
};

// CREATE TABLE statements for the server with the tables of a SQLite database, as the server
// books store them: lower-case names, the kinds' server types, the hidden row id last and the
// primary key, the table's own key a unique one.
std::string ServerTablesFor(sqlite3* db);

// The storage conventions of the server books: the Spanish collation and the accent-blind fold.
extern const char* kServerSchemaObjects;

}  // namespace tests
