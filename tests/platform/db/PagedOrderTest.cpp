// A table reads its order in pages as the cursor moves: walking it, keeping the row across a
// reload and appending while only part of the order is read give what a whole read gives.
#include <memory>
#include <vector>

#include "DbFixture.h"

namespace {
// The same count goes into both PL and MVT, and it is the RecordCount and final RecNo that every
// full walk below expects.
constexpr int kOrderedRows = 5000;  // several pages

// Runs the statement on the books' own connection and collects column 0 of each row as an integer;
// callers that take [0] rely on the query returning at least one row, as count(*) always does.
std::vector<long long> Ids(const std::string& sql) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  tv::db::Stmt st = conn->Prepare(sql);
  std::vector<long long> r;
  while (st.Step()) r.push_back(st.Column(0).i);
  return r;
}
}  // namespace

class PagedOrderTest : public DbTest {
 protected:
  // For row i, numecuen is NULL when i is a multiple of 7 and otherwise the text of (i*7919)%600
  // (i=1 gives "119", i=2 gives "238"), so codes repeat and their text order differs from
  // insertion order; nivel is NULL when i is a multiple of 5 and otherwise i%3; MVT gets debito =
  // i.
  void SetUp() override {
    DbTest::SetUp();
    // Many equal codes, nulls in both order columns, rows not written in order.
    Sql("CREATE INDEX PL_CuentaNivel ON PL (numecuen, nivel);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kOrderedRows) +
        ") INSERT INTO PL (numecuen, nombcuen, nivel) SELECT CASE WHEN i % 7 = 0 THEN NULL ELSE "
        "CAST((i * 7919) % 600 AS TEXT) END, 'n' || i, CASE WHEN i % 5 = 0 THEN NULL ELSE i % 3 END FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kOrderedRows) +
        ") INSERT INTO MVT (numecuen, debito) SELECT CAST(i % 50 AS TEXT), i FROM n;");
  }
};

