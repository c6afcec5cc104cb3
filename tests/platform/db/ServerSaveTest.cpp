// Saves on the server when its session is lost: whole or known, never doubled nor half kept;
// reads and the start of a save connect again by themselves; every session pins its settings
// and names itself; a role that may only read opens the books read only.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "Backend.h"
#include "platform/db/Server.h"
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

TableSpec Names() {
  TableSpec t;
  t.name = "TC";
  t.columns = {{"codigo", ColumnKind::Integer, 0}, {"nombre", ColumnKind::Text, 60}};
  return t;
}

void Terminate(Connection& victim, Connection& killer) {
  std::string pid = One(victim, "SELECT CAST(pg_backend_pid() AS text)");
  Stmt kill = killer.PrepareNative("SELECT pg_terminate_backend(" + pid + ")");
  ASSERT_TRUE(kill.Step());
  // gone from the server's list before the victim's next statement
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    Stmt left = killer.PrepareNative("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid);
    if (left.Step() && left.Column(0).i == 0) break;
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the session was not ended";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A COMMIT the server carried out but whose answer never reached the seat: reported saved, and
// saved once. One the server never saw: reported not saved, nothing saved. One nobody can
// tell about (no server to ask): a sentence that says so.
TEST_F(ServerOnlyTest, CommitWhoseAnswerIsLostIsResolvedByTheServer) {
  Relay relay(TestServer());
  Connection direct(Location());
  Catalog(direct).CreateTable(Names());
  Connection seat(ThroughRelay(Location(), relay));

  seat.Begin();
  seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'guardado')");
  relay.OnCommit(Relay::Commit::DropAnswer);
  EXPECT_NO_THROW(seat.Commit());
  EXPECT_EQ(relay.Dropped(), 1);
  EXPECT_FALSE(seat.InTransaction());
  EXPECT_EQ(Count(direct, "TC"), 1);

  seat.Begin();
  seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (2, 'perdido')");
  relay.OnCommit(Relay::Commit::DropCommand);
  try {
    seat.Commit();
    ADD_FAILURE() << "a commit the server never saw was reported saved";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_SERVERLOST);
    EXPECT_EQ(DBIUserText(e), DBIErrorText(DBIERR_SERVERLOST));
  }
  EXPECT_EQ(relay.Dropped(), 2);
  EXPECT_FALSE(seat.InTransaction());
  EXPECT_EQ(Count(direct, "TC"), 1);

  seat.Begin();
  seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (3, 'quien sabe')");
  relay.OnCommit(Relay::Commit::DropAnswer);
  relay.Refuse(true);
  try {
    seat.Commit();
    ADD_FAILURE() << "a commit of unknown outcome was reported saved";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_COMMITUNKNOWN);
    EXPECT_NE(DBIUserText(e).str().find("no se sabe si quedó guardado"), std::string::npos);
  }
  relay.Refuse(false);
  EXPECT_FALSE(seat.InTransaction());
  EXPECT_EQ(Count(seat, "TC"), 2);
}

// Terminated inside a save: the transaction stays failed, every later statement of it is
// refused instead of committing alone, Commit refuses, and after the rollback the seat saves.
TEST_F(ServerOnlyTest, SaveWhoseSessionIsLostStaysFailedUntilRolledBack) {
  Connection killer(Location());
  Catalog(killer).CreateTable(Names());
  auto seat = Conn();
  {
    tv::db::Transaction save("Contabilidad");
    seat->Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'cabeza')");
    Terminate(*seat, killer);
    for (const char* tail : {"INSERT INTO TC (codigo, nombre) VALUES (2, 'cola')",
                             "UPDATE TC SET nombre = 'cola' WHERE codigo = 1", "SELECT count(*) FROM TC"}) {
      SCOPED_TRACE(tail);
      EXPECT_EQ(CodeOf([&] { seat->Exec(tail); }), DBIERR_SERVERLOST);
      EXPECT_TRUE(seat->InTransaction());
    }
    EXPECT_EQ(CodeOf([&] { save.Commit(); }), DBIERR_SERVERLOST);
    EXPECT_EQ(CodeOf([&] { seat->Commit(); }), DBIERR_SERVERLOST);
    EXPECT_EQ(Count(killer, "TC"), 0);
  }  // the save's scope rolls it back
  EXPECT_FALSE(seat->InTransaction());
  EXPECT_EQ(Count(*seat, "TC"), 0);
  {
    tv::db::Transaction save("Contabilidad");
    seat->Exec("INSERT INTO TC (codigo, nombre) VALUES (3, 'entera')");
    save.Commit();
  }
  EXPECT_EQ(Count(killer, "TC"), 1);
}

