// Books in a folder the user cannot write (read-only media, a share, another user's folder):
// they open for reading and show every committed row, whatever log a writer left beside them.
// The reader is another process of this binary run as an unprivileged user.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "DbFixture.h"
#include "platform/db/Storage.h"
#include "support/SelfProcess.h"

namespace {

// The reader's side: the rows of TC in TV_RO_OUT and exit 0; the engine's sentence and exit 2
// when they do not open; a write must be refused (exit 4 when it is not).
TEST(ReadOnlyReader, CountRows) {
  const char* dir = std::getenv("TV_RO_DIR");
  if (!dir) GTEST_SKIP() << "only run by another test";
  Session->AddStandardAlias("Contabilidad", dir, "PARADOX");
  std::ofstream out(std::getenv("TV_RO_OUT"));
  try {
    auto conn = tv::db::ConnectionFor("Contabilidad");
    tv::db::Stmt st = conn->Prepare("SELECT count(*) FROM TC");
    out << (st.Step() ? st.Column(0).i : -1);
    out.flush();
    try {
      conn->Exec("INSERT INTO TC (cedulanit, nombre) VALUES ('lector', 'x')");
      std::_Exit(4);
    } catch (const EDBEngineError&) {
    }
  } catch (const EDBEngineError& e) {
    out << DBIUserText(e).str();
    out.flush();
    std::_Exit(2);
  }
  std::_Exit(0);
}

// A writer that commits rows and dies holding the books: its log stays beside them.
TEST(ReadOnlyReader, WriteAndDie) {
  const char* dir = std::getenv("TV_RO_WRITER");
  if (!dir) GTEST_SKIP() << "only run by another test";
  Session->AddStandardAlias("Contabilidad", dir, "PARADOX");
  auto conn = tv::db::ConnectionFor("Contabilidad");
  conn->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
             "INSERT INTO TC (cedulanit, nombre) SELECT 'muerto' || i, 'en el registro' FROM n");
  raise(SIGKILL);
}

class ReadOnlyBooks : public FileDbTest {
 public:
  using DbTest::dir_;
  void AddRows(const std::string& prefix, int n) {
    auto conn = tv::db::ConnectionFor("Contabilidad");
    conn->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
               ") INSERT INTO TC (cedulanit, nombre) SELECT '" + prefix + "' || i, 'fila' FROM n");
  }
  // What the unprivileged reader saw: its exit status and its output.
  std::pair<int, std::string> Read() {
    // beside the folder, in the temporary folder every user may write
    std::string out = dir_.substr(0, dir_.size() - 1) + ".out";
    std::filesystem::remove(out);
    int rc = tv::testing::WaitExit(
        tv::testing::StartSelfUnprivileged("ReadOnlyReader.CountRows", {"TV_RO_DIR=" + dir_, "TV_RO_OUT=" + out}));
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(out);
    return {rc, s.str()};
  }
};

TEST_F(ReadOnlyBooks, AUserWhoCannotWriteTheFolderSeesEveryCommittedRow) {
  if (!tv::testing::CanRunUnprivileged()) GTEST_SKIP() << "setpriv is not available to run the reader unprivileged";
  // The folder and its files as their owner left them: others may read, not write.
  chmod(dir_.c_str(), 0755);
  struct Case {
    const char* name;
    std::function<void(ReadOnlyBooks&)> leave;
    long long rows;
  } cases[] = {
      {"closed by its writer: no log", [](ReadOnlyBooks& t) {
         t.AddRows("a", 100);
         tv::db::ReleaseDatabase("Contabilidad");
       }, 100},
      {"a writer still has them open, rows only in its log", [](ReadOnlyBooks& t) { t.AddRows("b", 30); }, 130},
      {"the log of a writer that died", [](ReadOnlyBooks& t) {
         tv::db::ReleaseDatabase("Contabilidad");
         ASSERT_EQ(tv::testing::WaitExit(tv::testing::StartSelf("ReadOnlyReader.WriteAndDie", {"TV_RO_WRITER=" + t.dir_})), -1);
       }, 180},
      {"the log without its index, as copied to other media", [](ReadOnlyBooks& t) {
         std::filesystem::remove(t.dir_ + tv::db::kDatabaseFileName + "-shm");
       }, 180},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.leave(*this);
    for (const auto& e : std::filesystem::directory_iterator(dir_)) chmod(e.path().c_str(), 0644);
    auto [rc, out] = Read();
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, std::to_string(c.rows));
  }
}

}  // namespace
