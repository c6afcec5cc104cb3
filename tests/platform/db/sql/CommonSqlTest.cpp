// Statements are written in the SQL both engines run: what only one of them knows is refused
// when it is prepared, on the file as on the server (TALLIVAR_TEST_BACKEND=pg), with an error
// that names it; what both know gives the same rows on both.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../Backend.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sqlite/Handle.h"
#include "SqlFiles.h"

using tv::test::ReadSqlFile;

using tv::db::Catalog;
using tv::db::ColumnKind;
using tv::db::Stmt;
using tv::db::TableSpec;
using tv::test::BothEnginesTest;

namespace {

TableSpec CommonAccounts() {
  TableSpec t;
  t.name = "PL";
  t.columns = {{"numecuen", ColumnKind::Text, 18}, {"nombcuen", ColumnKind::Text, 60}, {"saldo", ColumnKind::Number, 0},
               {"nivel", ColumnKind::Integer, 0},  {"fecha", ColumnKind::Date, 0}};
  t.key = {"numecuen"};
  return t;
}

// A value as text: whole numbers without a fraction whatever type the engine gives them.
std::string Text(const tv::db::Cell& v) {
  char buf[40];
  switch (v.kind) {
    case tv::db::Cell::Null: return "";
    case tv::db::Cell::Int: return std::to_string(v.i);
    case tv::db::Cell::Real: std::snprintf(buf, sizeof buf, "%g", v.d); return buf;
    case tv::db::Cell::Text: break;
  }
  if (v.s.find_first_not_of("-0123456789.") == std::string::npos && v.s.find('.') != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%g", v.Number());
    return buf;
  }
  return v.s;
}

class CommonSql : public BothEnginesTest {
 protected:
  void SetUp() override {
    BothEnginesTest::SetUp();
    if (IsSkipped()) return;
    auto conn = Conn();
    Catalog(*conn).CreateTable(CommonAccounts());
    conn->Exec(
        "INSERT INTO PL (numecuen, nombcuen, saldo, nivel, fecha) VALUES ('1', 'activo', 10.5, 1, '2026-03-01'), "
        "('11', 'caja', 2, 2, '2026-04-15'), ('2', 'pasivo', NULL, 1, NULL), ('21X', 'ñandú', -3, 3, '2025-12-31')");
  }

