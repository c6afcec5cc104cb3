// Translator unit cases that need no database: quoting helpers, rewritten forms and errors.
#include <gtest/gtest.h>

#include <map>

#include "platform/db/Storage.h"
#include "platform/db/sql/Translator.h"

namespace {

using tv::db::ColumnInfo;
using tv::db::ColumnKind;

// A SchemaLookup over an in-memory map of three tables, so translation runs with no database.
// ResolveTable turns the written name into its stored form and matches it against the keys
// ignoring case, returning the key's own spelling. Columns then looks that key up exactly, so it
// expects what ResolveTable returned.
class FakeSchema : public tv::db::SchemaLookup {
 public:
  FakeSchema() {
    // The kinds drive the rewrites the cases expect: MVT's Date `fecha` makes literals compared
    // with it convert to ISO dates, and asientos has a Logical column named `Check`, which the
    // translated forms quote.
    tables_["MVT"] = {{"numecuen", ColumnKind::Text}, {"debito", ColumnKind::Number},
                      {"fecha", ColumnKind::Date}, {"detalle", ColumnKind::Text}};
    tables_["pac"] = {{"icd", ColumnKind::Number}, {"m1", ColumnKind::Number}};
    tables_["asientos"] = {{"NUMECUEN", ColumnKind::Text}, {"Check", ColumnKind::Logical}};
  }
  // Example: "mvt" is already a stored name and matches key "MVT" by strcasecmp, so "MVT" is
  // returned and the output reads from "MVT". A table with no key gives nullopt.
  std::optional<std::string> ResolveTable(std::string_view written) const override {
    std::string name = tv::db::StoredTableName(written);
    for (const auto& [k, v] : tables_)
      if (strcasecmp(k.c_str(), name.c_str()) == 0) return k;
    return std::nullopt;
  }
  // Case-sensitive; an unknown table yields an empty list rather than an error.
  std::vector<ColumnInfo> Columns(std::string_view t) const override {
    auto it = tables_.find(std::string(t));
    return it == tables_.end() ? std::vector<ColumnInfo>{} : it->second;
  }

