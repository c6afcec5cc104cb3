// What would make an amount depend on the engine is refused alike on both: a NaN or an infinite
// number bound to a column (the file keeps NULL or 0, the server a value its sums cannot read),
// and encentavos() of arithmetic (a double on the file, an exact decimal on the server).
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Backend.h"

using tv::db::Catalog;
using tv::db::Cell;
using tv::db::ColumnKind;
using tv::db::Stmt;
using tv::db::TableSpec;
using tv::test::BothEnginesTest;

namespace {

TableSpec Amounts() {
  TableSpec t;
  t.name = "MVT";
  t.columns = {{"numedocu", ColumnKind::Text, 10}, {"debito", ColumnKind::Number, 0}, {"credito", ColumnKind::Number, 0}};
  return t;
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDBEngineError& e) {
    return e.Message.str();
  }
  return "";
}

TEST_F(BothEnginesTest, NonFiniteValuesAreRefusedNamingTheColumn) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Amounts());
  conn->Exec("INSERT INTO MVT (numedocu, debito, credito) VALUES ('1', 10.5, 0)");
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* sql;
    int param;
    double value;
    const char* column;
  };
  const Case cases[] = {
      {"INSERT INTO MVT (numedocu, debito, credito) VALUES (?, ?, ?)", 2, nan, "debito"},
      {"INSERT INTO MVT (numedocu, debito, credito) VALUES (?, ?, ?)", 3, inf, "credito"},
      {"UPDATE MVT SET credito = ? WHERE numedocu = '1'", 1, -inf, "credito"},
      {"UPDATE MVT SET debito=?1, credito=?2 WHERE numedocu='1'", 2, nan, "credito"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    std::string error = ErrorOf([&] {
      Stmt st = conn->Prepare(c.sql);
      st.Bind(1, Cell::String("2"));
      for (int i = 2; i <= 3; ++i) st.Bind(i, Cell::Float(1));
      st.Bind(c.param, Cell::Float(c.value));
      st.Step();
    });
    EXPECT_NE(error.find(std::string("columna ") + c.column), std::string::npos) << error;
  }
  // a table cursor's row write refuses it too, and the books keep their sums
  std::string error = ErrorOf([&] {
    TTable t(nullptr);
    t.DatabaseName = "Contabilidad";
    t.TableName = "MVT";
    t.Open();
    t.Append();
    t.FieldByName("numedocu")->AsString = "3";
    t.FieldByName("debito")->AsFloat = nan;
    t.Post();
  });
  EXPECT_NE(error.find("debito"), std::string::npos) << error;
  Stmt sum = conn->Prepare("SELECT count(*), sum(encentavos(debito)), sum(encentavos(credito)) FROM MVT");
  ASSERT_TRUE(sum.Step());
  EXPECT_EQ(sum.Column(0).Number(), 1);
  EXPECT_EQ(sum.Column(1).Number(), 1050);
  EXPECT_EQ(sum.Column(2).Number(), 0);
}

TEST_F(BothEnginesTest, CentsOfArithmeticAreRefusedAlike) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Amounts());
  conn->Exec("INSERT INTO MVT (numedocu, debito, credito) VALUES ('1', 0.57, 3.5)");
  for (const char* sql : {"SELECT encentavos(debito * credito) FROM MVT", "SELECT encentavos(100.10 - 100.005)",
                          "SELECT sum(encentavos(debito*1.0/credito)) FROM MVT",
                          "SELECT encentavos(1.005*3) FROM MVT",
                          "SELECT encentavos(case when debito > 0 then debito + credito end) FROM MVT"}) {
    SCOPED_TRACE(sql);
    std::string error = ErrorOf([&] { conn->Prepare(sql); });
    EXPECT_NE(error.find("encentavos() de una cuenta"), std::string::npos) << error;
    // the windows' SQL (TQuery) the same
    error = ErrorOf([&] {
      TQuery q(nullptr);
      q.DatabaseName = "Contabilidad";
      q.SQL->Add(sql);
      q.Open();
    });
    EXPECT_NE(error.find("encentavos() de una cuenta"), std::string::npos) << error;
  }
  // the cents of each amount, then the arithmetic on them: the same on both
  Stmt ok = conn->Prepare(
      "SELECT encentavos(debito) * encentavos(credito), encentavos(-debito), encentavos(count(*)), "
      "sum(encentavos(debito)) - sum(encentavos(credito)), encentavos(case when debito > credito then debito end) "
      "FROM MVT");
  ASSERT_TRUE(ok.Step());
  EXPECT_EQ(ok.Column(0).Number(), 57 * 350);
  EXPECT_EQ(ok.Column(1).Number(), -57);
  EXPECT_EQ(ok.Column(2).Number(), 100);
  EXPECT_EQ(ok.Column(3).Number(), 57 - 350);
  EXPECT_TRUE(ok.Column(4).IsNull());
}

}  // namespace
