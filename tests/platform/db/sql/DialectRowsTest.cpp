// Statements of the local dialect run through TQuery against small seeded books, on the file and
// on the server (TALLIVAR_TEST_BACKEND=pg): the forms not exercised by the installation's
// statement table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "../Backend.h"
#include "DialectCases.h"

namespace {

using dialect::ChangeCases;
using dialect::SelectCases;
using dialect::kSchema;


// The seeded books on each engine (BothEnginesTest): what both engines run gives the same rows.
class Dialect : public tv::test::BothEnginesTest {
 protected:
  void SetUp() override {
    BothEnginesTest::SetUp();
    if (IsSkipped()) return;
    auto conn = Conn();
    const std::string schema = kSchema;
    for (size_t b = 0; b < schema.size();) {
      size_t e = schema.find(";\n", b);
      std::string one = schema.substr(b, e == std::string::npos ? std::string::npos : e - b);
      if (one.find_first_not_of(" \n") != std::string::npos) conn->Exec(one);
      if (e == std::string::npos) break;
      b = e + 2;
    }
  }

  // Rows of a statement through TQuery: fields joined by '|', as stored (dates ISO).
  static std::vector<std::string> Open(const std::string& sql, const char* db = "Contabilidad") {
    TQuery q(nullptr);
    q.DatabaseName = db;
    q.SQL->Add(sql.c_str());
    q.Open();
    std::vector<std::string> rows;
    for (q.First(); !q.Eof; q.Next()) {
      std::string row;
      for (int c = 0; c < q.FieldCount; ++c) {
        if (c) row += '|';
        TField* f = q.Fields[c];
        if (f->IsNull) continue;
        row += f->DataType() == ftDate ? DateToIso(f->AsDateTime).str() : f->AsString.str();
      }
      rows.push_back(row);
    }
    return rows;
  }
  static int Exec(const std::string& sql, const char* db = "Contabilidad") {
    TQuery q(nullptr);
    q.DatabaseName = db;
    q.SQL->Add(sql.c_str());
    q.ExecSQL();
    return q.RowsAffected;
  }
};

std::string Num(double d) {
  char buf[32];
  snprintf(buf, sizeof buf, "%g", d);
  return buf;
}


void CheckRows(const dialect::Case& c, std::vector<std::string> rows) {
  std::vector<std::string> expected = c.expected;
  if (!c.ordered) {
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
  }
  EXPECT_EQ(rows, expected) << "#" << c.row << ": " << c.sql;
}

TEST_F(Dialect, Selects) {
  for (const auto& c : SelectCases()) {
    try {
      CheckRows(c, Open(c.sql));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "#" << c.row << ": " << c.sql << "\n" << e.what();
    }
  }
}

// NOT IN lists rows whose link is empty and ignores empty values in the subquery, so an
// audit never comes back empty because of one null.
TEST_F(Dialect, NotInListsEmptyLinks) {
  CheckRows({44, "select iOrdenServicio, irp from mvtordenServicio where irp not in (select irp from mvtRegPptal)",
             {"2|7", "3|"}},
            Open("select iOrdenServicio, irp from mvtordenServicio where irp not in (select irp from mvtRegPptal)"));
  CheckRows({44, "select irp, icd from mvtRegpptal where icd not in (select itercero from mvtRegPptal)",
             {"1|1", "2|1", "3|9"}},
            Open("select irp, icd from mvtRegpptal where icd not in (select itercero from mvtRegPptal)"));
  CheckRows({44, "", {"1", "3"}},
            Open("select iOrdenServicio from mvtordenServicio where irp in (select irp from mvtRegPptal) or "
                 "mvtordenServicio.irp not in (select irp from mvtRegPptal where irp<7) and irp is null"));
}

// Shapes the windows write that once gave one answer on the file and another (or a refusal) on
// the server: now the same rows on both, or the same refusal at prepare naming the construct.
TEST_F(Dialect, WindowShapesGiveTheSameRowsOrTheSameRefusal) {
  struct Shape {
    std::string sql;
    std::vector<std::string> rows;  // sorted
    std::string refusal;            // part of the message when refused
  };
  const Shape shapes[] = {
      {"select numecuen from PL where nombcuen like '%' || 'Caja' || '%'", {}, "LIKE con un patrón unido con ||"},
      {"select numecuen from PL where nombcuen like 'Caj%' || 'x' escape '!'", {}, "LIKE con un patrón unido con ||"},
      {"select numecuen from PL where nombcuen like '%aj%'", {"1105"}, ""},
      {"select numecuen from PL where numecuen between 1 and 2", {"1", "1105"}, ""},
      {"select numecuen from PL where numecuen not between 1 and 2", {"2205", "4105"}, ""},
      {"select numecuen, sum(debito) as s from MVT group by numecuen having s > 5", {}, "HAVING con s"},
      {"select numecuen, sum(debito) as s from MVT group by numecuen having sum(debito) > 60", {"1105|230"}, ""},
      {"select descdocu, numedocu from MVT where fecha like '2024-02%'", {"CE|2"}, ""},
      {"select count(*) from MVT where fecha not like '2024-0_-%'", {"1"}, ""},
      {"select count(*) from mvtMaestro where fecha like '2024-03-1_'", {"2"}, ""},
  };
  for (const Shape& c : shapes) {
    SCOPED_TRACE(c.sql);
    try {
      std::vector<std::string> rows = Open(c.sql);
      std::sort(rows.begin(), rows.end());
      EXPECT_TRUE(c.refusal.empty()) << "no se rechazó";
      EXPECT_EQ(rows, c.rows);
    } catch (const EDBEngineError& e) {
      EXPECT_FALSE(c.refusal.empty()) << e.Message.c_str();
      if (!c.refusal.empty()) EXPECT_NE(e.Message.str().find(c.refusal), std::string::npos) << e.Message.c_str();
    }
  }
}

// A date read beside GROUP BY (grouped, bare or through min()/max()) is a date on both engines, as
// from a plain select: the program's spelling, never the server's text.
TEST_F(Dialect, GroupedDatesKeepTheirKind) {
  struct Shape {
    std::string sql;
    std::vector<int> dates;         // the columns read as dates
    std::vector<std::string> rows;  // sorted, as the fields show them
  };
  const Shape shapes[] = {
      {"select numecuen, fecha, sum(debito) from MVT where descdocu='CE' group by numecuen, fecha",
       {1},
       {"1105|01/02/2024|50", "1105|05/01/2024|100", "2205|05/01/2024|0"}},
      {"select numecuen, fecha, sum(debito) from MVT where descdocu='IN' group by numecuen",
       {1},
       {"1105|10/03/2024|70", "4105|10/03/2024|0"}},
      {"select fecha from MVT where descdocu='CSI' group by numecuen", {0}, {"31/12/2023"}},
      {"select numecuen, max(fecha) as ultima, min(m.fecha) from MVT as m group by numecuen",
       {1, 2},
       {"1105|10/03/2024|31/12/2023", "2205|05/01/2024|05/01/2024", "4105|10/03/2024|10/03/2024"}},
      {"select max(fechaExped) from mvtOrdenPago", {0}, {"10/02/2024"}},
  };
  for (const Shape& c : shapes) {
    SCOPED_TRACE(c.sql);
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    q.SQL->Add(c.sql.c_str());
    q.Open();
    for (int i : c.dates) EXPECT_EQ(q.Fields[i]->DataType(), ftDate) << q.Fields[i]->FieldName.str();
    std::vector<std::string> rows;
    for (q.First(); !q.Eof; q.Next()) {
      std::string row;
      for (int i = 0; i < q.FieldCount; ++i) row += (i ? "|" : "") + q.Fields[i]->AsString.str();
      rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(Dialect, StatementsThatChangeData) {
  for (const auto& c : ChangeCases()) {
    SCOPED_TRACE("#" + std::to_string(c.row) + ": " + c.sql.front());
    tv::db::Transaction tx("Contabilidad");
    int n = -1;
    for (const auto& s : c.sql) n = Exec(s);
    EXPECT_EQ(n, c.affected);
    auto conn = tv::db::ConnectionFor("Contabilidad");
    tv::db::Stmt st = conn->Prepare(c.check);
    std::vector<std::string> rows;
    while (st.Step()) {
      tv::db::Cell v = st.Column(0);
      rows.push_back(v.kind == tv::db::Cell::Text ? v.s : Num(v.Number()));
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.expected);
  }  // rolled back: every case starts from the seed
}

// A statement on another folder's database (a folder path as database name), and a
// work table created by SQL then opened under another spelling.
TEST_F(Dialect, OtherDatabaseAndWorkTableSpellings) {
  if (tv::db::IsServerLocation(Location())) GTEST_SKIP() << "carpetas de libros";
  const std::string dir = Location();
  std::string other = dir + "nuevo/";
  std::filesystem::create_directory(other);
  Exec("create table mvt (descdocu char(3), numedocu char(10))", other.c_str());
  Exec("insert into mvt (descdocu, numedocu) values ('CSI', '1')", other.c_str());
  Exec("insert into mvt (descdocu, numedocu) values ('CE', '1')", other.c_str());
  EXPECT_EQ(Exec("delete from mvt where descDocu='CSI'", other.c_str()), 1);
  EXPECT_EQ(Open("select count(*) from mvt", other.c_str()), std::vector<std::string>{"1"});
  EXPECT_EQ(Open("select count(*) from mvt"), std::vector<std::string>{"6"});
  tv::db::ReleaseDatabase(other.c_str());

  Exec("create table infPpto (rubro char(18),nrubro char(124),apropiado float,primary key(rubro))");
  TTable t(nullptr);
  t.DatabaseName = dir.c_str();
  t.TableName = "infPPto.db";
  t.Open();
  t.Append();
  t.FieldByName("RUBRO")->AsString = "2.1";
  t.FieldByName("apropiado")->AsFloat = 3;
  t.Post();
  EXPECT_EQ(t.FieldByName("rubro")->Size(), 18);
  EXPECT_EQ(t.FieldByName("apropiado")->DataType(), ftFloat);
  t.Append();
  t.FieldByName("rubro")->AsString = "2.1";
  EXPECT_THROW(t.Post(), EDBEngineError);  // the table-level key is enforced
  t.Cancel();
  t.Close();
  // the folder as the application keeps it, plus "\infPpto.db"
  EXPECT_TRUE(tv::db::TableFileExists((dir + "\\infPpto.db").c_str()));
  EXPECT_TRUE(tv::db::DeleteTableFile((dir + "\\infPpto.db").c_str()));
  EXPECT_FALSE(tv::db::TableExists("Contabilidad", "infPpto"));
}

}  // namespace
