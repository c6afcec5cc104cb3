// Engine figures on a generated set of books: 1,000,000 journal lines, 2,000 accounts,
// 50,000 documents.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <cstring>
#include <string>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

namespace {
// Sizes of the generated MVT table. Books() writes kLines / kDocuments = 20 lines per document,
// and the benchmarks rebuild their keys from these same constants, so a changed value changes what
// Locate is expected to find.
constexpr int kLines = 1000000;
constexpr int kAccounts = 2000;
constexpr int kDocuments = 50000;

// Resident set size in KB, from the second field of /proc/self/statm (resident pages) times the
// page size. With 4096-byte pages, 25,000 pages give 100,000 KB.
long RssKb() {
  long pages = 0, rss = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // A short read leaves rss at 0, so a failed parse reports 0 KB rather than a partial value.
    if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
    std::fclose(f);
  }
  return rss * (sysconf(_SC_PAGESIZE) / 1024);
}

// The generated folder, made once per run.
const std::string& Books() {
  // The static lambda runs once, on the first call. Every benchmark calls Books() before its timed
  // loop, so the cost of generating a million lines is never timed.
  static std::string dir = [] {
    ResetFormatSettings();
    // mkdtemp rewrites the six X's in place, which is why the template is a writable array.
    char tmpl[] = "/tmp/tvbenchXXXXXX";
    // The trailing slash lets file names be appended directly, as HoldWrite does with
    // kDatabaseFileName.
    std::string d = std::string(mkdtemp(tmpl)) + "/";
    auto conn = tv::db::ConnectionFor(d.c_str());
    conn->Exec(
        "CREATE TABLE MVT (descdocu VARCHAR(3), numedocu VARCHAR(13), fecha DATE, numecuen VARCHAR(18),"
        " cedulanit VARCHAR(18), centcost VARCHAR(6), numecomp VARCHAR(13), detalle VARCHAR(60),"
        " debito NUMERIC, credito NUMERIC, cantidad NUMERIC, item INTEGER)");
    // One transaction covers every insert and the index builds. The indexes are created after the
    // data is loaded.
    conn->Exec("BEGIN");
    // One prepared statement is bound and stepped for every line. Reset after each Step lets it
    // take the next row's values.
    tv::db::Stmt ins = conn->Prepare("INSERT INTO MVT VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    // A fixed seed makes every run write the same books.
    std::mt19937 rng(42);
    // The document type cycles with doc % 5 and its number is doc / 5 + 1. Doc 7 is "CP" 2, and
    // each type ends up with numbers 1 to 10,000. BM_LocateDocument rebuilds the same pairs.
    const char* types[] = {"CE", "IN", "CP", "NC", "_OP"};
    int line = 0;
    for (int doc = 0; doc < kDocuments; ++doc) {
      int perDoc = kLines / kDocuments;
      std::string type = types[doc % 5];
      std::string num = std::to_string(doc / 5 + 1);
      char date[11];
      // Month is doc % 12 + 1 and day is doc % 28 + 1, so the date is valid in every month. Doc 30
      // gets 2024-07-03.
      std::snprintf(date, sizeof date, "2024-%02d-%02d", doc % 12 + 1, doc % 28 + 1);
      for (int k = 0; k < perDoc; ++k, ++line) {
        // Amounts run from 0.00 to 9,999.99 in cents.
        double amount = static_cast<double>(rng() % 1000000) / 100.0;
        ins.Bind(1, tv::db::Cell::String(type));
        ins.Bind(2, tv::db::Cell::String(num));
        ins.Bind(3, tv::db::Cell::String(date));
        // Accounts run from 110500 to 112499. All of them are six digits starting with "11".
        ins.Bind(4, tv::db::Cell::String(std::to_string(110500 + rng() % kAccounts)));
        ins.Bind(5, tv::db::Cell::String(std::to_string(800000000 + rng() % 5000)));
        ins.Bind(6, tv::db::Cell::String("01"));
        ins.Bind(7, tv::db::Cell());
        ins.Bind(8, tv::db::Cell::String("Detalle de la linea " + std::to_string(line)));
        // Odd items carry the amount as a debit and even items as a credit, so each document has
        // 10 of each.
        ins.Bind(9, k % 2 ? tv::db::Cell::Float(amount) : tv::db::Cell::Integer(0));
        ins.Bind(10, k % 2 ? tv::db::Cell::Integer(0) : tv::db::Cell::Float(amount));
        ins.Bind(11, tv::db::Cell::Integer(0));
        ins.Bind(12, tv::db::Cell::Integer(k + 1));
        ins.Step();
        ins.Reset();
      }
    }
    // These indexes match the later lookups: document key, account with date, date ranges, and
    // lower(detalle) for case-insensitive searches.
    conn->Exec("CREATE INDEX MVT_Documento ON MVT (descdocu, numedocu)");
    conn->Exec("CREATE INDEX MVT_Cuenta ON MVT (numecuen, fecha, debito, credito)");
    conn->Exec("CREATE INDEX MVT_Fecha ON MVT (fecha)");
    // made for case-insensitive searches of the detail
    conn->Exec("CREATE INDEX MVT_DetalleMin ON MVT (lower(detalle))");
    conn->Exec("COMMIT");
    // Tables and queries opened with DatabaseName "Contabilidad" reach this folder through this
    // alias.
    Session->AddStandardAlias("Contabilidad", d.c_str(), "PARADOX");
    // At exit the database is released before its folder is removed.
    std::atexit([] {
      tv::db::ReleaseDatabase("Contabilidad");
      std::filesystem::remove_all(Books());
    });
    return d;
  }();
  return dir;
}

void BM_OpenTable(benchmark::State& state) {
  Books();
  long rss = 0, total = 0;
  for (auto _ : state) {
    // The baseline is taken in each iteration, so rss_delta_MB is what a single open plus record
    // count adds.
    long before = RssKb();
    TTable t(nullptr);
    t.DatabaseName = "Contabilidad";
    t.TableName = "MVT.db";
    t.Open();
    benchmark::DoNotOptimize(t.GetRecordCount());
    rss = std::max(rss, RssKb() - before);
    total = std::max(total, RssKb());
    t.Close();
  }
  state.counters["rss_delta_MB"] = static_cast<double>(rss) / 1024.0;
  state.counters["rss_MB"] = static_cast<double>(total) / 1024.0;
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// One table is opened once and shared by the Locate, scan and save benchmarks. It is never closed,
// so its cursor and any rows appended by BM_Save50Lines carry over to benchmarks run later.
TTable& OpenMvt() {
  static TTable* t = [] {
    Books();
    auto* table = new TTable(nullptr);
    table->DatabaseName = "Contabilidad";
    table->TableName = "MVT.db";
    table->Open();
    return table;
  }();
  return *t;
}

void BM_LocateDocument(benchmark::State& state) {
  TTable& t = OpenMvt();
  std::mt19937 rng(7);
  const char* types[] = {"CE", "IN", "CP", "NC", "_OP"};
  for (auto _ : state) {
    int doc = static_cast<int>(rng() % kDocuments);
    // The key fields are separated by a semicolon and the values follow in the same order. With no
    // options the match is exact, and every drawn pair exists.
    bool ok = t.Locate("descdocu;numedocu", VarArrayOf({types[doc % 5], std::to_string(doc / 5 + 1)}), {});
    if (!ok) state.SkipWithError("document not found");
  }
}
BENCHMARK(BM_LocateDocument)->Unit(benchmark::kMicrosecond);

void BM_ScanAllRows(benchmark::State& state) {
  TTable& t = OpenMvt();
  // The field is looked up once, outside the loop, so only row movement and reads are timed.
  TField* debito = t.FieldByName("debito");
  for (auto _ : state) {
    double sum = 0;
    int n = 0;
    for (t.First(); !t.GetEof(); t.Next()) {
      sum += debito->GetAsFloat();
      ++n;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = n;
  }
}
BENCHMARK(BM_ScanAllRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GroupBySum(benchmark::State& state) {
  Books();
  for (auto _ : state) {
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    // Every generated account starts with "11", and as a string that lies between '1' and '8'. So
    // all rows are summed, into at most 2,000 groups.
    q.SQL->Add("select numecuen, sum(debito) as sd ,sum(credito) as sc from mvt where (numecuen>='1' and  numecuen<'8') group by numecuen");
    q.Open();
    state.counters["groups"] = q.GetRecordCount();
  }
}
BENCHMARK(BM_GroupBySum)->Unit(benchmark::kMillisecond);

void BM_Save50Lines(benchmark::State& state) {
  TTable& t = OpenMvt();
  int doc = 0;
  for (auto _ : state) {
    // Numbers from 900000 upward never collide with the generated ones, which stop at 10,000. Each
    // iteration saves a new document.
    std::string num = std::to_string(900000 + doc++);
    tv::db::Transaction tx("Contabilidad");
    for (int k = 0; k < 50; ++k) {
      t.Append();
      t.FieldByName("descdocu")->AsString = "CE";
      t.FieldByName("numedocu")->AsString = num.c_str();
      t.FieldByName("fecha")->AsDateTime = EncodeDate(2024, 6, 30);
      t.FieldByName("numecuen")->AsString = "110505";
      t.FieldByName("debito")->AsFloat = k % 2 ? 100.5 : 0;
      t.FieldByName("credito")->AsFloat = k % 2 ? 0 : 100.5;
      t.FieldByName("detalle")->AsString = "Pago";
      t.Post();
    }
    // The changes are saved to the table before the transaction commits. A failure marks the run
    // as failed but still commits.
    if (DbiSaveChanges(t.Handle()) != DBIERR_NONE) state.SkipWithError("commit failed");
    tx.Commit();
  }
}
BENCHMARK(BM_Save50Lines)->Unit(benchmark::kMillisecond);

// A report's local statement in SQLite's spelling, and in the server's (the file's books answer
// for the schema).
void Translate(benchmark::State& state, tv::db::SqlFlavor flavor) {
  Books();
  auto conn = tv::db::ConnectionFor("Contabilidad");
  const std::string sql =
      "select numecuen, sum(debito) as sd ,sum(credito) as sc from mvt where fecha>='01/01/2024' and "
      "fecha<='12/31/2024' and descdocu=\"CE\" group by numecuen";
  for (auto _ : state) benchmark::DoNotOptimize(tv::db::TranslateLocalSql(sql, *conn, flavor));
}
void BM_TranslateStatement(benchmark::State& state) { Translate(state, tv::db::SqlFlavor::Sqlite); }
BENCHMARK(BM_TranslateStatement)->Unit(benchmark::kMicrosecond);
void BM_TranslateStatementServer(benchmark::State& state) { Translate(state, tv::db::SqlFlavor::Postgres); }
BENCHMARK(BM_TranslateStatementServer)->Unit(benchmark::kMicrosecond);

// Anonymous resident memory (heap): what the program holds, without the mapped database.
long AnonKb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "RssAnon:", 8) == 0) kb = std::atol(line + 8);
    std::fclose(f);
  }
  return kb;
}