// Each reference query ends in rowid, so rows with equal codes or NULLs have exactly one expected
// order; matching it row by row shows that no page boundary repeats or skips a row.
TEST_F(PagedOrderTest, WalkingListsEveryRowOnceInOrder) {
  // Each row by a column no two rows share.
  struct Case {
    const char* table;
    const char* order;
    const char* sql;
  } cases[] = {
      {"PL", "", "SELECT nombcuen FROM PL ORDER BY rowid"},
      {"PL", "numecuen", "SELECT nombcuen FROM PL ORDER BY numecuen, rowid"},
      {"PL", "numecuen;nivel", "SELECT nombcuen FROM PL ORDER BY numecuen, nivel, rowid"},
      {"PL", "nivel", "SELECT nombcuen FROM PL ORDER BY nivel, rowid"},
      {"MVT", "", "SELECT debito FROM MVT ORDER BY rowid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.order);
    auto t = OpenBooksTable(c.table, c.order);
    // PL rows are told apart by nombcuen ('n' || i) and MVT rows by debito (i), both unique per
    // row.
    bool pl = std::string(c.table) == "PL";
    TField* f = t->FieldByName(pl ? "nombcuen" : "debito");
    std::vector<std::string> got;
    for (t->First(); !t->Eof; t->Next()) got.push_back(pl ? f->AsString.str() : std::to_string(f->AsInteger));
    EXPECT_EQ(t->RecordCount, kOrderedRows);
    auto conn = tv::db::ConnectionFor("Contabilidad");
    tv::db::Stmt st = conn->Prepare(c.sql);
    size_t k = 0;
    while (st.Step()) {
      // Stops the case before got is indexed past its end when the table listed fewer rows than
      // the query.
      ASSERT_LT(k, got.size());
      // a NUMERIC column reads as an integer on the file, as an exact decimal on the server
      ASSERT_EQ(got[k], pl ? st.Column(0).s : std::to_string(static_cast<long long>(st.Column(0).Number())))
          << "row " << k;
      ++k;
    }
    // Equal only when neither side has rows the other lacks.
    EXPECT_EQ(k, got.size());
  }
}

TEST_F(PagedOrderTest, ReloadKeepsARowBeyondTheFirstPage) {
  auto t = OpenBooksTable("PL", "");
  auto other = OpenBooksTable("PL", "");
  // From the first row, MoveBy(4990) lands on row 4991, well past the first page, so the reload
  // has to find a row it has not just read.
  t->MoveBy(kOrderedRows - 10);
  AnsiString name = t->FieldByName("nombcuen")->AsString;
  // A row written elsewhere makes the cursor read its order again.
  other->Append();
  other->FieldByName("numecuen")->AsString = "0";
  other->FieldByName("nombcuen")->AsString = "nueva";
  other->Post();
  // The cursor must still show the same row after the other table's Post, and the count must
  // include the new row.
  EXPECT_EQ(t->FieldByName("nombcuen")->AsString, name);
  EXPECT_EQ(t->RecordCount, kOrderedRows + 1);
}

TEST_F(PagedOrderTest, AppendWithPartOfTheOrderReadShowsEachRowOnce) {
  for (const char* order : {"", "numecuen;nivel"}) {
    SCOPED_TRACE(order);
    auto t = OpenBooksTable("PL", order);
    // After one Next only the start of the order has been read; the appended and inserted rows
    // below carry codes that are placed by where they fall in the order.
    t->Next();
    t->Append();
    t->FieldByName("numecuen")->AsString = "599";
    t->FieldByName("nombcuen")->AsString = "ultima";
    t->Post();
    // After Post the cursor stays on the row just written.
    EXPECT_EQ(t->FieldByName("nombcuen")->AsString, "ultima");
    t->Insert();
    t->FieldByName("numecuen")->AsString = "1";
    t->FieldByName("nombcuen")->AsString = "insertada";
    t->Post();
    int n = 0;
    for (t->First(); !t->Eof; t->Next()) ++n;
    EXPECT_EQ(n, t->RecordCount);
    // Counting by walking, by RecordCount and in the database must agree, so neither new row shows
    // twice or goes missing.
    EXPECT_EQ(n, static_cast<int>(Ids("SELECT count(*) FROM PL")[0]));
    // Puts PL back to its 5000 rows so the next order starts from the same data.
    Sql("DELETE FROM PL WHERE nombcuen IN ('ultima', 'insertada')");
  }
}

TEST_F(PagedOrderTest, ReadingAllAtOnceGivesTheWalkAndEndsWhereItEnds) {
  // NULL cells become "<null>" so they compare as a distinct value from any name.
  auto text = [](const tv::db::Cell& c) { return c.IsNull() ? std::string("<null>") : c.s; };
  for (const char* order : {"", "numecuen;nivel"}) {
    SCOPED_TRACE(order);
    auto walked = OpenBooksTable("PL", order);
    TField* name = walked->FieldByName("nombcuen");
    std::vector<std::string> expected;
    for (walked->First(); !walked->Eof; walked->Next()) expected.push_back(name->AsString.str());

    auto t = OpenBooksTable("PL", order);
    // Starts on row 4, yet the callback must receive every row from the first one.
    t->MoveBy(3);
    std::vector<std::string> got;
    // True means the table did the read itself rather than leaving it to a walk.
    ASSERT_TRUE(t->ReadAllRowsAtOnce([&](const tv::db::Record& r) { got.push_back(text(r[1])); }));
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(t->Eof);
    EXPECT_FALSE(t->Bof);
    EXPECT_EQ(t->RecNo, kOrderedRows);
    EXPECT_EQ(t->FieldByName("nombcuen")->AsString, expected.back());
  }
  // One row: the walk ends on it with Bof still set.
  Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('1', 'uno')");
  auto one = OpenBooksTable("TC", "");
  int rows = 0;
  ASSERT_TRUE(one->ReadAllRowsAtOnce([&](const tv::db::Record&) { ++rows; }));
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(one->Eof);
  EXPECT_TRUE(one->Bof);
}

// Each setup below must make ReadAllRowsAtOnce return false without calling the callback, and
// leave the cursor on record 1.
TEST_F(PagedOrderTest, ReadingAllAtOnceLeavesWatchedOrFilteredTablesToTheWalk) {
  auto reads = [](TTable* t) {
    int n = 0;
    bool done = t->ReadAllRowsAtOnce([&](const tv::db::Record&) { ++n; });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t->RecNo, 1) << "on the first row, as First() leaves it";
    return done;
  };
  auto t = OpenBooksTable("PL", "");
  // Moving to record 2 first makes RecNo == 1 afterwards show that the call went back to the first
  // row.
  t->Next();
  {
    TDataSource source(nullptr);
    source.DataSet = t.get();
    EXPECT_FALSE(reads(t.get()));
    // Detached before source is destroyed at the end of the block.
    source.DataSet = nullptr;
  }
  t->AfterScroll = [](TDataSet*) {};
  EXPECT_FALSE(reads(t.get()));
  t->AfterScroll = nullptr;
  t->Filter = "nivel=1";
  t->Filtered = true;
  EXPECT_FALSE(reads(t.get()));
  Sql("DELETE FROM TC");
  auto empty = OpenBooksTable("TC", "");
  // An empty table returns false, never calls the callback and ends at Eof.
  EXPECT_FALSE(empty->ReadAllRowsAtOnce([](const tv::db::Record&) { ADD_FAILURE(); }));
  EXPECT_TRUE(empty->Eof);
}
