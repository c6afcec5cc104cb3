// The corpus of statements that the server tests (tests/platform/db/sql/*_statements.sql)
// against what the application tests prepared while they ran (each process's recording under
// TALLIVAR_SQL_CORPUS, one folder a leg).
//   tv_sql_corpus check <recordings> <corpus folder> <file naming the test binaries, one a line>
//   tv_sql_corpus write <recordings> <corpus folder> <that file> [--partial]
// A run is complete when every test of every binary left its recording in every leg's folder;
// only then do lines that no test ran count (check fails, write drops them). An incomplete run
// is not checked (exit 77) and write only adds what it ran, with --partial.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/sql/StatementLog.h"

namespace fs = std::filesystem;
using tv::db::statement_log::Shape;

namespace {

constexpr int kSkipped = 77;
constexpr size_t kShown = 40;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Records of a file: each ends with a line holding only ";;".
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t e; (e = text.find("\n;;\n", b)) != std::string::npos; b = e + 4) r.push_back(text.substr(b, e - b));
  return r;
}

struct Corpus {
  std::string header;                // the file's leading "--" lines, a record of their own
  std::vector<std::string> records;  // as written in the file, with the comment a statement may carry
};

// A statement may carry "--" lines before it (e.g. "-- solo SQLite: ..." for one a test makes
// only on the file, which the server's test leaves out); they stay with it.
Corpus ReadCorpus(const fs::path& p) {
  Corpus c;
  auto records = Records(ReadAll(p));
  for (size_t k = 0; k < records.size(); ++k) {
    std::string rec = records[k];
    if (k == 0) {
      // (an older file has its leading lines on the first statement)
      while (rec.rfind("--", 0) == 0) {
        size_t nl = rec.find('\n');
        c.header += rec.substr(0, nl) + "\n";
        rec = nl == std::string::npos ? "" : rec.substr(nl + 1);
      }
    }
    if (!rec.empty()) c.records.push_back(rec);
  }
  return c;
}

// The statement of a record, without its comment lines.
std::string Statement(const std::string& rec) {
  size_t b = 0;
  while (rec.compare(b, 2, "--") == 0) {
    size_t nl = rec.find('\n', b);
    if (nl == std::string::npos) return "";
    b = nl + 1;
  }
  return rec.substr(b);
}

struct Recording {
  std::map<std::string, std::string> shapes[2];  // engine, local: shape -> the first text in order
  std::set<std::string> ran;                     // "leg binary test"
};

void Keep(std::map<std::string, std::string>& m, const std::string& text) {
  auto [it, fresh] = m.emplace(Shape(text), text);
  // the shortest, the same whatever order the files come in
  if (!fresh && (text.size() != it->second.size() ? text.size() < it->second.size() : text < it->second))
    it->second = text;
}

Recording ReadRecordings(const fs::path& root) {
  Recording r;
  std::error_code ec;
  for (const auto& leg : fs::directory_iterator(root, ec)) {
    if (!leg.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(leg.path())) {
      for (std::string rec : Records(ReadAll(f.path()))) {
        // each record starts a line; what stands before the last start is a record a killed
        // process did not finish
        for (size_t i = rec.size(); i-- > 0;)
          if ((i == 0 || rec[i - 1] == '\n') && i + 1 < rec.size() && rec[i + 1] == '\t' &&
              (rec[i] == 'E' || rec[i] == 'L' || rec[i] == 'P')) {
            rec.erase(0, i);
            break;
          }
        if (rec.size() < 2 || rec[1] != '\t') continue;
        std::string text = rec.substr(2);
        if (rec[0] == 'E') Keep(r.shapes[0], text);
        else if (rec[0] == 'L') Keep(r.shapes[1], text);
        else if (rec[0] == 'P') {
          // "<binary> --gtest_filter=<test> ..."
          size_t sp = text.find(' ');
          size_t at = text.find("--gtest_filter=");
          if (sp == std::string::npos || at == std::string::npos) continue;
          size_t end = text.find(' ', at);
          std::string test = text.substr(at + 15, end == std::string::npos ? std::string::npos : end - at - 15);
          r.ran.insert(leg.path().filename().string() + " " + fs::path(text.substr(0, sp)).filename().string() + " " + test);
        }
      }
    }
  }
  return r;
}

