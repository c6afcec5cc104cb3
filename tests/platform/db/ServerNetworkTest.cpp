// Server books through a network that drops halfway: a seat never waits on its own session
// from before, a commit's outcome is learnt or said unknown (and the next save asks before it
// writes), a seat that was connected is not told to check the server's address, and a seat's
// work tables are its own until it is certainly gone.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Backend.h"
#include "platform/db/Server.h"
#include "platform/db/ServerErrors.h"
#include "support/Relay.h"

using tv::db::Catalog;
using tv::db::Cell;
using tv::db::ColumnKind;
using tv::db::Connection;
using tv::db::Stmt;
using tv::db::TableSpec;
using tv::test::Relay;
using tv::test::ServerOnlyTest;
using tv::test::TestServer;
using tv::test::CodeOf;
using tv::test::Count;
using tv::test::One;

namespace {

TableSpec Table(const std::string& name) {
  TableSpec t;
  t.name = name;
  t.columns = {{"codigo", ColumnKind::Integer, 0}, {"nombre", ColumnKind::Text, 60}};
  return t;
}

std::string BackendPid(Connection& c) {
  Stmt st = c.PrepareNative("SELECT CAST(pg_backend_pid() AS text)");
  return st.Step() ? st.Column(0).s : std::string();
}

// Runs `action` on its own thread; one still waiting after far longer than the seat may take
// is a failure, and the old session is ended from outside so the test can go on.
DBIResult WithinDeadline(Connection& outside, const std::string& oldPid, const std::function<void()>& action) {
  auto done = std::async(std::launch::async, [&] { return CodeOf(action); });
  if (done.wait_for(std::chrono::seconds(45)) != std::future_status::ready) {
    ADD_FAILURE() << "the seat waited on its own session from before";
    outside.ExecNative("select pg_terminate_backend(" + oldPid + ")");
  }
  return done.get();
}

// A seat with work tables whose network dropped halfway (its system closed the connection; the
// server still holds the old session, with the seat's lock on its work tables): the next read,
// a save whose COMMIT answer was lost and one whose COMMIT never arrived each end within their
// deadlines, as for a seat without work tables, and the work tables keep their rows.
TEST_F(ServerOnlyTest, SeatWithWorkTablesComesBackFromAHalfOpenNetwork) {
  Relay relay(TestServer());
  Connection direct(Location());
  Catalog(direct).CreateTable(Table("TC"));
  Catalog(direct).CreateTable(Table("TW"));
  Connection seat(ThroughRelay(Location(), relay));
  ASSERT_TRUE(seat.Link().MakePrivateTable("tw"));
  seat.Exec("INSERT INTO TW (codigo, nombre) VALUES (1, 'mia')");

  struct Case {
    const char* what;
    Relay::Commit commit;  // Pass: an idle seat's next read
    DBIResult expected;
    std::int64_t saved;  // rows of TC after it
  } cases[] = {{"idle read", Relay::Commit::Pass, DBIERR_NONE, 0},
               {"COMMIT answer lost", Relay::Commit::HalfOpenAnswer, DBIERR_NONE, 1},
               {"COMMIT never arrived", Relay::Commit::HalfOpenCommand, DBIERR_SERVERLOST, 1}};
  int code = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string old = BackendPid(seat);
    DBIResult got;
    if (c.commit == Relay::Commit::Pass) {
      relay.HalfOpenAll();
      EXPECT_GE(relay.HalfOpen(), 1);
      got = WithinDeadline(direct, old, [&] { EXPECT_EQ(Count(seat, "TW"), 1); });
    } else {
      seat.Begin();
      seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (" + std::to_string(++code) + ", 'x')");
      relay.OnCommit(c.commit);
      got = WithinDeadline(direct, old, [&] { seat.Commit(); });
      EXPECT_EQ(relay.Dropped(), code);
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(seat.InTransaction());
    EXPECT_EQ(Count(direct, "TC"), c.saved);
    EXPECT_EQ(Count(seat, "TW"), 1);
    EXPECT_NE(BackendPid(seat), old);
  }
  seat.Exec("INSERT INTO TW (codigo, nombre) VALUES (2, 'otra mia')");
  EXPECT_EQ(Count(seat, "TW"), 2);
  EXPECT_EQ(Count(direct, "TW"), 0);
}

// A commit whose outcome nobody could tell (its answer lost and no server to ask): the next save
// asks first. Found saved, that save writes nothing and says so; found undone, it saves.
TEST_F(ServerOnlyTest, SaveAfterACommitOfUnknownOutcomeAsksFirst) {
  Relay relay(TestServer());
  Connection direct(Location());
  Catalog(direct).CreateTable(Table("TC"));
  Connection seat(ThroughRelay(Location(), relay));
  struct Case {
    const char* what;
    Relay::Commit commit;
    DBIResult second;
    std::int64_t after;  // rows of TC after the second save
  } cases[] = {{"the first was saved", Relay::Commit::DropAnswer, DBIERR_COMMITFOUND, 1},
               {"the first was not", Relay::Commit::DropCommand, DBIERR_NONE, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int64_t before = Count(direct, "TC");
    auto save = [&](Relay::Commit at) {
      seat.Begin();
      seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'el documento')");
      relay.OnCommit(at);  // (after BEGIN, whose "read committed" the relay would take for it)
      seat.Commit();
    };
    relay.Refuse(true);
    try {
      save(c.commit);
      ADD_FAILURE() << "a commit of unknown outcome was reported saved";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_COMMITUNKNOWN);
      EXPECT_NE(DBIUserText(e).str().find("no se sabe si quedó guardado"), std::string::npos);
    }
    EXPECT_FALSE(seat.InTransaction());
    relay.Refuse(false);
    try {
      save(Relay::Commit::Pass);
      EXPECT_EQ(c.second, DBIERR_NONE);
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.Errors(0)->ErrorCode, c.second);
      EXPECT_NE(DBIUserText(e).str().find("sí quedó guardada"), std::string::npos);
    }
    EXPECT_FALSE(seat.InTransaction());
    EXPECT_EQ(Count(direct, "TC"), c.after);
    // asked once: the save after that is an ordinary one
    if (c.second != DBIERR_NONE) {
      EXPECT_NO_THROW(save(Relay::Commit::Pass));
      EXPECT_EQ(Count(direct, "TC"), before + 2);
      direct.Exec("DELETE FROM TC");
    }
  }
}

