/*
 * Asks SQLite itself whether a word is a keyword and how it writes a REAL as text.
 */
#include "platform/db/sqlite/Words.h"

#include <sqlite3.h>

namespace tv::db::sqlite {

bool IsKeyword(std::string_view w) { return sqlite3_keyword_check(w.data(), static_cast<int>(w.size())) != 0; }

std::string RealAsText(double v) {
  char* txt = sqlite3_mprintf("%!.15g", v);
  std::string r = txt ? txt : "";
  sqlite3_free(txt);
  return r;
}

}  // namespace tv::db::sqlite
