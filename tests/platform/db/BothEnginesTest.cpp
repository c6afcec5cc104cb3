// The db layer as the application sees it, the same on SQLite's file and on the server
// (TALLIVAR_TEST_BACKEND=pg): catalogue, statements, cursors, the write lock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "Backend.h"
#include "platform/db/PrivateTable.h"

using tv::db::Catalog;
using tv::db::Cell;
using tv::db::ColumnKind;
using tv::db::Connection;
using tv::db::Stmt;
using tv::db::TableSpec;
using tv::test::BothEnginesTest;
using tv::test::ServerOnlyTest;
using tv::test::Count;

namespace {

TableSpec Accounts() {
  TableSpec t;
  t.name = "PL";
  t.columns = {{"numecuen", ColumnKind::Text, 18}, {"nombcuen", ColumnKind::Text, 60},
               {"saldo", ColumnKind::Number, 0},   {"nivel", ColumnKind::Integer, 0},
               {"fecha", ColumnKind::Date, 0},     {"grabado", ColumnKind::DateTime, 0},
               {"activa", ColumnKind::Logical, 0}, {"notas", ColumnKind::Memo, 0}};
  t.key = {"numecuen"};
  t.indexes = {{"PL_Nombre", {"nombcuen"}, false}};
  return t;
}

TableSpec Journal() {
  TableSpec t;
  t.name = "MVT";
  t.columns = {{"numedocu", ColumnKind::Text, 10}, {"numecuen", ColumnKind::Text, 18}, {"debito", ColumnKind::Number, 0}};
  return t;
}

// Waits for `what` with a deadline that holds on a loaded machine.
template <class F>
bool Eventually(F what) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (what()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_F(BothEnginesTest, CatalogueMakesReadsAndChangesTables) {
  auto conn = Conn();
  Catalog cat(*conn);
  cat.CreateTable(Accounts());
  cat.CreateTable(Journal());

  auto found = cat.FindTable("'pl.DB'");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(tv::db::Lower(*found), "pl");
  EXPECT_FALSE(cat.TableExists("nada"));
  auto tables = cat.Tables();
  EXPECT_EQ(tables.size(), 2u);

  // every kind reads back as it was made; the hidden row id is not a column
  auto cols = cat.Columns("PL");
  ASSERT_EQ(cols.size(), Accounts().columns.size());
  for (size_t i = 0; i < cols.size(); ++i) {
    EXPECT_EQ(tv::db::Lower(cols[i].name), Accounts().columns[i].name);
    EXPECT_EQ(cols[i].kind, Accounts().columns[i].kind) << cols[i].name << " " << cols[i].declared;
    if (cols[i].kind == ColumnKind::Text) EXPECT_EQ(cols[i].size, Accounts().columns[i].size);
  }
  const tv::db::TableMeta* meta = conn->Table("pl");
  ASSERT_NE(meta, nullptr);
  ASSERT_EQ(meta->keyColumns.size(), 1u);
  EXPECT_EQ(tv::db::Lower(meta->keyColumns[0]), "numecuen");

  auto ix = cat.Index("PL_Nombre");
  ASSERT_TRUE(ix.has_value());
  EXPECT_FALSE(ix->unique);
  EXPECT_TRUE(ix->plain);
  ASSERT_EQ(ix->columns.size(), 1u);
  EXPECT_EQ(tv::db::Lower(ix->columns[0]), "nombcuen");

  // a rebuild to a wider text keeps rows and their row ids; a new column follows
  conn->Exec("INSERT INTO MVT (numedocu, numecuen, debito) VALUES ('1', '1105', 10)");
  conn->Exec("INSERT INTO MVT (numedocu, numecuen, debito) VALUES ('2', '1110', 20)");
  conn->Exec("DELETE FROM MVT WHERE numedocu = '1'");
  TableSpec wider = Journal();
  wider.columns[0].size = 20;
  wider.columns.push_back({"detalle", ColumnKind::Text, 40});
  conn->Begin();
  cat.RebuildTable("mvt", wider);
  conn->Commit();
  auto after = cat.Columns("MVT");
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0].size, 20);
  Stmt st = conn->Prepare("SELECT rowid, numedocu FROM MVT");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).i, 2);
  EXPECT_EQ(st.Column(1).s, "2");
  st = Stmt();
  // the identity goes on after the rows kept
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('3')");
  Stmt last = conn->Prepare("SELECT max(rowid) FROM MVT");
  ASSERT_TRUE(last.Step());
  EXPECT_EQ(last.Column(0).i, 3);
  last = Stmt();

  cat.AddColumn("PL", {"tercero", ColumnKind::Text, 18});
  EXPECT_EQ(cat.Columns("PL").size(), Accounts().columns.size() + 1);
  cat.DropIndex("PL_Nombre");
  EXPECT_FALSE(cat.IndexExists("PL_Nombre"));
  cat.DropTable("MVT");
  EXPECT_FALSE(cat.TableExists("MVT"));
  cat.DropTable("MVT");  // none: nothing
}

TEST_F(BothEnginesTest, TriggersAreMadeOnceComparedAndDropped) {
  auto conn = Conn();
  Catalog cat(*conn);
  cat.CreateTable(Journal());
  TableSpec count;
  count.name = "Cuenta";
  count.columns = {{"n", ColumnKind::Integer, 0}};
  cat.CreateTable(count);
  conn->Exec("INSERT INTO Cuenta (n) VALUES (0)");
  tv::db::TriggerSpec trg;
  trg.name = "tv_cuenta_alta";
  trg.table = "MVT";
  trg.event = tv::db::TriggerSpec::Event::Insert;
  trg.when = "new.debito > 0";
  trg.body = {"UPDATE Cuenta SET n = n + 1"};
  cat.CreateTrigger(trg);
  cat.CreateTrigger(trg);  // made already: nothing
  EXPECT_TRUE(cat.TriggerCurrent(trg));
  ASSERT_EQ(cat.Triggers("tv_cuenta").size(), 1u);
  conn->Exec("INSERT INTO MVT (numedocu, debito) VALUES ('1', 5)");
  conn->Exec("INSERT INTO MVT (numedocu, debito) VALUES ('2', 0)");
  EXPECT_EQ(Count(*conn, "MVT"), 2);
  Stmt n = conn->Prepare("SELECT n FROM Cuenta");
  ASSERT_TRUE(n.Step());
  EXPECT_EQ(n.Column(0).i, 1);
  n = Stmt();
  tv::db::TriggerSpec other = trg;
  other.when = "new.debito > 1";
  EXPECT_FALSE(cat.TriggerCurrent(other));
  cat.DropTrigger(trg.name);
  EXPECT_TRUE(cat.Triggers("tv_cuenta").empty());
}