// Only a first connection may have the wrong address: a seat that was connected and lost the
// server is told the connection was lost, never to check the server's name and port.
TEST_F(ServerOnlyTest, SeatThatWasConnectedIsNotToldToCheckTheAddress) {
  Relay relay(TestServer());
  Connection direct(Location());
  Catalog(direct).CreateTable(Table("TC"));
  Connection seat(ThroughRelay(Location(), relay));
  EXPECT_EQ(Count(seat, "TC"), 0);
  relay.Refuse(true);
  relay.CutAll();
  seat.SchemaChanged();
  const std::string address = "revise el nombre del servidor y el puerto";
  for (auto& action : std::vector<std::function<void()>>{[&] { Count(seat, "TC"); }, [&] { seat.Begin(); }}) {
    try {
      action();
      ADD_FAILURE() << "reached a server that refuses";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_READLOST);
      EXPECT_EQ(DBIUserText(e).str().find(address), std::string::npos) << DBIUserText(e).str();
    }
  }
  try {
    Connection first(ThroughRelay(Location(), relay));
    ADD_FAILURE() << "a first connection to a server that refuses";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_NOSERVER);
    EXPECT_NE(DBIUserText(e).str().find(address), std::string::npos);
  }
  relay.Refuse(false);
  EXPECT_EQ(Count(seat, "TC"), 0);
}

std::string ThisMachine() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  std::getline(in, id);
  return id;
}

// A process of this machine that has ended.
std::string EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return std::to_string(child);
}

bool SchemaThere(Connection& c, const std::string& schema) {
  return One(c, "select count(*)::text from pg_namespace where nspname = $1", schema) == "1";
}

// The work schema of the seat whose server process is `pid` (the seat's lock names it).
std::string SeatSchemaOf(Connection& c, const std::string& books) {
  return One(c,
             "select nspname from pg_namespace where nspname like 'tv^_puesto^_%' escape '^' and "
             "split_part(obj_description(oid, 'pg_namespace'), '|', 2) = $1",
             books);
}

