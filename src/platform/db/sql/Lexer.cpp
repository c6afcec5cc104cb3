/*
 * Turns SQL text into tokens, each tagged with its parenthesis depth, and provides helpers that
 * work on those tokens and write SQL back out. Tokenize scans the text left to right. Each branch
 * consumes one run of bytes and pushes one Token, and a Lexicon decides which branches are live.
 * Text it cannot read raises std::invalid_argument. MatchParen and CallArguments rely on the depth
 * tags to find a call's closing ')' and its top-level commas. ReadMinMaxItems tokenizes with
 * kEngineSql and uses those depths to pick out the min()/max() items of a plain SELECT.
 */
#include "platform/db/sql/Lexer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace tv::db::sql {

namespace {

// ASCII classes, whatever the program's locale: every byte of a UTF-8 character is a name's.
bool Letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
// Bytes 9 to 13 are tab, newline, vertical tab, form feed and carriage return.
bool Blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool NameStart(unsigned char c) { return Letter(c) || c == '_' || c >= 0x80; }
// '$' and digits may continue a name but never start one, and '#' counts only when the lexicon
// allows it.
bool NameChar(unsigned char c, bool hash) { return NameStart(c) || Digit(c) || c == '$' || (hash && c == '#'); }

}  // namespace

// The digit loop may take nothing, so ".5" reads whole. The exponent is kept only when a digit
// follows the optional sign: "1e" ends after "1", while "2e+5" is taken whole.
size_t NumberEnd(std::string_view s, size_t j) {
  const size_t n = s.size();
  while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
  if (j < n && s[j] == '.') {
    ++j;
    while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
  }
  if (j < n && (s[j] == 'e' || s[j] == 'E')) {
    size_t k = j + 1;
    if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < n && Digit(static_cast<unsigned char>(s[k]))) {
      j = k;
      while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
    }
  }
  return j;
}