// Values go in as parameters and come back as the same cells on both engines.
// What a row's columns read without a copy (bulk reads) is what their cells say.
void ExpectViewsAreTheCells(const Stmt& st) {
  for (int i = 0; i < st.ColumnCount(); ++i) {
    Cell c = st.Column(i);
    tv::db::CellView v = st.View(i);
    EXPECT_EQ(v.kind, c.kind) << "column " << i;
    if (c.kind == Cell::Int) EXPECT_EQ(v.i, c.i) << "column " << i;
    if (c.kind == Cell::Real) EXPECT_EQ(v.d, c.d) << "column " << i;
    if (c.kind == Cell::Text) EXPECT_EQ(std::string(v.s), c.s) << "column " << i;
  }
}

TEST_F(BothEnginesTest, ParametersAndCellsKeepEveryKindExactly) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Accounts());
  Stmt ins = conn->Prepare(
      "INSERT INTO PL (numecuen, nombcuen, saldo, nivel, fecha, grabado, activa, notas) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  ins.Bind(1, Cell::String("1105"));
  ins.Bind(2, Cell::String("O'Neil -- ? \"caja\""));
  ins.Bind(3, Cell::Float(0.1));
  ins.Bind(4, Cell::Integer(4));
  ins.Bind(5, Cell::String("2024-02-29"));
  ins.Bind(6, Cell::String("2024-02-29 13:45:07"));
  ins.Bind(7, Cell::Integer(1));
  ins.Bind(8, Cell());
  EXPECT_FALSE(ins.Step());
  ins.Reset();
  ins.Bind(1, Cell::String("1110"));
  ins.Bind(3, Cell::Float(-1234567.89));
  ins.Bind(4, Cell::Integer(9007199254740993LL));
  EXPECT_FALSE(ins.Step());
  ins = Stmt();

  Stmt sel = conn->Prepare("SELECT nombcuen, saldo, nivel, fecha, grabado, activa, notas FROM PL WHERE numecuen = ?");
  sel.Bind(1, Cell::String("1105"));
  ASSERT_TRUE(sel.Step());
  EXPECT_EQ(sel.ColumnCount(), 7);
  EXPECT_EQ(tv::db::Lower(sel.ColumnName(1)), "saldo");
  EXPECT_TRUE(sel.Column(0) == Cell::String("O'Neil -- ? \"caja\""));
  ASSERT_EQ(sel.Column(1).kind, Cell::Real);
  EXPECT_EQ(sel.Column(1).d, 0.1);
  ASSERT_EQ(sel.Column(2).kind, Cell::Int);
  EXPECT_EQ(sel.Column(2).i, 4);
  EXPECT_TRUE(sel.Column(3) == Cell::String("2024-02-29"));
  EXPECT_TRUE(sel.Column(4) == Cell::String("2024-02-29 13:45:07"));
  ASSERT_EQ(sel.Column(5).kind, Cell::Int);
  EXPECT_EQ(sel.Column(5).i, 1);
  EXPECT_TRUE(sel.Column(6).IsNull());
  ExpectViewsAreTheCells(sel);
  EXPECT_FALSE(sel.Step());
  sel.Reset();
  sel.Bind(1, Cell::String("1110"));
  ASSERT_TRUE(sel.Step());
  EXPECT_TRUE(sel.Column(0).IsNull());
  EXPECT_EQ(sel.Column(1).d, -1234567.89);
  EXPECT_EQ(sel.Column(2).i, 9007199254740993LL);
  ExpectViewsAreTheCells(sel);
  sel = Stmt();
  // an empty text is a text, not a null, read either way
  Stmt empty = conn->Prepare("SELECT '' AS vacio");
  ASSERT_TRUE(empty.Step());
  EXPECT_EQ(empty.View(0).kind, Cell::Text);
  ExpectViewsAreTheCells(empty);
  empty = Stmt();

  EXPECT_EQ(conn->Exec("UPDATE PL SET nivel = nivel + 1"), 2);
  EXPECT_EQ(conn->Changes(), 2);
  EXPECT_EQ(conn->Exec("SELECT count(*) FROM PL"), 0);
  // a null compares as a value where SQLite's IS is written
  Stmt isNull = conn->Prepare("SELECT count(*) FROM PL WHERE notas IS ?");
  isNull.Bind(1, Cell());
  ASSERT_TRUE(isNull.Step());
  EXPECT_EQ(isNull.Column(0).i, 2);
}

// Accent-blind searches and Spanish order give the same rows on both engines.
TEST_F(BothEnginesTest, FoldingAndSpanishOrderAreTheSameOnBoth) {
  auto conn = Conn();
  TableSpec t;
  t.name = "TC";
  t.columns = {{"nombre", ColumnKind::Text, 60}};
  Catalog(*conn).CreateTable(t);
  for (const char* n : {"ñame", "nube", "Núñez", "nada", "peña", "árbol", "Zapata", "Pingüino", "Peña"})
    conn->Exec(std::string("INSERT INTO TC (nombre) VALUES ('") + n + "')");
  Stmt fold = conn->Prepare("SELECT tv_fold(?)");
  fold.Bind(1, Cell::String("Peña Ñandú árbol Pingüino éxito"));
  ASSERT_TRUE(fold.Step());
  EXPECT_EQ(fold.Column(0).s, "PEÑA ÑANDU ARBOL PINGUINO EXITO");
  fold = Stmt();
  Stmt found = conn->Prepare("SELECT nombre FROM TC WHERE tv_fold(nombre) = tv_fold(?)");
  found.Bind(1, Cell::String("NUÑEZ"));
  ASSERT_TRUE(found.Step());
  EXPECT_EQ(found.Column(0).s, "Núñez");
  EXPECT_FALSE(found.Step());
  found = Stmt();
  // upper() knows ñ and the accents on a stored text
  Stmt upper = conn->Prepare("SELECT count(*) FROM TC WHERE upper(nombre) = ?");
  upper.Bind(1, Cell::String("ÑAME"));
  ASSERT_TRUE(upper.Step());
  EXPECT_EQ(upper.Column(0).i, 1);
  upper = Stmt();
  std::vector<std::string> order;
  Stmt sorted = conn->Prepare("SELECT nombre FROM TC ORDER BY nombre COLLATE ES");
  while (sorted.Step()) order.push_back(sorted.Column(0).s);
  EXPECT_EQ(order, (std::vector<std::string>{"árbol", "nada", "nube", "Núñez", "ñame", "Peña", "peña", "Pingüino",
                                              "Zapata"}));
}

