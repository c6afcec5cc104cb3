// The dialect table translated for the server and run on a scratch schema of the test server
// (TALLIVAR_TEST_PG): the same rows as on SQLite. The forms where the two engines differ run on
// both, from one translation call each. Skipped without a server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "DialectCases.h"
#include "PgScratch.h"
#include "platform/db/sql/SqliteSchema.h"
#include "platform/db/sql/Translator.h"

namespace {

using tv::db::SqlFlavor;

class TranslatorOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    pg_ = tests::PgScratch::Open();
    if (!pg_) GTEST_SKIP() << "TALLIVAR_TEST_PG sin definir";
    // A SQLite twin of the books answers the translator's questions and runs the SQLite side.
    ASSERT_EQ(sqlite3_open(":memory:", &lite_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lite_, dialect::kSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(pg_->Exec(tests::ServerTablesFor(lite_)), "");
    std::string seed = dialect::kSchema;
    for (size_t b = 0; b < seed.size();) {
      size_t e = seed.find(";\n", b);
      std::string one = seed.substr(b, e == std::string::npos ? std::string::npos : e - b);
      if (one.find("INSERT") != std::string::npos) ASSERT_EQ(pg_->Exec(one), "") << one;
      if (e == std::string::npos) break;
      b = e + 2;
    }
  }
  void TearDown() override {
    if (lite_) sqlite3_close(lite_);
  }

  // Rows of local SQL on the server: the statements of its translation, the last one's rows.
  std::vector<std::string> ServerRows(const std::string& local) {
    tv::db::SqliteSchemaLookup schema(lite_);
    tv::db::Translation tr;
    try {
      tr = tv::db::TranslateLocalSql(local, schema, SqlFlavor::Postgres);
    } catch (const std::exception& e) {
      ADD_FAILURE() << local << "\n" << e.what();
      return {};
    }
    std::vector<std::string> rows;
    for (const auto& s : tr.statements) {
      std::string err;
      rows = pg_->Rows(s, &err);
      if (!err.empty()) {
        ADD_FAILURE() << local << "\n" << s << "\n" << err;
        return {};
      }
    }
    return rows;
  }

  // The same on the SQLite twin.
  std::vector<std::string> SqliteRows(const std::string& local) {
    tv::db::SqliteSchemaLookup schema(lite_);
    std::vector<std::string> rows;
    for (const auto& s : tv::db::TranslateLocalSql(local, schema).statements) rows = LiteRows(s);
    return rows;
  }
  std::vector<std::string> LiteRows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(lite_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(lite_) << "\n" << sql;
      return {};
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c) row += '|';
        if (sqlite3_column_type(st, c) != SQLITE_NULL) row += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }

  static void Check(const dialect::Case& c, std::vector<std::string> rows) {
    std::vector<std::string> expected = c.expected;
    if (!c.ordered) {
      std::sort(rows.begin(), rows.end());
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(rows, expected) << "#" << c.row << ": " << c.sql;
  }

  std::unique_ptr<tests::PgScratch> pg_;
  sqlite3* lite_ = nullptr;
};

TEST_F(TranslatorOnServer, SelectsGiveTheRowsTheyGiveOnSqlite) {
  for (const auto& c : dialect::SelectCases()) Check(c, ServerRows(c.sql));
  // NOT IN lists the rows whose link is empty, and a null in the subquery hides nothing
  Check({44, "select iOrdenServicio, irp from mvtordenServicio where irp not in (select irp from mvtRegPptal)",
         {"2|7", "3|"}},
        ServerRows("select iOrdenServicio, irp from mvtordenServicio where irp not in (select irp from mvtRegPptal)"));
  Check({44, "select irp, icd from mvtRegpptal where icd not in (select itercero from mvtRegPptal)",
         {"1|1", "2|1", "3|9"}},
        ServerRows("select irp, icd from mvtRegpptal where icd not in (select itercero from mvtRegPptal)"));
  // a date literal that another branch of the UNION gives a date column's name is a date
  EXPECT_EQ(ServerRows("select fechaExped as f from mvtOrdenPago where iop < 0 union all select '01/31/2024' as f "
                       "from pl where numecuen='1105'"),
            std::vector<std::string>{"2024-01-31"});
}

TEST_F(TranslatorOnServer, ChangesLeaveWhatTheyLeaveOnSqlite) {
  tv::db::SqliteSchemaLookup schema(lite_);
  for (const auto& c : dialect::ChangeCases()) {
    SCOPED_TRACE("#" + std::to_string(c.row) + ": " + c.sql.front());
    ASSERT_EQ(pg_->Exec("begin"), "");
    for (const auto& s : c.sql) ServerRows(s);
    // the check is SQLite's own SQL, as the engines of the application write it
    std::string err;
    auto rows = pg_->Rows(tv::db::EngineSql(c.check, schema, SqlFlavor::Postgres), &err);
    EXPECT_EQ(err, "");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.expected);
    ASSERT_EQ(pg_->Exec("rollback"), "");
  }
}

