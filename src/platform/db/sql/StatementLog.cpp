#include "platform/db/sql/StatementLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_set>

namespace tv::db::statement_log {
namespace {

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// One pass over the text: quoted runs are kept (or masked), whitespace and line comments outside
// them become one space.
std::string Scan(std::string_view s, bool shape) {
  std::string out;
  out.reserve(s.size());
  bool space = false;
  auto put = [&](std::string_view t) {
    // (a shape keeps a space only between two words: "a , b" and "a,b" are one shape)
    if (space && !out.empty() && (!shape || (IdentChar(out.back()) && IdentChar(t[0])))) out += ' ';
    space = false;
    out += t;
  };
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = true;
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n') ++i;
      space = true;
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      char close = c == '[' ? ']' : c;
      size_t j = i + 1;
      for (; j < s.size(); ++j) {
        if (s[j] != close) continue;
        if (close != ']' && j + 1 < s.size() && s[j + 1] == close) {
          ++j;  // a doubled quote inside
          continue;
        }
        break;
      }
      size_t end = j < s.size() ? j + 1 : s.size();
      put(shape && c == '\'' ? std::string_view("'?'") : s.substr(i, end - i));
      i = end;
    } else if (shape && std::isdigit(static_cast<unsigned char>(c)) &&
               (out.empty() || space || (!IdentChar(out.back()) && out.back() != '?' && out.back() != ':'))) {
      size_t j = i;
      while (j < s.size() && (IdentChar(s[j]) || s[j] == '.')) ++j;
      put("0");
      i = j;
    } else {
      put(std::string_view(&c, 1));
      if (shape) out.back() = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      ++i;
    }
  }
  return out;
}

// Consecutive equal items of a comma list count once: the rows of a VALUES, the members of an
// IN list, so the number of rows or members a test happens to write makes no other shape.
std::string CollapseLists(const std::string& s) {
  struct Level {
    size_t itemStart;
    std::string prev;
    bool hasPrev;
  };
  std::vector<Level> levels{{0, "", false}};
  std::string out;
  out.reserve(s.size());
  auto endItem = [&] {
    Level& l = levels.back();
    size_t b = out.find_first_not_of(' ', l.itemStart), e = out.find_last_not_of(' ');
    std::string item = b == std::string::npos || e < b ? "" : out.substr(b, e - b + 1);
    // (a row after the first is compared with the end of the item before: "values (...)")
    bool again = l.hasPrev && (item == l.prev || (!item.empty() && item[0] == '(' && l.prev.size() > item.size() &&
                                                  l.prev.compare(l.prev.size() - item.size(), item.size(), item) == 0));
    if (again) {
      out.erase(l.itemStart - 1);  // the item with its comma
    } else {
      l.prev = item;
      l.hasPrev = true;
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      char close = c == '[' ? ']' : c;
      size_t j = s.find(close, i + 1);
      j = j == std::string::npos ? s.size() : j + 1;
      out.append(s, i, j - i);
      i = j - 1;
    } else if (c == '(') {
      out += c;
      levels.push_back({out.size(), "", false});
    } else if (c == ')' && levels.size() > 1) {
      endItem();
      levels.pop_back();
      out += c;
    } else if (c == ',') {
      endItem();
      out += c;
      levels.back().itemStart = out.size();
    } else {
      out += c;
    }
  }
  endItem();
  return out;
}

// Statements about SQLite's own transactions and scans that skip its indexes: the server has its
// own. (Its pragmas and catalogue never get here: they are refused where statements are prepared.)
bool OfTheFile(std::string_view norm) {
  std::string head;
  for (char c : norm.substr(0, 10)) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const char* w : {"savepoint", "release", "rollback", "begin", "commit", "end"})
    if (head == w) return true;
  std::string lower(norm);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(" not indexed") != std::string::npos;
}

struct Log {
  std::mutex m;
  int fd = -1;
  std::unordered_set<std::string> seen;        // kind letter + normalised text
  std::unordered_set<std::string> translated;  // SQLite's statements made of local SQL
};

Log& TheLog() {
  static Log* log = new Log;  // never destroyed: statements may be prepared while the process ends
  return *log;
}

void WriteRecord(Log& log, char kind, std::string_view text) {
  if (log.fd < 0) return;
  std::string rec;
  rec.reserve(text.size() + 7);
  // (on a line of its own: a process killed in the middle of a record leaves it unfinished, and
  // the next record, its parent's after a fork, must still be read whole)
  rec += '\n';
  rec += kind;
  rec += '\t';
  rec += text;
  rec += "\n;;\n";
  // one write a record, so the processes that share the file after a fork do not interleave
  const char* p = rec.data();
  size_t left = rec.size();
  while (left > 0) {
    ssize_t n = ::write(log.fd, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// The process's file, made when it starts so that a process that prepares nothing is counted too.
bool OpenAtStart() {
  if (!On()) return false;
  Log& log = TheLog();
  std::filesystem::path dir(std::getenv("TALLIVAR_SQL_CORPUS"));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  auto file = dir / (std::to_string(::getpid()) + "-" + std::to_string(stamp) + ".rec");
  log.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string args((std::istreambuf_iterator<char>(in)), {});
  for (auto& c : args)
    if (c == '\0' || c == '\n') c = ' ';
  while (!args.empty() && args.back() == ' ') args.pop_back();
  WriteRecord(log, 'P', args);
  return true;
}

[[maybe_unused]] const bool kOpened = OpenAtStart();

}  // namespace

bool On() {
  static const bool on = [] {
    const char* dir = std::getenv("TALLIVAR_SQL_CORPUS");
    return dir && *dir;
  }();
  return on;
}

std::string Normalized(std::string_view sql) { return Scan(sql, false); }
std::string Shape(std::string_view sql) { return CollapseLists(Scan(sql, true)); }

void RecordLocal(std::string_view localSql, const std::vector<std::string>& translated) {
  if (localSql.find('\0') != std::string_view::npos) return;
  std::string norm = Normalized(localSql);
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.m);
  for (const auto& s : translated) log.translated.insert(s);
  if (!norm.empty() && log.seen.insert("L" + norm).second) WriteRecord(log, 'L', norm);
}

void RecordEngine(std::string_view sql) {
  if (sql.find('\0') != std::string_view::npos) return;
  Log& log = TheLog();
  std::lock_guard<std::mutex> lock(log.m);
  if (log.translated.count(std::string(sql))) return;
  std::string norm = Normalized(sql);
  if (norm.empty() || OfTheFile(norm)) return;
  if (log.seen.insert("E" + norm).second) WriteRecord(log, 'E', norm);
}

}  // namespace tv::db::statement_log