std::vector<Token> Tokenize(std::string_view s, const Lexicon& lx) {
  std::vector<Token> out;
  out.reserve(s.size() / 4 + 4);
  // Each named parameter paired with its number, searched linearly, so a repeated name reuses its
  // first number.
  std::vector<std::pair<std::string, int>> named;
  int depth = 0, highest = 0;
  size_t i = 0;
  const size_t n = s.size();
  // Raising `highest` makes a later bare "?" continue after it: "?5, ?" gives $5 then $6.
  auto param = [&](int number) {
    highest = std::max(highest, number);
    out.push_back({Tk::Param, "$" + std::to_string(number), depth});
  };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (Blank(c)) {
      ++i;
      continue;
    }
    // The newline is left for the Blank branch; a comment at the end of the text just stops there.
    if (lx.comments && c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (lx.comments && c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
      continue;
    }
    if (c == '\'' || c == '"' || (lx.moreQuotes && (c == '`' || c == '['))) {
      char close = c == '[' ? ']' : static_cast<char>(c);
      std::string v;
      size_t j = i + 1;
      bool closed = false;
      while (j < n) {
        if (s[j] == close) {
          // A doubled closing quote stands for one quote, but ']' cannot be doubled: the first ']'
          // always closes the name.
          if (close != ']' && j + 1 < n && s[j + 1] == close) {
            v += close;
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        v += s[j++];
      }
      if (!closed) throw std::invalid_argument("Texto sin cerrar en la sentencia SQL");
      // Only single quotes give Str; double quotes, backticks and brackets all give Ident.
      out.push_back({c == '\'' ? Tk::Str : Tk::Ident, std::move(v), depth});
      i = j + 1;
      continue;
    }
    if (lx.parameters && c == '?') {
      // "?" takes the number after the highest one used so far; "?N" is N
      size_t j = i + 1;
      while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
      int number = highest + 1;
      if (j > i + 1) {
        // More than five digits throw before std::stoi, so stoi stays in int range; the range
        // check then also refuses "?0".
        if (j - i - 1 > 5) throw std::invalid_argument("Número de parámetro fuera de rango en la sentencia SQL");
        number = std::stoi(std::string(s.substr(i + 1, j - i - 1)));
      }
      if (number < 1 || number > 32766)
        throw std::invalid_argument("Número de parámetro fuera de rango en la sentencia SQL");
      param(number);
      i = j;
      continue;
    }
    // Without a name character after the sigil, this branch is skipped and a lone ':' ends as an
    // unexpected character.
    if (lx.parameters && (c == ':' || c == '@' || c == '$') && i + 1 < n &&
        NameChar(static_cast<unsigned char>(s[i + 1]), false)) {
      // a named parameter takes a number at its first appearance
      size_t j = i + 1;
      while (j < n && NameChar(static_cast<unsigned char>(s[j]), false)) ++j;
      std::string name(s.substr(i + 1, j - i - 1));
      size_t k = 0;
      while (k < named.size() && named[k].first != name) ++k;
      // A new name takes the next number after the highest: ":a, ?3, :b, :a" gives $1, $3, $4, $1.
      if (k == named.size()) {
        named.emplace_back(name, highest + 1);
        param(highest + 1);
      } else {
        param(named[k].second);
      }
      i = j;
      continue;
    }
    // A dot starts a number only when a digit follows; otherwise it becomes a Dot token below.
    if (Digit(c) || (c == '.' && i + 1 < n && Digit(static_cast<unsigned char>(s[i + 1])))) {
      if (lx.hexNumbers && c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        size_t j = i + 2;
        while (j < n && std::isxdigit(static_cast<unsigned char>(s[j]))) ++j;
        // The hex value is stored as decimal text: "0x1F" becomes "31".
        out.push_back({Tk::Number, std::to_string(std::stoll(std::string(s.substr(i + 2, j - i - 2)), nullptr, 16)),
                       depth});
        i = j;
        continue;
      }
      size_t j = NumberEnd(s, i);
      out.push_back({Tk::Number, std::string(s.substr(i, j - i)), depth});
      i = j;
      continue;
    }
    if (NameStart(c)) {
      size_t j = i;
      while (j < n && NameChar(static_cast<unsigned char>(s[j]), lx.hashInNames)) ++j;
      out.push_back({Tk::Word, std::string(s.substr(i, j - i)), depth});
      i = j;
      continue;
    }
    switch (c) {
      case '(':
        // '(' takes the depth before the increment and ')' the depth after its decrement: "f(a)"
        // gives f 0, ( 0, a 1, ) 0.
        out.push_back({Tk::LParen, "(", depth++});
        ++i;
        continue;
      case ')':
        if (depth == 0) throw std::invalid_argument("Paréntesis sin abrir en la sentencia SQL");
        out.push_back({Tk::RParen, ")", --depth});
        ++i;
        continue;
      case ',': out.push_back({Tk::Comma, ",", depth}); ++i; continue;
      case '.': out.push_back({Tk::Dot, ".", depth}); ++i; continue;
      case ';': out.push_back({Tk::Semi, ";", depth}); ++i; continue;
      default: break;
    }
    // Two-character operators are tried first so "<=" is not split. Without bitOperators, "<<" and
    // ">>" are skipped and read as two one-character operators.
    static const char* two[] = {"||", "<=", ">=", "<>", "!=", "==", "<<", ">>"};
    bool matched = false;
    for (const char* op : two) {
      if (!lx.bitOperators && op[0] == op[1] && (op[0] == '<' || op[0] == '>')) continue;
      if (i + 1 < n && s[i] == op[0] && s[i + 1] == op[1]) {
        out.push_back({Tk::Op, op, depth});
        i += 2;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // strchr also finds the string's terminating NUL, so c != 0 keeps a NUL byte from passing as
    // an operator.
    if (std::strchr(lx.bitOperators ? "=<>+-*/%&|~" : "=<>+-*/%", static_cast<int>(c)) != nullptr && c != 0) {
      out.push_back({Tk::Op, std::string(1, static_cast<char>(c)), depth});
      ++i;
      continue;
    }
    throw std::invalid_argument(std::string("Carácter inesperado en la sentencia SQL: ") + static_cast<char>(c));
  }
  if (depth != 0) throw std::invalid_argument("Paréntesis sin cerrar en la sentencia SQL");
  return out;
}

std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

std::string QuoteText(std::string_view v) {
  std::string r = "'";
  r.reserve(v.size() + 2);
  for (char c : v) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return r + "'";
}

// The first later ')' at the same depth as the '(' at `open` is its match; `open` must index an
// LParen.
int MatchParen(const std::vector<Token>& toks, int open) {
  for (int j = open + 1; j < static_cast<int>(toks.size()); ++j)
    if (toks[j].k == Tk::RParen && toks[j].depth == toks[open].depth) return j;
  throw std::invalid_argument("Paréntesis sin cerrar en la sentencia SQL");
}

// Commas one level deeper than the '(' separate arguments, and empty stretches are skipped. For
// f(a, g(b,c)) with '(' at 1, the result is (2,3) and (4,10); the comma inside g sits one level
// deeper and is ignored.
std::vector<std::pair<int, int>> CallArguments(const std::vector<Token>& toks, int open) {
  int close = MatchParen(toks, open), d = toks[open].depth + 1, b = open + 1;
  std::vector<std::pair<int, int>> r;
  for (int j = open + 1; j <= close; ++j)
    if (j == close || (toks[j].k == Tk::Comma && toks[j].depth == d)) {
      if (j > b) r.emplace_back(b, j);
      b = j + 1;
    }
  return r;
}

bool DropTrailingNot(std::string& out) {
  // Compares the last three bytes with NOT, ignoring case, then refuses when a name character
  // comes before them, so "KNOT" stays whole.
  if (out.size() < 3 || !SameWord(std::string_view(out).substr(out.size() - 3), "NOT")) return false;
  if (out.size() > 3 && NameChar(static_cast<unsigned char>(out[out.size() - 4]), true)) return false;
  out.resize(out.size() - 3);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return true;
}

void AppendSql(std::string& out, std::string_view piece) {
  if (piece.empty()) return;
  if (!out.empty()) {
    char last = out.back();
    char first = piece.front();
    // No blank after '(', '.' or a blank, nor before ')', ',' or '.': appending "x" to "f(" gives
    // "f(x".
    bool glue = last == '(' || last == '.' || last == ' ' || first == ')' || first == ',' || first == '.';
    if (!glue) out += ' ';
  }
  out += piece;
}

std::string TokenSql(const Token& t) {
  if (t.k == Tk::Str) return QuoteText(t.text);
  if (t.k == Tk::Ident) {
    std::string q = "\"";
    // Every Ident is rewritten in double quotes, so `a` and [a] both come back as "a".
    for (char c : t.text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  }
  return t.text;
}

// Scans raw bytes, including strings, comments and longer names such as "admin (". A false rules
// min()/max() out; a true only means ReadMinMaxItems is worth trying.
bool MayCallMinOrMax(std::string_view sql) {
  auto low = [&](size_t i) { return static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i]))); };
  for (size_t i = 0; i + 3 < sql.size(); ++i) {
    if (low(i) != 'm' || !((low(i + 1) == 'i' && low(i + 2) == 'n') || (low(i + 1) == 'a' && low(i + 2) == 'x')))
      continue;
    size_t j = i + 3;
    while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j]))) ++j;
    if (j < sql.size() && sql[j] == '(') return true;
  }
  return false;
}