// The tests a binary holds, as gtest lists them (disabled ones are not run).
std::vector<std::string> TestsOf(const std::string& binary) {
  std::vector<std::string> out;
  std::string cmd = "'" + binary + "' --gtest_list_tests 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::string text;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  std::string suite;
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find('\n', b);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(b, e - b);
    b = e + 1;
    size_t hash = line.find("  #");
    if (hash != std::string::npos) line = line.substr(0, hash);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    if (line[0] != ' ') {
      suite = line;
      continue;
    }
    std::string test = line.substr(line.find_first_not_of(' '));
    if (suite.find("DISABLED_") != std::string::npos || test.rfind("DISABLED_", 0) == 0) continue;
    out.push_back(suite + test);
  }
  return out;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void WriteCorpus(const fs::path& p, const Corpus& c, std::vector<std::string> records) {
  std::sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    std::string la = Lower(Statement(a)), lb = Lower(Statement(b));
    return la != lb ? la < lb : a < b;
  });
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!c.header.empty()) out << c.header << ";;\n";
  for (const auto& r : records) out << r << "\n;;\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "uso: tv_sql_corpus check|write <grabaciones> <carpeta del corpus> <lista de binarios> [--partial]\n";
    return 2;
  }
  std::string mode = argv[1];
  fs::path root = argv[2], dir = argv[3];
  bool partial = false;
  std::vector<std::string> binaries;
  for (int k = 4; k < argc; ++k) {
    if (std::string(argv[k]) == "--partial") {
      partial = true;
      continue;
    }
    std::ifstream list(argv[k]);
    for (std::string line; std::getline(list, line);)
      if (!line.empty()) binaries.push_back(line);
  }

  Recording rec = ReadRecordings(root);
  std::vector<std::string> legs;
  std::error_code ec;
  for (const auto& leg : fs::directory_iterator(root, ec))
    if (leg.is_directory()) legs.push_back(leg.path().filename().string());
  size_t expected = 0, present = 0;
  for (const auto& b : binaries) {
    auto tests = TestsOf(b);
    for (const auto& leg : legs)
      for (const auto& t : tests) {
        ++expected;
        present += rec.ran.count(leg + " " + fs::path(b).filename().string() + " " + t);
      }
  }
  bool complete = !legs.empty() && expected > 0 && present == expected;

  const char* files[2] = {"engine_statements.sql", "local_statements.sql"};
  const char* refresh = "bash scripts/refresh-sql-corpus.sh";
  int failed = 0;
  for (int k = 0; k < 2; ++k) {
    Corpus corpus = ReadCorpus(dir / files[k]);
    std::set<std::string> have;
    for (const auto& r : corpus.records) have.insert(Shape(r));
    std::vector<std::string> missing, stale, kept;
    for (const auto& [shape, text] : rec.shapes[k])
      if (!have.count(shape)) missing.push_back(text);
    for (const auto& r : corpus.records) {
      if (rec.shapes[k].count(Shape(r)) || !complete) kept.push_back(r);
      else stale.push_back(r);
    }
    if (mode == "write") {
      if (!complete && !partial) continue;
      std::vector<std::string> all = kept;
      all.insert(all.end(), missing.begin(), missing.end());
      WriteCorpus(dir / files[k], corpus, all);
      std::cout << files[k] << ": " << missing.size() << " añadidas, " << stale.size() << " quitadas, " << all.size()
                << " en total\n";
      continue;
    }
    if (!complete) {
      if (!missing.empty())
        std::cout << files[k] << ": " << missing.size() << " formas corridas que no están (sin comprobar)\n";
      continue;
    }
    auto show = [&](const char* what, const std::vector<std::string>& lines) {
      if (lines.empty()) return;
      ++failed;
      std::cout << files[k] << ": " << lines.size() << " " << what << ":\n";
      for (size_t n = 0; n < lines.size() && n < kShown; ++n) std::cout << "  " << lines[n] << "\n";
      if (lines.size() > kShown) std::cout << "  ...\n";
    };
    show("formas que las pruebas prepararon y el corpus no tiene", missing);
    show("formas del corpus que ninguna prueba preparó", stale);
  }
  if (mode == "write") {
    if (!complete && !partial) {
      std::cerr << "grabación incompleta (" << present << " de " << expected
                << " pruebas): corra todas las pruebas de las vías coma y punto, o use --partial para solo añadir\n";
      return 1;
    }
    return 0;
  }
  if (!complete) {
    std::cout << "corrida parcial (" << present << " de " << expected << " pruebas grabadas): corpus sin comprobar\n";
    return kSkipped;
  }
  if (failed) {
    std::cout << "para actualizar el corpus con lo que corrió: " << refresh << "\n";
    return 1;
  }
  std::cout << "corpus al día (" << present << " pruebas)\n";
  return 0;
}
