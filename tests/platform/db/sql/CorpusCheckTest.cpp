// The check of the corpus against a recording, and its refresh, on a small recording of two
// legs of a made-up test binary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/Files.h"

using tv::test::ReadAll;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class CorpusCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tvcorpus" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // a "test binary" that lists two tests and a disabled one
    fs::path bin = root_ / "bin" / "test_x";
    Write(bin, "#!/bin/sh\necho 'Suite.'\necho '  A'\necho '  B  # GetParam() = 1'\necho '  DISABLED_C'\n");
    chmod(bin.c_str(), 0755);
    Write(root_ / "bins.txt", bin.string() + "\n");
    Write(root_ / "corpus" / "engine_statements.sql",
          "-- engine\n;;\nSELECT 1 FROM t WHERE a = 'x'\n;;\n-- solo SQLite\nSELECT 2 FROM t WHERE a = 'y'\n;;\n"
          "SELECT gone FROM t\n;;\n");
    Write(root_ / "corpus" / "local_statements.sql", "-- local\n;;\nselect a from t\n;;\n");
    for (const char* leg : {"coma", "punto"}) {
      Record(leg, "1", "P\t" + bin.string() + " --gtest_filter=Suite.A --gtest_also_run_disabled_tests\n;;\n" +
                           "E\tselect 3 from T where a = 'z'\n;;\nL\tselect a from t\n;;\n");
      Record(leg, "2", "P\t" + bin.string() + " --gtest_filter=Suite.B\n;;\nL\tselect b from t where c = ?\n;;\n");
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  void Record(const std::string& leg, const std::string& process, const std::string& text) {
    Write(root_ / "rec" / leg / (process + ".rec"), text);
  }

  int Run(const std::string& mode, const std::string& extra = "") {
    std::string cmd = std::string("'") + TV_SQL_CORPUS_TOOL + "' " + mode + " '" + (root_ / "rec").string() + "' '" +
                      (root_ / "corpus").string() + "' '" + (root_ / "bins.txt").string() + "' " + extra + " > '" +
                      (root_ / "out.txt").string() + "' 2>&1";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::string Out() { return ReadAll(root_ / "out.txt"); }
  std::string Corpus(const char* file) { return ReadAll(root_ / "corpus" / file); }

  fs::path root_;
};

TEST_F(CorpusCheck, ACompleteRunFailsOnFormsMissingOrNoLongerRunAndTheRefreshMendsBoth) {
  std::string engine = Corpus("engine_statements.sql");
  EXPECT_EQ(Run("check"), 1) << Out();
  // a form that ran (whatever its literals) is there; one that did not, is stale
  EXPECT_NE(Out().find("SELECT gone FROM t"), std::string::npos) << Out();
  EXPECT_EQ(Out().find("select 3"), std::string::npos) << Out();
  EXPECT_NE(Out().find("select b from t where c = ?"), std::string::npos) << Out();
  EXPECT_NE(Out().find("refresh-sql-corpus.sh"), std::string::npos) << Out();
  EXPECT_EQ(Corpus("engine_statements.sql"), engine);  // the check writes nothing

  EXPECT_EQ(Run("write"), 0) << Out();
  // the statements it had are kept as written, also two of the same form and a statement's comment
  EXPECT_EQ(Corpus("engine_statements.sql"),
            "-- engine\n;;\nSELECT 1 FROM t WHERE a = 'x'\n;;\n-- solo SQLite\nSELECT 2 FROM t WHERE a = 'y'\n;;\n");
  EXPECT_EQ(Corpus("local_statements.sql"), "-- local\n;;\nselect a from t\n;;\nselect b from t where c = ?\n;;\n");
  EXPECT_EQ(Run("check"), 0) << Out();
}

// A child killed while it wrote a record leaves it unfinished; its parent's next record, in the
// same file after a fork, is read whole and the torn one is passed over.
TEST_F(CorpusCheck, ARecordAKilledProcessLeftUnfinishedIsPassedOver) {
  for (const char* leg : {"coma", "punto"})
    Record(leg, "2", std::string("P\t") + (root_ / "bin" / "test_x").string() + " --gtest_filter=Suite.B\n;;\n" +
                         "\nL\tselect b from t where c = ?\n;;\n\nE\tINSERT INTO t VALUES (?, ?), (?" +
                         "\nE\tSELECT 1 FROM t WHERE a = 'x'\n;;\n");
  EXPECT_EQ(Run("write"), 0) << Out();
  EXPECT_EQ(Corpus("engine_statements.sql").find("INSERT"), std::string::npos);
  EXPECT_NE(Corpus("local_statements.sql").find("select b from t where c = ?"), std::string::npos);
  EXPECT_EQ(Run("check"), 0) << Out();
}

TEST_F(CorpusCheck, APartialRunIsNotCheckedAndOnlyAddsWhenAsked) {
  fs::remove(root_ / "rec" / "punto" / "2.rec");  // one test of one leg did not run
  std::string engine = Corpus("engine_statements.sql"), local = Corpus("local_statements.sql");
  EXPECT_EQ(Run("check"), 77) << Out();
  EXPECT_NE(Out().find("3 de 4"), std::string::npos) << Out();
  EXPECT_EQ(Run("write"), 1) << Out();
  EXPECT_EQ(Corpus("engine_statements.sql"), engine);
  EXPECT_EQ(Corpus("local_statements.sql"), local);
  EXPECT_EQ(Run("write", "--partial"), 0) << Out();
  EXPECT_EQ(Corpus("engine_statements.sql"), engine);  // nothing dropped
  EXPECT_NE(Corpus("local_statements.sql").find("select b from t where c = ?"), std::string::npos);
  // nothing recorded at all is partial too
  fs::remove_all(root_ / "rec");
  EXPECT_EQ(Run("check"), 77) << Out();
}

}  // namespace
