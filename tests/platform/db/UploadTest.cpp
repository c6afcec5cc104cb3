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
#include "platform/db/Server.h"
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

// Moved books carry their mark: the folder opens for reading only, the mark names the server
// without the password, and the mark never goes up. A refused copy marks nothing.
TEST_F(UploadTest, MovedBooksAreMarkedAndOpenReadOnlyAndARefusedCopyMarksNothing) {
  Local("INSERT INTO Plan (codigo, nombre) VALUES ('1', 'Activo')");
  Local("INSERT INTO Mov (rowid, cuenta, fecha, valor) VALUES (4, '1105', '2026-01-31', 10), (5, '1110', '2026-02-30', 2)");
  std::vector<tv::db::RefusedValue> refused;
  EXPECT_THROW(tv::db::MoveBooksToServer(folder_, Location(), &refused), EDBEngineError);
  EXPECT_EQ(refused.size(), 1u);
  EXPECT_FALSE(tv::db::MovedMarkOf(folder_));
  EXPECT_FALSE(SchemaOnServer());
  EXPECT_FALSE(tv::db::ConnectionFor(folder_.c_str())->ReadOnly());

  Local("UPDATE Mov SET fecha = '2026-02-28' WHERE rowid = 5");
  // another seat has the books open while they are moved
  tv::db::Connection seat(folder_);
  auto where = tv::db::ParseServerLocation(Location());
  std::string withPassword = tv::db::ServerLocationText(where.conninfo + " password='se cr\\'eto'", where.schema);
  EXPECT_TRUE(tv::db::MoveBooksToServer(folder_, withPassword));
  auto mark = tv::db::MovedMarkOf(folder_);
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->backup);
  EXPECT_EQ(mark->location.find("password"), std::string::npos) << mark->location;
  auto marked = tv::db::ParseServerLocation(mark->location);
  EXPECT_EQ(marked.schema, where.schema);
  EXPECT_EQ(tv::db::ServerAddressOf(marked.conninfo).host, tv::db::ServerAddressOf(where.conninfo).host);
  EXPECT_EQ(mark->date.size(), 10u);
  tv::db::ReleaseDatabase(folder_.c_str());
  auto again = tv::db::ConnectionFor(folder_.c_str());
  EXPECT_TRUE(again->ReadOnly());
  EXPECT_THROW(again->Exec("INSERT INTO Plan (codigo, nombre) VALUES ('2', 'Pasivo')"), EDBEngineError);

  try {
    seat.Begin();
    ADD_FAILURE() << "the seat saved into moved books";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Message.str(), tv::db::kMovedBooksText);
  }
  EXPECT_FALSE(seat.InTransaction());

  tv::db::Connection s(Location());
  EXPECT_FALSE(tv::db::Catalog(s).TableExists(tv::db::kMovedMarkTable));
  EXPECT_FALSE(s.ReadOnly());
  tv::db::Stmt st = s.Prepare("SELECT count(*), sum(valor) FROM Mov");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).i, 2);
  EXPECT_DOUBLE_EQ(st.Column(1).Number(), 12);
}