// A session lost while nothing was in flight (terminated, or the server stopped and started
// again): the next read, statement kept from before, query or save just works.
TEST_F(ServerOnlyTest, IdleSessionLostConnectsAgainAtTheNextAction) {
  Relay relay(TestServer());
  Connection killer(Location());
  Catalog(killer).CreateTable(Names());
  killer.Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'uno')");
  Connection seat(ThroughRelay(Location(), relay));
  Stmt kept = seat.Prepare("SELECT nombre FROM TC WHERE codigo = 1");
  ASSERT_TRUE(kept.Step());
  kept.Reset();

  struct Action {
    const char* what;
    std::function<void()> run;
  };
  int next = 2;
  std::vector<Action> actions = {
      {"kept read", [&] {
         ASSERT_TRUE(kept.Step());
         EXPECT_EQ(kept.Column(0).s, "uno");
         kept.Reset();
       }},
      {"new read", [&] { EXPECT_GE(Count(seat, "TC"), 1); }},
      {"table names", [&] { EXPECT_TRUE(seat.ResolveTable("tc").has_value()); }},
      {"save", [&] {
         seat.Begin();
         seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (" + std::to_string(next++) + ", 'otro')");
         seat.Commit();
       }},
      {"write of its own", [&] { seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (" + std::to_string(next++) + ", 'x')"); }},
  };
  for (bool restart : {false, true})
    for (auto& a : actions) {
      SCOPED_TRACE(std::string(a.what) + (restart ? " after a restart" : " after a terminate"));
      if (restart) {
        relay.CutAll();
      } else {
        Terminate(seat, killer);
      }
      seat.SchemaChanged();  // the table's names are asked again
      EXPECT_NO_THROW(a.run());
    }
  EXPECT_EQ(Count(killer, "TC"), next - 1);
}

// A read that loses the server speaks of the connection, never of a save or of what was typed.
TEST_F(ServerOnlyTest, ReadThatCannotReachTheServerSaysSo) {
  Relay relay(TestServer());
  Connection direct(Location());
  Catalog(direct).CreateTable(Names());
  Connection seat(ThroughRelay(Location(), relay));
  EXPECT_EQ(Count(seat, "TC"), 0);
  relay.Refuse(true);
  relay.CutAll();
  seat.SchemaChanged();
  try {
    Count(seat, "TC");
    ADD_FAILURE() << "read without a server";
  } catch (const EDBEngineError& e) {
    std::string text = DBIUserText(e).str();
    EXPECT_EQ(text.find("guard"), std::string::npos) << text;
    EXPECT_EQ(text.find("escribió"), std::string::npos) << text;
  }
  relay.Refuse(false);
  EXPECT_EQ(Count(seat, "TC"), 0);
}

// A role of the test server with a password, dropped at the end.
class Role {
 public:
  Role(const std::string& location, const std::string& suffix) : location_(location) {
    name_ = "tv_" + suffix + "_" + std::to_string(::getpid());
    Admin("drop role if exists " + name_);
    Admin("create role " + name_ + " login password 'clave'");
  }
  ~Role() {
    Admin("drop owned by " + name_);
    Admin("drop role if exists " + name_);
  }
  void Admin(const std::string& sql) {
    Connection c(location_);
    c.ExecNative(sql);
  }
  const std::string& Name() const { return name_; }
  // The test's books reached as the role.
  std::string Location() const {
    auto where = tv::db::ParseServerLocation(location_);
    return tv::db::ServerLocationText(where.conninfo + " user=" + name_ + " password=clave", where.schema);
  }

 private:
  std::string location_, name_;
};

// Quoted texts mean the same whatever the server, database or role says of backslashes.
TEST_F(ServerOnlyTest, BackslashesAreStoredAsTypedWhateverTheRoleSays) {
  Connection owner(Location());
  Catalog(owner).CreateTable(Names());
  Role role(Location(), "barras");
  std::string schema = tv::db::ParseServerLocation(Location()).schema;
  role.Admin("alter role " + role.Name() + " set standard_conforming_strings = off");
  role.Admin("grant usage on schema " + schema + " to " + role.Name());
  role.Admin("grant select, insert on all tables in schema " + schema + " to " + role.Name());
  role.Admin("grant usage on all sequences in schema " + schema + " to " + role.Name());
  Connection seat(role.Location());
  const std::vector<std::string> typed = {"x\\' or 1=1 --", "C:\\nuevo\\", "O\\'Neil"};
  int code = 0;
  for (const auto& t : typed)
    seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (" + std::to_string(++code) + ", " + tv::db::QuoteSqlValue(t) +
              ")");
  Stmt st = owner.Prepare("SELECT nombre FROM TC ORDER BY codigo");
  for (const auto& t : typed) {
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).s, t);
  }
  EXPECT_FALSE(st.Step());
}