// One line posted into the million-line table kept in document order, inside an open
// transaction (a document being saved); the second view, when open, is read after each post.
void PostInKeyOrder(benchmark::State& state, bool secondView) {
  Books();
  TTable t(nullptr);
  t.DatabaseName = "Contabilidad";
  t.TableName = "MVT.db";
  // Ordering by the document key means each Append has to find its place among the million lines.
  t.IndexFieldNames = "descdocu;numedocu";
  t.Open();
  std::unique_ptr<TTable> other;
  if (secondView) {
    other = std::make_unique<TTable>(nullptr);
    other->DatabaseName = "Contabilidad";
    other->TableName = "MVT.db";
    other->IndexFieldNames = "descdocu;numedocu";
    other->Open();
  }
  std::mt19937 rng(11);
  // One transaction spans every iteration and is rolled back at the end, so no posted line stays
  // in the file.
  tv::db::Transaction tx("Contabilidad");
  for (auto _ : state) {
    t.Append();
    t.FieldByName("descdocu")->AsString = "CE";
    // Numbers 0 to 9,999 fall inside the existing key range, not after it.
    t.FieldByName("numedocu")->AsString = std::to_string(rng() % 10000).c_str();
    t.FieldByName("numecuen")->AsString = "110505";
    t.FieldByName("debito")->AsFloat = 100.5;
    t.Post();
    // Counting the second open dataset after each post measures what a change costs another view
    // of the same table.
    if (other) benchmark::DoNotOptimize(other->GetRecordCount());
  }
  tx.Rollback();
}
void BM_PostKeyOrder(benchmark::State& state) { PostInKeyOrder(state, false); }
void BM_PostKeyOrderSecondView(benchmark::State& state) { PostInKeyOrder(state, true); }
BENCHMARK(BM_PostKeyOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostKeyOrderSecondView)->Unit(benchmark::kMicrosecond);

