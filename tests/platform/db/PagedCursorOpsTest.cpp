// A table in row-id order reads its ids in pages; every dataset operation on it gives what
// the same table read whole gives, also beyond the first page (1,024 ids).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"

namespace {
// With 3,000 rows, the paged order spans three pages of 1,024 ids, so cases such as row 2501 reach
// the third page.
constexpr int kPagedRows = 3000;

using Trace = std::vector<std::string>;

// Where the cursor stands, as text that both orders must share.
std::string Here(TTable& t) {
  // An empty table prints "-" instead of reading a field. Eof and Bof print as 0 or 1.
  std::string n = t.IsEmpty() ? "-" : std::to_string(t.FieldByName("n")->AsInteger);
  return "n=" + n + " eof=" + std::to_string(t.Eof) + " bof=" + std::to_string(t.Bof) +
         " recno=" + std::to_string(t.RecNo);
}

// expected is checked against the whole-order trace alone, so both orders cannot agree merely by
// being wrong together.
struct Case {
  const char* name;
  std::function<void(TTable&, Trace&)> run;
  const char* expected;  // a line the trace must hold (the whole order's answer)
};
}  // namespace

class PagedCursorOpsTest : public DbTest {
 protected:
  // Two tables with the same rows: "n" equals the row id, so ordering by it (a keyed
  // order, read whole at open) is the row-id order that the other one reads in pages.
  void Fill() {
    if (!server_) Sql("PRAGMA synchronous=OFF");  // thousands of single-row deletes: no sync for each
    // rowid is set to i, so n equals the row id. The recursive CTE makes all rows in one
    // statement, with a running "r1" to "r3000".
    for (const char* t : {"PAGED", "WHOLE"})
      Sql(std::string("DROP TABLE IF EXISTS ") + t + "; CREATE TABLE " + t +
          " (n INTEGER, a VARCHAR(10));"
          "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
          std::to_string(kPagedRows) + ") INSERT INTO " + t + " (rowid, n, a) SELECT i, i, 'r' || i FROM k;");
  }
  // Fill runs on every call, so each case and each order starts from the same 3,000 rows whatever
  // an earlier case deleted or edited.
  Trace Run(const Case& c, bool paged) {
    Fill();
    TTable t(nullptr);
    t.DatabaseName = "Contabilidad";
    t.TableName = paged ? "PAGED" : "WHOLE";
    // Only WHOLE gets a key order. PAGED, without one, is read in row-id order.
    if (!paged) t.IndexFieldNames = "n";
    t.Open();
    Trace trace;
    // A thrown exception becomes a trace line, so both orders must also fail with the same
    // message.
    try {
      c.run(t, trace);
    } catch (const Exception& e) {
      trace.push_back("throw: " + e.Message.str());
    }
    t.Close();
    return trace;
  }
};