// Forms the engines read differently, each run on both from the same local text.
TEST_F(TranslatorOnServer, FormsThatDifferGiveTheSameRowsOnBoth) {
  const dialect::Case cases[] = {
      // a column beside GROUP BY or beside an aggregate
      {0, "select numecuen, nombcuen, count(*) as n from pl where numecuen='1105' group by numecuen",
       {"1105|Caja|1"}},
      {0, "select numecuen, nombcuen, count(*) from pl where numecuen>='2' and numecuen<'3'", {"2205|Proveedores|1"}},
      // a text column compared with a number, in IN too
      {0, "select nombcuen from pl where numecuen=1105 or numecuen in (2205, 0004105)",
       {"Caja", "Proveedores", "Ingresos"}},
      // a subquery without alias, "*" on it and on a table
      {0, "select * from (select numecuen, nombcuen from pl where numecuen like '2%')", {"2205|Proveedores"}},
      {0, "select t.* from tc t where t.cedulanit='900'", {"900|Proveedor A"}},
      // NULL sorts first ascending and last descending
      {0, "select cedulanit from tc order by cedulanit", {"", "800", "900"}, true},
      {0, "select cedulanit from tc order by cedulanit desc", {"900", "800", ""}, true},
      {0, "select cedulanit, count(*) from mvt group by cedulanit", {"|3", "800|1", "900|2"}, true},
      // casts that read the number at the start of the text
      {0, "select cast('12.7' as integer), cast(' 12.7x' as numeric), cast('x' as integer), cast(numedocu as "
          "integer) + 1 from mvtmaestro where descdocu='CP'",
       {"12|12.7|0|2"}},
      {0, "select extract(year from fechaExped), extract(month from fechaExped) from mvtCertDisp where icd=2", {"2024|1"}},
      // LIKE tells case apart; its own escape character
      {0, "select icuenta from plppto where ncuenta like 'sueldos' or icuenta like '2.1.1!-' escape '!'",
       {"2.1.1-"}},
      {0, "select icuenta from plppto where icuenta like '2_1_2'", {"2.1.2"}},
      {0, "select nombcuen + '/' + numecuen, substring(nombcuen from 2 for 3), upper(nombcuen) from pl where "
          "numecuen='1105'",
       {"Caja/1105|aja|CAJA"}},
      {0, "select iop from mvtOrdenPago where fechaExped>'01/31/2024'", {"2"}},
  };
  for (const auto& c : cases) {
    Check(c, SqliteRows(c.sql));
    Check(c, ServerRows(c.sql));
  }
}