// A cursor over thousands of rows: the journal in the order lines went in, a keyed table in
// its key order, and the rows a cursor writes where they belong.
TEST_F(BothEnginesTest, TableCursorWalksThousandsOfRowsInInsertionAndKeyOrder) {
  auto conn = Conn();
  Catalog cat(*conn);
  cat.CreateTable(Journal());
  cat.CreateTable(Accounts());
  constexpr int kRows = 3000;
  std::vector<std::string> keys;
  conn->Begin();
  {
    Stmt mvt = conn->Prepare("INSERT INTO MVT (numedocu, numecuen, debito) VALUES (?, ?, ?)");
    Stmt pl = conn->Prepare("INSERT INTO PL (numecuen, nombcuen) VALUES (?, ?)");
    for (int i = 0; i < kRows; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "%05d", (i * 7919) % kRows);
      keys.push_back(key);
      mvt.Bind(1, Cell::String(std::to_string(i)));
      mvt.Bind(2, Cell::String(key));
      mvt.Bind(3, Cell::Float(i * 0.25));
      mvt.Step();
      mvt.Reset();
      pl.Bind(1, Cell::String(key));
      pl.Bind(2, Cell::String("cuenta " + std::string(key)));
      pl.Step();
      pl.Reset();
    }
  }
  conn->Commit();

  TTable mvt(nullptr);
  mvt.DatabaseName = "Contabilidad";
  mvt.TableName = "MVT.db";
  mvt.Open();
  EXPECT_EQ(mvt.RecordCount, kRows);
  int i = 0;
  bool inOrder = true;
  for (mvt.First(); !mvt.Eof; mvt.Next(), ++i)
    inOrder = inOrder && mvt.FieldByName("numedocu")->AsString == AnsiString(std::to_string(i));
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(i, kRows);

  TTable pl(nullptr);
  pl.DatabaseName = "Contabilidad";
  pl.TableName = "PL";
  pl.Open();
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> seen;
  for (pl.First(); !pl.Eof; pl.Next()) seen.push_back(pl.FieldByName("numecuen")->AsString.str());
  EXPECT_EQ(seen, keys);

  // writes through the cursor: a new row takes its place in the key order, an edit and a
  // delete change only their row
  pl.Append();
  pl.FieldByName("numecuen")->AsString = "01500a";
  pl.FieldByName("nombcuen")->AsString = "nueva";
  pl.Post();
  // the write took and let go the books' write lock
  EXPECT_FALSE(conn->InTransaction());
  {
    Connection other(Location());
    EXPECT_TRUE(other.TryBegin());
    other.Rollback();
  }
  pl.Prior();
  EXPECT_EQ(pl.FieldByName("numecuen")->AsString, "01500");
  ASSERT_TRUE(pl.Locate("numecuen", "00007", TLocateOptions()));
  pl.Edit();
  pl.FieldByName("nombcuen")->AsString = "cambiada";
  pl.Post();
  ASSERT_TRUE(pl.Locate("numecuen", "00008", TLocateOptions()));
  pl.Delete();
  EXPECT_EQ(Count(*conn, "PL"), kRows);
  Stmt st = conn->Prepare("SELECT nombcuen FROM PL WHERE numecuen = '00007'");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).s, "cambiada");
}

// An index order puts empty values first on both engines, and a row written through the
// cursor keeps that order.
TEST_F(BothEnginesTest, IndexOrderPutsNullsFirst) {
  auto conn = Conn();
  TableSpec t = Accounts();
  Catalog(*conn).CreateTable(t);
  conn->Exec("INSERT INTO PL (numecuen, nombcuen) VALUES ('1', 'b')");
  conn->Exec("INSERT INTO PL (numecuen, nombcuen) VALUES ('2', NULL)");
  conn->Exec("INSERT INTO PL (numecuen, nombcuen) VALUES ('3', 'a')");
  TTable pl(nullptr);
  pl.DatabaseName = "Contabilidad";
  pl.TableName = "PL";
  pl.IndexName = "PL_Nombre";
  pl.Open();
  auto order = [&] {
    std::string r;
    for (pl.First(); !pl.Eof; pl.Next()) r += pl.FieldByName("numecuen")->AsString.str();
    return r;
  };
  EXPECT_EQ(order(), "231");
  pl.Append();
  pl.FieldByName("numecuen")->AsString = "4";
  pl.Post();
  EXPECT_EQ(order(), "2431");
  pl.Close();
  pl.Open();
  EXPECT_EQ(order(), "2431");
}

// Books opened again (the program closes and opens its tables, releasing the connection) see
// what another seat changed in a table's definition meanwhile, as a new connection does; one
// still held by an open cursor reads the rebuilt table's first page too.
TEST_F(BothEnginesTest, TablesOpenedAgainSeeAnotherSeatsRebuild) {
  {
    auto conn = Conn();
    Catalog(*conn).CreateTable(Accounts());
    Catalog(*conn).CreateTable(Journal());
    conn->Exec("INSERT INTO PL (numecuen, nombcuen) VALUES ('1105', 'Caja')");
  }
  TTable pl(nullptr);
  pl.DatabaseName = "Contabilidad";
  pl.TableName = "PL";
  auto order = [&] {
    std::string r;
    for (pl.First(); !pl.Eof; pl.Next()) r += pl.FieldByName("numecuen")->AsString.str() + " ";
    return r;
  };
  pl.Open();
  EXPECT_EQ(order(), "1105 ");
  EXPECT_EQ(pl.FindField("tercero"), nullptr);
  pl.Close();
  Session->Active = false;
  Session->Active = true;
  auto rebuild = [&](int keySize, bool newColumn, const char* account) {
    Connection other(Location());
    TableSpec t = Accounts();
    t.columns[0].size = keySize;
    if (newColumn) t.columns.push_back({"tercero", ColumnKind::Text, 18});
    other.Begin();
    Catalog(other).RebuildTable("pl", t);
    other.Commit();
    other.Exec(std::string("INSERT INTO PL (numecuen, nombcuen) VALUES ('") + account + "', 'Otra')");
  };
  rebuild(30, true, "1110");
  pl.Open();
  EXPECT_NE(pl.FindField("tercero"), nullptr);
  EXPECT_EQ(pl.FieldByName("numecuen")->Size(), 30);
  EXPECT_EQ(order(), "1105 1110 ");
  pl.Close();

  TTable mvt(nullptr);
  mvt.DatabaseName = "Contabilidad";
  mvt.TableName = "MVT";
  mvt.Open();  // holds the connection
  rebuild(40, true, "1120");
  pl.Open();
  EXPECT_EQ(order(), "1105 1110 1120 ");
}

