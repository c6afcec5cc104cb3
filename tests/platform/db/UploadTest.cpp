// Books in a folder copied onto the server: the rows keep their ids and totals, and a value the
// server would refuse stops the copy with nothing left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/Upload.h"

using tv::test::ServerOnlyTest;

namespace {

// A folder of books with one table of every kind of column, a key and an index.
class UploadTest : public ServerOnlyTest {
 protected:
  void SetUp() override {
    ServerOnlyTest::SetUp();
    if (IsSkipped()) return;
    char tmpl[] = "/tmp/tvupXXXXXX";
    folder_ = std::string(mkdtemp(tmpl)) + "/";
    auto c = tv::db::ConnectionFor(folder_.c_str());
    tv::db::Catalog cat(*c);
    using K = tv::db::ColumnKind;
    cat.CreateTable({"Mov",
                     {{"cuenta", K::Text, 10}, {"fecha", K::Date, 0}, {"valor", K::Number, 0},
                      {"items", K::Integer, 0}, {"activo", K::Logical, 0}, {"nota", K::Memo, 0},
                      {"hora", K::DateTime, 0}},
                     {"cuenta", "fecha"},
                     {{"Mov_Valor", {"valor"}, false}}});
    cat.CreateTable({"Plan", {{"codigo", K::Text, 4}, {"nombre", K::Text, 20}}, {}, {}});
  }
  void TearDown() override {
    if (!folder_.empty()) {
      tv::db::ReleaseDatabase(folder_.c_str());
      std::filesystem::remove_all(folder_);
    }
    ServerOnlyTest::TearDown();
  }
  void Local(const std::string& sql) { tv::db::ConnectionFor(folder_.c_str())->Exec(sql); }
  // Whether the test's schema exists, asked from another schema of the same server.
  bool SchemaOnServer() {
    auto where = tv::db::ParseServerLocation(Location());
    std::string other = tv::db::ServerLocationText(where.conninfo, where.schema + "_sonda");
    bool found = false;
    {
      tv::db::Connection probe(other);
      tv::db::Stmt st = probe.PrepareNative("select count(*) from pg_namespace where nspname = '" + where.schema + "'");
      found = st.Step() && st.Column(0).i > 0;
      probe.ExecNative("drop schema \"" + where.schema + "_sonda\" cascade");
    }
    return found;
  }
  std::string folder_;
};

TEST_F(UploadTest, RowsKeepTheirIdsValuesAndTotalsAndTheIdentityGoesOn) {
  Local("INSERT INTO Mov (rowid, cuenta, fecha, valor, items, activo, nota, hora) VALUES "
        "(5, '1105', '2026-01-31', 1234.56, 3, 1, 'línea uno\ttab\\barra', '2026-01-31 10:20:30'), "
        "(9, '1110', '2026-02-28', -0.1, NULL, 0, NULL, NULL), "
        "(300, 'ñandú', '2024-02-29', 7, 12, 1, 'dos' || char(10) || 'líneas', '2026-03-01')");
  Local("INSERT INTO Plan (codigo, nombre) VALUES ('1', 'Activo'), ('11', 'Disponible')");
  tv::db::CopyBooksToServer(folder_, Location());

  tv::db::Connection s(Location());
  tv::db::Stmt st = s.Prepare("SELECT rowid, cuenta, fecha, valor, items, activo, nota, hora FROM Mov ORDER BY rowid");
  std::vector<std::string> rows;
  while (st.Step()) {
    std::string r;
    for (int i = 0; i < 8; ++i) {
      tv::db::Cell c = st.Column(i);
      r += (i ? "|" : "") + (c.IsNull() ? std::string("-") : c.kind == tv::db::Cell::Text ? c.s
                                         : c.kind == tv::db::Cell::Int ? std::to_string(c.i)
                                                                        : std::to_string(c.d));
    }
    rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "5|1105|2026-01-31|1234.560000|3|1|línea uno\ttab\\barra|2026-01-31 10:20:30",
                      "9|1110|2026-02-28|-0.100000|-|0|-|-",
                      "300|ñandú|2024-02-29|7.000000|12|1|dos\nlíneas|2026-03-01 00:00:00"}));
  tv::db::Stmt sum = s.Prepare("SELECT sum(valor), count(*) FROM Mov");
  ASSERT_TRUE(sum.Step());
  EXPECT_DOUBLE_EQ(sum.Column(0).Number(), 1241.46);
  // the key and the index came along; a new row gets the next id after the highest
  tv::db::Catalog cat(s);
  EXPECT_TRUE(cat.IndexExists("Mov_Valor"));
  s.Exec("INSERT INTO Mov (cuenta, fecha) VALUES ('9999', '2026-05-01')");
  tv::db::Stmt last = s.Prepare("SELECT max(rowid) FROM Mov");
  ASSERT_TRUE(last.Step());
  EXPECT_EQ(last.Column(0).i, 301);
  EXPECT_THROW(s.Exec("INSERT INTO Mov (cuenta, fecha) VALUES ('1105', '2026-01-31')"), EDBEngineError);
  tv::db::Stmt plan = s.Prepare("SELECT count(*) FROM Plan");
  ASSERT_TRUE(plan.Step());
  EXPECT_EQ(plan.Column(0).i, 2);

  // books already there are never written over
  EXPECT_THROW(tv::db::CopyBooksToServer(folder_, Location()), EDBEngineError);
}

TEST_F(UploadTest, ValuesTheServerRefusesAreListedAndNothingIsLeft) {
  Local("INSERT INTO Plan (codigo, nombre) VALUES ('1', 'Activo')");
  Local("INSERT INTO Mov (rowid, cuenta, fecha, valor) VALUES (4, '1105', '2026-01-31', 10), "
        "(7, '1110', '2026-02-30', 20), (8, '1115', '2026-03-01', 'doce'), "
        "(12, 'demasiado largo', '2026-03-02', 5)");
  std::vector<tv::db::RefusedValue> refused;
  try {
    tv::db::CopyBooksToServer(folder_, Location(), &refused);
    FAIL() << "the copy went through";
  } catch (const EDBEngineError& e) {
    std::string msg = e.Message.str();
    EXPECT_NE(msg.find("Mov, fila 7, fecha: \"2026-02-30\""), std::string::npos) << msg;
    EXPECT_NE(msg.find("Mov, fila 8, valor: \"doce\""), std::string::npos) << msg;
  }
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0].table, "Mov");
  EXPECT_EQ(refused[0].rowId, 7);
  EXPECT_EQ(refused[0].column, "fecha");
  EXPECT_EQ(refused[0].value, "2026-02-30");
  EXPECT_EQ(refused[1].rowId, 8);
  EXPECT_EQ(refused[1].column, "valor");
  EXPECT_EQ(refused[1].value, "doce");
  EXPECT_EQ(refused[2].rowId, 12);
  EXPECT_EQ(refused[2].column, "cuenta");
  EXPECT_FALSE(SchemaOnServer());
}

}  // namespace