TEST_F(PagedCursorOpsTest, EveryOperationGivesWhatTheWholeOrderGives) {
  const Case cases[] = {
      {"bookmark on row 2501 after First and Refresh",
       [](TTable& t, Trace& r) {
         // From the first row, MoveBy(2500) lands on n=2501.
         t.MoveBy(2500);
         TBookmark bm = t.GetBookmark();
         t.First();
         t.Refresh();
         r.push_back("valid=" + std::to_string(t.BookmarkValid(bm)));
         t.GotoBookmark(bm);
         r.push_back(Here(t));
       },
       "n=2501 eof=0 bof=0 recno=2501"},
      {"deleting in a loop empties the table",
       [](TTable& t, Trace& r) {
         int deleted = 0;
         // The loop advances only through Delete leaving the cursor on the next row, and it ends
         // when Eof turns true. All 3,000 deletes are expected.
         for (t.First(); !t.Eof; ++deleted) t.Delete();
         r.push_back("deleted=" + std::to_string(deleted) + " count=" + std::to_string(t.RecordCount));
       },
       "deleted=3000 count=0"},
      {"a delete leaves the cursor on the next row",
       [](TTable& t, Trace& r) {
         // MoveBy(1023) stands on n=1024, the last id of the first page. After the delete, n=1025
         // takes recno 1024 across the page boundary.
         t.MoveBy(1023);
         r.push_back(Here(t));
         t.Delete();
         r.push_back(Here(t));
         t.Next();
         r.push_back(Here(t));
       },
       "n=1025 eof=0 bof=0 recno=1024"},
      {"deleting the last row",
       [](TTable& t, Trace& r) {
         t.Last();
         t.Delete();
         r.push_back(Here(t) + " count=" + std::to_string(t.RecordCount));
       },
       "n=2999 eof=0 bof=0 recno=2999 count=2999"},
      {"locate beyond the first page",
       [](TTable& t, Trace& r) {
         // The last Locate looks for a missing key, and the trace records where the cursor stays.
         // loCaseInsensitive lets "R2950" match "r2950".
         r.push_back("found=" + std::to_string(t.Locate("n", Variant(2900), TLocateOptions())));
         r.push_back(Here(t));
         r.push_back("found=" + std::to_string(t.Locate("a", Variant(AnsiString("R2950")),
                                                        TLocateOptions{loCaseInsensitive})));
         r.push_back(Here(t));
         r.push_back("found=" + std::to_string(t.Locate("n", Variant(9999), TLocateOptions())));
         r.push_back(Here(t));
       },
       "n=2950 eof=0 bof=0 recno=2950"},
      {"filters on and off",
       [](TTable& t, Trace& r) {
         // Filtering with an empty Filter is expected to keep all 3,000 rows. "n > 2990" then
         // leaves 10.
         t.Filtered = true;
         r.push_back("count=" + std::to_string(t.RecordCount));
         t.Last();
         r.push_back(Here(t));
         t.Filter = "n > 2990";
         r.push_back("count=" + std::to_string(t.RecordCount));
         t.First();
         r.push_back(Here(t));
         t.Filtered = false;
         r.push_back("count=" + std::to_string(t.RecordCount));
         t.MoveBy(2000);
         r.push_back(Here(t));
       },
       "count=3000"},
      {"Last and Prior, back to the start",
       [](TTable& t, Trace& r) {
         t.Last();
         r.push_back(Here(t));
         t.Prior();
         r.push_back(Here(t));
         int steps = 0;
         // Steps back from n=2999 until Bof, recording how many Prior calls that took.
         for (; !t.Bof; ++steps) t.Prior();
         r.push_back("steps=" + std::to_string(steps) + " " + Here(t));
       },
       "n=2999 eof=0 bof=0 recno=2999"},
      {"Refresh keeps a row beyond the first page",
       [](TTable& t, Trace& r) {
         // Stands on n=2000; Refresh must keep that row, and Next must give 2001.
         t.MoveBy(1999);
         t.Refresh();
         r.push_back(Here(t));
         t.Next();
         r.push_back(Here(t));
       },
       "n=2001 eof=0 bof=0 recno=2001"},
      {"record count and walking",
       [](TTable& t, Trace& r) {
         t.Next();
         r.push_back("count=" + std::to_string(t.RecordCount) + " " + Here(t));
         int walked = 0;
         // After walking past the end, the cursor is expected to stay on n=3000 with eof=1.
         for (t.First(); !t.Eof; t.Next()) ++walked;
         r.push_back("walked=" + std::to_string(walked) + " " + Here(t));
         t.RecNo = 2600;
         r.push_back(Here(t));
       },
       "walked=3000 n=3000 eof=1 bof=0 recno=3000"},
      {"append and edit beyond the first page",
       [](TTable& t, Trace& r) {
         t.MoveBy(2600);
         t.Edit();
         t.FieldByName("a")->AsString = "cambiada";
         t.Post();
         r.push_back(Here(t));
         t.Append();
         // The appended row gets n=3001 and a row id the table assigns.
         t.FieldByName("n")->AsInteger = kPagedRows + 1;
         t.Post();
         r.push_back(Here(t) + " count=" + std::to_string(t.RecordCount));
         t.First();
         t.MoveBy(2600);
         // Moves away and back to n=2601 to show the edit was stored.
         r.push_back(Here(t) + " a=" + t.FieldByName("a")->AsString.str());
       },
       "n=2601 eof=0 bof=0 recno=2601 a=cambiada"},
      {"lookup beyond the first page",
       [](TTable& t, Trace& r) {
         t.MoveBy(1999);
         // Lookup must not move the cursor, which stays on n=2000, including when the key, 9999,
         // is missing.
         r.push_back("lookup=" + t.Lookup("n", Variant(2800), "a").AsString().str() + " " + Here(t));
         r.push_back("lookup=" + t.Lookup("n", Variant(9999), "a").AsString().str() + " " + Here(t));
       },
       "lookup=r2800 n=2000 eof=0 bof=0 recno=2000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole order runs first, and its trace is the reference the paged trace must equal line
    // for line.
    Trace whole = Run(c, false);
    Trace paged = Run(c, true);
    EXPECT_EQ(paged, whole);
    EXPECT_NE(std::find(whole.begin(), whole.end(), std::string(c.expected)), whole.end())
        << "the whole order gave:\n" << ::testing::PrintToString(whole);
  }
}
