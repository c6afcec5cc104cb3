#pragma once
// A temporary folder with a few small tables, reached through the alias "Contabilidad"; with
// TALLIVAR_TEST_BACKEND=pg, a new schema on the test server instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Backend.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFormatSettings();
    if (tv::test::OnServer()) {
      if (tv::test::TestServer().empty()) GTEST_SKIP() << "TALLIVAR_TEST_PG no indica un servidor";
      server_ = std::make_unique<tv::test::TestBooks>(true);
      dir_ = server_->Location();
    } else {
      char tmpl[] = "/tmp/tvdbXXXXXX";
      dir_ = mkdtemp(tmpl);
      dir_ += "/";
    }
    Session->AddStandardAlias("Contabilidad", dir_.c_str(), "PARADOX");
    Sql(
        "CREATE TABLE PL (numecuen VARCHAR(18), nombcuen VARCHAR(60), naturaleza VARCHAR(1), saldo NUMERIC,"
        " nivel INTEGER, fecha DATE, activa BOOLEAN);"
        "CREATE TABLE TC (cedulanit VARCHAR(18) PRIMARY KEY, nombre VARCHAR(60));"
        "CREATE INDEX TC_IdxNombre ON TC (nombre);"
        "CREATE TABLE MVT (descdocu VARCHAR(3), numedocu VARCHAR(10), numecuen VARCHAR(18),"
        " cedulanit VARCHAR(18), debito NUMERIC, credito NUMERIC, fecha DATE);");
  }
  void TearDown() override {
    if (dir_.empty()) return;  // skipped before the books were made
    tv::db::ReleaseDatabase("Contabilidad");
    Session->DeleteAlias("Contabilidad");
    if (server_) server_.reset();
    else if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Statements in SQLite's SQL, separated by ';' (the server runs them as its rewriter spells them).
  void Sql(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec_wrapper(sql, &err);
    ASSERT_EQ(rc, 0) << (err ? err : "") << "\n" << sql;
  }
  long long Scalar(const std::string& sql) {
    auto conn = tv::db::ConnectionFor("Contabilidad");
    tv::db::Stmt st = conn->Prepare(sql);
    if (!st.Step()) return -1;
    // sums and NUMERIC columns come back exact decimals from the server
    const tv::db::Cell c = st.Column(0);
    return c.kind == tv::db::Cell::Real ? std::llround(c.d) : c.i;
  }
  int sqlite3_exec_wrapper(const std::string& sql, char** err);

  std::string dir_;
  std::unique_ptr<tv::test::TestBooks> server_;
};

// A table of the test's books open; in `order` when one is given.
inline std::unique_ptr<TTable> OpenBooksTable(const char* table, const char* order = nullptr) {
  auto t = std::make_unique<TTable>(nullptr);
  t->DatabaseName = "Contabilidad";
  t->TableName = table;
  if (order) t->IndexFieldNames = order;
  t->Open();
  return t;
}

// The file's own features (its log, its copy, its folder, the computer claim): books in a folder
// whatever the backend, so the server leg skips them.
class FileDbTest : public DbTest {
 protected:
  void SetUp() override {
    if (tv::test::OnServer()) GTEST_SKIP() << "solo libros en una carpeta";
    DbTest::SetUp();
  }
};
