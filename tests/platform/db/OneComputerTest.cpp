// Books in a folder shared over the network: one computer at a time writes them. Other
// computers are other processes of this binary presenting another computer name.
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "DbFixture.h"
#include "platform/db/Storage.h"
#include "support/SelfProcess.h"

namespace {

// The other computer's side: opens the folder's books, writes one row and exits 0; exits 3
// when refused, leaving the sentence in TV_OC_OUT; with TV_OC_CRASH it dies holding them.
// With TV_OC_HOLD it says it holds them (the file TV_OC_HOLD + ".ready") and waits for the
// file TV_OC_HOLD; with TV_OC_CLOSE (or after holding) it closes them before it exits.
TEST(OtherComputer, WriteBooks) {
  const char* dir = std::getenv("TV_OC_DIR");
  if (!dir) GTEST_SKIP() << "only run by another test";
  Session->AddStandardAlias("Contabilidad", dir, "PARADOX");
  try {
    auto conn = tv::db::ConnectionFor("Contabilidad");
    conn->Exec("INSERT INTO TC (cedulanit, nombre) VALUES ('" + std::string(std::getenv("TALLIVAR_COMPUTER_NAME")) +
               std::to_string(getpid()) + "', 'otro')");
    if (std::getenv("TV_OC_CRASH")) raise(SIGKILL);
    if (const char* hold = std::getenv("TV_OC_HOLD")) {
      std::ofstream(std::string(hold) + ".ready") << "ok";
      auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
      while (!std::filesystem::exists(hold) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    conn.reset();
    if (std::getenv("TV_OC_CLOSE") || std::getenv("TV_OC_HOLD")) tv::db::ReleaseDatabase("Contabilidad");
  } catch (const EDBEngineError& e) {
    std::ofstream(std::getenv("TV_OC_OUT")) << DBIUserText(e).str();
    std::_Exit(e.Errors(0)->ErrorCode == DBIERR_DIRLOCKED ? 3 : 2);
  }
  std::_Exit(0);
}

class OneComputerTest : public FileDbTest {
 protected:
  void SetUp() override {
    FileDbTest::SetUp();
    if (IsSkipped()) return;
    tv::db::ReleaseDatabase("Contabilidad");
    setenv("TALLIVAR_COMPUTER_NAME", "OFICINA1", 1);
    setenv("TALLIVAR_NETWORK_FOLDERS", dir_.c_str(), 1);
    out_ = dir_ + "mensaje.txt";
  }
  void TearDown() override {
    DbTest::TearDown();
    unsetenv("TALLIVAR_COMPUTER_NAME");
    unsetenv("TALLIVAR_NETWORK_FOLDERS");
  }
  // Exit status of the other computer's try (0 wrote, 3 refused); `more` adds variables.
  int OtherComputer(const std::string& name, bool crash = false, std::vector<std::string> more = {}) {
    return tv::testing::WaitExit(StartOther(name, crash, std::move(more)));
  }
  pid_t StartOther(const std::string& name, bool crash, std::vector<std::string> vars) {
    vars.push_back("TV_OC_DIR=" + dir_);
    vars.push_back("TV_OC_OUT=" + out_);
    vars.push_back("TALLIVAR_COMPUTER_NAME=" + name);
    if (crash) vars.push_back("TV_OC_CRASH=1");
    return tv::testing::StartSelf("OtherComputer.WriteBooks", vars);
  }
  // A mount whose record locks fail on the marker: every lock, or only the non-waiting ones.
  static std::vector<std::string> NoLocks(const char* which = "all") {
    return {std::string("LD_PRELOAD=") + TV_NO_RECORD_LOCKS, std::string("TV_NO_LOCKS=") + which};
  }
  std::string Marker() {
    std::ifstream in(dir_ + tv::db::kDatabaseFileName + "-computador");
    std::string name;
    std::getline(in, name);
    return name;
  }
  // Waits (bounded) for a file the child `pid` writes; false when it ends first.
  static bool Appears(const std::string& path, pid_t pid) {
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!std::filesystem::exists(path)) {
      int status = 0;
      if (std::chrono::steady_clock::now() > until || waitpid(pid, &status, WNOHANG) == pid) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  std::string Message() {
    std::ifstream in(out_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  long long Rows() { return Scalar("SELECT count(*) FROM TC"); }
  std::string out_;
};

TEST_F(OneComputerTest, AnotherComputerIsRefusedWhileThisOneWritesAndGetsInAfter) {
  EXPECT_EQ(Rows(), 0);  // this computer has the books open
  EXPECT_EQ(OtherComputer("OFICINA2"), 3);
  EXPECT_EQ(Message(),
            "Los libros están abiertos en el computador OFICINA1: en una carpeta de red solo un computador a la vez "
            "puede grabar.");
  EXPECT_EQ(Rows(), 0);
  // Another seat of this computer writes as usual.
  EXPECT_EQ(OtherComputer("OFICINA1"), 0);
  EXPECT_EQ(Rows(), 1);
  tv::db::ReleaseDatabase("Contabilidad");
  EXPECT_EQ(OtherComputer("OFICINA2"), 0);
  // Now this computer is the second one only while the other one writes: it has ended.
  EXPECT_EQ(Rows(), 2);
}

TEST_F(OneComputerTest, AComputerThatDiedHoldingTheBooksDoesNotKeepThem) {
  tv::db::ReleaseDatabase("Contabilidad");
  EXPECT_EQ(OtherComputer("OFICINA2", true), -1);
  std::ifstream marker(dir_ + tv::db::kDatabaseFileName + "-computador");
  std::string name;
  std::getline(marker, name);
  EXPECT_EQ(name, "OFICINA2");
  EXPECT_EQ(Rows(), 1);
}

TEST_F(OneComputerTest, TheComputerThatSharesTheFolderSeesItLocalAndStillTakesPart) {
  EXPECT_EQ(Rows(), 0);
  tv::db::ReleaseDatabase("Contabilidad");
  // The folder as the computer that shares it sees it: local, with the marker remote use left.
  unsetenv("TALLIVAR_NETWORK_FOLDERS");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(OtherComputer("OFICINA2"), 3);
}

TEST_F(OneComputerTest, TheComputerThatSharesTheFolderOpensFirstAndKeepsIt) {
  tv::db::ReleaseDatabase("Contabilidad");
  // It sees the folder local, and no other computer has left a marker there yet.
  unsetenv("TALLIVAR_NETWORK_FOLDERS");
  std::filesystem::remove(dir_ + tv::db::kDatabaseFileName + "-computador");
  EXPECT_EQ(Rows(), 0);
  // A client computer reaches it over the network.
  EXPECT_EQ(OtherComputer("OFICINA2", false, {"TALLIVAR_NETWORK_FOLDERS=" + dir_}), 3);
  EXPECT_EQ(Rows(), 0);
  tv::db::ReleaseDatabase("Contabilidad");
  EXPECT_EQ(OtherComputer("OFICINA2", false, {"TALLIVAR_NETWORK_FOLDERS=" + dir_}), 0);
  EXPECT_EQ(Rows(), 1);
}

// A lock that fails (here the lock service answers the waiting lock but fails the others)
// grants nothing: the name decides, and it names the computer that has the books open.
TEST_F(OneComputerTest, AFailedLockIsNotAGrant) {
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(OtherComputer("OFICINA2", false, NoLocks("try")), 3);
  EXPECT_NE(Message().find("computador OFICINA1"), std::string::npos) << Message();
  EXPECT_EQ(Rows(), 0);
}

// Two other computers open the folder together, at once and one second apart: exactly one
// writes, the other is told which computer has the books.
TEST_F(OneComputerTest, TwoComputersAtOnceOnlyOneGetsIn) {
  tv::db::ReleaseDatabase("Contabilidad");
  for (int apart : {0, 1}) {
    SCOPED_TRACE(apart);
    std::string hold = dir_ + "suelta" + std::to_string(apart);
    auto holding = [&](const std::string& who) {
      return std::vector<std::string>{"TV_OC_HOLD=" + hold + who, "TV_OC_OUT=" + dir_ + "msg" + who};
    };
    pid_t a = StartOther("OFICINA2", false, holding("a"));
    if (apart) std::this_thread::sleep_for(std::chrono::seconds(apart));
    pid_t b = StartOther("OFICINA3", false, holding("b"));
    // the one refused ends (3); the other says it holds the books
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int refused = 0, in = 0, status = 0;
    std::string winner;
    bool aDone = false, bDone = false;
    while ((refused + in < 2) && std::chrono::steady_clock::now() < until) {
      for (auto [pid, who, done] : {std::tuple<pid_t, std::string, bool*>{a, "a", &aDone}, {b, "b", &bDone}}) {
        if (*done) continue;
        if (std::filesystem::exists(hold + who + ".ready")) {
          ++in, winner = who, *done = true;
        } else if (waitpid(pid, &status, WNOHANG) == pid) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
          ++refused, *done = true;
          std::ifstream msg(dir_ + "msg" + who);
          std::string text((std::istreambuf_iterator<char>(msg)), {});
          EXPECT_NE(text.find(who == "a" ? "OFICINA3" : "OFICINA2"), std::string::npos) << text;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(in, 1);
    EXPECT_EQ(refused, 1);
    if (apart) EXPECT_EQ(winner, "a");
    std::ofstream(hold + winner) << "ok";
    EXPECT_EQ(tv::testing::WaitExit(winner == "a" ? a : b), 0);
  }
  EXPECT_EQ(Rows(), 2);
}

TEST_F(OneComputerTest, WithoutLocksACleanExitReleasesTheNameAndACrashKeepsIt) {
  tv::db::ReleaseDatabase("Contabilidad");
  // A folder on that mount that no computer has named yet.
  std::filesystem::remove(dir_ + tv::db::kDatabaseFileName + "-computador");
  // Two copies on OFICINA2: the one that ends first leaves the name to the other.
  std::string hold = dir_ + "suelta";
  pid_t first = StartOther("OFICINA2", false, [&] {
    auto v = NoLocks();
    v.push_back("TV_OC_HOLD=" + hold);
    return v;
  }());
  ASSERT_TRUE(Appears(hold + ".ready", first)) << Message();
  EXPECT_EQ(OtherComputer("OFICINA2", false, [] {
              auto v = NoLocks();
              v.push_back("TV_OC_CLOSE=1");
              return v;
            }()),
            0);
  EXPECT_EQ(Marker(), "OFICINA2");
  EXPECT_EQ(OtherComputer("OFICINA3", false, NoLocks()), 3);
  EXPECT_NE(Message().find("borre el archivo"), std::string::npos) << Message();
  // The last copy ends cleanly: the next computer gets in.
  std::ofstream(hold) << "ok";
  EXPECT_EQ(tv::testing::WaitExit(first), 0);
  EXPECT_EQ(Marker(), "");
  EXPECT_EQ(OtherComputer("OFICINA3", true, NoLocks()), -1);
  // One that dies keeps the name: the sentence says how to free the books.
  EXPECT_EQ(Marker(), "OFICINA3");
  EXPECT_EQ(OtherComputer("OFICINA2", false, NoLocks()), 3);
  EXPECT_NE(Message().find("borre el archivo"), std::string::npos) << Message();
  EXPECT_EQ(Rows(), 3);
}

}  // namespace
