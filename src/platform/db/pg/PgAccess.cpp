// Reaching the server: a connection that says why it failed, the password file every
// connection reads, and what a connection string names.
#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/db/DB.h"
#include "platform/db/Server.h"
#include "platform/db/pg/PgInternal.h"

namespace tv::db {

namespace {
std::mutex g_passMutex;
std::string g_passFile;

// Waiting on a server that does not answer ends here unless the connection string says.
constexpr const char* kConnectTimeoutSeconds = "15";
constexpr std::pair<const char*, const char*> kDeadPeer[] = {{"keepalives", "1"},
                                                            {"keepalives_idle", "15"},
                                                            {"keepalives_interval", "5"},
                                                            {"keepalives_count", "3"},
                                                            {"tcp_user_timeout", "30000"}};

std::string PasswordFileToName() {
  std::lock_guard<std::mutex> lock(g_passMutex);
  std::error_code ec;
  return !g_passFile.empty() && std::filesystem::is_regular_file(g_passFile, ec) ? g_passFile : std::string();
}

// Why a connection failed, from libpq's own report: the server's SQLSTATE is in the verbose
// text in every language ("FATAL:  28P01: ..."); a failure without one never reached a server
// that answered.
DBIResult FailureCode(PGconn* c, const std::string& msg) {
  if (c && PQconnectionNeedsPassword(c)) return DBIERR_SERVERLOGIN;
  for (const char* state : {" 28P01:", " 28000:"})
    if (msg.find(state) != std::string::npos) return DBIERR_SERVERLOGIN;
  if (msg.find(" 3D000:") != std::string::npos) return DBIERR_NODATABASE;
  return DBIERR_NOSERVER;
}

[[noreturn]] void FailConnect(PGconn* c, const std::string& why) {
  std::string msg = why.empty() && c ? PQerrorMessage(c) : why;
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  DBIResult code = FailureCode(c, msg);
  if (c) PQfinish(c);
  ThrowEngine(code, DBIErrorText(code).str() + "\n" + msg);
}

std::string OptionOf(PGconn* c, const char* keyword) {
  std::string v;
  PQconninfoOption* opts = PQconninfo(c);
  for (PQconninfoOption* o = opts; o && o->keyword; ++o)
    if (std::string(o->keyword) == keyword && o->val) v = o->val;
  PQconninfoFree(opts);
  return v;
}

std::string PassEscaped(const std::string& s) {
  std::string r;
  for (char ch : s) {
    if (ch == '\\' || ch == ':') r += '\\';
    r += ch;
  }
  return r;
}

std::string InfoQuoted(const std::string& s) {
  std::string r = "'";
  for (char ch : s) {
    if (ch == '\\' || ch == '\'') r += '\\';
    r += ch;
  }
  return r + "'";
}

std::vector<std::pair<std::string, std::string>> ParsedOptions(const std::string& conninfo) {
  char* err = nullptr;
  PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
  if (!opts) {
    std::string why = err ? err : "out of memory";
    if (err) PQfreemem(err);
    ThrowEngine(DBIERR_OPENFAILED, DBIErrorText(DBIERR_OPENFAILED).str() + "\n" + why);
  }
  std::vector<std::pair<std::string, std::string>> r;
  for (PQconninfoOption* o = opts; o->keyword; ++o)
    if (o->val && *o->val) r.emplace_back(o->keyword, o->val);
  PQconninfoFree(opts);
  return r;
}
}  // namespace

void SetPasswordFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_passMutex);
  g_passFile = path;
}

std::string PasswordFile() {
  std::lock_guard<std::mutex> lock(g_passMutex);
  return g_passFile;
}

ServerAddress ServerAddressOf(const std::string& conninfo) {
  ServerAddress a;
  for (auto& [k, v] : ParsedOptions(conninfo)) {
    if (k == "host" || (k == "hostaddr" && a.host.empty())) a.host = v;
    else if (k == "port") a.port = v;
    else if (k == "dbname") a.dbname = v;
    else if (k == "user") a.user = v;
  }
  return a;
}

std::string ServerConninfo(const ServerAddress& a) {
  return "host=" + InfoQuoted(a.host) + " port=" + InfoQuoted(a.port.empty() ? "5432" : a.port) +
         " dbname=" + InfoQuoted(a.dbname) + " user=" + InfoQuoted(a.user);
}

