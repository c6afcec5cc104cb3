// The application reaches storage only through the db layer: no SQLite call or type and no
// SQL that only SQLite understands in the application's folders.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pairs the label that goes into each reported violation with the pattern searched for on each
// comment-free line.
struct Rule {
  const char* what;
  std::regex pattern;
};

// The rules are built once, on the first call, because a regex is costly to compile and Violations
// asks for them on every candidate line. The SQLite-name and handle rules are case-sensitive; the
// rest ignore case.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = [] {
    auto icase = std::regex::ECMAScript | std::regex::icase;
    return std::vector<Rule>{
        {"an SQLite call, type or header", std::regex(R"(\bsqlite3\w*)")},
        {"SQLite's own tables", std::regex(R"(\bsqlite_\w+)", icase)},
        {"a PRAGMA", std::regex(R"((^|[^#\w])pragma\s+\w)", icase)},
        {"ATTACH/DETACH", std::regex(R"(\b(attach|detach)\s+(database\b|')|\battach\s+\?)", icase)},
        {"INSERT OR ...", std::regex(R"(\b(insert|replace)\s+or\s+(ignore|replace|abort|fail|rollback)\b)", icase)},
        {"GLOB", std::regex(R"(\bglob\s+'|'\s*glob\b|\bnot\s+glob\b)", icase)},
        {"a temporary trigger", std::regex(R"(\btemp(orary)?\s+trigger\b)", icase)},
        {"typeof()", std::regex(R"(\btypeof\s*\()", icase)},
        {"the raw handle of a connection", std::regex(R"((\.|->)\s*Db\(\))")},
    };
  }();
  return rules;
}

// Cheap first look: a line without any of these words breaks no rule.
bool MayHold(const std::string& line) {
  std::string low;
  for (char c : line) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* w : {"sqlite", "pragma", "attach", "detach", " or ", "glob", "trigger", "typeof", "db()"})
    if (low.find(w) != std::string::npos) return true;
  return false;
}

// The text without comments; string and character literals stay (SQL lives in them).
std::string WithoutComments(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // A small state machine: ordinary code, a line comment, a block comment, a string literal and a
  // character literal.
  enum { Code, Line, Block, Str, Chr } st = Code;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i], n = i + 1 < s.size() ? s[i + 1] : '\0';
    switch (st) {
      case Code:
        // Comment openers are recognised only in code, so "//" inside an SQL string stays in the
        // output.
        if (c == '/' && n == '/') st = Line, ++i;
        else if (c == '/' && n == '*') st = Block, ++i;
        else {
          // A quote right after a hex digit is taken as a digit separator, as in 0xFF'FF, and not
          // as the start of a character literal that would swallow the rest of the line.
          if (c == '"') st = Str;
          else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])))) st = Chr;
          out += c;
        }
        break;
      case Line:
        // The newline that ends a line comment is kept, so line numbers in the reports match the
        // source.
        if (c == '\n') st = Code, out += c;
        break;
      case Block:
        // Block comment text is dropped, but its newlines are kept for the same line count.
        if (c == '*' && n == '/') st = Code, ++i;
        else if (c == '\n') out += c;
        break;
      case Str:
      case Chr:
        out += c;
        // The backslash and the character after it are copied together, so \" does not end the
        // string. A literal also ends at a newline.
        if (c == '\\' && n) out += n, ++i;
        else if ((st == Str && c == '"') || (st == Chr && c == '\'') || c == '\n') st = Code;
        break;
    }
  }
  return out;
}

// Walks only the listed application folders, skipping missing ones, anything that is not a .cpp or
// .h file, and exempt paths given relative to root with forward slashes. One line may yield
// several entries, one per matching rule.
std::vector<std::string> Violations(const fs::path& root, const std::set<std::string>& exempt) {
  std::vector<std::string> found;
  for (const char* dir : {"src/app", "src/ledger", "src/reports", "src/budget", "src/payments", "src/shared", "src/main"}) {
    if (!fs::is_directory(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      auto ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::string rel = fs::relative(e.path(), root).generic_string();
      if (exempt.count(rel)) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      std::istringstream lines(WithoutComments(ss.str()));
      std::string line;
      // Counting starts at 1 over the stripped text, whose newlines are all kept, so each number
      // is the source line.
      for (int no = 1; std::getline(lines, line); ++no) {
        if (!MayHold(line)) continue;
        for (const auto& r : Rules())
          if (std::regex_search(line, r.pattern)) found.push_back(rel + ":" + std::to_string(no) + ": " + r.what);
      }
    }
  }
  return found;
}

}  // namespace

