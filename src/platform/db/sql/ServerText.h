#pragma once
// Pieces of the server's SQL that both rewriters write (local SQL and the engines' own SQL).
#include <string>
#include <string_view>

namespace tv::db::server {

// Where the number written at `i` of `s` ends: digits, a fraction, an exponent. Both
// tokenizers read numbers alike, so a statement splits the same way for either engine.
size_t NumberEnd(std::string_view s, size_t i);

// A GLOB pattern as an anchored regular expression for the server's "~".
std::string GlobToRegex(std::string_view pattern);

// CAST(x AS INTEGER / NUMERIC) as SQLite reads it: the longest number at the start of the
// text ("12.7" -> 12 or 12.7), 0 when there is none, NULL for NULL; the server's own cast would
// refuse the text or round it.
std::string LenientNumber(const std::string& x, bool integer);

// strftime(format, x) with a written format as the server's to_char; nothing when the format
// has a field the server cannot write.
std::string StrftimeFormat(std::string_view format);

}  // namespace tv::db::server