 private:
  // Keys are the spellings that show up quoted in translated output.
  std::map<std::string, std::vector<ColumnInfo>> tables_;
};

// Translates with a fresh schema in the default flavor and keeps only the statements.
std::vector<std::string> Tr(const std::string& sql) {
  FakeSchema s;
  return tv::db::TranslateLocalSql(sql, s).statements;
}

// QuoteSqlValue doubles each quote and wraps the text, while EscapeSqlText only doubles.
// StoredTableName drops quotes, directory and the .db extension and turns '-' and ' ' into '_',
// e.g. "C:\x\a-b c.db" gives "a_b_c".
TEST(Translator, QuotingHelpers) {
  EXPECT_EQ(tv::db::QuoteSqlValue("O'Neil"), "'O''Neil'");
  EXPECT_EQ(tv::db::EscapeSqlText("a'b''c"), "a''b''''c");
  EXPECT_EQ(tv::db::EscapeLikePattern("5%_\\'x"), "5\\%\\_\\\\''x");
  EXPECT_EQ(tv::db::StoredTableName("'/tmp/tv_ab12.db'"), "tv_ab12");
  EXPECT_EQ(tv::db::StoredTableName("MVT.db"), "MVT");
  EXPECT_EQ(tv::db::StoredTableName("\"plPpto.DB\""), "plPpto");
  EXPECT_EQ(tv::db::StoredTableName("C:\\x\\a-b c.db"), "a_b_c");
}

// Parsing ignores case and spaces inside the parentheses and reports a text length through the
// optional pointer. The loop checks that each non-text kind comes back from its own declared form.
TEST(Translator, DeclaredTypesRoundTrip) {
  int size = 0;
  EXPECT_EQ(tv::db::DeclaredType(ColumnKind::Text, 18), "VARCHAR(18)");
  EXPECT_EQ(tv::db::KindOfDeclaredType("VARCHAR(18)", &size), ColumnKind::Text);
  EXPECT_EQ(size, 18);
  EXPECT_EQ(tv::db::KindOfDeclaredType("char( 12 )", &size), ColumnKind::Text);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(tv::db::KindOfDeclaredType("numeric(13,2)"), ColumnKind::Number);
  EXPECT_EQ(tv::db::KindOfDeclaredType("float"), ColumnKind::Number);
  EXPECT_EQ(tv::db::KindOfDeclaredType("INT"), ColumnKind::Integer);
  EXPECT_EQ(tv::db::KindOfDeclaredType("SMALLINT"), ColumnKind::Integer);
  EXPECT_EQ(tv::db::KindOfDeclaredType("DATE"), ColumnKind::Date);
  EXPECT_EQ(tv::db::KindOfDeclaredType("TIMESTAMP"), ColumnKind::DateTime);
  EXPECT_EQ(tv::db::KindOfDeclaredType("BOOLEAN"), ColumnKind::Logical);
  EXPECT_EQ(tv::db::KindOfDeclaredType("MEMO"), ColumnKind::Memo);
  for (auto k : {ColumnKind::Number, ColumnKind::Integer, ColumnKind::Date, ColumnKind::DateTime,
                 ColumnKind::Logical, ColumnKind::Memo})
    EXPECT_EQ(tv::db::KindOfDeclaredType(tv::db::DeclaredType(k)), k);
}

// Local SQL against the SQLite statements expected. Besides the date and quote rewrites: LIKE
// becomes GLOB with % as * and _ as ?, and literal [, * and ? are bracketed. A text `+` becomes
// ||, SUBSTRING FROM/FOR becomes substr with max(n, 0), and the update of pac.icd by icd+1 becomes
// two statements that shift by 1000000000000 and back.
TEST(Translator, RewrittenForms) {
  struct C { const char* in; std::vector<std::string> out; } cases[] = {
      {"select * from mvt where fecha<'1/2/2024' and detalle=\"fecha\"",
       {"select * from \"MVT\" where fecha < '2024-01-02' and detalle = 'fecha'"}},
      // a unary plus keeps the planner off the column's index; the date still converts
      {"select * from mvt where +fecha>='1/2/2024' and +Fecha<='12/31/2024'",
       {"select * from \"MVT\" where + fecha >= '2024-01-02' and + Fecha <= '2024-12-31'"}},
      {"select numecuen from mvt where detalle like '50[%]*?'",
       {"select numecuen from \"MVT\" where detalle GLOB '50[[]*][*][?]'"}},
      {"select numecuen from mvt where numecuen not like \"4_%\";",
       {"select numecuen from \"MVT\" where numecuen not GLOB '4?*'"}},
      {"update mvt set numecuen='9'+substring(numecuen from 2 for n) where numecuen like '1%'",
       {"update \"MVT\" SET numecuen = '9' || substr(numecuen, 2, max(n, 0)) where numecuen GLOB '1*'"}},
      {"update pac set icd=icd+1 where icd>=4",
       {"update \"pac\" SET icd = (icd + 1) + 1000000000000 where icd >= 4",
        "UPDATE \"pac\" SET \"icd\" = \"icd\" - 1000000000000 WHERE \"icd\" >= 1000000000000 / 2"}},
      {"update pac set m1=m1+1 where icd=4", {"update \"pac\" SET m1 = m1 + 1 where icd = 4"}},
      {"update asientos set check=true where numecuen is null",
       {"update \"asientos\" SET \"check\" = true where numecuen is null"}},
      {"select trim(both ' ' from detalle) from mvt",
       {"select trim(detalle, ' ') from \"MVT\""}},
      {"drop table 'infPpto.db'", {"DROP TABLE IF EXISTS \"infPpto\""}},
      // neither engine takes the assigned column qualified
      {"update mvt set mvt.detalle='x' where mvt.numecuen='1'",
       {"update \"MVT\" SET detalle = 'x' where \"MVT\".numecuen = '1'"}},
      // a date literal named like a date column of another branch is a date on both engines
      {"select fecha as f from mvt union select '1/31/2024' as f from mvt",
       {"select fecha as \"f\" from \"MVT\" union select '2024-01-31' as \"f\" from \"MVT\""}},
  };
  // Comparing whole vectors checks both the number of statements and each text.
  for (const auto& c : cases) EXPECT_EQ(Tr(c.in), c.out) << c.in;
}

// The server's spelling of the same local SQL: the common SQL the translator writes, as the
// server's rewriter spells it (run on a server by the tests beside).
TEST(Translator, ServerForms) {
  // In the Postgres flavor `select *` is expanded from the schema and table names stay lowercase.
  // A grouped query gets min() around ungrouped columns and an ORDER BY of the groups. LIKE with
  // ESCAPE becomes an anchored ~ pattern, and `true` becomes 1. An INSERT gets its column list and
  // '' becomes NULL. A derived table gets a tv_sub alias, and a number column compared with text
  // is cast.
  struct C { const char* in; std::vector<std::string> out; } cases[] = {
      {"select * from mvt where fecha<'1/2/2024' and detalle=\"fecha\"",
       {"select \"numecuen\", \"debito\", \"fecha\", \"detalle\" from \"mvt\" where fecha < '2024-01-02' and detalle = "
        "'fecha'"}},
      {"select numecuen, detalle, sum(debito) from mvt group by numecuen",
       {"select numecuen, min(detalle) AS \"detalle\", sum(debito) from \"mvt\" group by numecuen ORDER BY numecuen "
        "NULLS FIRST"}},
      {"select numecuen from mvt where numecuen=1105 and detalle like '50\\%!_%' escape '!' order by detalle desc",
       {"select numecuen from \"mvt\" where numecuen = '1105' and detalle ~ '^50\\\\.*_.*$' order by detalle desc "
        "NULLS LAST"}},
      {"update asientos set check=true where numecuen is null",
       {"update \"asientos\" SET \"check\" = 1 where numecuen is null"}},
      {"update pac set icd=icd+1 where icd>=4",
       {"update \"pac\" SET icd = (icd + 1) + 1000000000000 where icd >= 4",
        "UPDATE \"pac\" SET \"icd\" = \"icd\" - 1000000000000 WHERE \"icd\" >= 1000000000000 / 2"}},
      {"insert into mvt values ('1', 2, '3/1/2024', '')",
       {"insert into \"mvt\" (\"numecuen\", \"debito\", \"fecha\", \"detalle\") values ('1', 2, '2024-03-01', NULL)"}},
      {"select * from (select numecuen from mvt m cross join pac on icd=1)",
       {"select * from (select numecuen from \"mvt\" \"m\" join \"pac\" on icd = 1) AS tv_sub16"}},
      // a number column beside a text column, a text in arithmetic, a unary plus
      {"select m.numecuen from mvt m, pac p where p.icd = m.numecuen and +fecha > '1/1/2024' and debito * '2x' > 1",
       {"select \"m\".numecuen from \"mvt\" \"m\", \"pac\" \"p\" where CAST(\"p\".icd AS text) = \"m\".numecuen and "
        "fecha > '2024-01-01' and debito * (2) > 1"}},
  };
  // One schema serves every case, since lookups never change it.
  FakeSchema s;
  for (const auto& c : cases)
    EXPECT_EQ(tv::db::TranslateLocalSql(c.in, s, tv::db::SqlFlavor::Postgres).statements, c.out) << c.in;
}

// returnsRows follows the statement's leading keyword, not words inside literals. Refused: an
// unterminated quote, unbalanced parentheses, month 13, non-date text against a date column, two
// statements, empty text and extract(week). The Postgres flavor also refuses a SELECT with no
// column list.
TEST(Translator, ClassifiesRowsAndRejectsBadText) {
  FakeSchema s;
  EXPECT_TRUE(tv::db::TranslateLocalSql("  select 1", s).returnsRows);
  EXPECT_FALSE(tv::db::TranslateLocalSql("delete from mvt where detalle='select '", s).returnsRows);
  for (const char* bad : {"select * from mvt where detalle='abc", "select (1 from mvt", "select 1)",
                          "select * from mvt where fecha>'13/45/2024'",
                          "select * from mvt where fecha='ayer'", "select 1; delete from mvt", "",
                          "select extract(week from fecha) from mvt"})
    EXPECT_THROW(tv::db::TranslateLocalSql(bad, s), std::invalid_argument) << bad;
  // the server would run a SELECT with no columns
  for (const char* bad : {"select from where", "select distinct from mvt", "select * from mvt where exists (select)"})
    EXPECT_THROW(tv::db::TranslateLocalSql(bad, s, tv::db::SqlFlavor::Postgres), std::invalid_argument) << bad;
}

}  // namespace