// One writer at a time: a seat that begins while another writes waits for its commit and
// then sees its rows; past five seconds it is told another user is saving and holds nothing.
TEST_F(BothEnginesTest, SecondWriterWaitsForTheFirstAndSeesItsRows) {
  Catalog(*Conn()).CreateTable(Journal());
  Connection a(Location()), b(Location());
  a.Begin();
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  EXPECT_FALSE(b.TryBegin());  // never waits
  EXPECT_FALSE(b.InTransaction());
  std::promise<void> starting;
  auto started = starting.get_future();
  auto second = std::async(std::launch::async, [&] {
    starting.set_value();
    b.Begin();
    std::int64_t n = Count(b, "MVT");
    b.Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
    b.Commit();
    return n;
  });
  started.wait();
  if (tv::test::OnServer()) {
    // the server shows the seat waiting on the lock
    Connection watch(Location());
    EXPECT_TRUE(Eventually([&] {
      Stmt w = watch.Prepare("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted");
      return w.Step() && w.Column(0).i > 0;
    }));
  }
  // readers never wait
  Connection reader(Location());
  EXPECT_EQ(Count(reader, "MVT"), 0);
  a.Commit();
  EXPECT_EQ(second.get(), 1);
  EXPECT_EQ(Count(reader, "MVT"), 2);
}

TEST_F(BothEnginesTest, WriterWaitingOverFiveSecondsIsToldAnotherSeatIsSaving) {
  Catalog(*Conn()).CreateTable(Journal());
  Connection a(Location()), b(Location());
  a.Begin();
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  try {
    b.Begin();
    ADD_FAILURE() << "began while another seat held the books";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_LOCKED);
    EXPECT_EQ(DBIUserText(e), DBIErrorText(DBIERR_LOCKED));
  }
  EXPECT_FALSE(b.InTransaction());
  a.Rollback();
  b.Begin();
  b.Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
  b.Commit();
  EXPECT_EQ(Count(a, "MVT"), 1);
}

// The checks at the commit see the keys every write touched, whatever path wrote, and refuse
// a commit that breaks the rule: nothing of it stays.
TEST_F(BothEnginesTest, CommitCheckSeesTheKeysWritesTouchedAndRefusesABrokenLimit) {
  auto conn = Conn();
  TableSpec t;
  t.name = "Vigilada";
  t.columns = {{"cuenta", ColumnKind::Text, 18}, {"valor", ColumnKind::Number, 0}, {"nota", ColumnKind::Text, 20}};
  Catalog(*conn).CreateTable(t);
  std::vector<std::string> seen;
  std::vector<std::string> moves;
  tv::db::CommitCheck check;
  check.keyWatches = {{"cuenta", "Vigilada", {"cuenta"}, {"valor"}, false}};
  check.check = [&](Connection& c, const tv::db::TouchedKeys& touched) {
    auto it = touched.keys.find("cuenta");
    if (it == touched.keys.end()) return;
    for (const auto& key : it->second) {
      seen.push_back(key[0].IsNull() ? "null" : key[0].s);
      Stmt sum = c.Prepare("SELECT coalesce(sum(valor), 0) FROM Vigilada WHERE cuenta = ?");
      sum.Bind(1, key[0]);
      if (sum.Step() && sum.Column(0).Number() > 100)
        tv::db::ThrowEngine(DBIERR_RULEVIOL, "La cuenta " + key[0].s + " pasa de 100.");
    }
    for (const auto& m : touched.moves) moves.push_back(m.from[0].s + ">" + m.to[0].s);
    Stmt none = c.Prepare("SELECT 1 FROM Vigilada WHERE 1 = 0");  // reads change no count
    none.Step();
  };
  tv::db::AddCommitCheck("prueba_vigilada", check);
  struct Inert {
    ~Inert() { tv::db::AddCommitCheck("prueba_vigilada", {}); }
  } inert;
  conn->SchemaChanged();

  conn->Exec("INSERT INTO Vigilada (cuenta, valor) VALUES ('1105', 60)");  // a write of its own
  EXPECT_EQ(seen, std::vector<std::string>{"1105"});
  seen.clear();
  conn->Begin();
  conn->Exec("INSERT INTO Vigilada (cuenta, valor) VALUES ('1110', 10)");
  conn->Exec("INSERT INTO Vigilada (cuenta, valor) VALUES ('1105', 50)");
  EXPECT_THROW(conn->Commit(), EDBEngineError);
  EXPECT_EQ(Count(*conn, "Vigilada"), 1);
  seen.clear();

  conn->Begin();
  conn->Exec("INSERT INTO Vigilada (cuenta, valor) VALUES ('1110', 10)");
  conn->Exec("UPDATE Vigilada SET nota = 'x'");  // no watched column changes: no key
  conn->Commit();
  EXPECT_EQ(seen, std::vector<std::string>{"1110"});
  seen.clear();
  conn->Begin();
  conn->Exec("UPDATE Vigilada SET cuenta = '1120' WHERE cuenta = '1110'");
  conn->Exec("DELETE FROM Vigilada WHERE cuenta = '1105'");
  conn->Commit();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"1105", "1110", "1120"}));
  EXPECT_EQ(moves, std::vector<std::string>{"1110>1120"});

  // a cursor's own write, checked in a transaction of its own, still counts its row
  TTable v(nullptr);
  v.DatabaseName = "Contabilidad";
  v.TableName = "Vigilada";
  v.Open();
  v.Edit();
  v.FieldByName("valor")->AsFloat = 20;
  v.Post();
  v.Close();
  EXPECT_EQ(seen.back(), "1120");
}

