// Statements of the local dialect run through TQuery against a small seeded folder: the
// forms not exercised by the installation's statement table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/Handle.h"
#include "DialectCases.h"

namespace {

using dialect::Case;
using dialect::ChangeCases;
using dialect::SelectCases;
using dialect::kSchema;


class Dialect : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFormatSettings();
    char tmpl[] = "/tmp/tvdialXXXXXX";
    dir_ = mkdtemp(tmpl);
    dir_ += "/";
    Session->AddStandardAlias("Contabilidad", dir_.c_str(), "PARADOX");
    auto conn = tv::db::ConnectionFor("Contabilidad");
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(tv::db::sqlite::HandleOf(*conn), kSchema, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    conn->SchemaChanged();
    conn->TouchAll();
  }
  void TearDown() override {
    tv::db::ReleaseDatabase("Contabilidad");
    Session->DeleteAlias("Contabilidad");
    std::filesystem::remove_all(dir_);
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

  std::string dir_;
};

std::string Num(double d) {
  char buf[32];
  snprintf(buf, sizeof buf, "%g", d);
  return buf;
}


void CheckRows(const Case& c, std::vector<std::string> rows) {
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
  std::string other = dir_ + "nuevo/";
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
  t.DatabaseName = dir_.c_str();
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
  EXPECT_TRUE(tv::db::TableFileExists((dir_ + "\\infPpto.db").c_str()));
  EXPECT_TRUE(tv::db::DeleteTableFile((dir_ + "\\infPpto.db").c_str()));
  EXPECT_FALSE(tv::db::TableExists("Contabilidad", "infPpto"));
}

}  // namespace