TEST(OneDoor, TheApplicationReachesStorageOnlyThroughTheDbLayer) {
  std::vector<std::string> found = Violations(TALLIVAR_SOURCE_DIR, {});
  std::string list;
  for (const auto& f : found) list += f + "\n";
  EXPECT_TRUE(found.empty()) << list;
}

// The guard sees what it is meant to see, and not the words that only look alike.
TEST(OneDoor, TheGuardTellsSqliteOnlyTextFromPortableText) {
  // The scratch tree is named after gtest's random seed and cleared first, in case an earlier run
  // left it behind.
  fs::path root = fs::temp_directory_path() / ("tv_one_door_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root / "src/app");
  struct Case {
    const char* text;
    bool flagged;
  };
  const std::vector<Case> cases = {
      {"#include <sqlite3.h>", true},
      {"sqlite3_exec(db, sql, nullptr, nullptr, nullptr);", true},
      {"conn->Prepare(\"SELECT name FROM sqlite_master\");", true},
      {"conn.Exec(\"PRAGMA user_version=3\");", true},
      {"c.Exec(\"ATTACH DATABASE 'x' AS v\");", true},
      {"c.Exec(\"INSERT OR IGNORE INTO t VALUES (1)\");", true},
      {"q = \"x NOT GLOB '*[^0-9]*'\";", true},
      {"q = \"CREATE TEMP TRIGGER t AFTER INSERT ON x BEGIN END\";", true},
      {"q = \"SELECT typeof(x) FROM t\";", true},
      {"EscrituraMasiva m(conn->Db());", true},
      {"#pragma once", false},
      {"// sqlite3_exec in a comment, PRAGMA too", false},
      {"/* sqlite_master */ int x = 0;", false},
      {"int globales = 0; // global", false},
      {"q = \"INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING\";", false},
      {"q = \"CREATE TEMP TABLE t (x INTEGER)\";", false},
      {"std::string s = \"attached file\";", false},
  };
  for (const auto& c : cases) {
    {
      // Each case truncates the same single file, so only that case's text is scanned. The inner
      // block closes the stream before Violations reads the file.
      std::ofstream out(root / "src/app/Caso.cpp", std::ios::binary | std::ios::trunc);
      out << c.text << "\n";
    }
    EXPECT_EQ(!Violations(root, {}).empty(), c.flagged) << c.text;
  }
  fs::remove_all(root);
}

// SQLite is the db layer's business, and within it the file's folder's: no other source
// includes its header and no other library of the program links it.
TEST(OneDoor, OnlyTheFileFolderIncludesSqliteAndOnlyTheLayerLinksIt) {
  const fs::path root = TALLIVAR_SOURCE_DIR;
  // Allows spaces after '#' and either bracket style around the header name.
  const std::regex include(R"(#\s*include\s*[<"]sqlite3\.h[>"])");
  std::string found;
  for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), root).generic_string();
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The file name is checked before the folder exemption, so every CMakeLists.txt under src is
    // examined. Text after '#' is a CMake comment and is cut away first.
    if (e.path().filename() == "CMakeLists.txt") {
      // the layer's own line is the only one that names SQLite
      std::string line;
      while (std::getline(ss, line)) {
        line = line.substr(0, line.find('#'));
        if (line.find("SQLite::SQLite3") != std::string::npos &&
            line.find("target_link_libraries(tv_db PRIVATE") == std::string::npos)
          found += rel + ": " + line + "\n";
      }
      continue;
    }
    // rfind(prefix, 0) == 0 is a prefix test: files in the SQLite folder may include the header.
    if (rel.rfind("src/platform/db/sqlite/", 0) == 0) continue;
    // Comments are stripped, so a commented-out include is not reported. This applies to every
    // file under src, not only .cpp and .h.
    if (std::regex_search(WithoutComments(ss.str()), include)) found += rel + "\n";
  }
  EXPECT_TRUE(found.empty()) << found;
}
