/*
 * Tests of the database layer through tables, queries, data sources, batch moves and a few engine
 * helpers, on the books the fixture makes. Also defines the fixture's statement runner: on a
 * server location it splits the text at each ';' and runs the pieces one by one through the
 * connection; on a file it hands the whole text to sqlite3_exec on the connection's handle. On
 * success on either path it then calls SchemaChanged and TouchAll on the connection before
 * returning. The tests cover alias repointing, name forms, navigation, Locate, filters, field
 * conversion, key violations, transactions, a killed process, queries, notifications and rebuilds.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "DbFixture.h"
#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Handle.h"

// Returns 0 on success. On the server path a failure stops at the first failing piece, and err
// points into a static string, so the message outlives the call but is replaced by the next
// failure; SchemaChanged and TouchAll are then not called.
int DbTest::sqlite3_exec_wrapper(const std::string& sql, char** err) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  if (tv::db::IsServerLocation(conn->Folder())) {
    static std::string message;
    try {
      size_t from = 0;
      // Plain split at every ';': for "A; ;B" it runs A, skips the blank middle piece and runs B,
      // and a trailing ';' yields nothing.
      while (from < sql.size()) {
        size_t end = sql.find(';', from);
        if (end == std::string::npos) end = sql.size();
        std::string one = sql.substr(from, end - from);
        from = end + 1;
        // Only space, tab and newline count as blank here.
        if (one.find_first_not_of(" \t\n") == std::string::npos) continue;
        conn->Exec(one);
      }
    } catch (const std::exception& e) {
      message = e.what();
      *err = message.data();
      return 1;
    }
    conn->SchemaChanged();
    conn->TouchAll();
    return 0;
  }
  // sqlite3_exec runs every statement in the text itself and stops at the first error; a nonzero
  // rc makes the fixture's Sql fail its assertion.
  int rc = sqlite3_exec(tv::db::sqlite::HandleOf(*conn), sql.c_str(), nullptr, nullptr, err);
  conn->SchemaChanged();
  conn->TouchAll();
  return rc;
}

namespace {
// Like OpenBooksTable, but the database may also be a folder path instead of the alias.
std::unique_ptr<TTable> OpenTable(const char* name, const char* db = "Contabilidad") {
  auto t = std::make_unique<TTable>(nullptr);
  t->DatabaseName = db;
  t->TableName = name;
  t->Open();
  return t;
}

// Appends and posts one account row, so the cursor is left on the new row; saldo defaults to 0.
void AddAccount(TTable& t, const char* code, const char* name, double saldo = 0) {
  t.Append();
  t.FieldByName("numecuen")->AsString = code;
  t.FieldByName("nombcuen")->AsString = name;
  t.FieldByName("saldo")->AsFloat = saldo;
  t.Post();
}
}  // namespace

TEST_F(DbTest, AliasRepointingClosesAndReopensOnTheNewFolder) {
  // Repointing an alias to another folder only exists for books in a folder.
  if (server_) GTEST_SKIP() << "solo libros en una carpeta";
  auto pl = OpenTable("PL.db");
  AddAccount(*pl, "1105", "Caja");
  ASSERT_EQ(pl->RecordCount, 1);

  // The second folder sits inside dir_, so TearDown's remove_all deletes it too.
  std::string other = dir_ + "otro/";
  std::filesystem::create_directory(other);
  auto conn = tv::db::ConnectionFor(other.c_str());
  conn->Exec("CREATE TABLE pl (numecuen VARCHAR(18), nombcuen VARCHAR(60), saldo NUMERIC)");

  // Deleting the alias closes tables open on it.
  Session->DeleteAlias("Contabilidad");
  EXPECT_FALSE(pl->Active);
  Session->AddStandardAlias("Contabilidad", other.c_str(), "PARADOX");
  pl->Open();
  // The second folder's pl has no rows, so the reopened table shows 0.
  EXPECT_EQ(pl->RecordCount, 0);
  Session->AddStandardAlias("Contabilidad", dir_.c_str(), "PARADOX");
  // Re-adding the alias with a different folder while the table is open closes it again.
  EXPECT_FALSE(pl->Active);
  pl->Active = true;
  EXPECT_EQ(pl->RecordCount, 1);
  EXPECT_EQ(pl->FieldByName("NOMBCUEN")->AsString, "Caja");
  // The fixture releases the database only by its alias, so the database opened on the second
  // folder is released here.
  tv::db::ReleaseDatabase(other.c_str());
}

TEST_F(DbTest, TableNamesInAnyFormAndFolderPaths) {
  if (server_) GTEST_SKIP() << "solo libros en una carpeta";
  // Extension, case and single or double quotes all come down to the stored name "PL".
  for (const char* n : {"PL.db", "pl", "'Pl.DB'", "\"pl.db\""}) {
    auto t = OpenTable(n);
    EXPECT_EQ(t->StoredName(), "PL") << n;
  }
  // The database is given as a folder path; the fixture's MVT has 7 columns.
  auto byPath = OpenTable("mvt.db", dir_.c_str());
  EXPECT_EQ(byPath->FieldCount, 7);
  TTable missing(nullptr);
  missing.DatabaseName = "Contabilidad";
  missing.TableName = "nada.db";
  try {
    missing.Open();
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), DBIERR_NOSUCHTABLE);
  }
  // Exists stays false after the failed Open.
  EXPECT_FALSE(missing.Exists);
  // The file helpers take a path with ".db" in any case: "Mvt.db" reaches the table MVT, and once
  // deleted it no longer exists under the alias.
  EXPECT_TRUE(tv::db::TableFileExists((dir_ + "Mvt.db").c_str()));
  EXPECT_TRUE(tv::db::DeleteTableFile((dir_ + "Mvt.db").c_str()));
  EXPECT_FALSE(tv::db::TableExists("Contabilidad", "MVT"));
}

// TC's primary key is cedulanit, so rows posted as 30, 10, 20 read back 10, 20, 30.
TEST_F(DbTest, CursorNavigationInKeyAndInsertionOrder) {
  auto tc = OpenTable("TC");
  for (auto [id, name] : {std::pair{"30", "Carlos"}, {"10", "Zoe"}, {"20", "Ana"}}) {
    tc->Append();
    tc->FieldByName("cedulanit")->AsString = id;
    tc->FieldByName("nombre")->AsString = name;
    tc->Post();
  }
  // key order
  std::string ids;
  for (tc->First(); !tc->Eof; tc->Next()) ids += tc->FieldByName("cedulanit")->AsString.str() + ",";
  EXPECT_EQ(ids, "10,20,30,");
  EXPECT_TRUE(tc->Eof);
  // Running past the end sets Eof but RecNo stays on the last row, 3.
  EXPECT_EQ(tc->RecNo, 3);
  tc->Prior();
  EXPECT_EQ(tc->FieldByName("cedulanit")->AsString, "20");
  EXPECT_FALSE(tc->Bof);
  // From "20" the first Prior reaches "10" and the second sets Bof, leaving RecNo at 1.
  tc->Prior();
  tc->Prior();
  EXPECT_TRUE(tc->Bof);
  EXPECT_EQ(tc->RecNo, 1);
  // From row 1 of 3, MoveBy(5) can move only 2 rows and returns that count.
  EXPECT_EQ(tc->MoveBy(5), 2);
  EXPECT_TRUE(tc->Eof);
  // named index and back
  tc->IndexName = "IdxNombre";
  tc->First();
  EXPECT_EQ(tc->FieldByName("nombre")->AsString, "Ana");
  tc->IndexName = "";
  tc->First();
  EXPECT_EQ(tc->FieldByName("nombre")->AsString, "Zoe");

  // insertion order without a key; navigation posts a modified row
  auto pl = OpenTable("PL");
  AddAccount(*pl, "2", "B");
  AddAccount(*pl, "1", "A");
  pl->First();
  EXPECT_EQ(pl->FieldByName("numecuen")->AsString, "2");
  pl->Edit();
  pl->FieldByName("nombcuen")->AsString = "Bancos";
  // Moving with a pending edit posts it first, which the count below confirms.
  pl->Next();
  EXPECT_EQ(pl->State, dsBrowse);
  EXPECT_EQ(Scalar("select count(*) from PL where nombcuen='Bancos'"), 1);
}

TEST_F(DbTest, SharedCursorSeesChangesMadeBySqlAndStaysOnItsRow) {
  auto pl = OpenTable("PL");
  for (const char* c : {"1", "2", "3", "4"}) AddAccount(*pl, c, c);
  // The cursor is on "3", row 3, when SQL deletes "1" beneath it.
  ASSERT_TRUE(pl->Locate("numecuen", "3", {}));
  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  q.SQL->Add("delete from pl where numecuen='1'");
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected, 1);
  EXPECT_EQ(pl->RecordCount, 3);
  EXPECT_EQ(pl->FieldByName("numecuen")->AsString, "3");
  // The cursor stays on "3", whose position drops from 3 to 2.
  EXPECT_EQ(pl->RecNo, 2);
  TBookmark bm = pl->GetBookmark();
  pl->Last();
  pl->GotoBookmark(bm);
  EXPECT_EQ(pl->FieldByName("numecuen")->AsString, "3");
  pl->FreeBookmark(bm);
}

TEST_F(DbTest, LocateVariants) {
  auto pl = OpenTable("PL");
  AddAccount(*pl, "1105", "Caja General", 10);
  AddAccount(*pl, "1110", "Bancos", 20);
  AddAccount(*pl, "2205", "Ñandú proveedores", 30);
  // A fourth row with a null numecuen, found below by the '' key.
  pl->Append();
  pl->FieldByName("nombcuen")->AsString = "sin cuenta";
  pl->Post();

  struct Case {
    const char* fields;
    Variant values;
    TLocateOptions opts;
    const char* expectName;  // nullptr = not found
  } cases[] = {
      {"numecuen", Variant("1110"), {}, "Bancos"},
      {"NumeCuen;nombcuen", VarArrayOf({"1105", "Caja General"}), {}, "Caja General"},
      {"numecuen;nombcuen", VarArrayOf({"1105", "Bancos"}), {}, nullptr},
      {"nombcuen", Variant("caja general"), {}, nullptr},
      {"nombcuen", Variant("caja general"), {loCaseInsensitive}, "Caja General"},
      {"nombcuen", Variant("ñandú"), {loCaseInsensitive, loPartialKey}, "Ñandú proveedores"},
      {"nombcuen", Variant("Ban"), TLocateOptions() << loPartialKey, "Bancos"},
      {"saldo", Variant("20"), {}, "Bancos"},  // text key against a number field
      {"saldo", Variant(30), {}, "Ñandú proveedores"},
      {"numecuen", Variant(""), {}, "sin cuenta"},  // '' finds the null row
  };
  for (const auto& c : cases) {
    // Each case starts on the first row, so a failed Locate must leave RecNo at 1.
    pl->First();
    // Fields go ';'-separated in any case; values match exactly unless loCaseInsensitive or
    // loPartialKey loosen them, the latter as a prefix, "Ban" finding "Bancos".
    bool found = pl->Locate(c.fields, c.values, c.opts);
    EXPECT_EQ(found, c.expectName != nullptr) << c.fields;
    if (c.expectName) EXPECT_EQ(pl->FieldByName("nombcuen")->AsString, c.expectName) << c.fields;
    else EXPECT_EQ(pl->RecNo, 1) << "cursor moved on a failed Locate";
  }
  Variant v = pl->Lookup("numecuen", "2205", "nombcuen");
  EXPECT_EQ(v.AsString(), "Ñandú proveedores");
  // A key with no row gives a null Variant, not an exception.
  EXPECT_TRUE(pl->Lookup("numecuen", "9", "nombcuen").IsNull());
}

TEST_F(DbTest, FilterExpressions) {
  auto pl = OpenTable("PL");
  struct Row {
    const char* code;
    const char* nat;
    double saldo;
  } rows[] = {{"1", "S", 0}, {"2", "N", 5}, {"3", "S", 7}, {"4", "", 0}};
  for (auto r : rows) {
    pl->Append();
    pl->FieldByName("numecuen")->AsString = r.code;
    pl->FieldByName("naturaleza")->AsString = r.nat;
    pl->FieldByName("saldo")->AsFloat = r.saldo;
    // nivel is the code as a number, so rows 1 to 4 have nivel 1 to 4.
    pl->FieldByName("nivel")->AsInteger = std::atoi(r.code);
    pl->Post();
  }
  struct Case {
    const char* filter;
    int count;
  } cases[] = {
      {"naturaleza='S'", 2},
      {"naturaleza='S' or naturaleza='N'", 3},
      {"numecuen='3' and naturaleza='S' or naturaleza=''", 2},  // AND before OR, '' = null
      {"saldo<>0 and nivel<>0", 2},
      {"nivel='2'", 1},  // quoted number against a number field
      {"(naturaleza='S' or naturaleza='N') and saldo>5", 1},
      {"naturaleza<>''", 3},
      {"saldo='5' or saldo='7'", 2},            // quoted numbers against a float field
      {"numecuen='_' or numecuen='%'", 0},     // no wildcards in a filter
  };
  int changes = 0;
  TDataSource ds(nullptr);
  ds.DataSet = pl.get();
  // Only row-level notifications, those with no field, are counted.
  ds.OnDataChange = [&](TObject*, TField* f) {
    if (!f) ++changes;
  };
  for (const auto& c : cases) {
    pl->Filter = c.filter;
    pl->Filtered = true;
    // RecordCount and a First-to-Eof walk must agree on the filtered rows.
    EXPECT_EQ(pl->RecordCount, c.count) << c.filter;
    int n = 0;
    for (pl->First(); !pl->Eof; pl->Next()) ++n;
    EXPECT_EQ(n, c.count) << c.filter;
    changes = 0;
    pl->Filtered = false;
    EXPECT_GE(changes, 1) << "filter toggle notifies";
  }
  EXPECT_EQ(pl->RecordCount, 4);
  pl->Filter = "nosuchfield='x'";
  // An unknown field in the filter throws when filtering is switched on, not when Filter is set.
  EXPECT_THROW(pl->Filtered = true, EDatabaseError);
}

TEST_F(DbTest, EmptyTextIsNullAndTextIsCutToItsWidth) {
  auto pl = OpenTable("PL");
  pl->Append();
  // Empty text is stored as null; text longer than the column is cut: 80 x's to VARCHAR(60)'s 60,
  // "DC" to "D".
  pl->FieldByName("numecuen")->AsString = "";
  pl->FieldByName("nombcuen")->AsString = std::string(80, 'x').c_str();
  pl->FieldByName("naturaleza")->AsString = "DC";
  pl->Post();
  EXPECT_TRUE(pl->FieldByName("numecuen")->IsNull);
  EXPECT_EQ(pl->FieldByName("nombcuen")->AsString.Length(), 60);
  EXPECT_EQ(pl->FieldByName("naturaleza")->AsString, "D");
  EXPECT_EQ(Scalar("select count(*) from pl where numecuen is null"), 1);
  TField* f = pl->FieldByName("nombcuen");
  // Declared types map VARCHAR to ftString with its width, NUMERIC to ftFloat and BOOLEAN to
  // ftBoolean.
  EXPECT_EQ(f->DataType(), ftString);
  EXPECT_EQ(f->Size(), 60);
  EXPECT_EQ(pl->FieldByName("saldo")->DataType(), ftFloat);
  EXPECT_EQ(pl->FieldByName("activa")->DataType(), ftBoolean);
}

TEST_F(DbTest, DatesNumbersAndConversionErrors) {
  auto pl = OpenTable("PL");
  pl->Append();
  // Date text is day/month/year under the default format settings and is stored as '2024-12-31'.
  pl->FieldByName("fecha")->AsString = "31/12/2024";
  pl->FieldByName("saldo")->AsString = "1234,5";  // DecimalSeparator of the defaults
  pl->FieldByName("activa")->AsBoolean = true;
  pl->Post();
  EXPECT_EQ(Scalar("select count(*) from pl where fecha='2024-12-31'"), 1);
  EXPECT_EQ(pl->FieldByName("fecha")->AsDateTime().Val, EncodeDate(2024, 12, 31).Val);
  EXPECT_EQ(pl->FieldByName("fecha")->AsString, DateToStr(EncodeDate(2024, 12, 31)));
  EXPECT_DOUBLE_EQ(pl->FieldByName("saldo")->AsFloat, 1234.5);
  EXPECT_TRUE(pl->FieldByName("activa")->AsBoolean);

  pl->Edit();
  pl->FieldByName("fecha")->AsDateTime = EncodeDate(2023, 1, 2);
  // A failed conversion throws and leaves the field as it was: saldo is still 1234.5 when the row
  // is posted.
  EXPECT_THROW(pl->FieldByName("saldo")->AsString = "abc", EConvertError);
  EXPECT_THROW(pl->FieldByName("fecha")->AsString = "31/02/2021", EConvertError);
  EXPECT_EQ(pl->State, dsEdit);  // the row stays pending
  pl->Post();
  EXPECT_EQ(Scalar("select count(*) from pl where fecha='2023-01-02' and saldo=1234.5"), 1);
  // After Post the table is in browse, so writing a field throws.
  EXPECT_THROW(pl->FieldByName("saldo")->AsFloat = 1, EDatabaseError);  // not in edit
}

TEST_F(DbTest, KeyViolationKeepsTheRowPending) {
  auto tc = OpenTable("TC");
  tc->Append();
  tc->FieldByName("cedulanit")->AsString = "900";
  tc->Post();
  tc->Append();
  tc->FieldByName("cedulanit")->AsString = "900";
  try {
    // The second "900" breaks TC's primary key.
    tc->Post();
    FAIL() << "duplicate key accepted";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), DBIERR_KEYVIOL);
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_KEYVIOL);
  }
  // The rejected row stays in insert so it can be corrected; Cancel discards it and leaves 1 row.
  EXPECT_EQ(tc->State, dsInsert);
  tc->Cancel();
  EXPECT_EQ(tc->RecordCount, 1);

  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  q.SQL->Add("select from where");
  try {
    q.Open();
    FAIL();
  } catch (const EDBEngineError& e) {
    // Malformed SQL is reported as a syntax error code, not a missing table.
    EXPECT_EQ(e.ErrorCode(), DBIERR_QRYSYNTERR) << e.Message.str();
  }
}

TEST_F(DbTest, TransactionsRollBackAndSaveChangesCommits) {
  auto pl = OpenTable("PL");
  AddAccount(*pl, "1", "uno");
  TDatabase* db = Session->OpenDatabase("Contabilidad");
  db->StartTransaction();
  EXPECT_TRUE(db->InTransaction);
  // A second StartTransaction while one is open throws.
  EXPECT_THROW(db->StartTransaction(), EDBEngineError);
  AddAccount(*pl, "2", "dos");
  pl->First();
  pl->Delete();
  // Rollback undoes both the append of "2" and the delete of "1", leaving "1" as the only row.
  db->Rollback();
  EXPECT_EQ(pl->RecordCount, 1);
  EXPECT_EQ(pl->FieldByName("numecuen")->AsString, "1");

  {
    tv::db::Transaction tx("Contabilidad");
    AddAccount(*pl, "3", "tres");
    EXPECT_EQ(DbiSaveChanges(pl->Handle()), DBIERR_NONE);  // commit point
    tx.Commit();
  }
  {
    // Leaving the scope without Commit undoes the row, so only "1" and "3" remain: count 2.
    tv::db::Transaction tx("Contabilidad");
    AddAccount(*pl, "4", "cuatro");
  }  // not committed: undone
  EXPECT_EQ(Scalar("select count(*) from pl"), 2);
  TTable closed(nullptr);
  // A table never opened has no valid handle.
  EXPECT_EQ(DbiSaveChanges(closed.Handle()), DBIERR_INVALIDHNDL);
}

// A save killed half-way leaves the tables as they were; a committed one survives.
TEST_F(DbTest, KilledProcessLosesOnlyTheUnfinishedSave) {
  auto pl = OpenTable("PL");
  AddAccount(*pl, "1", "antes");
  // Closed and released before the fork so the child opens its own connection.
  pl->Close();
  tv::db::ReleaseDatabase("Contabilidad");

  for (bool commit : {false, true}) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      try {
        auto t = OpenTable("PL");
        tv::db::Transaction tx("Contabilidad");
        // Twenty rows added and the first row deleted inside one transaction, committed only on
        // the second pass.
        for (int i = 0; i < 20; ++i) AddAccount(*t, "9", "parcial");
        t->First();
        t->Delete();
        if (commit) tx.Commit();
        char c = 'x';
        (void)!write(fds[1], &c, 1);
        pause();
      } catch (...) {
      }
      // Exits without returning into the test runner if anything threw.
      _exit(1);
    }
    close(fds[1]);
    char c;
    // Blocks until the child has done its work, so the kill lands after it.
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    close(fds[0]);
    // Released so the check reopens the table from what is on disk.
    tv::db::ReleaseDatabase("Contabilidad");
    auto check = OpenTable("PL");
    if (!commit) {
      EXPECT_EQ(check->RecordCount, 1);
      EXPECT_EQ(check->FieldByName("nombcuen")->AsString, "antes");
    } else {
      // With the commit, 20 rows were added and "antes" deleted: 20 rows, none of them "antes".
      EXPECT_EQ(check->RecordCount, 20);
      EXPECT_FALSE(check->Locate("nombcuen", "antes", {}));
    }
    check->Close();
    tv::db::ReleaseDatabase("Contabilidad");
  }
}

TEST_F(DbTest, QueriesJoinsRowsAffectedAndBatchMove) {
  Sql("insert into MVT values ('CE','1','1105','900',100,0,'2024-01-05');"
      "insert into MVT values ('CE','1','2205','800',0,100,'2024-01-05');"
      "insert into MVT values ('CE','2','1105','900',50,0,'2024-02-01');"
      "insert into TC values ('900','Proveedor A');");
  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  // Only MVT rows with cedulanit 900 have a TC row: 2 rows of 7 + 2 columns.
  q.SQL->Add("select * from mvt join tc on mvt.cedulanit=tc.cedulanit");
  q.Open();
  EXPECT_EQ(q.RecordCount, 2);
  EXPECT_EQ(q.FieldCount, 9);
  // With two columns named cedulanit, the name finds the first, index 3; TC's is at index 7.
  EXPECT_EQ(q.FieldByName("CEDULANIT")->Index(), 3);  // first of the two
  EXPECT_EQ(q.Fields[7]->FieldName, "cedulanit");
  EXPECT_EQ(q.FieldByName("fecha")->DataType(), ftDate);
  EXPECT_THROW(q.Edit(), EDBEngineError);  // read-only result

  q.SQL->Clear();
  q.SQL->Add("select numecuen, sum(debito) as debitos, sum(credito) as creditos from mvt group by numecuen");
  q.Open();
  EXPECT_EQ(q.RecordCount, 2);
  EXPECT_TRUE(q.Locate("numecuen", "1105", {}));
  // Account 1105 has debits 100 + 50 = 150; 2205 has only a credit, so the filter keeps 1105
  // alone.
  EXPECT_DOUBLE_EQ(q.FieldByName("debitos")->AsFloat, 150);
  q.Filter = "debitos<>0 and creditos=0";
  q.Filtered = true;
  EXPECT_EQ(q.RecordCount, 1);

  // append into a work table, fields matched by name
  Sql("CREATE TABLE SaldosAntes (numecuen VARCHAR(18), debitos NUMERIC, creditos NUMERIC)");
  q.Filtered = false;
  auto saldos = std::make_unique<TTable>(nullptr);
  saldos->DatabaseName = "Contabilidad";
  saldos->TableName = "SaldosAntes.db";
  TBatchMove bm(nullptr);
  bm.Source = &q;
  bm.Destination = saldos.get();
  // Append copies each source row into the destination, matching fields by name: 2 rows.
  bm.Mode = batAppend;
  bm.Execute();
  EXPECT_EQ(bm.MovedCount, 2);
  EXPECT_EQ(Scalar("select count(*) from SaldosAntes where debitos=150"), 1);

  TQuery del(nullptr);
  del.DatabaseName = "Contabilidad";
  // Mixed case and doubled spaces still delete the two rows of document CE 1.
  del.SQL->Add("DELETE  from Mvt where DescDocu='CE'  and Numedocu='1'");
  del.ExecSQL();
  EXPECT_EQ(del.RowsAffected, 2);
  del.Active = true;  // after ExecSQL: open with no rows, not run twice
  EXPECT_TRUE(del.Active);
  EXPECT_EQ(del.RecordCount, 0);
  EXPECT_EQ(Scalar("select count(*) from mvt"), 1);
}

namespace {
// Records each link callback by name, in the order they arrive.
struct RecordingLink : TDataLink {
  std::vector<std::string> events;
  void ActiveChanged() override { events.push_back("active"); }
  void DataSetChanged() override { events.push_back("changed"); }
  void RecordChanged(TField* f) override { events.push_back("record:" + (f ? f->FieldName.str() : "")); }
  void DataSetScrolled() override { events.push_back("scroll"); }
  void EditingChanged() override { events.push_back("state"); }
  void UpdateData() override { events.push_back("update"); }
};
}  // namespace

TEST_F(DbTest, DataSourceNotifiesLinksAndEvents) {
  auto pl = OpenTable("PL");
  AddAccount(*pl, "1", "a");
  AddAccount(*pl, "2", "b");
  TDataSource ds(nullptr);
  RecordingLink link;
  ds.AddDataLink(&link);
  std::vector<std::string> fired;
  ds.OnDataChange = [&](TObject*, TField* f) { fired.push_back(f ? f->FieldName.str() : "row"); };
  ds.OnStateChange = [&](TObject*) { fired.push_back("state"); };
  ds.OnUpdateData = [&](TObject*) { fired.push_back("update"); };
  ds.DataSet = pl.get();
  EXPECT_EQ(link.events.front(), "active");
  link.events.clear();
  fired.clear();

  pl->First();
  pl->Edit();
  pl->FieldByName("nombcuen")->AsString = "x";
  bool beforePost = false;
  pl->BeforePost = [&](TDataSet*) { beforePost = true; };
  pl->Post();
  EXPECT_TRUE(beforePost);
  // First scrolls, Edit changes state, the field write changes the record, Post updates data,
  // returns to browse and reports the dataset changed.
  std::vector<std::string> expectLink = {"scroll", "state", "record:nombcuen", "update", "state", "changed"};
  EXPECT_EQ(link.events, expectLink);
  std::vector<std::string> expectFired = {"row", "state", "nombcuen", "update", "state", "row"};
  EXPECT_EQ(fired, expectFired);

  link.events.clear();
  // While controls are disabled no link calls happen; enabling sends a single "changed".
  pl->DisableControls();
  pl->Next();
  pl->First();
  EXPECT_TRUE(link.events.empty());
  pl->EnableControls();
  EXPECT_EQ(link.events, std::vector<std::string>{"changed"});
  ds.RemoveDataLink(&link);
  // Once removed and detached, moving the table adds nothing to the link's record.
  ds.DataSet = nullptr;
  pl->Next();
  EXPECT_EQ(link.events.size(), 1u);
}

TEST_F(DbTest, EmptyTableRebuildAndCopy) {
  auto tc = OpenTable("TC");
  for (const char* id : {"1", "2", "3"}) {
    tc->Append();
    tc->FieldByName("cedulanit")->AsString = id;
    tc->FieldByName("nombre")->AsString = id;
    tc->Post();
  }
  tv::db::CopyTable("Contabilidad", "TC.db", "Contabilidad", "copiaTC.db");
  EXPECT_EQ(Scalar("select count(*) from copiaTC"), 3);
  // The integrity check of sound books is the single line "ok".
  EXPECT_EQ(tv::db::IntegrityCheck("Contabilidad"), std::vector<AnsiString>{"ok"});
  tc->Close();
  // Rebuilt after closing its cursor; 3 rows copied.
  auto r = tv::db::RebuildTable("Contabilidad", "tc.db");
  EXPECT_EQ(r.copied, 3);
  tc->Open();
  // The rebuilt table's index still answers to its name.
  tc->IndexName = "IdxNombre";  // indexes come back with their names
  tc->EmptyTable();
  EXPECT_EQ(tc->RecordCount, 0);
  EXPECT_TRUE(tc->IsEmpty());
  // Emptying TC leaves its copy untouched.
  EXPECT_EQ(Scalar("select count(*) from copiaTC"), 3);
}

// A rebuilt table keeps its rows, their ids and the triggers that fire on it.
TEST_F(DbTest, RebuildKeepsRowIdsAndTriggers) {
  // Rows get ids 1, 2, 3; deleting '2' leaves ids 1 and 3.
  Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('1', 'a'), ('2', 'b'), ('3', 'c'); DELETE FROM TC WHERE cedulanit='2';"
      "CREATE TABLE cuenta (n INTEGER)");
  tv::db::TriggerSpec t;
  t.name = "tv_cuenta_tc";
  t.table = "TC";
  t.body = {"INSERT INTO cuenta (n) VALUES (1)"};
  auto conn = tv::db::ConnectionFor("Contabilidad");
  tv::db::Catalog(*conn).CreateTrigger(t);
  auto r = tv::db::RebuildTable("Contabilidad", "TC");
  EXPECT_EQ(r.copied, 2);
  // The rebuild keeps id 3 instead of renumbering it to 2, and the next insert takes 4.
  EXPECT_EQ(Scalar("select rowid from TC where cedulanit='3'"), 3);
  Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('4', 'd')");
  EXPECT_EQ(Scalar("select rowid from TC where cedulanit='4'"), 4);
  // The trigger survives the rebuild and fires once, for the insert of '4'.
  EXPECT_EQ(Scalar("select count(*) from cuenta"), 1);
  EXPECT_TRUE(tv::db::Catalog(*conn).TriggerCurrent(t));
}
