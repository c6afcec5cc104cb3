// Query results are read as the cursor needs them: counts, the last row, moving back and
// bookmarks still see the whole result, and a write on the database while a result is
// half read neither waits on it nor changes what it shows.
#include <memory>

#include "DbFixture.h"
#include "OtherProcess.h"

namespace {
std::unique_ptr<TQuery> OpenQuery(const char* sql) {
  auto q = std::make_unique<TQuery>(nullptr);
  q->DatabaseName = "Contabilidad";
  q->SQL->Add(sql);
  q->Open();
  return q;
}

void Fill(DbTest& t, int n) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  conn->Exec("BEGIN");
  for (int k = 1; k <= n; ++k)
    conn->Exec("INSERT INTO MVT (numedocu, debito) VALUES ('" + std::to_string(k) + "', " + std::to_string(k) + ")");
  conn->Exec("COMMIT");
  (void)t;
}
}  // namespace

TEST_F(DbTest, StreamedResultNavigatesLikeALoadedOne) {
  Fill(*this, 2000);
  auto q = OpenQuery("select numedocu, debito from mvt");
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "1");
  for (int k = 0; k < 300; ++k) q->Next();
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "301");
  TBookmark bm = q->GetBookmark();
  q->MoveBy(1000);
  EXPECT_EQ(q->RecNo, 1301);
  q->Last();
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "2000");
  EXPECT_EQ(q->RecordCount, 2000);
  q->Prior();
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "1999");
  q->GotoBookmark(bm);
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "301");
  EXPECT_TRUE(q->Locate("numedocu", Variant("1777"), {}));
  EXPECT_EQ(q->RecNo, 1777);

  auto r = OpenQuery("select numedocu from mvt where debito > 1990");
  int n = 0;
  for (r->First(); !r->Eof; r->Next()) ++n;
  EXPECT_EQ(n, 10);
  auto f = OpenQuery("select numedocu, debito from mvt");
  f->Filter = "debito > 1995";
  f->Filtered = true;
  EXPECT_EQ(f->RecordCount, 5);
}

TEST_F(DbTest, WriteWhileAResultIsHalfReadIsCommittedAndTheResultStaysAsOpened) {
  Fill(*this, 1000);
  auto q = OpenQuery("select numedocu from mvt");
  q->Next();
  {
    auto t = std::make_unique<TTable>(nullptr);
    t->DatabaseName = "Contabilidad";
    t->TableName = "MVT";
    t->Open();
    t->Append();
    t->FieldByName("numedocu")->AsString = "nuevo";
    t->Post();
  }
  tv::db::ConnectionFor("Contabilidad")->Exec("DROP TABLE PL");
  // another process sees the row at once: the write was not held back by the open read (the
  // overflow, on a value the server cannot work out beforehand, fails the other process)
  EXPECT_EQ(tv::db::testing::RunSqlInOtherProcess(
                dir_, "SELECT CASE WHEN (SELECT count(*) FROM MVT)=1001 THEN 1 ELSE "
                      "abs(-9223372036854775807 - 1 + 0 * (SELECT count(*) FROM MVT)) END"),
            0);
  EXPECT_EQ(q->RecordCount, 1000);
  q->Last();
  EXPECT_EQ(q->FieldByName("numedocu")->AsString, "1000");
}

// A count asked of a result still being read is the database's: it matches the rows read
// afterwards, whatever the text ends with.
TEST_F(DbTest, CountOfAResultStillBeingReadMatchesItsRows) {
  Fill(*this, 10000);  // more than a read ahead: the count is the database's
  for (const char* sql : {"select numedocu from mvt where debito > 10 order by debito desc",
                          "select numedocu from mvt where debito > 10;  "}) {
    SCOPED_TRACE(sql);
    auto q = OpenQuery(sql);
    q->Next();
    EXPECT_EQ(q->RecordCount, 9990);
    EXPECT_EQ(q->RecNo, 2);
    int n = 0;
    for (q->First(); !q->Eof; q->Next()) ++n;
    EXPECT_EQ(n, 9990);
    EXPECT_EQ(q->RecordCount, 9990);
  }
}