std::string ConninfoWithoutPassword(const std::string& conninfo, std::string* password) {
  std::string r;
  bool had = false;
  for (auto& [k, v] : ParsedOptions(conninfo)) {
    if (k == "password") {
      had = true;
      if (password) *password = v;
      continue;
    }
    r += (r.empty() ? "" : " ") + k + "=" + InfoQuoted(v);
  }
  // Nothing to take out: the text stays as it was written.
  return had ? r : conninfo;
}

namespace {
// The password file's key of what `conninfo` names, with libpq's defaults:
// "host:port:database:user:".
std::string PasswordKey(const std::string& conninfo) {
  ServerAddress a = ServerAddressOf(conninfo);
  PQconninfoOption* defs = PQconndefaults();
  for (PQconninfoOption* o = defs; o && o->keyword; ++o) {
    std::string k = o->keyword, v = o->val ? o->val : "";
    if (k == "port" && a.port.empty()) a.port = v;
    if (k == "user" && a.user.empty()) a.user = v;
  }
  PQconninfoFree(defs);
  if (a.host.empty()) a.host = "localhost";
  if (a.port.empty()) a.port = "5432";
  if (a.dbname.empty()) a.dbname = a.user;
  return PassEscaped(a.host) + ":" + PassEscaped(a.port) + ":" + PassEscaped(a.dbname) + ":" + PassEscaped(a.user) +
         ":";
}

// The password file without the entry of `key`, and with `line` when given; written aside
// and renamed over the old one, readable by its owner alone.
void RewritePasswordFile(const std::string& key, const std::string& line) {
  namespace fs = std::filesystem;
  std::string file = PasswordFile();
  if (file.empty()) ThrowEngine(DBIERR_OPENFAILED, DBIErrorText(DBIERR_OPENFAILED).str() + "\nNo password file set");
  std::lock_guard<std::mutex> lock(g_passMutex);
  std::string kept;
  {
    std::ifstream in(file, std::ios::binary);
    std::string l;
    while (std::getline(in, l))
      if (l.rfind(key, 0) != 0) kept += l + "\n";
  }
  if (line.empty() && !fs::exists(file)) return;
  kept += line;
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  std::string tmp = file + ".tmp" + std::to_string(getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
  size_t done = 0;
  while (ok && done < kept.size()) {
    ssize_t n = ::write(fd, kept.data() + done, kept.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(tmp.c_str(), file.c_str()) == 0;
  if (!ok) {
    int err = errno;
    ::unlink(tmp.c_str());
    ThrowEngine(DBIERR_WRITEERR, DBIErrorText(DBIERR_WRITEERR).str() + "\n" + file + ": " + std::strerror(err));
  }
}
}  // namespace

void StoreServerPassword(const std::string& conninfo, const std::string& password) {
  std::string key = PasswordKey(conninfo);
  RewritePasswordFile(key, key + PassEscaped(password) + "\n");
}

void ForgetServerPassword(const std::string& conninfo) { RewritePasswordFile(PasswordKey(conninfo), ""); }

bool SameServerLogin(const std::string& a, const std::string& b) { return PasswordKey(a) == PasswordKey(b); }

std::vector<std::string> ServerSchemasWith(const std::string& conninfo, const std::string& password,
                                           const std::vector<std::string>& tables) {
  PGconn* c = pg::ConnectTo(conninfo, password.empty() ? nullptr : &password);
  std::string list = "{";
  for (size_t i = 0; i < tables.size(); ++i) list += (i ? "," : "") + Lower(tables[i]);
  list += "}";
  std::string n = std::to_string(tables.size());
  const char* params[] = {list.c_str(), n.c_str()};
  PGresult* r = PQexecParams(c,
                             "select n.nspname from pg_catalog.pg_namespace n join pg_catalog.pg_class t on "
                             "t.relnamespace = n.oid where t.relkind in ('r', 'p') and t.relname = any($1::text[]) "
                             "group by n.nspname having count(distinct t.relname) = $2::int order by n.nspname",
                             2, nullptr, params, nullptr, nullptr, 0);
  std::vector<std::string> schemas;
  bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
  std::string why = ok ? "" : PQresultErrorMessage(r);
  for (int i = 0; ok && i < PQntuples(r); ++i) schemas.emplace_back(PQgetvalue(r, i, 0));
  PQclear(r);
  PQfinish(c);
  if (!ok) ThrowEngine(DBIERR_NOSERVER, DBIErrorText(DBIERR_NOSERVER).str() + "\n" + why);
  return schemas;
}

namespace {
std::mutex g_userMutex;
std::string g_programUser;
std::atomic<std::uint64_t> g_userEpoch{0};
}  // namespace

void SetProgramUser(const std::string& user) {
  {
    std::lock_guard<std::mutex> lock(g_userMutex);
    if (g_programUser == user) return;
    g_programUser = user;
  }
  ++g_userEpoch;
}

namespace pg {

std::uint64_t SeatNameEpoch() { return g_userEpoch.load(); }

std::string SeatName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "?");
  std::lock_guard<std::mutex> lock(g_userMutex);
  std::string name = "tallivar " + std::string(host);
  if (!g_programUser.empty()) name += " " + g_programUser;
  return name;
}

PGconn* ConnectTo(const std::string& conninfo, const std::string* password) {
  std::vector<const char*> keys, values;
  std::string passfile = PasswordFileToName();
  // Earlier entries yield to what the connection string itself says.
  if (!passfile.empty()) {
    keys.push_back("passfile");
    values.push_back(passfile.c_str());
  }
  keys.push_back("connect_timeout");
  values.push_back(kConnectTimeoutSeconds);
  // Over TCP the system notices a peer gone (a cable, a laptop asleep, a firewall that forgot
  // the connection) within half a minute, idle or waiting for an answer; on a unix socket
  // libpq leaves these out.
  for (const auto& [k, v] : kDeadPeer) {
    keys.push_back(k);
    values.push_back(v);
  }
  // The books cross the network encrypted unless PGSSLMODE (set on a trusted network) or the
  // connection string say otherwise; libpq asks for no TLS on a unix socket.
  const char* sslmode = std::getenv("PGSSLMODE");
  if (!sslmode || !*sslmode) {
    keys.push_back("sslmode");
    values.push_back("require");
  }
  // Who holds a lock shows in the server's list of sessions: the computer and the program's user.
  std::string seat = SeatName();
  keys.push_back("application_name");
  values.push_back(seat.c_str());
  keys.push_back("dbname");
  values.push_back(conninfo.c_str());
  // After the connection string, so it wins: a quoted text means the same whatever the server,
  // database or role says (a client setting outranks ALTER ROLE/DATABASE SET).
  std::string options = "-c standard_conforming_strings=on";
  if (PQconninfoOption* parsed = PQconninfoParse(conninfo.c_str(), nullptr)) {
    for (PQconninfoOption* o = parsed; o->keyword; ++o)
      if (std::strcmp(o->keyword, "options") == 0 && o->val && *o->val) options = std::string(o->val) + " " + options;
    PQconninfoFree(parsed);
  }
  keys.push_back("options");
  values.push_back(options.c_str());
  if (password) {
    keys.push_back("password");
    values.push_back(password->c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* c = PQconnectStartParams(keys.data(), values.data(), 1);
  if (!c) ThrowEngine(DBIERR_NOSERVER, DBIErrorText(DBIERR_NOSERVER).str() + "\nout of memory");
  if (PQstatus(c) == CONNECTION_BAD) FailConnect(c, "");
  // The server's SQLSTATE in the failure's text says why, whatever language the server speaks.
  PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
  int seconds = std::atoi(OptionOf(c, "connect_timeout").c_str());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds > 0 ? seconds : 0);
  PostgresPollingStatusType st = PGRES_POLLING_WRITING;
  while (st != PGRES_POLLING_OK) {
    if (st == PGRES_POLLING_FAILED) FailConnect(c, "");
    pollfd p{PQsocket(c), static_cast<short>(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    int wait = -1;
    if (seconds > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    int n = ::poll(&p, 1, wait);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) FailConnect(c, "timeout expired");
    st = PQconnectPoll(c);
  }
  PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
  return c;
}

}  // namespace pg
}  // namespace tv::db
