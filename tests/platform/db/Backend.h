#pragma once
// The engine the db tests that are not about SQLite's file run on: a temporary folder, or, with
// TALLIVAR_TEST_BACKEND=pg, a new schema on the server TALLIVAR_TEST_PG names (tests that need
// the server skip without it). Either way the books are reached through "Contabilidad".
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/Catalog.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"

namespace tv::test {

inline bool OnServer() {
  const char* b = std::getenv("TALLIVAR_TEST_BACKEND");
  return b && std::string(b) == "pg";
}

inline std::string TestServer() {
  const char* pg = std::getenv("TALLIVAR_TEST_PG");
  return pg ? pg : "";
}

// A fresh set of books for one test, removed at the end.
class TestBooks {
 public:
  // `server`: on the test server whatever the backend (empty location when there is none).
  explicit TestBooks(bool server) {
    if (server) {
      if (TestServer().empty()) return;
      static std::atomic<int> serial{0};
      schema_ = "tv_t" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
      location_ = tv::db::ServerLocationText(TestServer(), schema_);
    } else {
      char tmpl[] = "/tmp/tvdbXXXXXX";
      folder_ = mkdtemp(tmpl);
      folder_ += "/";
      location_ = folder_;
    }
  }
  ~TestBooks() {
    if (location_.empty()) return;
    tv::db::ReleaseDatabase(location_.c_str());
    if (!schema_.empty()) {
      try {
        tv::db::Connection c(location_);
        c.ExecNative("drop schema if exists \"" + schema_ + "\" cascade");
      } catch (const std::exception&) {
        // a server already gone takes its schemas with it
      }
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  TestBooks(const TestBooks&) = delete;
  TestBooks& operator=(const TestBooks&) = delete;
  const std::string& Location() const { return location_; }
  bool Usable() const { return !location_.empty(); }

 private:
  std::string location_, schema_, folder_;
};

// Books on the backend the run asks for, reached through "Contabilidad".
class BothEnginesTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenBooks(OnServer()); }
  void TearDown() override {
    if (!books_) return;
    tv::db::ReleaseDatabase("Contabilidad");
    Session->DeleteAlias("Contabilidad");
    books_.reset();
  }
  // `server`: on the test server whatever the backend; skipped without one.
  void OpenBooks(bool server) {
    ResetFormatSettings();
    if (server && TestServer().empty()) GTEST_SKIP() << "TALLIVAR_TEST_PG no indica un servidor";
    books_ = std::make_unique<TestBooks>(server);
    Session->AddStandardAlias("Contabilidad", books_->Location().c_str(), "PARADOX");
  }
  std::shared_ptr<tv::db::Connection> Conn() { return tv::db::ConnectionFor("Contabilidad"); }
  const std::string& Location() const { return books_->Location(); }

  std::unique_ptr<TestBooks> books_;
};

// Tests only the server can run (its sessions, its lock): the same books, on the server
// whatever the backend; skipped without one.
class ServerOnlyTest : public BothEnginesTest {
 protected:
  void SetUp() override { OpenBooks(true); }
};

// Rows of `table`, -1 when the count cannot be read.
inline std::int64_t Count(tv::db::Connection& c, const std::string& table) {
  tv::db::Stmt st = c.Prepare("SELECT count(*) FROM " + table);
  return st.Step() ? st.Column(0).i : -1;
}

// The first column of the first row of a statement in the server's own SQL.
inline std::string One(tv::db::Connection& c, const std::string& sql, const std::string& param = "") {
  tv::db::Stmt st = c.PrepareNative(sql);
  if (!param.empty()) st.Bind(1, tv::db::Cell::String(param));
  return st.Step() ? st.Column(0).s : std::string("(ninguna)");
}

// The engine's error code `f` ends with, DBIERR_NONE when it ends well.
inline DBIResult CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDBEngineError& e) {
    return e.Errors(0)->ErrorCode;
  }
  return DBIERR_NONE;
}

}  // namespace tv::test
