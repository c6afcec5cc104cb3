// A consistent copy of an open database into another folder.
#include "DbFixture.h"
#include "platform/db/sqlite/Handle.h"

// The copy is made only for books kept in a folder; on the server this test is skipped.
TEST_F(DbTest, BackupCopiesCommittedRowsOfAnOpenDatabase) {
  if (server_) GTEST_SKIP() << "solo libros en una carpeta";
  Sql("INSERT INTO TC VALUES ('1', 'Uno'); INSERT INTO TC VALUES ('2', 'Dos');");
  TTable tc(nullptr);
  tc.DatabaseName = "Contabilidad";
  tc.TableName = "TC.db";
  // The table stays open, so the copy is taken from a database in use.
  tc.Open();
  std::string copy = dir_ + "copia";
  std::filesystem::create_directories(copy);
  {
    // rows of a transaction still open are not part of the copy
    tv::db::Transaction tx("Contabilidad");
    Sql("INSERT INTO TC VALUES ('3', 'Tres')");
    // At this point the transaction holds the uncommitted row '3'. The copy gets rows 1 and 2
    // only, and min(nombre) is "Dos".
    tv::db::BackupDatabase("Contabilidad", copy.c_str());
  }
  auto conn = tv::db::ConnectionFor(copy.c_str());
  tv::db::Stmt st = conn->Prepare("SELECT count(*), min(nombre) FROM TC");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).i, 2);
  EXPECT_EQ(st.Column(1).s, "Dos");
  // No journal file is left beside the copied database.
  EXPECT_FALSE(std::filesystem::exists(copy + "/tablas.sqlite-journal"));
  tv::db::ReleaseDatabase(copy.c_str());
  // A destination folder that does not exist raises the engine error.
  EXPECT_THROW(tv::db::BackupDatabase("Contabilidad", (dir_ + "no/existe").c_str()), EDBEngineError);
}

// A new database with the source's schema: rows only of the tables kept, `fill` writing through
// the triggers before the indexes exist, and the built folder published under its final name.
TEST_F(DbTest, CopyDatabaseStructureKeepsChosenRowsAndRunsFillBeforeIndexes) {
  if (server_) GTEST_SKIP() << "solo libros en una carpeta";
  // The source has an index and a trigger that counts MVT inserts; the trigger is added after the
  // one MVT row, so n stays 0. It also has an autoincrement table whose counter reached 2 before
  // id 2 was deleted, and a user_version of 7.
  Sql("INSERT INTO TC VALUES ('1', 'Uno'); INSERT INTO MVT (descdocu, numecuen) VALUES ('CE', '1105');"
      "CREATE INDEX MVT_Cuenta ON MVT (numecuen);"
      "CREATE TABLE cuenta (n INTEGER); INSERT INTO cuenta VALUES (0);"
      "CREATE TRIGGER mvt_cuenta AFTER INSERT ON MVT BEGIN UPDATE cuenta SET n = n + 1; END;"
      "CREATE TABLE seq (id INTEGER PRIMARY KEY AUTOINCREMENT, x); INSERT INTO seq (x) VALUES (1), (2);"
      "DELETE FROM seq WHERE id = 2; PRAGMA user_version = 7;");
  // The copy is built under a temporary name and renamed only when finished.
  std::string built = dir_ + "nuevo.parcial", final = dir_ + "nuevo";
  std::filesystem::create_directories(built);
  bool indexBeforeFill = true;
  // The filter keeps the rows of every table except MVT. The callback fills the copy before its
  // indexes exist.
  tv::db::CopyDatabaseStructure(
      "Contabilidad", built.c_str(), [](const std::string& t) { return t != "MVT"; },
      [&](tv::db::Connection& c) {
        tv::db::Stmt st = tv::db::sqlite::FileStatement(c, "SELECT count(*) FROM sqlite_master WHERE name = 'MVT_Cuenta'");
        indexBeforeFill = st.Step() && st.Column(0).i != 0;
        // The read statement is dropped before the fill writes.
        st = tv::db::Stmt();
        c.Exec("INSERT INTO MVT (descdocu, numecuen) VALUES ('CSI', '1110')");
      });
  EXPECT_FALSE(indexBeforeFill);
  tv::db::PublishDatabaseFolder(built.c_str(), final.c_str());
  EXPECT_FALSE(std::filesystem::exists(built));
  auto conn = tv::db::ConnectionFor(final.c_str());
  auto text = [&](const std::string& sql) {
    tv::db::Stmt st = tv::db::sqlite::FileStatement(*conn, sql);
    if (!st.Step()) return std::string("(none)");
    tv::db::Cell c = st.Column(0);
    return c.kind == tv::db::Cell::Int ? std::to_string(c.i) : c.s;
  };
  // Only the row written by the fill is in MVT; the source's 'CE' row was not copied.
  EXPECT_EQ(text("SELECT group_concat(descdocu) FROM MVT"), "CSI");
  EXPECT_EQ(text("SELECT nombre FROM TC"), "Uno");
  EXPECT_EQ(text("SELECT n || '' FROM cuenta"), "1");  // the copied count plus the fill's row
  EXPECT_EQ(text("SELECT count(*) || '' FROM sqlite_master WHERE name IN ('MVT_Cuenta', 'TC_IdxNombre')"), "2");
  // The counter keeps 2 even though only id 1 remains.
  EXPECT_EQ(text("SELECT seq || '' FROM sqlite_sequence WHERE name = 'seq'"), "2");
  EXPECT_EQ(text("PRAGMA user_version"), "7");
  EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
  tv::db::ReleaseDatabase(final.c_str());
}