void BM_LocatePartialKey(benchmark::State& state) {
  TTable& t = OpenMvt();
  std::mt19937 rng(8);
  for (auto _ : state) {
    // The first five digits of a drawn account become the prefix: 111234 gives "11123".
    // loPartialKey matches any account starting with it.
    std::string prefix = std::to_string(110500 + rng() % kAccounts).substr(0, 5);
    if (!t.Locate("numecuen", Variant(prefix.c_str()), {loPartialKey})) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_LocatePartialKey)->Unit(benchmark::kMicrosecond);

void BM_LocateCaseInsensitive(benchmark::State& state) {
  TTable& t = OpenMvt();
  std::mt19937 rng(9);
  for (auto _ : state) {
    // The upper-case text differs from the stored "Detalle de la linea n" only in case. n runs
    // over 0 to 999,999, the same line indexes the generator used.
    std::string want = "DETALLE DE LA LINEA " + std::to_string(rng() % kLines);
    if (!t.Locate("detalle", Variant(want.c_str()), {loCaseInsensitive})) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_LocateCaseInsensitive)->Unit(benchmark::kMicrosecond);

// Only opening the query and reading the first row is timed, not reading the whole result.
void BM_QueryFirstRow(benchmark::State& state) {
  Books();
  for (auto _ : state) {
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    q.SQL->Add("select * from mvt");
    q.Open();
    benchmark::DoNotOptimize(q.FieldByName("detalle")->GetAsString());
  }
}
BENCHMARK(BM_QueryFirstRow)->Unit(benchmark::kMillisecond);

void BM_QueryReadAll(benchmark::State& state) {
  Books();
  // The baseline is taken once, before the loop. Growth is sampled every 100,000 rows and again at
  // the end.
  long peak = 0, base = AnonKb();
  for (auto _ : state) {
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    q.SQL->Add("select * from mvt");
    q.Open();
    int n = 0;
    for (; !q.GetEof(); q.Next())
      if (++n % 100000 == 0) peak = std::max(peak, AnonKb() - base);
    peak = std::max(peak, AnonKb() - base);
    state.counters["rows"] = n;
  }
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_QueryReadAll)->Unit(benchmark::kMillisecond)->Iterations(2);

// Closing a database while another process holds a write transaction on it.
void BM_CloseWhileOtherWrites(benchmark::State& state) {
  char tmpl[] = "/tmp/tvcloseXXXXXX";
  std::string dir = std::string(mkdtemp(tmpl)) + "/";
  {
    auto conn = tv::db::ConnectionFor(dir.c_str());
    conn->Exec("CREATE TABLE PL (numecuen VARCHAR(18))");
    conn->Exec("INSERT INTO PL VALUES ('1105')");
  }
  tv::db::ReleaseDatabase(dir.c_str());
  int ready[2];
  if (pipe(ready) != 0) state.SkipWithError("pipe");
  std::string env = "TV_BENCH_HOLD_WRITE=" + dir;
  std::string fd = "TV_BENCH_READY_FD=" + std::to_string(ready[1]);
  // This array replaces the child's whole environment; the child gets only these two variables.
  char* envp[] = {env.data(), fd.data(), nullptr};
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp);
  // With the parent's write end closed, the read returns end-of-file if the child exits without
  // writing.
  close(ready[1]);
  char c = 0;
  // The child writes its byte only after BEGIN IMMEDIATE succeeds, so the write transaction is
  // held before timing starts.
  if (read(ready[0], &c, 1) != 1) state.SkipWithError("holder did not start");
  for (auto _ : state) {
    // Opening, reading and dropping the connection happen outside the timing. The statement is
    // released before its connection.
    state.PauseTiming();
    auto conn = tv::db::ConnectionFor(dir.c_str());
    tv::db::Stmt st = conn->Prepare("SELECT count(*) FROM PL");
    st.Step();
    st = tv::db::Stmt();
    conn.reset();
    state.ResumeTiming();
    // Only the release of the database runs while the other process holds its write transaction.
    tv::db::ReleaseDatabase(dir.c_str());
  }
  // The child never returns on its own. SIGKILL ends it together with its open transaction, and
  // waitpid reaps it.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CloseWhileOtherWrites)->Unit(benchmark::kMillisecond)->Iterations(5);

// The other process of BM_CloseWhileOtherWrites: holds a write transaction until killed.
int HoldWrite(const char* dir, int readyFd) {
  sqlite3* db = nullptr;
  std::string path = std::string(dir) + tv::db::kDatabaseFileName;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO PL VALUES ('2')", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  if (write(readyFd, "r", 1) != 1) return 1;
  for (;;) pause();
}

}  // namespace

// main is written out so the environment check runs before benchmark::Initialize. The holder
// process never parses benchmark flags or runs benchmarks.
int main(int argc, char** argv) {
  if (const char* dir = std::getenv("TV_BENCH_HOLD_WRITE"))
    return HoldWrite(dir, std::atoi(std::getenv("TV_BENCH_READY_FD")));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
