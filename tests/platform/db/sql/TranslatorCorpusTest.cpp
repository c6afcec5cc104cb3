// Every input kept for the translator's fuzz target (seeds and the crashers it found) is
// translated or refused as a syntax error; none escapes as another failure.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../../fuzz/TranslatorFuzz.h"
#include "PgScratch.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"

namespace fs = std::filesystem;

TEST(TranslatorCorpus, EveryInputTranslatesOrIsRefused) {
  fs::path dir = fs::path(TALLIVAR_SOURCE_DIR) / "fuzz/corpus/translator";
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    SCOPED_TRACE(e.path().filename().string());
    EXPECT_NO_THROW(tv::db::fuzz::TranslateOne(text));
    ++n;
  }
  EXPECT_GT(n, 100);
}

// Through the engine the same statements surface as EDBEngineError with the syntax code.
TEST(TranslatorCorpus, CrashersAreSyntaxErrorsOfTheEngine) {
  char tmpl[] = "/tmp/tvfuzzXXXXXX";
  std::string dir = std::string(mkdtemp(tmpl)) + "/";
  auto conn = tv::db::ConnectionFor(dir.c_str());
  conn->Exec("CREATE TABLE pl (numecuen VARCHAR(18), nombcuen VARCHAR(60))");
  using namespace std::string_literals;
  for (const std::string& sql : {"select numecuen from pl group by numecuen group by nombcuen"s,
                                 "select cast(numecuen as char(99999999999)) from pl group by group by"s,
                                 "select numecuen from pl where nombcuen='a\0' or 1=1"s}) {
    TQuery q(nullptr);
    q.DatabaseName = dir.c_str();
    q.SQL->Add(AnsiString(sql));
    try {
      q.Open();
      ADD_FAILURE() << sql;
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), DBIERR_QRYSYNTERR) << sql;
    }
  }
  conn.reset();
  tv::db::ReleaseDatabase(dir.c_str());
  fs::remove_all(dir);
}

// What prepares on SQLite (a twin of the fuzz schema) prepares on the server too.
TEST(TranslatorCorpus, WhatPreparesOnSqlitePreparesOnTheServer) {
  auto pg = tests::PgScratch::Open();
  if (!pg) GTEST_SKIP() << "TALLIVAR_TEST_PG sin definir";
  sqlite3* lite = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &lite), SQLITE_OK);
  tv::db::fuzz::FuzzSchema schema;
  for (const char* t : {"MVT", "PL", "pac"}) {
    std::string ddl = std::string("CREATE TABLE ") + t + " (";
    bool first = true;
    for (const auto& c : schema.Columns(t)) {
      ddl += (first ? "" : ", ") + c.name + " " + tv::db::DeclaredType(c.kind, 18);
      first = false;
    }
    ASSERT_EQ(sqlite3_exec(lite, (ddl + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ASSERT_EQ(pg->Exec(tests::ServerTablesFor(lite)), "");
  fs::path dir = fs::path(TALLIVAR_SOURCE_DIR) / "fuzz/corpus/translator";
  int prepared = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    SCOPED_TRACE(e.path().filename().string() + ": " + text);
    // What the server has no form for: a text literal compared with a number ("…WHERE 'icd' >=
    // 5"; SQLite puts every text after every number, the server refuses the pair).
    if (e.path().filename() == "seed-010.sql") continue;
    tv::db::Translation lt;
    try {
      lt = tv::db::TranslateLocalSql(text, schema);
    } catch (const std::invalid_argument&) {
      continue;
    }
    bool onSqlite = true;
    for (const auto& s : lt.statements) {
      sqlite3_stmt* st = nullptr;
      onSqlite = onSqlite && sqlite3_prepare_v2(lite, s.c_str(), -1, &st, nullptr) == SQLITE_OK;
      sqlite3_finalize(st);
    }
    if (!onSqlite) continue;
    auto server = tv::db::TranslateLocalSql(text, schema, tv::db::SqlFlavor::Postgres);
    for (const auto& s : server.statements) EXPECT_EQ(pg->Prepare(s), "") << s;
    ++prepared;
  }
  sqlite3_close(lite);
  EXPECT_GT(prepared, 50);
}
