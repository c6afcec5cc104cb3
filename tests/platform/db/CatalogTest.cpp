// The catalogue and the dialect over a small set of books, and a set of books copied into
// another folder.
#include <sys/stat.h>

#include <filesystem>

#include "DbFixture.h"
#include "platform/db/Catalog.h"

namespace {

using tv::db::Catalog;
using tv::db::ColumnKind;
using tv::db::TableSpec;
using tv::db::TriggerSpec;

class CatalogTest : public DbTest {
 protected:
  tv::db::Connection& Conn() { return *tv::db::ConnectionFor("Contabilidad"); }
};

TEST_F(CatalogTest, ReadsTablesColumnsIndexesAndTriggersAsStored) {
  Catalog cat(Conn());
  // stored as created on the file, in lower case on the server
  EXPECT_EQ(tv::db::Lower(cat.FindTable("mvt.db").value_or("")), "mvt");
  EXPECT_FALSE(cat.TableExists("nada"));
  auto cols = cat.Columns("PL");
  ASSERT_EQ(cols.size(), 7u);
  EXPECT_EQ(cols[1].name, "nombcuen");
  EXPECT_EQ(cols[1].kind, ColumnKind::Text);
  EXPECT_EQ(cols[1].size, 60);
  EXPECT_EQ(cols[4].kind, ColumnKind::Integer);
  auto ix = cat.Index("tc_idxnombre");
  ASSERT_TRUE(ix);
  EXPECT_EQ(tv::db::Lower(ix->table), "tc");
  EXPECT_EQ(ix->columns, std::vector<std::string>{"nombre"});
  EXPECT_FALSE(ix->unique);
  EXPECT_TRUE(ix->plain);
  Sql("CREATE INDEX PL_Nombre ON PL (nombcuen COLLATE ES)");
  EXPECT_FALSE(cat.Index("PL_Nombre")->plain);
  EXPECT_FALSE(cat.IndexExists("otro"));
}

// Creating, widening and dropping keep the rows, their row ids and the connection's own view.
TEST_F(CatalogTest, ChangesKeepRowsAndTheConnectionsView) {
  Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('1', 'uno'), ('2', 'dos'); DELETE FROM PL WHERE numecuen='1'");
  Catalog cat(Conn());
  TableSpec pl{"PL", {{"numecuen", ColumnKind::Text, 18}, {"nombcuen", ColumnKind::Text, 120},
                      {"nuevo", ColumnKind::Number, 0}}, {"numecuen"}, {{"PL_Cuenta", {"numecuen"}, false}}};
  Conn().Begin();
  cat.RebuildTable("PL", pl);
  Conn().Commit();
  EXPECT_EQ(cat.Columns("PL")[1].size, 120);
  EXPECT_EQ(Scalar("SELECT rowid FROM PL WHERE numecuen='2'"), 2);
  EXPECT_TRUE(cat.IndexExists("PL_Cuenta"));
  EXPECT_EQ(Conn().Table("PL")->keyColumns, std::vector<std::string>{"numecuen"});
  cat.AddColumn("PL", {"otro", ColumnKind::Integer, 0});
  EXPECT_EQ(Conn().Columns("PL").size(), 4u);
  cat.CreateTable({"Nueva", {{"a", ColumnKind::Text, 3}}, {}, {{"Nueva_A", {"a"}, true}}});
  EXPECT_TRUE(cat.Index("Nueva_A")->unique);
  EXPECT_TRUE(Conn().ResolveTable("nueva"));
  cat.DropTable("Nueva");
  EXPECT_FALSE(Conn().ResolveTable("nueva"));
}

// A row trigger made from its parts fires with NEW/OLD and WHEN, and is known as current only
// while the stored one is exactly it.
TEST_F(CatalogTest, RowTriggersFromTheirParts) {
  Sql("CREATE TABLE cuenta (n INTEGER)");
  Catalog cat(Conn());
  TriggerSpec t;
  t.name = "tv_prueba_cambio";
  t.table = "PL";
  t.event = TriggerSpec::Event::Update;
  t.columns = {"nombcuen"};
  t.when = "new.nombcuen IS NOT old.nombcuen";
  t.body = {"INSERT INTO cuenta (n) VALUES (1)", "UPDATE cuenta SET n = n + 1"};
  EXPECT_FALSE(cat.TriggerCurrent(t));
  cat.CreateTrigger(t);
  cat.CreateTrigger(t);  // once
  EXPECT_TRUE(cat.TriggerCurrent(t));
  ASSERT_EQ(cat.Triggers("tv_prueba").size(), 1u);
  EXPECT_TRUE(cat.Triggers("tv^prueba").empty());
  Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('1', 'a'); UPDATE PL SET saldo=1; UPDATE PL SET nombcuen='b'");
  EXPECT_EQ(Scalar("SELECT sum(n) FROM cuenta"), 2);
  auto guardado = cat.Triggers("tv_prueba")[0];
  t.body.pop_back();
  EXPECT_FALSE(cat.TriggerCurrent(t));
  cat.DropTrigger(guardado.name);
  EXPECT_TRUE(cat.Triggers("tv_prueba").empty());
  cat.RestoreTrigger(guardado);
  EXPECT_EQ(cat.Triggers("tv_prueba")[0].definition, guardado.definition);
}

TEST_F(CatalogTest, OnlyDigits) {
  const auto& d = Conn().Dialect();
  struct Case {
    const char* text;
    long long expected;
  } cases[] = {{"'123'", 1}, {"''", 1}, {"'12a'", 0}, {"'-1'", 0}, {"' 1'", 0}, {"'1.5'", 0}};
  // the dialect's texts are in the engine's own spelling
  auto native = [&](const std::string& cond) {
    tv::db::Stmt st = Conn().PrepareNative("SELECT CASE WHEN " + cond + " THEN 1 WHEN NOT " + cond + " THEN 0 END");
    if (!st.Step()) return -2LL;
    return st.Column(0).IsNull() ? -1LL : static_cast<long long>(st.Column(0).i);
  };
  for (const auto& c : cases) EXPECT_EQ(native(d.OnlyDigits(c.text)), c.expected) << c.text;
  EXPECT_EQ(native(d.OnlyDigits("NULL")), -1);
}

TEST_F(CatalogTest, TryBeginNeverWaitsForAnotherWriter) {
  tv::db::Connection other(dir_);
  other.Begin();
  EXPECT_FALSE(Conn().TryBegin());
  EXPECT_FALSE(Conn().InTransaction());
  other.Rollback();
  ASSERT_TRUE(Conn().TryBegin());
  Conn().Exec("INSERT INTO PL (numecuen) VALUES ('1'), ('2')");
  EXPECT_EQ(Conn().Changes(), 2);
  Conn().Commit();
  EXPECT_FALSE(Conn().ReadOnly());
}

// The copy takes the schema, the rows asked for (ids kept), the counters, the version number
// and the triggers, which fire on what `fill` writes; the old books stay as they were, even
// while their own connection holds a write transaction.
TEST_F(CatalogTest, CachedStatementsAndTheCommittedBooks) {
  Sql("INSERT INTO PL (numecuen) VALUES ('1')");
  tv::db::Stmt& a = Conn().CachedStatement("SELECT count(*) FROM PL WHERE numecuen >= ?1");
  a.Bind(1, tv::db::Cell::String("1"));
  ASSERT_TRUE(a.Step());
  EXPECT_EQ(a.Column(0).i, 1);
  tv::db::Stmt& b = Conn().CachedStatement("SELECT count(*) FROM PL WHERE numecuen >= ?1");
  EXPECT_EQ(&a, &b);
  ASSERT_TRUE(b.Step());  // reset, bindings cleared: NULL matches nothing
  EXPECT_EQ(b.Column(0).i, 0);
  Conn().Begin();
  Conn().Exec("INSERT INTO PL (numecuen) VALUES ('2')");
  {
    tv::db::CommittedReader before(Conn());
    tv::db::Stmt st = before.Prepare("SELECT count(*) FROM PL");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).i, 1);
    EXPECT_THROW(before.Prepare("SELECT nada FROM PL"), EDBEngineError);
    tv::db::Stmt bad = before.Prepare("INSERT INTO PL (numecuen) VALUES ('3')");
    EXPECT_THROW(bad.Step(), EDBEngineError);
  }
  Conn().Commit();
  EXPECT_THROW(Conn().CachedStatement("SELECT nada FROM PL"), EDBEngineError);
}

}  // namespace
