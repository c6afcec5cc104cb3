// Reaching a server before any books are open: why a connection fails, the password file and
// the schemas a database holds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Backend.h"
#include "platform/db/DB.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"

namespace {

using tv::test::TestServer;
namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A role of the test server that logs in with a password (the test cluster asks every role but
// its superuser for one), and a private folder for the password file; both go at the end.
class ServerAccess : public tv::test::ServerOnlyTest {
 protected:
  // The process id in the role and folder names keeps runs apart; dropping the role first clears
  // one left by an interrupted run. The password holds ':' and '\' so that storing it exercises
  // escaping, and the password file points into a folder that has just been removed, so storing
  // must create it.
  void SetUp() override {
    ServerOnlyTest::SetUp();
    if (IsSkipped()) return;
    role_ = "tv_acceso_" + std::to_string(::getpid());
    Admin("drop role if exists " + role_);
    Admin("create role " + role_ + " login password 'Clave:buena\\1'");
    dir_ = fs::temp_directory_path() / ("tv_acceso_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    tv::db::SetPasswordFile((dir_ / "ajustes" / "servidores.pgpass").string());
  }
  // Returns the password file to "" before cleanup; role_ and dir_ are empty when SetUp skipped,
  // and then nothing is dropped.
  void TearDown() override {
    tv::db::SetPasswordFile("");
    if (!role_.empty()) Admin("drop role if exists " + role_);
    if (!dir_.empty()) fs::remove_all(dir_);
    ServerOnlyTest::TearDown();
  }
  // One statement at a time ("; " between them).
  void Admin(std::string sql) {
    // Each piece before a "; " is run and then erased together with the separator; the remainder
    // after the loop is the last statement. "a; b" runs "a", then "b".
    tv::db::Connection c(Location());
    for (size_t at; (at = sql.find("; ")) != std::string::npos; sql.erase(0, at + 2)) c.ExecNative(sql.substr(0, at));
    c.ExecNative(sql);
  }
  // The test server reached as the role, on database `db`.
  std::string As(const std::string& user, const std::string& db = "postgres") {
    // Keeps the test server's host and port, but swaps in the user and database; no password goes
    // into the text.
    tv::db::ServerAddress a = tv::db::ServerAddressOf(TestServer());
    a.user = user;
    a.dbname = db;
    return tv::db::ServerConninfo(a);
  }
  // DBIERR_NONE when the schemas could be read; otherwise the engine code the failure was reported
  // with.
  static DBIResult Failure(const std::string& conninfo, const std::string& password) {
    try {
      tv::db::ServerSchemasWith(conninfo, password, {"mvt"});
    } catch (const EDBEngineError& e) {
      return e.ErrorCode();
    }
    return DBIERR_NONE;
  }

  std::string role_;
  fs::path dir_;
};

TEST_F(ServerAccess, AFailedConnectionSaysWhyInOneSentence) {
  tv::db::ServerAddress here = tv::db::ServerAddressOf(TestServer());
  tv::db::ServerAddress nobody = here;
  nobody.port = "1";  // nothing listens there
  nobody.user = role_;
  tv::db::ServerAddress unknownHost = nobody;
  // Names under .invalid never resolve, so the host lookup fails.
  unknownHost.host = "no-existe.invalid";
  unknownHost.port = "5432";
  const struct {
    std::string conninfo, password;
    DBIResult code;
  } cases[] = {
      {As(role_), "Clave:buena\\1", DBIERR_NONE},
      {As(role_), "mala", DBIERR_SERVERLOGIN},
      {As(role_), "", DBIERR_SERVERLOGIN},  // the server asks, nothing is kept for it
      {As("tv_nadie_" + role_), "Clave:buena\\1", DBIERR_SERVERLOGIN},
      {As(role_, "tv_no_existe"), "Clave:buena\\1", DBIERR_NODATABASE},
      {tv::db::ServerConninfo(nobody), "Clave:buena\\1", DBIERR_NOSERVER},
      {tv::db::ServerConninfo(unknownHost), "x", DBIERR_NOSERVER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conninfo + " / " + c.password);
    EXPECT_EQ(Failure(c.conninfo, c.password), c.code);
  }
  // The books' own session says the same, never libpq's English alone.
  try {
    // No password is given or stored for the role, so the login has to fail; the last check
    // requires the message to begin with the engine's own sentence.
    tv::db::Connection books(tv::db::ServerLocationText(As(role_), "tv_libros"));
    ADD_FAILURE() << "connected without a password";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), DBIERR_SERVERLOGIN);
    EXPECT_EQ(DBIUserText(e), DBIErrorText(DBIERR_SERVERLOGIN));
    EXPECT_EQ(e.Message.str().rfind(DBIErrorText(DBIERR_SERVERLOGIN).str(), 0), 0u);
  }
}

TEST_F(ServerAccess, ThePasswordFileIsTheUsersAloneAndKeepsOneEntryPerServer) {
  fs::path file = tv::db::PasswordFile();
  // Storing under the same host, port, database and user replaces "vieja"; the file then holds
  // only two entries, with the replaced one written after the other.
  tv::db::StoreServerPassword(As(role_), "vieja");
  tv::db::StoreServerPassword(As(role_, "otra"), "de la otra");
  tv::db::StoreServerPassword(As(role_), "Clave:buena\\1");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  tv::db::ServerAddress a = tv::db::ServerAddressOf(TestServer());
  std::string key = a.host + ":" + a.port + ":postgres:" + role_ + ":";
  // Both ':' and '\' in the password are escaped with a backslash: Clave:buena\1 becomes
  // Clave\:buena\\1.
  EXPECT_EQ(Read(file), a.host + ":" + a.port + ":otra:" + role_ + ":de la otra\n" + key + "Clave\\:buena\\\\1\n");
  // No temporary file with the process id may be left beside the password file.
  EXPECT_FALSE(fs::exists(file.string() + ".tmp" + std::to_string(::getpid())));
  // Every connection reads it: no password given, the kept one serves.
  EXPECT_EQ(Failure(As(role_), ""), DBIERR_NONE);
}

TEST_F(ServerAccess, SchemasThatHoldEveryTableAskedInNameOrder) {
  std::string base = "tv_esq" + std::to_string(::getpid());
  // Schemas are created in the order b, a, c; c lacks configcontab, so it must not be listed, and
  // the result must come back in name order a, b.
  for (const auto& [schema, tables] : {std::pair{base + "_b", "create table %.configcontab (x int); create table %.mvt (x int)"},
                                       std::pair{base + "_a", "create table %.configcontab (x int); create table %.mvt (x int)"},
                                       std::pair{base + "_c", "create table %.mvt (x int)"}}) {
    std::string sql = "drop schema if exists " + schema + " cascade; create schema " + schema + "; " + tables;
    // Replaces every % with the schema name.
    for (size_t at; (at = sql.find('%')) != std::string::npos;) sql.replace(at, 1, schema);
    Admin(sql);
  }
  std::vector<std::string> mine;
  // Table names are asked for in mixed case and matched against lowercase tables; other schemas on
  // the server are filtered out by prefix.
  for (const auto& s : tv::db::ServerSchemasWith(TestServer(), "", {"ConfigContab", "MVT"}))
    if (s.rfind(base, 0) == 0) mine.push_back(s);
  EXPECT_EQ(mine, (std::vector<std::string>{base + "_a", base + "_b"}));
  Admin("drop schema " + base + "_a cascade; drop schema " + base + "_b cascade; drop schema " + base + "_c cascade");
}

TEST(ServerAddressTest, PartsOfAConnectionStringAndThePasswordLeftOut) {
  tv::db::ServerAddress a = tv::db::ServerAddressOf("host=srv.oficina port=5433 dbname='la oficina' user=ana");
  EXPECT_EQ(a.host, "srv.oficina");
  EXPECT_EQ(a.port, "5433");
  EXPECT_EQ(a.dbname, "la oficina");
  EXPECT_EQ(a.user, "ana");
  // Every value comes back quoted.
  EXPECT_EQ(tv::db::ServerConninfo(a), "host='srv.oficina' port='5433' dbname='la oficina' user='ana'");
  a.port.clear();
  // An address with no port reads back as 5432.
  EXPECT_EQ(tv::db::ServerAddressOf(tv::db::ServerConninfo(a)).port, "5432");
  std::string password;
  // The password is taken out with its \' unescaped, and the rest is rewritten quoted, with its
  // keys in name order.
  EXPECT_EQ(tv::db::ConninfoWithoutPassword("host=srv password='o\\'k' dbname=of", &password),
            "dbname='of' host='srv'");
  EXPECT_EQ(password, "o'k");
  // Without a password, the text is returned as given.
  EXPECT_EQ(tv::db::ConninfoWithoutPassword("host=srv dbname=of"), "host=srv dbname=of");
  EXPECT_THROW(tv::db::ServerAddressOf("host='sin cerrar"), EDBEngineError);
}

// A server on the office network that speaks no TLS: it refuses the client's request for
// encryption and keeps whatever the client sends after that in clear text.
class PlainServer {
 public:
  // Binding to port 0 lets the kernel choose a free port, which getsockname reads back; the
  // serving thread starts only when every step succeeded.
  PlainServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bool ok = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    EXPECT_TRUE(ok) << std::strerror(errno);
    port_ = std::to_string(ntohs(a.sin_port));
    if (ok) thread_ = std::thread([this] { Serve(); });
  }
  // Joins first, because Serve waits on fd_ for up to two minutes.
  ~PlainServer() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& Port() const { return port_; }
  // Joining makes clear_ complete, since the thread sets it only as it ends.
  std::string SentInClear() {
    if (thread_.joinable()) thread_.join();
    return clear_;
  }