// A backup of server books is one moment of the server: a document saved while the copy runs
// is in it whole or not at all. The copy opens read-only and, uploaded under a new name, gives
// the same figures.
TEST_F(UploadTest, ABackupIsOneMomentOfTheServerOpensReadOnlyAndGoesBackUpUnderANewName) {
  {
    tv::db::Connection s(Location());
    tv::db::Catalog cat(s);
    using K = tv::db::ColumnKind;
    cat.CreateTable({"Doc", {{"numero", K::Integer, 0}, {"fecha", K::Date, 0}}, {"numero"}, {}});
    cat.CreateTable({"Lin",
                     {{"numero", K::Integer, 0}, {"cuenta", K::Text, 10}, {"valor", K::Number, 0}, {"hora", K::DateTime, 0}},
                     {},
                     {{"Lin_Numero", {"numero"}, false}}});
    s.Begin();
    for (int d = 1; d <= 50; ++d) {
      s.Exec("INSERT INTO Doc (numero, fecha) VALUES (" + std::to_string(d) + ", '2026-03-0" + std::to_string(d % 9 + 1) + "')");
      for (int l = 0; l < 3; ++l)
        s.Exec("INSERT INTO Lin (numero, cuenta, valor, hora) VALUES (" + std::to_string(d) + ", 'c" + std::to_string(l) +
               "', " + std::to_string(d) + ".25, '2026-03-01 08:00:0" + std::to_string(l) + "')");
    }
    s.Commit();
  }
  char tmpl[] = "/tmp/tvbkXXXXXX";
  std::string copy = std::string(mkdtemp(tmpl)) + "/copia/";
  bool wrote = false;
  std::int64_t rows = tv::db::CopyBooksFromServer(Location(), copy, [&](const std::string& table, std::int64_t) {
    if (tv::db::Lower(table) != "doc" || wrote) return;
    // another seat saves a whole document between the copy of the header table and the lines
    tv::db::Connection other(Location());
    other.Begin();
    other.Exec("INSERT INTO Doc (numero, fecha) VALUES (51, '2026-04-01')");
    for (int l = 0; l < 3; ++l) other.Exec("INSERT INTO Lin (numero, cuenta, valor) VALUES (51, 'x', 1)");
    other.Commit();
    wrote = true;
  });
  ASSERT_TRUE(wrote);
  EXPECT_EQ(rows, 200);

  auto c = tv::db::ConnectionFor(copy.c_str());
  EXPECT_TRUE(c->ReadOnly());
  auto mark = tv::db::MovedMarkOf(copy);
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->backup);
  EXPECT_EQ(mark->location, Location());
  auto figures = [](tv::db::Connection& k) {
    tv::db::Stmt st = k.Prepare(
        "SELECT (SELECT count(*) FROM Doc), (SELECT count(*) FROM Lin), (SELECT sum(valor) FROM Lin), "
        "(SELECT count(*) FROM Lin WHERE numero NOT IN (SELECT numero FROM Doc)), (SELECT max(rowid) FROM Lin), "
        "(SELECT min(fecha) FROM Doc), (SELECT max(hora) FROM Lin)");
    EXPECT_TRUE(st.Step());
    std::string r;
    for (int i = 0; i < 7; ++i) {
      tv::db::Cell x = st.Column(i);
      r += (i ? "|" : "") + (x.kind == tv::db::Cell::Text ? x.s : std::to_string(x.Number()));
    }
    return r;
  };
  EXPECT_EQ(figures(*c), "50.000000|150.000000|3862.500000|0.000000|150.000000|2026-03-01|2026-03-01 08:00:02");
  tv::db::Catalog cat(*c);
  EXPECT_TRUE(cat.IndexExists("lin_numero"));
  EXPECT_THROW(c->Exec("INSERT INTO Doc (numero) VALUES (99)"), EDBEngineError);
  // never over books already in the folder
  EXPECT_THROW(tv::db::CopyBooksFromServer(Location(), copy), EDBEngineError);
  // nor from a schema with no books (none is made on the server, no folder here)
  auto where = tv::db::ParseServerLocation(Location());
  std::string empty = std::string(tmpl) + "/vacia/";
  EXPECT_THROW(tv::db::CopyBooksFromServer(tv::db::ServerLocationText(where.conninfo, where.schema + "_vacio"), empty),
               EDBEngineError);
  EXPECT_FALSE(std::filesystem::exists(empty));

  // restoring: the copy uploaded under a new name, its mark kept and not sent up
  tv::test::TestBooks restored(true);
  EXPECT_FALSE(tv::db::MoveBooksToServer(copy, restored.Location()));
  EXPECT_TRUE(tv::db::MovedMarkOf(copy)->backup);
  {
    tv::db::Connection r(restored.Location());
    EXPECT_EQ(figures(r), "50.000000|150.000000|3862.500000|0.000000|150.000000|2026-03-01|2026-03-01 08:00:02");
    EXPECT_FALSE(tv::db::Catalog(r).TableExists(tv::db::kMovedMarkTable));
    EXPECT_FALSE(r.ReadOnly());
  }
  tv::db::ReleaseDatabase(copy.c_str());
  std::filesystem::remove_all(std::filesystem::path(copy).parent_path().parent_path());
}

}  // namespace