bool ReadMinMaxItems(std::string_view sql, int columns, MinMaxItems& out) {
  try {
    // Text that will not tokenize is reported as no match instead of escaping as an exception.
    out.toks = Tokenize(sql, kEngineSql);
  } catch (const std::exception&) {
    return false;
  }
  const std::vector<Token>& toks = out.toks;
  const size_t n = toks.size();
  auto word = [&](size_t i, std::string_view w) { return i < n && toks[i].k == Tk::Word && SameWord(toks[i].text, w); };
  auto top = [&](size_t i) { return toks[i].depth == 0; };
  auto name = [&](size_t i) { return i < n && (toks[i].k == Tk::Word || toks[i].k == Tk::Ident); };
  if (!word(0, "SELECT")) return false;
  size_t b = word(1, "DISTINCT") || word(1, "ALL") ? 2 : 1, from = b;
  // Walks to the FROM at depth 0; a UNION, INTERSECT or EXCEPT before it means a compound SELECT
  // and no match.
  for (; from < n && !(top(from) && word(from, "FROM")); ++from)
    if (top(from) && (word(from, "UNION") || word(from, "INTERSECT") || word(from, "EXCEPT"))) return false;
  if (from == n) return false;
  size_t end = from;
  for (; end < n; ++end) {
    if (top(end) && (word(end, "UNION") || word(end, "INTERSECT") || word(end, "EXCEPT"))) return false;
    if (top(end) && (word(end, "ORDER") || word(end, "LIMIT") || toks[end].k == Tk::Semi)) break;
  }
  out.columns.clear();
  // Stops at `from` inclusive so the last item ends at FROM; each top-level comma closes the item
  // [start, i).
  for (size_t i = b, start = b; i <= from; ++i) {
    if (i < from && !(top(i) && toks[i].k == Tk::Comma)) continue;
    std::string column;
    // min ( [q .] c ) [[AS] alias]
    if ((word(start, "MIN") || word(start, "MAX")) && start + 1 < i && toks[start + 1].k == Tk::LParen) {
      size_t a = start + 2, close = a;
      while (close < i && toks[close].k != Tk::RParen) ++close;
      // After ')' the item may hold nothing more, a bare alias, or AS and an alias.
      bool alias = close + 1 == i || (close + 2 == i && name(close + 1)) ||
                   (close + 3 == i && word(close + 1, "AS") && name(close + 2));
      if (close < i && alias && close == a + 1 && name(a)) column = TokenSql(toks[a]);
      // For "max(m.fecha) AS f", the tokens after '(' are m . fecha ), so close is a + 3 and the
      // column is "m.fecha".
      if (close < i && alias && close == a + 3 && name(a) && toks[a + 1].k == Tk::Dot && name(a + 2))
        column = TokenSql(toks[a]) + "." + TokenSql(toks[a + 2]);
    }
    out.columns.push_back(column);
    start = i + 1;
  }
  // The item count must equal the caller's expected count, or the whole read fails.
  if (static_cast<int>(out.columns.size()) != columns) return false;
  out.from = from;
  out.end = end;
  return true;
}

}  // namespace tv::db::sql