// The check at each commit sees its own transaction's keys only: not those of an undone
// transaction, nor of the many written before (the server keeps its list of them a while and
// empties it now and then).
TEST_F(BothEnginesTest, CommitCheckSeesOnlyItsOwnTransactionAfterManyAndUndoneWrites) {
  auto conn = Conn();
  TableSpec t;
  t.name = "Vigilada";
  t.columns = {{"cuenta", ColumnKind::Text, 18}, {"valor", ColumnKind::Number, 0}};
  Catalog(*conn).CreateTable(t);
  std::set<std::string> seen;
  tv::db::CommitCheck check;
  check.keyWatches = {{"cuenta", "Vigilada", {"cuenta"}, {"valor"}, false}};
  check.check = [&](Connection&, const tv::db::TouchedKeys& touched) {
    auto it = touched.keys.find("cuenta");
    if (it != touched.keys.end())
      for (const auto& key : it->second) seen.insert(key[0].s);
  };
  tv::db::AddCommitCheck("prueba_vigilada", check);
  struct Inert {
    ~Inert() { tv::db::AddCommitCheck("prueba_vigilada", {}); }
  } inert;
  conn->SchemaChanged();
  auto save = [&](const std::string& cuenta, bool commit) {
    seen.clear();
    conn->Begin();
    Stmt ins = conn->Prepare("INSERT INTO Vigilada (cuenta, valor) VALUES (?, 1)");
    ins.Bind(1, Cell::String(cuenta));
    ins.Step();
    ins = Stmt();
    if (commit) conn->Commit();
    else conn->Rollback();
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    seen.clear();
    conn->Begin();
    conn->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
               "INSERT INTO Vigilada (cuenta, valor) SELECT 'm' || i, 0 FROM n");
    conn->Commit();
    EXPECT_EQ(seen.size(), 12000u);
    save("deshecha", false);
    save("propia", true);
    EXPECT_EQ(seen, std::set<std::string>{"propia"});
  }
}

// A key renumbering that the local SQL runs as two statements, outside any transaction, on a
// table a check at the commit watches: it runs in a transaction of its own, both statements or
// neither, and the check sees it.
TEST_F(BothEnginesTest, SplitRenumberingOutsideATransactionRunsWholeAndChecked) {
  auto conn = Conn();
  conn->Exec("CREATE TABLE Renglones (icd INTEGER, valor NUMERIC)");
  conn->Exec("CREATE UNIQUE INDEX Renglones_icd ON Renglones (icd)");
  for (int i = 1; i <= 9; ++i)
    conn->Exec("INSERT INTO Renglones (icd, valor) VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ")");
  int checked = 0;
  bool refuse = false;
  tv::db::CommitCheck check;
  check.keyWatches = {{"renglon", "Renglones", {"icd"}, {}, false}};
  check.check = [&](Connection&, const tv::db::TouchedKeys& touched) {
    if (touched.keys.count("renglon")) ++checked;
    if (refuse) tv::db::ThrowEngine(DBIERR_RULEVIOL, "Renumeración rehusada.");
  };
  tv::db::AddCommitCheck("prueba_renglones", check);
  struct Inert {
    ~Inert() { tv::db::AddCommitCheck("prueba_renglones", {}); }
  } inert;
  conn->SchemaChanged();
  ASSERT_GT(tv::db::Translate(*conn, "update Renglones set icd=icd+1 where icd>=7").statements.size(), 1u);

  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  q.SQL->Add("update Renglones set icd=icd+1 where icd>=7");
  ASSERT_NO_THROW(q.ExecSQL());
  EXPECT_EQ(checked, 1);
  EXPECT_FALSE(conn->InTransaction());
  {
    Stmt st = conn->Prepare("SELECT max(icd), count(*) FROM Renglones WHERE icd >= 7");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).i, 10);
    EXPECT_EQ(st.Column(1).i, 3);
  }
  refuse = true;
  EXPECT_THROW(q.ExecSQL(), EDBEngineError);
  EXPECT_FALSE(conn->InTransaction());
  Stmt st = conn->Prepare("SELECT max(icd) FROM Renglones");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).i, 10);  // nothing of the refused one stays, not even its first half
}

// A committed reader reads the books as the last commit left them while its connection writes.
TEST_F(BothEnginesTest, CommittedReaderSeesTheBooksBeforeTheOpenTransaction) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Journal());
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  tv::db::CommittedReader reader(*conn);
  EXPECT_TRUE(reader.HasTable("mvt"));
  EXPECT_FALSE(reader.HasTable("NoEsta"));
  conn->Begin();
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
  EXPECT_EQ(Count(*conn, "MVT"), 2);
  Stmt& count = reader.CachedStatement("SELECT count(*) FROM MVT WHERE numedocu <> ?");
  count.Bind(1, Cell::String("x"));
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Column(0).i, 1);
  count.Reset();
  conn->Commit();
  Stmt& again = reader.CachedStatement("SELECT count(*) FROM MVT WHERE numedocu <> ?");
  again.Bind(1, Cell::String("x"));
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.Column(0).i, 2);
  again.Reset();
}

// A working table of one seat: its rows are the seat's alone, under the shared table's name.
TEST_F(BothEnginesTest, PrivateTableKeepsTheSeatsRowsToItself) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Journal());
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('compartida')");
  // a read the seat made before its private table names the shared one no more afterwards
  if (tv::db::IsServerLocation(Location())) conn->ExecNative("create temp table tv_otra (x integer)");
  EXPECT_EQ(Count(*conn, "MVT"), 1);
  ASSERT_TRUE(tv::db::UsePrivateTable("Contabilidad", "MVT.db"));
  EXPECT_TRUE(tv::db::UsePrivateTable("Contabilidad", "MVT.db"));
  EXPECT_FALSE(tv::db::UsePrivateTable("Contabilidad", "NoEsta"));
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('mia')");
  TTable mvt(nullptr);
  mvt.DatabaseName = "Contabilidad";
  mvt.TableName = "MVT";
  mvt.Open();
  ASSERT_EQ(mvt.RecordCount, 1);
  EXPECT_EQ(mvt.FieldByName("numedocu")->AsString, "mia");
  mvt.Append();
  mvt.FieldByName("numedocu")->AsString = "otra mia";
  mvt.Post();
  mvt.Close();
  Connection other(Location());
  EXPECT_EQ(Count(other, "MVT"), 1);
  EXPECT_EQ(Count(*conn, "MVT"), 2);
}

