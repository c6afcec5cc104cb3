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

using tv::db::Catalog;
using tv::db::Cell;
using tv::db::ColumnKind;
using tv::db::Connection;
using tv::db::Stmt;
using tv::db::TableSpec;
using tv::test::ServerOnlyTest;
using tv::test::TestServer;

namespace {

TableSpec Names() {
  TableSpec t;
  t.name = "TC";
  t.columns = {{"codigo", ColumnKind::Integer, 0}, {"nombre", ColumnKind::Text, 60}};
  return t;
}

std::int64_t Count(Connection& c, const std::string& table) {
  Stmt st = c.Prepare("SELECT count(*) FROM " + table);
  return st.Step() ? st.Column(0).i : -1;
}

std::string One(Connection& c, const std::string& sql) {
  Stmt st = c.PrepareNative(sql);
  return st.Step() ? st.Column(0).s : std::string("(ninguna)");
}

DBIResult CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDBEngineError& e) {
    return e.Errors(0)->ErrorCode;
  }
  return DBIERR_NONE;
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

// A relay between the seat and the test server on a unix socket of its own: it passes every
// byte, and can drop the session when the seat sends COMMIT (after the server's answer, or
// before the server sees it), cut every session at once (a server stopped), or refuse
// sessions (a server not back yet).
class Relay {
 public:
  enum class Commit { Pass, DropAnswer, DropCommand };
  Relay() {
    tv::db::ServerAddress a = tv::db::ServerAddressOf(TestServer());
    target_ = a.host + "/.s.PGSQL." + (a.port.empty() ? "5432" : a.port);
    char tmpl[] = "/tmp/tvrelayXXXXXX";
    dir_ = mkdtemp(tmpl);
    a.host = dir_;
    conninfo_ = tv::db::ServerConninfo(a);
    listen_ = Listen(dir_ + "/.s.PGSQL." + (a.port.empty() ? "5432" : a.port));
    if (::pipe(stop_) != 0) std::abort();
    accepter_ = std::thread([this] { Accept(); });
  }
  ~Relay() {
    stopping_ = true;
    if (::write(stop_[1], "x", 1) < 0) {
    }
    accepter_.join();
    for (auto& t : pumps_) t.join();
    ::close(listen_);
    ::close(stop_[0]);
    ::close(stop_[1]);
    std::filesystem::remove_all(dir_);
  }
  const std::string& Conninfo() const { return conninfo_; }
  void OnCommit(Commit what) { commit_ = what; }
  void Refuse(bool on) { refuse_ = on; }
  // Returns once every session of the moment is closed.
  void CutAll() {
    ++cut_;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (live_ > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int Dropped() const { return dropped_; }

 private:
  std::string target_, dir_, conninfo_;
  int listen_ = -1, stop_[2] = {-1, -1};
  std::atomic<bool> stopping_{false}, refuse_{false};
  std::atomic<Commit> commit_{Commit::Pass};
  std::atomic<int> dropped_{0}, cut_{0}, live_{0};
  std::thread accepter_;
  std::vector<std::thread> pumps_;

  static sockaddr_un Address(const std::string& path) {
    sockaddr_un u{};
    u.sun_family = AF_UNIX;
    std::strncpy(u.sun_path, path.c_str(), sizeof u.sun_path - 1);
    return u;
  }
  static int Listen(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un u = Address(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0 || ::listen(fd, 64) != 0) std::abort();
    return fd;
  }
  void Accept() {
    while (!stopping_) {
      pollfd p[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 2, -1) <= 0 || (p[1].revents & POLLIN)) continue;
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      if (refuse_) {
        ::close(client);
        continue;
      }
      int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un u = Address(target_);
      if (::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0) {
        ::close(client);
        ::close(server);
        continue;
      }
      ++live_;
      pumps_.emplace_back([this, client, server] { Pump(client, server); });
    }
  }
  void Pump(int client, int server) {
    int cutAt = cut_;
    bool commitSent = false;
    char buf[65536];
    while (!stopping_ && cut_ == cutAt) {
      pollfd p[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 3, 20) < 0) break;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = ::read(client, buf, sizeof buf);
        if (n <= 0) break;
        if (commit_ != Commit::Pass && memmem(buf, static_cast<size_t>(n), "commit", 6)) {
          if (commit_.exchange(Commit::Pass) == Commit::DropCommand) {
            ++dropped_;
            break;
          }
          commitSent = true;
        }
        if (::write(server, buf, static_cast<size_t>(n)) != n) break;
      }
      if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = ::read(server, buf, sizeof buf);
        if (n <= 0) break;
        if (commitSent) {
          // the server has answered COMMIT: the seat never hears it
          ++dropped_;
          break;
        }
        if (::write(client, buf, static_cast<size_t>(n)) != n) break;
      }
    }
    ::close(client);
    ::close(server);
    --live_;
  }
};

// The test's books reached through the relay.
std::string ThroughRelay(const std::string& location, const Relay& relay) {
  return tv::db::ServerLocationText(relay.Conninfo(), tv::db::ParseServerLocation(location).schema);
}

// A COMMIT the server carried out but whose answer never reached the seat: reported saved, and
// saved once. One the server never saw: reported not saved, nothing saved. One nobody can
// tell about (no server to ask): a sentence that says so.
TEST_F(ServerOnlyTest, CommitWhoseAnswerIsLostIsResolvedByTheServer) {
  Relay relay;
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
  Relay relay;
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
  Relay relay;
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
