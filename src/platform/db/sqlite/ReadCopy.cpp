// A private copy of a database file with its log folded in, for books this user cannot write.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/sqlite/ReadCopy.h"

namespace tv::db {

namespace {
namespace fs = std::filesystem;

// Size and last change of a file (zeros when it is not there): a copy taken while they stay
// the same is of one state of the file.
std::pair<long long, long long> Stamp(const std::string& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {0, 0};
  return {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}
}  // namespace

std::string PrivateReadCopy(const std::string& path, std::shared_ptr<void>& holder) {
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/tallivar-lectura-XXXXXX";
  if (!mkdtemp(tmpl.data())) ThrowEngine(DBIERR_OPENFAILED, "Cannot make a private copy of " + path);
  std::string folder = tmpl;
  auto remove = std::shared_ptr<void>(nullptr, [folder](void*) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  std::string copy = folder + "/" + kDatabaseFileName;
  std::error_code ec;
  // A writer elsewhere may be at work: the file and its log are taken again until neither
  // changed while they were copied.
  bool whole = false;
  for (int attempt = 0; attempt < 5 && !whole; ++attempt) {
    auto file = Stamp(path), log = Stamp(path + "-wal");
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) ThrowEngine(DBIERR_OPENFAILED, "Cannot copy " + path + ": " + ec.message());
    fs::remove(copy + "-wal", ec);
    if (log.first > 0) fs::copy_file(path + "-wal", copy + "-wal", fs::copy_options::overwrite_existing, ec);
    whole = Stamp(path) == file && Stamp(path + "-wal") == log;
  }
  // The copy folds its log in and leaves the log behind, so it reads like any file.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
  std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
  sqlite3_close(db);
  if (rc != SQLITE_OK) ThrowEngine(DBIERR_OPENFAILED, "Cannot read the copy of " + path + ": " + msg, rc);
  holder = remove;
  return copy;
}

}  // namespace tv::db