// A seat's private table outlives a lost session (a restart of the server ends them all): its
// rows come back under the same name, still the seat's alone, and the shared table never gets
// them. What a seat that died left on the server goes when the next seat of the computer opens
// the books; a seat that closes leaves nothing.
TEST_F(ServerOnlyTest, PrivateTableKeepsItsRowsWhenTheSessionIsLost) {
  Session->AddStandardAlias("Puesto", Location().c_str(), "PARADOX");
  auto seat = tv::db::ConnectionFor("Puesto");
  Catalog(*seat).CreateTable(Journal());
  ASSERT_TRUE(tv::db::UsePrivateTable("Puesto", "MVT"));
  seat->Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  seat->Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
  Connection other(Location());
  auto terminate = [&other](Connection& c) {
    Stmt pid = c.PrepareNative("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid.Step());
    Stmt kill = other.PrepareNative("SELECT pg_terminate_backend($1)");
    kill.Bind(1, pid.Column(0));
    ASSERT_TRUE(kill.Step());
    EXPECT_EQ(kill.Column(0).i, 1);
  };
  // (the loss may be told once, by the first statement that finds it)
  auto rows = [](Connection& c) {
    std::string r;
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        Stmt st = c.Prepare("SELECT numedocu FROM MVT ORDER BY numedocu");
        while (st.Step()) r += st.Column(0).s + ";";
        return r;
      } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_SERVERLOST);
      }
    }
    return std::string("perdida");
  };
  auto seats = [&other, this] {
    Stmt st = other.PrepareNative(
        "select count(*) from pg_namespace where nspname like 'tv^_puesto^_%' escape '^' and "
        "split_part(obj_description(oid, 'pg_namespace'), '|', 2) = $1");
    st.Bind(1, Cell::String(tv::db::ParseServerLocation(Location()).schema));
    return st.Step() ? st.Column(0).i : -1;
  };
  terminate(*seat);
  EXPECT_EQ(rows(*seat), "1;2;");
  seat->Exec("INSERT INTO MVT (numedocu) VALUES ('3')");
  TTable mvt(nullptr);
  mvt.DatabaseName = "Puesto";
  mvt.TableName = "MVT";
  mvt.Open();
  EXPECT_EQ(mvt.RecordCount, 3);
  mvt.Close();
  EXPECT_EQ(Count(other, "MVT"), 0);
  EXPECT_EQ(seats(), 1);

  tv::db::ReleaseDatabase("Puesto");
  Session->DeleteAlias("Puesto");
  seat.reset();
  EXPECT_EQ(seats(), 0);

  // What dead seats left: what was not used for a month goes (WorkTablesAreSweptOnlyWhen...
  // has the rest).
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  const std::string books = tv::db::ParseServerLocation(Location()).schema;
  struct Leftover {
    std::string name;
    std::string note;
    bool stays;
  };
  // named after this process: the other leg of the tests may be doing the same on this server
  char pid[16];
  std::snprintf(pid, sizeof pid, "%08x", static_cast<unsigned>(::getpid()));
  const std::string dead = std::string("tv_puesto_") + pid + "000000a";
  const Leftover leftovers[] = {{dead + "1", std::string(host) + "|" + books + "|2026-01-01", false},
                                {dead + "2", "otra|" + books + "|2000-01-01", false},
                                {dead + "3", "otra|" + books + "|2999-01-01", true}};
  for (const auto& l : leftovers) {
    other.ExecNative(std::string("create schema ") + l.name);
    other.ExecNative(std::string("create table ") + l.name + ".mvt (x integer)");
    other.ExecNative(std::string("comment on schema ") + l.name + " is " + tv::db::QuoteSqlValue(l.note));
  }
  {
    Connection next(Location());
    next.Link().MakePrivateTable("mvt");
    EXPECT_EQ(rows(next), "");
    for (const auto& l : leftovers) {
      Stmt st = other.PrepareNative("select count(*) from pg_namespace where nspname = $1");
      st.Bind(1, Cell::String(l.name));
      ASSERT_TRUE(st.Step());
      EXPECT_EQ(st.Column(0).i, l.stays ? 1 : 0) << l.name;
    }
    EXPECT_EQ(seats(), 2);
  }
  other.ExecNative("drop schema " + dead + "3 cascade");
  EXPECT_EQ(seats(), 0);
}

// A server user that may only read the books still gets private tables it can write (it may not
// make a schema: they are temporary tables), and the books' own table stays as it was.
TEST_F(ServerOnlyTest, PrivateTablesOfAUserThatMayOnlyRead) {
  Connection owner(Location());
  Catalog(owner).CreateTable(Journal());
  owner.Exec("INSERT INTO MVT (numedocu) VALUES ('compartida')");
  auto where = tv::db::ParseServerLocation(Location());
  std::string role = "tv_lector_" + std::to_string(::getpid());
  owner.ExecNative("create role " + role + " login password 'clave'");
  owner.ExecNative("grant usage on schema " + tv::db::QuoteIdent(where.schema) + " to " + role);
  owner.ExecNative("grant select on all tables in schema " + tv::db::QuoteIdent(where.schema) + " to " + role);
  {
    Connection reader(tv::db::ServerLocationText(where.conninfo + " user=" + role + " password=clave", where.schema));
    EXPECT_THROW(reader.Exec("INSERT INTO MVT (numedocu) VALUES ('no')"), EDBEngineError);
    reader.Link().MakePrivateTable("mvt");
    reader.Exec("INSERT INTO MVT (numedocu) VALUES ('mia')");
    Stmt st = reader.Prepare("SELECT numedocu FROM MVT");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).s, "mia");
    EXPECT_FALSE(st.Step());
  }
  owner.ExecNative("drop owned by " + role);
  owner.ExecNative("drop role " + role);
  EXPECT_EQ(Count(owner, "MVT"), 1);
}

