// The application's own statements on both engines: the local SQL its queries run and the SQL
// its engines prepare directly, as recorded from its tests (local_statements.sql,
// engine_statements.sql). Whatever prepares on SQLite over the books' tables must prepare and
// run (on empty books) on the server (TALLIVAR_TEST_PG) once rewritten; skipped without a server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PgScratch.h"
#include "platform/db/Storage.h"
#include "platform/db/sql/SqliteSchema.h"
#include "platform/db/sql/Translator.h"
#include "SqlFiles.h"

using tv::test::ReadSqlFile;

namespace {

using tv::db::SqlFlavor;
namespace fs = std::filesystem;

// Records of a statement file: each ends with a line holding only ";;"; "--" lines at the
// start of a record are comments. A statement that a test makes only on the file (a value the
// server would refuse, on purpose) says so: "-- solo SQLite: why"; it is left out.
std::vector<std::string> Records(const std::string& name) {
  std::string text = ReadSqlFile(name);
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t e; (e = text.find("\n;;\n", b)) != std::string::npos; b = e + 4) {
    std::string one = text.substr(b, e - b);
    bool fileOnly = false;
    while (one.rfind("--", 0) == 0) {
      fileOnly = fileOnly || one.rfind("-- solo SQLite", 0) == 0;
      size_t nl = one.find('\n');
      one = nl == std::string::npos ? "" : one.substr(nl + 1);
    }
    if (!one.empty() && !fileOnly) r.push_back(one);
  }
  return r;
}

class TranslatorRealStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    pg_ = tests::PgScratch::Open();
    if (!pg_) GTEST_SKIP() << "TALLIVAR_TEST_PG sin definir";
    ASSERT_EQ(sqlite3_open(":memory:", &lite_), SQLITE_OK);
    // A name in double quotes is a name: a statement over a test's own table of the same name but
    // other columns would otherwise prepare here with the name read as text.
    sqlite3_db_config(lite_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(lite_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    ASSERT_EQ(sqlite3_exec(lite_, ReadSqlFile("books_schema.sql").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(pg_->Exec(tests::ServerTablesFor(lite_)), "");
  }
  void TearDown() override {
    if (lite_) sqlite3_close(lite_);
  }

  bool PreparesOnSqlite(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(lite_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    return ok;
  }

  std::unique_ptr<tests::PgScratch> pg_;
  sqlite3* lite_ = nullptr;
};

TEST_F(TranslatorRealStatements, LocalSqlThatPreparesOnSqlitePreparesOnTheServer) {
  tv::db::SqliteSchemaLookup schema(lite_);
  int both = 0, total = 0;
  for (const auto& local : Records("local_statements.sql")) {
    ++total;
    SCOPED_TRACE(local);
    tv::db::Translation lt;
    try {
      lt = tv::db::TranslateLocalSql(local, schema);
    } catch (const std::invalid_argument&) {
      continue;
    }
    bool onSqlite = true;
    for (const auto& s : lt.statements) onSqlite = onSqlite && PreparesOnSqlite(s);
    if (!onSqlite) continue;
    tv::db::Translation st;
    ASSERT_NO_THROW(st = tv::db::TranslateLocalSql(local, schema, SqlFlavor::Postgres));
    bool create = local.find_first_not_of(' ') != std::string::npos &&
                  strncasecmp(local.c_str() + local.find_first_not_of(' '), "create", 6) == 0;
    for (const auto& s : st.statements) {
      EXPECT_EQ(create ? pg_->Exec(s) : pg_->Prepare(s), "") << s;
      if (!create) EXPECT_EQ(pg_->ExecRolledBack(s), "") << s;  // on the empty books
    }
    // a work table made here is there for the statements that use it
    if (create) {
      ASSERT_EQ(sqlite3_exec(lite_, lt.statements[0].c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      schema.Invalidate();
    }
    ++both;
  }
  RecordProperty("en_ambos", both);
  RecordProperty("registradas", total);
  EXPECT_GT(both, total / 2) << both << " de " << total;
}

TEST_F(TranslatorRealStatements, EngineSqlThatPreparesOnSqlitePreparesOnTheServer) {
  tv::db::SqliteSchemaLookup schema(lite_);
  int both = 0, total = 0;
  // the tables first, then what runs over them
  auto records = Records("engine_statements.sql");
  std::stable_partition(records.begin(), records.end(),
                        [](const std::string& r) { return strncasecmp(r.c_str(), "create table", 12) == 0; });
  for (const auto& sql : records) {
    ++total;
    SCOPED_TRACE(sql);
    if (!PreparesOnSqlite(sql)) continue;
    std::string server;
    ASSERT_NO_THROW(server = tv::db::EngineSql(sql, schema, SqlFlavor::Postgres));
    // a table of the engine's own, made here, is there for the statements that use it
    if (strncasecmp(sql.c_str(), "create table", 12) == 0) {
      EXPECT_EQ(pg_->Exec(server), "") << server;
      ASSERT_EQ(sqlite3_exec(lite_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      schema.Invalidate();
    } else {
      EXPECT_EQ(pg_->Prepare(server), "") << server;
      // on the empty books, every value NULL (which a column that needs a value refuses)
      std::string run = pg_->RunWithNulls(server);
      EXPECT_TRUE(run.empty() || run.find("violates not-null constraint") != std::string::npos) << run << server;
    }
    ++both;
  }
  RecordProperty("en_ambos", both);
  RecordProperty("registradas", total);
  EXPECT_GT(both, total * 3 / 4) << both << " de " << total;
}

// The rewrites of the engines' own SQL, as text (no server needed).
TEST(TranslatorEngineSql, ServerSpelling) {
  class Schema : public tv::db::SchemaLookup {
   public:
    std::optional<std::string> ResolveTable(std::string_view w) const override {
      std::string n = tv::db::StoredTableName(w);
      if (strcasecmp(n.c_str(), "TC") == 0) return std::string("TC");
      if (strcasecmp(n.c_str(), "mvtVersion") == 0) return std::string("mvtVersion");
      if (strcasecmp(n.c_str(), "cuentas") == 0) return std::string("cuentas");
      return std::nullopt;
    }
    std::vector<tv::db::ColumnInfo> Columns(std::string_view t) const override {
      if (t == "TC") return {{"CedulaNIT", tv::db::ColumnKind::Text}, {"nombre", tv::db::ColumnKind::Text}};
      if (t == "cuentas") return {{"numedocu", tv::db::ColumnKind::Integer}, {"nombre", tv::db::ColumnKind::Text}};
      return {{"descdocu", tv::db::ColumnKind::Text}, {"numedocu", tv::db::ColumnKind::Text},
              {"version", tv::db::ColumnKind::Integer}};
    }
  } schema;
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 1 FROM TC WHERE (CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))",
       "SELECT 1 FROM TC WHERE (CedulaNIT = $1 OR ($1 = '' AND CedulaNIT IS NULL))"},
      {"select * from tc where nombre=? and cedulanit=?", "select \"cedulanit\", \"nombre\" from tc where nombre = $1 and cedulanit = $2"},
      {"SELECT version FROM \"mvtVersion\" WHERE descdocu=?2 AND numedocu=?",
       "SELECT version FROM \"mvtversion\" WHERE (CAST($1 AS text) IS NULL OR true) AND descdocu = $2 AND numedocu = $3"},
      {"SELECT 1 FROM PL WHERE numecuen LIKE ?1 ESCAPE '\\' AND substr(numecuen, 1, ?3)=?1 LIMIT 1",
       "SELECT 1 FROM PL WHERE (CAST($2 AS text) IS NULL OR true) AND numecuen ILIKE $1 ESCAPE '\\' AND "
       "substr(CAST(numecuen AS text), 1, greatest($3, 0)) = $1 LIMIT 1"},
      {"select count(*) from pl where numecuen like '4%'",
       "select count(*) from pl where numecuen ILIKE '4%' ESCAPE ''"},
      {"INSERT OR IGNORE INTO tc VALUES (?, ?)",
       "INSERT INTO tc (\"cedulanit\", \"nombre\") VALUES ($1, $2) ON CONFLICT DO NOTHING"},
      {"SELECT ifnull(max(a, b), 0), CAST(x AS INTEGER), group_concat(y, '|'), instr(z, 'a') FROM t LIMIT 5, 10",
       "SELECT coalesce(greatest(a, b), 0), CAST(regexp_replace(substring(CAST(x AS text) from '^\\s*([-+]?\\d+|)'), "
       "'^$', '0') AS bigint), string_agg(CAST(y AS text), '|'), strpos(CAST(z AS text), 'a') FROM t LIMIT 10 OFFSET 5"},
      {"CREATE TABLE IF NOT EXISTS \"mvtVersion\" (descdocu VARCHAR(3), version INTEGER NOT NULL DEFAULT 0, "
       "hecho BOOLEAN, nota MEMO, PRIMARY KEY (descdocu))",
       "CREATE TABLE IF NOT EXISTS \"mvtversion\" (\"descdocu\" varchar(3), \"version\" bigint NOT NULL DEFAULT 0, "
       "\"hecho\" smallint, \"nota\" text, UNIQUE (descdocu), rowid bigint generated by default as identity primary key)"},
      {"SELECT nombre FROM TC t ORDER BY nombre, cedulanit DESC, t.rowid LIMIT 3",
       "SELECT nombre FROM TC t ORDER BY nombre NULLS FIRST, cedulanit DESC NULLS LAST, t.rowid LIMIT 3"},
      // a call in the last ORDER BY item of a subquery: its ')' is not the subquery's
      {"SELECT x FROM (SELECT nombre AS x FROM tc ORDER BY upper(nombre))",
       "SELECT x FROM (SELECT nombre AS x FROM tc ORDER BY upper(CAST(nombre AS text) COLLATE es) NULLS FIRST) AS tv_sub16"},
      {"SELECT a IS b, a IS NOT NULL, strftime('%Y-%m', f) FROM t WHERE n GLOB '1*' COLLATE ES",
       "SELECT a IS NOT DISTINCT FROM b, a IS NOT NULL, to_char(CAST(f AS timestamp), 'YYYY\"-\"MM') FROM t WHERE n ~ "
       "'^1.*$' COLLATE es"},
      // a column beside an aggregate without GROUP BY; the one row's order goes into the concatenation
      {"SELECT count(*) || '/' || nombre, group_concat(TC.cedulanit) FROM tc ORDER BY cedulanit",
       "SELECT count(*) || CAST('' AS text) || '/' || CAST('' AS text) || min(nombre), string_agg(CAST(TC.cedulanit AS text), ',' ORDER BY cedulanit) "
       "FROM tc"},
       // NULL sorts first going up, last going down, as on the file; printf of a fixed decimal count
       {"SELECT printf('%.2f', version) FROM (SELECT * FROM mvtVersion ORDER BY descdocu, numedocu DESC) LIMIT 2",
        "SELECT (CAST(round(coalesce(CAST(version AS numeric), 0), 2) AS text)) FROM (SELECT \"descdocu\", \"numedocu\", "
        "\"version\" FROM mvtVersion ORDER BY descdocu NULLS FIRST, numedocu DESC NULLS LAST) AS tv_sub19 LIMIT 2"},
      {"SELECT group_concat(DISTINCT nombre), (SELECT count(*) FROM tc) FROM tc WHERE nombre = ?",
       "SELECT string_agg(DISTINCT CAST(nombre AS text), ','), (SELECT count(*) FROM tc) FROM tc WHERE nombre = $1"},
      // a text fallback for a number or a date
      {"SELECT coalesce(version, 'nulo'), ifnull(descdocu, ''), coalesce(version, 0) FROM mvtVersion",
       "SELECT coalesce(CAST(version AS text), 'nulo'), coalesce(CAST(descdocu AS text), ''), "
       "coalesce(version, 0) FROM mvtVersion"},
      // a parameter the text skips
      {"SELECT sum(version) FROM mvtVersion WHERE descdocu IS NULL AND numedocu=?2 ORDER BY 1",
       "SELECT sum(version) FROM mvtVersion WHERE (CAST($1 AS text) IS NULL OR true) AND descdocu IS NULL AND "
       "numedocu = $2"},
      {"SELECT ?2 LIMIT 1", "SELECT $2 WHERE (CAST($1 AS text) IS NULL OR true) LIMIT 1"},
      {"CREATE TABLE contador (id INTEGER PRIMARY KEY AUTOINCREMENT, x)",
       "CREATE TABLE contador (\"id\" bigint generated by default as identity UNIQUE, \"x\" text, rowid bigint "
       "generated by default as identity primary key)"},
      // a work table of the connection takes the server's types and row id too
      {"CREATE TEMP TABLE resumen (cuenta VARCHAR(5), total NUMERIC)",
       "CREATE TEMP TABLE resumen (\"cuenta\" varchar(5), \"total\" numeric, rowid bigint generated by default as "
       "identity primary key)"},
      // a column beside GROUP BY that is not grouped takes min() under its name; a list by position is left alone
      {"SELECT descdocu, numedocu, sum(version) FROM mvtVersion GROUP BY descdocu HAVING numedocu > '1' ORDER BY numedocu",
       "SELECT descdocu, min(numedocu) AS \"numedocu\", sum(version) FROM mvtVersion GROUP BY descdocu HAVING "
       "min(numedocu) > '1' ORDER BY numedocu NULLS FIRST"},
      {"SELECT descdocu, numedocu, count(*) FROM mvtVersion GROUP BY 1",
       "SELECT descdocu, numedocu, count(*) FROM mvtVersion GROUP BY 1"},
      // a number compared with a text column is compared as SQLite's text of it; a number column as text
      {"SELECT 1 FROM mvtVersion m WHERE numedocu = 007 AND m.version = numedocu AND descdocu IN (1.50, 'x')",
       "SELECT 1 FROM mvtVersion m WHERE numedocu = '7' AND CAST(m.version AS text) = numedocu AND descdocu IN "
       "('1.5', 'x')"},
      // a subquery in a FROM list takes a name; CROSS JOIN … ON is an inner join; no unary plus
      {"SELECT count(*) FROM tc, (SELECT 1) CROSS JOIN mvtVersion v ON v.version = 1 WHERE +nombre = 'a'",
       "SELECT count(*) FROM tc, (SELECT 1) AS tv_sub11 JOIN mvtVersion v ON v.version = 1 WHERE nombre = 'a'"},
      // "*" over a table and a subquery: the table's columns without the row id, the subquery's all
      {"SELECT * FROM tc, (SELECT 1 AS n) s", "SELECT \"tc\".\"cedulanit\", \"tc\".\"nombre\", \"s\".* FROM tc, (SELECT 1 AS n) s"},
      // a field of a date as a number (local SQL's EXTRACT)
      {"SELECT CAST(strftime('%m', f) AS INTEGER) FROM t",
       "SELECT CAST(floor(EXTRACT(MONTH FROM CAST(f AS timestamp))) AS bigint) FROM t"},
      // SQLite's char() of code points
      {"SELECT group_concat(nombre, char(10)), char(13, 10) FROM tc",
       "SELECT string_agg(CAST(nombre AS text), chr(10)), (chr(13) || chr(10)) FROM tc"},
      // printf() with the formats the statements use
      {"SELECT printf('%d|%.2f|%s %g%%', version, version, descdocu, version) FROM mvtVersion",
       "SELECT (CAST(CAST(trunc(coalesce(CAST(version AS numeric), 0)) AS bigint) AS text) || '|' || "
       "CAST(round(coalesce(CAST(version AS numeric), 0), 2) AS text) || '|' || coalesce(CAST(descdocu AS text), '') || "
       "' ' || CAST(CAST(coalesce(CAST(version AS numeric), 0) AS double precision) AS text) || '%') FROM mvtVersion"},
      // one column name, a text in one table and a number in another: each reference is the
      // column of its own select, or of the select around it
      {"SELECT 1 FROM mvtVersion WHERE numedocu = 7 AND EXISTS (SELECT 1 FROM cuentas WHERE numedocu = 7)",
       "SELECT 1 FROM mvtVersion WHERE numedocu = '7' AND EXISTS (SELECT 1 FROM cuentas WHERE numedocu = 7)"},
      {"SELECT numedocu FROM cuentas c WHERE numedocu IN (SELECT numedocu FROM mvtVersion WHERE version = c.numedocu)",
       "SELECT numedocu FROM cuentas c WHERE CAST(numedocu AS text) IN (SELECT numedocu FROM mvtVersion WHERE version = "
       "c.numedocu)"},
      {"SELECT 1 FROM cuentas c JOIN mvtVersion m ON m.numedocu = c.numedocu WHERE c.numedocu = 5",
       "SELECT 1 FROM cuentas c JOIN mvtVersion m ON m.numedocu = CAST(c.numedocu AS text) WHERE c.numedocu = 5"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(tv::db::EngineSql(in, schema, SqlFlavor::Postgres), out) << in;
  // a trigger of the file's form: one block that makes its function and the trigger
  EXPECT_EQ(tv::db::EngineSql("CREATE TRIGGER falla BEFORE UPDATE OF nombre ON TC WHEN new.nombre <> 'x' BEGIN "
                              "SELECT RAISE(ABORT, 'disco lleno'); UPDATE tc SET nombre = 'y'; END",
                              schema, SqlFlavor::Postgres),
            "DO $tv_do$ BEGIN\nCREATE OR REPLACE FUNCTION \"falla\"() RETURNS trigger LANGUAGE plpgsql AS $tv_fn$\n"
            "BEGIN\n  IF new.nombre <> 'x' THEN\n    RAISE EXCEPTION '%', 'disco lleno';\n    UPDATE tc SET nombre = 'y';\n"
            "  END IF;\n  RETURN NEW;\nEND\n$tv_fn$;\nCREATE OR REPLACE TRIGGER \"falla\" BEFORE update OF \"nombre\" ON "
            "\"tc\" FOR EACH ROW EXECUTE FUNCTION \"falla\"();\nEND $tv_do$");
  EXPECT_EQ(tv::db::EngineSql("DROP TRIGGER IF EXISTS Falla", schema, SqlFlavor::Postgres),
            "DO $tv_do$ DECLARE t text; BEGIN SELECT c.relname INTO t FROM pg_trigger g JOIN pg_class c ON c.oid = "
            "g.tgrelid WHERE g.tgname = 'falla' AND pg_table_is_visible(c.oid) LIMIT 1; IF t IS NOT NULL THEN "
            "EXECUTE format('DROP TRIGGER %I ON %I', 'falla', t); END IF; END $tv_do$");
  EXPECT_EQ(tv::db::EngineSql("select ?", schema, SqlFlavor::Sqlite), "select ?");
  for (const char* bad : {"PRAGMA user_version", "INSERT OR REPLACE INTO tc VALUES (1, 2)", "SELECT typeof(x) FROM t",
                          "select 'abc", "select (1", "select 1; select 2", "select printf('%x', 1)"})
    EXPECT_THROW(tv::db::EngineSql(bad, schema, SqlFlavor::Postgres), std::invalid_argument) << bad;
}

}  // namespace
