// A long statement says now and then that it is still running (the front end draws then).
#include "platform/core/Busy.h"

#include <filesystem>
#include <string>

#include "DbFixture.h"
#include "platform/db/sqlite/Salvage.h"

namespace {

int calls = 0;

TEST_F(DbTest, LongStatementReportsItselfBusyWhileItRuns) {
  Sql("CREATE TABLE N (x INTEGER)");
  for (int i = 0; i < 10; ++i) Sql("INSERT INTO N VALUES (" + std::to_string(i) + ")");
  auto previous = tv::core::SetBusyHook([] { ++calls; });
  calls = 0;
  // the server says so by the time it has worked a while: a join it takes longer over
  EXPECT_EQ(Scalar(server_ ? "SELECT count(*) FROM N a, N b, N c, N d, N e, N f, N g"
                           : "SELECT count(*) FROM N a, N b, N c, N d, N e, N f"),
            server_ ? 10000000 : 1000000);
  int longCalls = calls;
  calls = 0;
  EXPECT_EQ(Scalar("SELECT count(*) FROM N"), 10);
  int shortCalls = calls;
  tv::core::SetBusyHook(previous);
  EXPECT_GT(longCalls, 10) << longCalls;
  EXPECT_EQ(shortCalls, 0);
}

// The repair's long steps outside the folder's connection (copying the books to the backup,
// rebuilding the file) say so too.
TEST_F(DbTest, CopyingAndRebuildingTheBooksReportBusyWhileTheyRun) {
  if (server_) GTEST_SKIP() << "solo libros en una carpeta";
  Sql("CREATE TABLE GRANDE AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
      "SELECT i, printf('%0100d', i) AS relleno FROM n");
  std::string respaldo = dir_ + "respaldo";
  std::filesystem::create_directories(respaldo);
  auto previous = tv::core::SetBusyHook([] { ++calls; });
  calls = 0;
  tv::db::BackupDatabase("Contabilidad", respaldo.c_str());
  int copia = calls;
  calls = 0;
  tv::db::ReleaseDatabase("Contabilidad");
  auto rehechas = tv::db::RebuildDatabaseFile("Contabilidad", dir_ + "danado.sqlite", [](sqlite3*) {});
  int rehecha = calls;
  tv::core::SetBusyHook(previous);
  tv::db::ReleaseDatabase(respaldo.c_str());
  EXPECT_GT(copia, 1);
  EXPECT_GT(rehecha, 10);
  EXPECT_EQ(Scalar("SELECT count(*) FROM GRANDE"), 100000);
}

}  // namespace