 private:
  static bool Wait(int fd) {
    pollfd p{fd, POLLIN, 0};
    // Readable within 120 seconds; a timeout or an error gives false.
    return ::poll(&p, 1, 120000) > 0;
  }
  // Serves a single connection and then closes it.
  void Serve() {
    if (!Wait(fd_)) return;
    int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    std::string got;
    char buf[512];
    while (Wait(c)) {
      ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
      // An 8-byte request for TLS or GSS encryption: "N", not here.
      while (got.size() >= 8 && got.compare(0, 4, std::string("\0\0\0\x08", 4)) == 0) {
        got.erase(0, 8);
        if (::write(c, "N", 1) != 1) break;
      }
      // The start of a session, in clear text: read it whole, by its length.
      if (got.size() >= 8 && got.size() >= (static_cast<size_t>(static_cast<unsigned char>(got[2])) << 8 |
                                            static_cast<unsigned char>(got[3])))
        break;
    }
    ::close(c);
    clear_ = got;
  }

  int fd_ = -1;
  std::string port_;
  std::thread thread_;
  std::string clear_;
};

// With PGSSLMODE unset, the client must give up after the "N", so the user name never reaches the
// server; with "prefer" it falls back to clear text and sends it. In both cases the server closes
// without answering, which is reported as DBIERR_NOSERVER.
TEST(ServerAddressTest, OverTheNetworkNothingGoesInClearTextUnlessPgsslmodeAllowsIt) {
  const char* was = std::getenv("PGSSLMODE");
  std::string before = was ? was : "";
  for (const char* mode : {"", "prefer"}) {
    SCOPED_TRACE(std::string("PGSSLMODE=") + mode);
    if (*mode) ::setenv("PGSSLMODE", mode, 1);
    else ::unsetenv("PGSSLMODE");
    // A new server for each mode, since each one serves only one connection.
    PlainServer server;
    try {
      tv::db::ServerSchemasWith("host=127.0.0.1 port=" + server.Port() + " dbname=libros user=tv_ana", "clave", {"mvt"});
      ADD_FAILURE() << "connected to a server that does not answer as one";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), DBIERR_NOSERVER);
    }
    EXPECT_EQ(server.SentInClear().find("tv_ana") != std::string::npos, *mode != 0);
  }
  // Restores PGSSLMODE, or its absence, as it was before the test.
  if (was) ::setenv("PGSSLMODE", before.c_str(), 1);
  else ::unsetenv("PGSSLMODE");
}

}  // namespace