// A generated set of statement shapes over the books' tables, beyond the recorded corpus:
// comparisons of each column kind with numbers, texts and dates; LIKE with _, %, || and escapes;
// BETWEEN; IN; HAVING and ORDER BY with aliases; bare columns beside GROUP BY; NULLs in ORDER BY.
// Each gives the same rows on both engines, or both refuse it.
TEST_F(TranslatorOnServer, GeneratedShapesGiveTheSameAnswerOnBoth) {
  struct Shape {
    std::string sql;
    bool ordered = false;
  };
  std::vector<Shape> shapes;
  const std::string rows = "select descdocu, numedocu, numecuen from mvt where ";
  const char* ops[] = {"=", "<>", "<", ">="};
  for (const char* col : {"numecuen", "cedulanit", "detalle"})
    for (const char* op : ops)
      for (const char* v : {"'1105'", "''", "'Pago luz'", "1105", "0", "900"})
        shapes.push_back({rows + col + op + v});
  for (const char* col : {"debito", "cantidad"})
    for (const char* op : ops)
      for (const char* v : {"0", "2.5", "-1", "100", "'100'"}) shapes.push_back({rows + col + op + v});
  for (const char* op : ops)
    for (const char* v : {"'01/05/2024'", "'12/31/2023'", "'03/10/2024'"}) shapes.push_back({rows + "fecha" + op + v});
  for (const char* col : {"numecuen", "detalle", "cedulanit"})
    for (const char* like : {"like", "not like"})
      for (const char* pat : {"'11%'", "'%luz'", "'P_go%'", "'%'", "'_'", "'1!_%' escape '!'", "'%\\%%' escape '\\'",
                              "'%' || 'luz'"})
        shapes.push_back({rows + col + " " + like + " " + pat});
  for (const char* pat : {"'2024-01%'", "'2024-0_-%'", "'%-31'"})
    for (const char* like : {"like", "not like"}) shapes.push_back({rows + "fecha " + like + " " + pat});
  for (const char* between : {"numecuen between 1 and 2", "numecuen between '1' and '2'", "numecuen not between 1 and 2",
                              "debito between 0 and 60", "debito between 50 and 100", "cantidad between -1 and 0",
                              "fecha between '01/01/2024' and '02/01/2024'", "cedulanit between 800 and 850"})
    shapes.push_back({rows + between});
  for (const char* in : {"numecuen in (1105, '2205')", "numecuen not in (1105)", "debito in (0, 100)",
                         "cedulanit in ('900', null)", "cedulanit not in ('900')", "fecha in ('01/05/2024')",
                         "numedocu in (select numedocu from mvtmaestro where valor > 60)"})
    shapes.push_back({rows + in});
  // aliases in HAVING and ORDER BY, bare columns beside GROUP BY, NULLs in ORDER BY
  shapes.push_back({"select numecuen as c, count(*) as n from mvt group by numecuen having count(*) > 1 order by n desc, c",
                    true});
  shapes.push_back({"select numecuen as c, count(*) as n from mvt group by numecuen having n > 1"});
  shapes.push_back({"select numecuen, count(*) as n from mvt group by numecuen order by 2, 1", true});
  shapes.push_back({"select numecuen, descdocu, count(*) from mvt where descdocu='IN' group by numecuen"});
  shapes.push_back({"select numecuen, max(numedocu) from mvt group by numecuen order by numecuen", true});
  // dates beside GROUP BY: grouped, bare, through min() and max()
  for (const char* grouped : {"select numecuen, fecha, sum(debito) from mvt group by numecuen, fecha",
                              "select numecuen, fecha, sum(debito) from mvt where descdocu='IN' group by numecuen",
                              "select numecuen, max(fecha) as f, min(mvt.fecha) from mvt group by numecuen",
                              "select max(fecha), count(*) from mvt where numecuen='1105'"})
    shapes.push_back({grouped});
  for (const char* order : {"cedulanit, numedocu, numecuen", "cedulanit desc, numedocu, numecuen",
                            "centcost, numecuen, descdocu", "detalle desc, numecuen, descdocu"})
    shapes.push_back({std::string("select cedulanit, numedocu, numecuen, centcost, detalle from mvt order by ") + order,
                      true});

  auto run = [&](const std::string& sql, bool server, std::string& error) {
    std::vector<std::string> out;
    tv::db::SqliteSchemaLookup schema(lite_);
    try {
      auto tr = server ? tv::db::TranslateLocalSql(sql, schema, SqlFlavor::Postgres) : tv::db::TranslateLocalSql(sql, schema);
      for (const auto& st : tr.statements) {
        if (server) {
          out = pg_->Rows(st, &error);
        } else {
          sqlite3_stmt* p = nullptr;
          if (sqlite3_prepare_v2(lite_, st.c_str(), -1, &p, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(lite_);
            return out;
          }
          out.clear();
          while (sqlite3_step(p) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(p); ++c) {
              if (c) row += '|';
              if (sqlite3_column_type(p, c) != SQLITE_NULL) row += reinterpret_cast<const char*>(sqlite3_column_text(p, c));
            }
            out.push_back(row);
          }
          sqlite3_finalize(p);
        }
        if (!error.empty()) return out;
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
    return out;
  };
  int refused = 0;
  for (const Shape& s : shapes) {
    std::string liteError, serverError;
    std::vector<std::string> lite = run(s.sql, false, liteError), server = run(s.sql, true, serverError);
    if (!liteError.empty() || !serverError.empty()) {
      EXPECT_TRUE(!liteError.empty() && !serverError.empty())
          << s.sql << "\ncarpeta: " << liteError << "\nservidor: " << serverError;
      ++refused;
      continue;
    }
    if (!s.ordered) {
      std::sort(lite.begin(), lite.end());
      std::sort(server.begin(), server.end());
    }
    EXPECT_EQ(lite, server) << s.sql;
  }
  EXPECT_LT(refused, static_cast<int>(shapes.size()) / 4) << "casi todo rechazado: el generador no prueba nada";
}

TEST_F(TranslatorOnServer, WritesAndTablesOnBoth) {
  struct W {
    std::vector<std::string> sql;
    std::string check;
    std::vector<std::string> expected;
  } cases[] = {
      // INSERT without a column list: the hidden row id takes no value
      {{"insert into pl values ('9', 'Nueve', 'S')"}, "select nombcuen from pl where numecuen='9'", {"Nueve"}},
      // renumbering keys moves them out of the way first
      {{"update mvtCertDisp set icd=icd+1 where icd>=1"}, "select icd from mvtcertdisp order by icd", {"2", "3"}},
      {{"update mvt set detalle='' where detalle='Ingreso'", "delete from mvt where fecha<'01/01/2024'"},
       "select count(*) from mvt where detalle is null", {"3"}},
      // a work table with a key; INSERT … SELECT skips the rows the key refuses
      {{"create table 'infPpto.db' (rubro char(18), nrubro char(124), apropiado float, primary key(rubro))",
        "insert into infPpto values ('2.1.1', 'Gastos', 3)", "insert into infPpto select icuenta, ncuenta, 0 from plppto"},
       "select rubro, apropiado from infppto order by rubro", {"1.1|0", "2.1.1|3", "2.1.1-|0", "2.1.2|0"}},
      // NULL sorts first going up and last going down, as on SQLite
      {{"update mvtRegPptal set valor=valor where irp=0"},
       "select itercero from mvtRegPptal order by itercero, irp",
       {"", "800", "900"}},
      {{"update mvtRegPptal set valor=valor where irp=0"},
       "select group_concat(ifnull(itercero, '-'), '') from "
       "(select itercero from mvtRegPptal order by itercero desc)",
       {"900800-"}},
      // "||" joins numbers as text on both
      {{"update mvtRegPptal set valor=valor where irp=0"},
       "select irp || icd || itercero from mvtRegPptal order by irp",
       {"11900", "21800", ""}},
  };
  tv::db::SqliteSchemaLookup schema(lite_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.front());
    ASSERT_EQ(pg_->Exec("begin"), "");
    ASSERT_EQ(sqlite3_exec(lite_, "SAVEPOINT w", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const auto& s : c.sql) {
      SqliteRows(s);
      ServerRows(s);
      schema.Invalidate();
    }
    std::string err;
    EXPECT_EQ(pg_->Rows(tv::db::EngineSql(c.check, schema, SqlFlavor::Postgres), &err), c.expected) << err;
    EXPECT_EQ(LiteRows(c.check), c.expected);
    ASSERT_EQ(sqlite3_exec(lite_, "ROLLBACK TO w; RELEASE w", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(pg_->Exec("rollback"), "");
    schema.Invalidate();
  }
}

}  // namespace