// A seat's work tables go only when the seat is certainly gone: never for a seat whose session
// is lost a moment while another seat of the same computer name, or of the same computer,
// opens the books; a seat's use is noted again when it connects again.
TEST_F(ServerOnlyTest, WorkTablesAreSweptOnlyWhenTheirSeatIsCertainlyGone) {
  const std::string machine = ThisMachine();
  if (machine.empty()) GTEST_SKIP() << "this machine has no machine id";
  Connection direct(Location());
  Catalog(direct).CreateTable(Table("TW"));
  const std::string books = tv::db::ParseServerLocation(Location()).schema;
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::string today = One(direct, "select to_char(current_date, 'YYYY-MM-DD')");
  const std::string old = One(direct, "select to_char(current_date - 40, 'YYYY-MM-DD')");
  const std::string daysAgo = One(direct, "select to_char(current_date - 20, 'YYYY-MM-DD')");
  const std::string me = std::to_string(::getpid());
  char tag[16];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(::getpid()));
  struct Leftover {
    const char* what;
    std::string note;  // "" for none
    bool stays;
  } leftovers[] = {
      {"a computer of the same name", std::string(host) + "|" + books + "|" + today + "|otra-maquina|1", true},
      {"a live program of this computer", std::string(host) + "|otros|" + today + "|" + machine + "|" + me, true},
      {"an ended program of this computer", std::string(host) + "|otros|" + today + "|" + machine + "|" + EndedProcess(), false},
      {"unused for longer than a month", "otra|" + books + "|" + old + "|otra-maquina|1", false},
      {"without a note", "", true},
  };
  std::vector<std::string> names;
  for (const auto& l : leftovers) {
    names.push_back("tv_puesto_" + std::string(tag) + "00000b" + std::to_string(names.size()));
    direct.ExecNative("create schema " + names.back());
    if (!l.note.empty()) direct.ExecNative("comment on schema " + names.back() + " is " + tv::db::QuoteSqlValue(l.note));
  }
  {
    Connection next(Location());
    next.Link().MakePrivateTable("tw");
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(SchemaThere(direct, names[i]), leftovers[i].stays) << leftovers[i].what;
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (leftovers[i].stays) direct.ExecNative("drop schema " + names[i]);

  // A seat noted as used days ago that connects again is noted as used today; with its session
  // lost, another seat of this computer opening the books leaves its rows alone. (Not a month
  // ago: other tests on this server sweep while its session is lost.)
  Connection seat(Location());
  ASSERT_TRUE(seat.Link().MakePrivateTable("tw"));
  seat.Exec("INSERT INTO TW (codigo, nombre) VALUES (1, 'mia')");
  const std::string mine = SeatSchemaOf(direct, books);
  auto note = [&] { return One(direct, "select obj_description(oid, 'pg_namespace') from pg_namespace where nspname = $1", mine); };
  direct.ExecNative("comment on schema " + mine + " is " +
                    tv::db::QuoteSqlValue(std::string(host) + "|" + books + "|" + daysAgo + "|" + machine + "|" + me));
  auto terminate = [&] { direct.ExecNative("select pg_terminate_backend(" + BackendPid(seat) + ", 10000)"); };
  terminate();
  EXPECT_EQ(Count(seat, "TW"), 1);
  EXPECT_NE(note().find("|" + today + "|"), std::string::npos) << note();
  terminate();
  {
    Connection other(Location());
    other.Link().MakePrivateTable("tw");
    EXPECT_TRUE(SchemaThere(direct, mine));
  }
  EXPECT_EQ(Count(seat, "TW"), 1);

  // Work tables gone all the same (dropped by hand) are told once, in Spanish; the seat goes on
  // with empty ones, noted again.
  terminate();
  direct.ExecNative("drop schema " + mine + " cascade");
  try {
    Count(seat, "TW");
    ADD_FAILURE() << "work tables found gone were not told";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_WORKLOST);
    EXPECT_NE(DBIUserText(e).str().find("tablas de trabajo"), std::string::npos);
  }
  EXPECT_EQ(Count(seat, "TW"), 0);
  EXPECT_NE(note().find("|" + machine + "|" + me), std::string::npos) << note();
  EXPECT_EQ(Count(direct, "TW"), 0);
}

// A seat over TCP asks its system to notice a dead peer within seconds, not the system's two
// hours: its socket carries a keepalive timer of a quarter of a minute.
TEST_F(ServerOnlyTest, SeatOverTcpNoticesADeadPeerWithinSeconds) {
  const char* mode = std::getenv("PGSSLMODE");
  const std::string before = mode ? mode : "";
  ::setenv("PGSSLMODE", "disable", 1);  // (the relay passes bytes, not TLS to a unix socket)
  Relay relay(TestServer(), true);
  Connection seat(ThroughRelay(Location(), relay));
  EXPECT_EQ(BackendPid(seat).empty(), false);
  if (mode) ::setenv("PGSSLMODE", before.c_str(), 1);
  else ::unsetenv("PGSSLMODE");
  // /proc/net/tcp: local address and port in hex, then the timer (2: keepalive, once what
  // was sent is acknowledged) and its due time in hundredths of a second.
  char local[32];
  std::snprintf(local, sizeof local, "0100007F:%04X", relay.SeatPort());
  auto timerOf = [&] {
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    while (std::getline(tcp, line)) {
      std::istringstream fields(line);
      std::string sl, own, peer, state, queues, timer;
      fields >> sl >> own >> peer >> state >> queues >> timer;
      if (own == local) return timer;
    }
    return std::string("(ninguno)");
  };
  std::string timer = timerOf();
  bool found = timer != "(ninguno)";
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       found && timer.rfind("02:", 0) != 0 && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(20)))
    timer = timerOf();
  if (found) {
    ASSERT_EQ(timer.substr(0, 3), "02:") << timer;
    EXPECT_LE(std::stoul(timer.substr(3), nullptr, 16), 1600u) << timer;
  }
  EXPECT_TRUE(found) << "no socket of port " << relay.SeatPort();
}

}  // namespace