  // Rows of an engine statement: fields joined by '|'.
  std::vector<std::string> Rows(const std::string& sql) {
    Stmt st = Conn()->Prepare(sql);
    std::vector<std::string> rows;
    while (st.Step()) {
      std::string row;
      for (int c = 0; c < st.ColumnCount(); ++c) row += (c ? "|" : "") + Text(st.Column(c));
      rows.push_back(row);
    }
    return rows;
  }
  // Rows of a local statement through a query.
  static std::vector<std::string> LocalRows(const std::string& sql) {
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    q.SQL->Add(sql.c_str());
    q.Open();
    std::vector<std::string> rows;
    for (q.First(); !q.Eof; q.Next()) {
      std::string row;
      for (int c = 0; c < q.FieldCount; ++c) row += (c ? "|" : "") + q.Fields[c]->AsString.str();
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(CommonSql, WhatOnlyOneEngineKnowsIsRefusedWhenPreparedNamingIt) {
  struct Case {
    const char* sql;
    const char* named;
  };
  const Case cases[] = {
      {"SELECT hex(numecuen) FROM PL", "hex()"},
      {"SELECT numecuen FROM PL WHERE typeof(saldo) = 'null'", "typeof()"},
      {"SELECT date('now'), numecuen FROM PL", "date()"},
      {"SELECT numecuen FROM PL WHERE nivel & 1 = 1", "&"},
      {"SELECT numecuen FROM PL WHERE nombcuen REGEXP 'a'", "REGEXP"},
      {"SELECT numecuen FROM PL WHERE nombcuen GLOB ?", "GLOB"},
      {"INSERT OR REPLACE INTO PL (numecuen) VALUES ('9')", "OR REPLACE"},
      {"SELECT strftime('%W', fecha) FROM PL", "strftime()"},
      {"SELECT printf('%5d', nivel) FROM PL", "printf()"},
      {"SELECT printf('%d-%s', nivel) FROM PL", "printf()"},
      {"SELECT numecuen FROM PL ORDER BY nombcuen COLLATE rtrim", "rtrim"},
      // the file's own maintenance and catalogue
      {"PRAGMA user_version", "PRAGMA"},
      {"ATTACH DATABASE 'otro.db' AS otro", "ATTACH"},
      {"DETACH DATABASE otro", "DETACH"},
      {"VACUUM", "VACUUM"},
      {"REINDEX PL", "REINDEX"},
      {"ANALYZE PL", "ANALYZE"},
      {"SELECT name FROM pragma_table_info('PL')", "pragma_table_info()"},
      {"SELECT name FROM pragma_table_list", "pragma_table_list"},
      {"SELECT count(*) FROM sqlite_master WHERE name = 'PL'", "sqlite_master"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      Conn()->Prepare(c.sql);
      ADD_FAILURE() << "prepared";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), DBIERR_QRYSYNTERR);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // local SQL alike, before it is translated for either engine
  try {
    LocalRows("select hex(numecuen) from PL");
    ADD_FAILURE() << "opened";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), DBIERR_QRYSYNTERR);
    EXPECT_NE(std::string(e.what()).find("hex()"), std::string::npos) << e.what();
  }
  // nothing was written by the refused INSERT
  EXPECT_EQ(Rows("SELECT count(*) FROM PL"), std::vector<std::string>{"4"});
  // the file's tools send them through the file's own door, which books on the server lack
  if (tv::db::IsServerLocation(Location())) {
    EXPECT_THROW(tv::db::sqlite::FileStatement(*Conn(), "PRAGMA user_version"), EDBEngineError);
  } else {
    Stmt st = tv::db::sqlite::FileStatement(*Conn(), "SELECT count(*) FROM sqlite_master WHERE name = 'PL'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).i, 1);
  }
}

TEST_F(CommonSql, WhatBothEnginesKnowGivesTheSameRows) {
  EXPECT_EQ(Rows("SELECT numecuen, upper(nombcuen), max(nivel, 2), iif(nivel > 1, 'a', 'b'), instr(nombcuen, 'a'), "
                 "encentavos(saldo), strftime('%Y-%m', fecha), length(nombcuen) FROM PL ORDER BY numecuen"),
            (std::vector<std::string>{"1|ACTIVO|2|b|1|1050|2026-03|6", "11|CAJA|2|a|2|200|2026-04|4",
                                      "2|PASIVO|2|b|2|||6", "21X|ÑANDÚ|3|a|2|-300|2025-12|5"}));
  // a name before "(" that calls nothing: a common table's columns, a key, a declared type
  EXPECT_EQ(Rows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                 "SELECT sum(CAST(i AS numeric(12, 2))) FROM n"),
            std::vector<std::string>{"6"});
  Conn()->Exec("INSERT INTO PL (numecuen, nivel) VALUES ('1', 7) ON CONFLICT (numecuen) DO UPDATE SET nivel = 9");
  EXPECT_EQ(Rows("SELECT nivel FROM PL WHERE numecuen = '1'"), std::vector<std::string>{"9"});
  EXPECT_EQ(Rows("SELECT count(*), total(saldo), group_concat(numecuen, ','), min(numecuen) FROM PL "
                 "WHERE numecuen NOT GLOB '1*'"),
            std::vector<std::string>{"2|-3|2,21X|2"});
}

// "NOT ~" is no operator on the server: the negation goes into "!~".
TEST_F(CommonSql, NotGlobKeepsTheRowsThePatternMisses) {
  const std::vector<std::string> expected{"2", "21X"};
  EXPECT_EQ(Rows("SELECT numecuen FROM PL WHERE numecuen NOT GLOB '1*' ORDER BY numecuen"), expected);
  EXPECT_EQ(Rows("SELECT numecuen FROM PL WHERE NOT numecuen GLOB '1*' ORDER BY numecuen"), expected);
  EXPECT_EQ(Rows("SELECT numecuen FROM PL WHERE numecuen NOT GLOB '*[^0-9]*' AND numecuen GLOB '?' ORDER BY numecuen"),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(LocalRows("select numecuen from PL where numecuen not glob '1*' order by numecuen"), expected);
}

// The statements the application's tests recorded lie in the common SQL.
TEST(CommonSqlCorpus, TheApplicationsStatementsLieInside) {
  for (auto [file, local] : {std::pair{"engine_statements.sql", false}, std::pair{"local_statements.sql", true}}) {
    std::string text = ReadSqlFile(file);
    int n = 0;
    size_t b = 0;
    for (size_t e; (e = text.find("\n;;\n", b)) != std::string::npos; b = e + 4, ++n) {
      std::string one = text.substr(b, e - b);
      auto why = tv::db::OutsidePortableSql(one, local);
      EXPECT_FALSE(why) << *why << "\n" << one;
    }
    EXPECT_GT(n, 50) << file;
  }
}

}  // namespace