// A statement the seat ran before stays prepared on its session. When another seat changes the
// columns of its table, it runs again as now written, in a transaction too, without undoing what
// the transaction wrote before it.
TEST_F(ServerOnlyTest, StatementsKeptPreparedFollowAnotherSeatsChangeOfColumns) {
  Connection a(Location()), b(Location());
  Catalog(a).CreateTable(Journal());
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  auto first = [&a] {
    Stmt s = a.Prepare("SELECT numedocu FROM MVT ORDER BY rowid");
    EXPECT_TRUE(s.Step());
    return s.ColumnDeclared(0) + " " + s.Column(0).s;
  };
  EXPECT_EQ(first(), "VARCHAR(10) 1");
  b.ExecNative("alter table mvt alter column numedocu type varchar(20)");
  EXPECT_EQ(first(), "VARCHAR(20) 1");
  b.ExecNative("alter table mvt alter column numedocu type varchar(30)");
  a.Begin();
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
  EXPECT_EQ(first(), "VARCHAR(30) 1");
  a.Commit();
  EXPECT_EQ(Count(a, "MVT"), 2);
}

// A session the server drops: the seat is told in Spanish, nothing of its transaction stays,
// and once the seat rolls back the next use connects again with its statements still usable.
TEST_F(ServerOnlyTest, LostSessionIsToldInSpanishAndTheSeatConnectsAgain) {
  Connection a(Location()), killer(Location());
  Catalog(a).CreateTable(Journal());
  Stmt count = a.Prepare("SELECT count(*) FROM MVT");
  a.Begin();
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('1')");
  Stmt pid = a.PrepareNative("SELECT pg_backend_pid()");
  ASSERT_TRUE(pid.Step());
  Stmt kill = killer.PrepareNative("SELECT pg_terminate_backend($1)");
  kill.Bind(1, pid.Column(0));
  pid = Stmt();
  ASSERT_TRUE(kill.Step());
  EXPECT_EQ(kill.Column(0).i, 1);
  kill = Stmt();
  try {
    a.Exec("INSERT INTO MVT (numedocu) VALUES ('2')");
    ADD_FAILURE() << "wrote on a lost session";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_SERVERLOST);
    EXPECT_EQ(DBIUserText(e), DBIErrorText(DBIERR_SERVERLOST));
  }
  EXPECT_TRUE(a.InTransaction());
  a.Rollback();
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Column(0).i, 0);  // nothing half saved
  count.Reset();
  a.Begin();
  a.Exec("INSERT INTO MVT (numedocu) VALUES ('3')");
  a.Commit();
  EXPECT_EQ(Count(killer, "MVT"), 1);
}

// A statement that fails inside a transaction is undone alone; what the transaction wrote
// before it, and after it, commits (a read of a missing table included).
TEST_F(BothEnginesTest, FailedStatementInsideATransactionIsUndoneAlone) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Accounts());
  conn->Begin();
  conn->Exec("INSERT INTO PL (numecuen) VALUES ('1105')");
  try {
    conn->Exec("INSERT INTO PL (numecuen) VALUES ('1105')");
    ADD_FAILURE() << "a key taken twice";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_KEYVIOL);
  }
  EXPECT_THROW(conn->Exec("SELECT count(*) FROM NoEsta"), EDBEngineError);
  conn->Exec("INSERT INTO PL (numecuen) VALUES ('1110')");
  Stmt half = conn->Prepare("INSERT INTO PL (numecuen) SELECT '1120' UNION ALL SELECT '1105'");
  EXPECT_THROW(half.Step(), EDBEngineError);
  half = Stmt();
  conn->Commit();
  EXPECT_EQ(Count(*conn, "PL"), 2);
}

// A write behind common table expressions counts as one, and row ids it gives itself move the
// numbering on: the next row appended takes the one after the highest.
TEST_F(BothEnginesTest, WriteAfterWithGivingRowIdsKeepsTheNumberingAhead) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Accounts());
  conn->Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3) "
             "INSERT INTO PL (rowid, numecuen) SELECT i * 10, 'c' || i FROM k");
  EXPECT_EQ(conn->Changes(), 3);
  conn->Exec("INSERT INTO PL (numecuen) VALUES ('nueva')");
  Stmt st = conn->Prepare("SELECT rowid FROM PL WHERE numecuen = 'nueva'");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).i, 31);
}

// What belongs to the file (its checks, its repair notes, its copy) has no part on the server.
TEST_F(ServerOnlyTest, FileToolsLeaveServerBooksAlone) {
  Connection a(Location());
  Catalog(a).CreateTable(Journal());
  AnsiString where = Location().c_str();
  EXPECT_FALSE(tv::db::DatabaseDamaged(where));
  EXPECT_TRUE(tv::db::TableSound(where, "MVT"));
  EXPECT_TRUE(tv::db::RepairNotes(where).empty());
  try {
    tv::db::BackupDatabase(where, "/tmp");
    ADD_FAILURE() << "copied server books as a file";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_NOTSUPPORTED);
    EXPECT_EQ(e.Errors(0)->Message.str(), tv::db::kServerBackupText);
  }
  tv::db::ReleaseDatabase(where);
}

TEST_F(ServerOnlyTest, LocationNamesConninfoAndSchema) {
  auto where = tv::db::ParseServerLocation("pg:host=/tmp/x dbname=oficina|Libros_2024");
  EXPECT_EQ(where.conninfo, "host=/tmp/x dbname=oficina");
  EXPECT_EQ(where.schema, "libros_2024");
  EXPECT_THROW(tv::db::ParseServerLocation("pg:host=/tmp/x|libros; drop"), EDBEngineError);
  EXPECT_EQ(tv::db::FolderOf(Location().c_str()), Location());
}

// Statements read in pages: one left half read does not stop another on the same seat.
TEST_F(BothEnginesTest, StatementsHalfReadLeaveRoomForOthers) {
  auto conn = Conn();
  Catalog(*conn).CreateTable(Journal());
  conn->Begin();
  Stmt ins = conn->Prepare("INSERT INTO MVT (numedocu) VALUES (?)");
  for (int i = 0; i < 500; ++i) {
    ins.Bind(1, Cell::String(std::to_string(i)));
    ins.Step();
    ins.Reset();
  }
  ins = Stmt();
  conn->Commit();
  Stmt outer = conn->Prepare("SELECT numedocu FROM MVT ORDER BY rowid");
  Stmt inner = conn->Prepare("SELECT count(*) FROM MVT WHERE numedocu = ?");
  int n = 0;
  while (outer.Step()) {
    inner.Bind(1, outer.Column(0));
    ASSERT_TRUE(inner.Step());
    EXPECT_EQ(inner.Column(0).i, 1);
    inner.Reset();
    ++n;
  }
  EXPECT_EQ(n, 500);
}

}  // namespace