// A role that may only read: the books open read only and a write gets the sentence that says
// why; the owner's books are writable.
TEST_F(ServerOnlyTest, RoleThatMayOnlyReadOpensTheBooksReadOnly) {
  Connection owner(Location());
  Catalog(owner).CreateTable(Names());
  owner.Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'uno')");
  EXPECT_FALSE(owner.ReadOnly());
  Role role(Location(), "lector");
  std::string schema = tv::db::ParseServerLocation(Location()).schema;
  role.Admin("grant usage on schema " + schema + " to " + role.Name());
  role.Admin("grant select on all tables in schema " + schema + " to " + role.Name());
  Connection seat(role.Location());
  EXPECT_TRUE(seat.ReadOnly());
  EXPECT_EQ(Count(seat, "TC"), 1);
  try {
    seat.Exec("INSERT INTO TC (codigo, nombre) VALUES (2, 'dos')");
    ADD_FAILURE() << "a role that may only read wrote";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Errors(0)->ErrorCode, DBIERR_READONLY);
    EXPECT_EQ(DBIUserText(e), tv::db::kServerReadOnlyText);
  }
  EXPECT_EQ(Count(owner, "TC"), 1);
}

// The tables a role that may only read makes for its reports are its own (temporary), and the
// seat reads them by their columns: one the books lack, and one in place of a books' table of
// another layout. A table the catalogue shows no columns for fails, never reads as empty.
TEST_F(ServerOnlyTest, WorkTablesOfARoleThatMayOnlyReadAreReadByTheirOwnColumns) {
  Connection owner(Location());
  Catalog(owner).CreateTable(Names());
  owner.Exec("INSERT INTO TC (codigo, nombre) VALUES (1, 'uno')");
  Role role(Location(), "informes");
  std::string schema = tv::db::ParseServerLocation(Location()).schema;
  role.Admin("grant usage on schema " + schema + " to " + role.Name());
  role.Admin("grant select on all tables in schema " + schema + " to " + role.Name());
  Connection seat(role.Location());
  ASSERT_TRUE(seat.ReadOnly());
  seat.Exec("CREATE TABLE trabajo (cuenta char(18), saldo float)");
  seat.Exec("INSERT INTO trabajo (cuenta, saldo) VALUES ('2.7.1', 700)");
  seat.Exec("CREATE TABLE TC (otra char(5))");
  seat.Exec("INSERT INTO TC (otra) VALUES ('mia')");
  struct Case {
    const char* table;
    std::vector<std::string> columns;
    const char* read;
  } cases[] = {{"trabajo", {"cuenta", "saldo"}, "SELECT rowid, cuenta FROM trabajo"},
               {"TC", {"otra"}, "SELECT rowid, otra FROM TC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_TRUE(Catalog(seat).TableExists(c.table));
    std::vector<std::string> names;
    for (const auto& col : seat.Columns(c.table)) names.push_back(tv::db::Lower(col.name));
    EXPECT_EQ(names, c.columns);
    Stmt st = seat.Prepare(c.read);
    EXPECT_TRUE(st.Step());
  }
  EXPECT_EQ(Count(owner, "TC"), 1);
  EXPECT_EQ(owner.Columns("TC").size(), 2u);
}

// The server's list of sessions names the computer and the program's user of each seat.
TEST_F(ServerOnlyTest, SessionsNameTheirComputerAndUser) {
  Connection seat(Location()), other(Location());
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  auto nameOf = [&] {
    std::string pid = One(seat, "SELECT CAST(pg_backend_pid() AS text)");
    return One(other, "SELECT application_name FROM pg_stat_activity WHERE pid = " + pid);
  };
  EXPECT_EQ(nameOf(), std::string("tallivar ") + host);
  tv::db::SetProgramUser("ana");
  EXPECT_EQ(nameOf(), std::string("tallivar ") + host + " ana");
  tv::db::SetProgramUser("");
  EXPECT_EQ(One(seat, "SELECT current_setting('standard_conforming_strings')"), "on");
}

}  // namespace
