// The record of prepared statements that the corpus is refreshed from.
#include "platform/db/sql/StatementLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/sqlite/Handle.h"
#include "support/Files.h"
#include "support/SelfProcess.h"

using tv::test::ReadAll;

namespace {

namespace fs = std::filesystem;
using tv::db::statement_log::Normalized;
using tv::db::statement_log::Shape;

TEST(StatementLog, NormalisesOutsideQuotesAndMasksLiteralsInTheShape) {
  struct Case {
    const char* sql;
    const char* normalized;
    const char* shape;
  };
  const Case cases[] = {
      {"  SELECT a,\n\t b  FROM t  ", "SELECT a, b FROM t", "select a,b from t"},
      // quotes keep their spaces, doubled quotes and comment marks
      {"select 'a  b''--c',  \"Col  1\" from [x  y]", "select 'a  b''--c', \"Col  1\" from [x  y]",
       "select'?',\"Col  1\"from[x  y]"},
      {"select 1 -- why\nfrom t", "select 1 from t", "select 0 from t"},
      // parameters and names with digits are not literals
      {"UPDATE t2 SET a=?1, b=0.5 WHERE c>=-12 AND d=?", "UPDATE t2 SET a=?1, b=0.5 WHERE c>=-12 AND d=?",
       "update t2 set a=?1,b=0 where c>=-0 and d=?"},
      {"insert into '/tmp/tv_ab1.db' values (7, 'x')", "insert into '/tmp/tv_ab1.db' values (7, 'x')",
       "insert into'?'values(0,'?')"},
      {"select 'unterminated  ", "select 'unterminated  ", "select'?'"},
      {"\n -- only a comment\n", "", ""},
      // neither spaces beside punctuation nor how many rows or members a list has make another shape
      {"INSERT INTO t VALUES (1, 'a'), (2, 'b'),(3,'c')", "INSERT INTO t VALUES (1, 'a'), (2, 'b'),(3,'c')",
       "insert into t values(0,'?')"},
      {"select f(a, a) from t where b in (1, 2, 3) and c in (?,?) and d in (?1, ?2)",
       "select f(a, a) from t where b in (1, 2, 3) and c in (?,?) and d in (?1, ?2)",
       "select f(a)from t where b in(0)and c in(?)and d in(?1,?2)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Normalized(c.sql), c.normalized) << c.sql;
    EXPECT_EQ(Shape(c.sql), c.shape) << c.sql;
  }
}

// The process that records: prepares engine SQL (twice, spelled apart), a statement of the
// file's own and local SQL through a query, on books of its own.
TEST(StatementLogChild, Prepares) {
  const char* books = std::getenv("TV_LOG_BOOKS");
  if (!books) GTEST_SKIP() << "only run by another test";
  auto conn = tv::db::ConnectionFor(books);
  conn->Exec("CREATE TABLE pl (numecuen VARCHAR(18), nombcuen VARCHAR(60))");
  conn->Prepare("SELECT nombcuen FROM pl WHERE numecuen = ?1");
  conn->Prepare("SELECT nombcuen\n  FROM pl WHERE numecuen = ?1");
  tv::db::sqlite::FileStatement(*conn, "PRAGMA user_version");
  conn->Prepare("SELECT count(*) FROM pl NOT INDEXED");
  TQuery q(nullptr);
  q.DatabaseName = books;
  q.SQL->Add("select count(*) from pl where numecuen like '4%'");
  q.Open();
  q.Close();
  conn.reset();
  tv::db::ReleaseDatabase(books);
}

TEST(StatementLog, EachProcessRecordsWhatItPreparedOnce) {
  fs::path root = fs::temp_directory_path() / ("tvlog" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string books = (root / "libros").string() + "/";
  fs::create_directories(books);
  fs::path rec = root / "grabacion";
  ASSERT_EQ(tv::testing::WaitExit(tv::testing::StartSelf(
                "StatementLogChild.Prepares", {"TV_LOG_BOOKS=" + books, "TALLIVAR_SQL_CORPUS=" + rec.string()})),
            0);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(rec)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  std::string text = ReadAll(files[0]);
  // the process first, with its arguments
  EXPECT_EQ(text.rfind("\nP\t/proc/self/exe --gtest_filter=StatementLogChild.Prepares", 0), 0u) << text;
  auto count = [&](const std::string& rec) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find("\n" + rec + "\n;;\n", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(count("E\tCREATE TABLE pl (numecuen VARCHAR(18), nombcuen VARCHAR(60))"), 1u) << text;
  EXPECT_EQ(count("E\tSELECT nombcuen FROM pl WHERE numecuen = ?1"), 1u) << text;
  EXPECT_EQ(count("L\tselect count(*) from pl where numecuen like '4%'"), 1u) << text;
  // neither the file's own statement nor what the local SQL became on SQLite
  EXPECT_EQ(text.find("PRAGMA"), std::string::npos) << text;
  EXPECT_EQ(text.find("NOT INDEXED"), std::string::npos) << text;
  size_t engine = 0;
  for (size_t at = 0; (at = text.find("\nE\t", at)) != std::string::npos; ++at) ++engine;
  EXPECT_EQ(engine, 2u) << text;
  fs::remove_all(root);
}

}  // namespace