// Names come back as the application spells them, though the server keeps them in lower case:
// a table's columns as its definition writes them, a result's as the statement names it.
TEST_F(BothEnginesTest, ResultAndFieldNamesKeepTheApplicationsSpelling) {
  auto conn = Conn();
  conn->Exec("CREATE TABLE Hoja (CedulaNIT VARCHAR(10), numeCuen VARCHAR(10), Valor NUMERIC)");
  conn->Exec("INSERT INTO Hoja (CedulaNIT, numeCuen, Valor) VALUES ('9', '11', 1)");
  std::vector<std::string> star, named;
  {
    Stmt st = conn->Prepare("SELECT * FROM Hoja WHERE cedulanit IS NOT NULL");
    for (int i = 0; i < st.ColumnCount(); ++i) star.push_back(st.ColumnName(i));
  }
  {
    Stmt st = conn->Prepare("SELECT Valor AS Total, numeCuen FROM Hoja");
    for (int i = 0; i < st.ColumnCount(); ++i) named.push_back(st.ColumnName(i));
  }
  EXPECT_EQ(star, (std::vector<std::string>{"CedulaNIT", "numeCuen", "Valor"}));
  EXPECT_EQ(named, (std::vector<std::string>{"Total", "numeCuen"}));
  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  q.SQL->Add("select CedulaNIT, sum(Valor) as Suma from Hoja group by CedulaNIT");
  q.Open();
  EXPECT_EQ(q.Fields[0]->FieldName.str(), "CedulaNIT");
  EXPECT_EQ(q.Fields[1]->FieldName.str(), "Suma");
  q.Close();
  TTable t(nullptr);
  t.DatabaseName = "Contabilidad";
  t.TableName = "Hoja";
  t.Open();
  EXPECT_EQ(t.Fields[0]->FieldName.str(), "CedulaNIT");
  t.Close();
}

// A compound SELECT's columns are its first SELECT's: named as it names them, and of the kind
// of the stored field it reads, whatever the later SELECTs give.
TEST_F(BothEnginesTest, CompoundSelectTakesNamesAndKindsFromItsFirstSelect) {
  auto conn = Conn();
  Catalog cat(*conn);
  cat.CreateTable(Accounts());
  conn->Exec("INSERT INTO PL (numecuen, fecha) VALUES ('11', '2026-03-04')");
  TQuery q(nullptr);
  q.DatabaseName = "Contabilidad";
  q.SQL->Add("select numecuen as Cuenta, fecha as fechaExped from PL union all "
             "select '12' as cuenta, '2026-05-06' as FECHAEXPED order by 1");
  q.Open();
  ASSERT_EQ(q.FieldCount, 2);
  EXPECT_EQ(q.Fields[0]->FieldName.str(), "Cuenta");
  EXPECT_EQ(q.Fields[1]->FieldName.str(), "fechaExped");
  EXPECT_EQ(q.Fields[1]->DataType(), ftDate);
  q.Last();
  EXPECT_EQ(q.FieldByName("fechaExped")->AsString, "06/05/2026");
  q.Close();
}

// A trigger written in SQL on the books, not made by the catalogue, is read back whole: put
// back from what was read, it refuses as before (a copy of the books keeps it so).
TEST_F(BothEnginesTest, TriggerWrittenInSqlIsReadBackWholeAndPutBack) {
  auto conn = Conn();
  Catalog cat(*conn);
  cat.CreateTable(Journal());
  conn->Exec("CREATE TRIGGER falla BEFORE INSERT ON MVT WHEN NEW.numedocu='X' "
             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  auto read = cat.Triggers("falla");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_FALSE(read[0].definition.empty());
  conn->Exec("DROP TRIGGER falla");
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('X')");
  cat.RestoreTrigger(read[0]);
  EXPECT_THROW(conn->Exec("INSERT INTO MVT (numedocu) VALUES ('X')"), std::exception);
  conn->Exec("INSERT INTO MVT (numedocu) VALUES ('Y')");
  EXPECT_EQ(Count(*conn, "MVT"), 2);
}

// Books copied on the server (the next year's) stand alone: dropping the books they came from
// leaves every column, index and row of the copy.
TEST_F(ServerOnlyTest, CopiedBooksKeepTheirColumnsWhenTheOriginalIsDropped) {
  tv::test::TestBooks copy(true);
  {
    Connection a(Location());
    Catalog(a).CreateTable(Accounts());
    a.Exec("INSERT INTO PL (numecuen, nombcuen) VALUES ('11', 'Caja'), ('1105', 'caja menor')");
    a.ExecNative("create index pl_es on pl (nombcuen collate es)");
  }
  {
    tv::db::Transaction tx(Location().c_str());
    tv::db::CopyDatabaseStructure(
        Location().c_str(), copy.Location().c_str(), [](const std::string&) { return true; },
        [](Connection&) {});
    tx.Commit();
  }
  tv::db::ReleaseDatabase(Location().c_str());
  {
    Connection a(Location());
    a.ExecNative("drop schema " + tv::db::QuoteIdent(tv::db::ParseServerLocation(Location()).schema) + " cascade");
  }
  Connection b(copy.Location());
  Catalog cat(b);
  EXPECT_EQ(cat.Columns("PL").size(), Accounts().columns.size());
  EXPECT_TRUE(cat.IndexExists("PL_Nombre"));
  EXPECT_TRUE(cat.IndexExists("pl_es"));
  Stmt others = b.PrepareNative(
      "select count(*) from pg_index i join pg_class c on c.oid = i.indrelid cross join unnest(i.indcollation) k(coll) "
      "join pg_collation l on l.oid = k.coll where c.relnamespace = current_schema()::regnamespace and "
      "l.collnamespace not in (current_schema()::regnamespace, 'pg_catalog'::regnamespace)");
  ASSERT_TRUE(others.Step());
  EXPECT_EQ(others.Column(0).i, 0);
  others = Stmt();
  Stmt st = b.Prepare("SELECT group_concat(nombcuen, '|') FROM (SELECT nombcuen FROM PL ORDER BY nombcuen)");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).s, "Caja|caja menor");
  st = Stmt();
  tv::db::ReleaseDatabase(copy.Location().c_str());
}
