// Local SQL → the SQL both engines run (SQLite's spelling, within the common subset): the shared
// tokenizer, a pass that finds the scopes and table references of the statement, a pass that
// resolves column references against the schema, and an emitter. The server's spelling of the
// result is EngineSql's, as for every other statement.
#include "platform/db/sql/Translator.h"


#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/db/DB.h"
#include "platform/db/Catalog.h"
#include "platform/db/Storage.h"
#include "platform/db/sql/Analysis.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/PortableSql.h"
#include "platform/db/sqlite/Words.h"

namespace tv::db {

namespace {

using sql::Tk;
using Tok = sql::Token;

// Casts through unsigned char first, because passing a byte above 0x7F to std::toupper as a
// negative char is undefined behaviour.
char Up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqNoCase(std::string_view a, std::string_view b) { return sql::SameWord(a, b); }

// Upper-cases byte by byte. The verb and the function names are compared against ASCII spellings,
// so bytes outside ASCII only need to pass through unharmed.
std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = Up(c);
  return r;
}

std::vector<Tok> Tokenize(std::string_view s) { return sql::Tokenize(s, sql::kLocalSql); }

using sql::Ann;
using sql::Clause;
using sql::Role;
using sql::Scope;
using sql::TableRef;

// MarkValues uses this set of operators to decide whether a literal sits beside a column, on
// either side, and so takes that column's kind.
bool IsCompareOp(const Tok& t) {
  return t.k == Tk::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
                          t.text == ">" || t.text == "<=" || t.text == ">=" || t.text == "==");
}

bool IsSqlKeyword(std::string_view w) {
  return sqlite::IsKeyword(w);
}

// Doubles each embedded double quote and wraps the result, so a"b becomes "a""b". The emitter
// calls it for every table, alias and qualified column name.
std::string QuoteIdent(std::string_view name) {
  std::string r = "\"";
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

// Local SQL's names may hold '#', which no engine reads in a bare name.
std::string BareOrQuoted(std::string_view name) {
  // A name without '#' stays bare, which keeps ordinary column names readable in the emitted text.
  return name.find('#') == std::string_view::npos ? std::string(name) : QuoteIdent(name);
}

std::string QuoteText(std::string_view v) { return sql::QuoteText(v); }

// "mm/dd/yyyy" (any of / - . as separator, blanks around) → "yyyy-mm-dd"; ISO stays.
std::optional<std::string> DateLiteralToIso(std::string_view raw) {
  // Only spaces are trimmed here. Tabs or other blanks make the digit checks below fail.
  size_t b = 0, e = raw.size();
  while (b < e && raw[b] == ' ') ++b;
  while (e > b && raw[e - 1] == ' ') --e;
  std::string_view v = raw.substr(b, e - b);
  auto digits = [](std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // A text already in the four-two-two dashed shape is returned as written. Only its digits are
  // checked.
  if (v.size() == 10 && v[4] == '-' && v[7] == '-' && digits(v.substr(0, 4)) &&
      digits(v.substr(5, 2)) && digits(v.substr(8, 2)))
    return std::string(v);
  // Each separator is looked for independently, so the two separators may differ, for example '/'
  // followed by '-'.
  size_t s1 = v.find_first_of("/-.");
  if (s1 == std::string_view::npos) return std::nullopt;
  size_t s2 = v.find_first_of("/-.", s1 + 1);
  if (s2 == std::string_view::npos) return std::nullopt;
  // The parts are read month, day, year, in that order.
  auto ms = v.substr(0, s1), ds = v.substr(s1 + 1, s2 - s1 - 1), ys = v.substr(s2 + 1);
  // An empty part fails digits(). Month and day take at most 2 digits and the year at most 4, so
  // every value below fits in the fixed ten-character result.
  if (!digits(ms) || !digits(ds) || !digits(ys) || ms.size() > 2 || ds.size() > 2 || ys.size() > 4)
    return std::nullopt;
  auto number = [](std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
  };
  int m = number(ms), d = number(ds), y = number(ys);
  // One- and two-digit years are pivoted: 49 becomes 2049 and 50 becomes 1950. A year of 4 digits
  // stays as typed.
  if (ys.size() <= 2) y += (y < 50 ? 2000 : 1900);
  static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1 || d > mdays[m - 1]) return std::nullopt;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m == 2 && d == 29 && !leap) return std::nullopt;
  std::string iso = "0000-00-00";
  // Writes the year's four digits from the right, so year 7 becomes 0007.
  for (int k = 3; k >= 0; --k, y /= 10) iso[k] = static_cast<char>('0' + y % 10);
  iso[5] = static_cast<char>('0' + m / 10);
  iso[6] = static_cast<char>('0' + m % 10);
  iso[8] = static_cast<char>('0' + d / 10);
  iso[9] = static_cast<char>('0' + d % 10);
  return iso;
}

// Strict UTF-8: no overlong forms, surrogates or stray continuation bytes.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // n counts continuation bytes. Lead bytes 0xC0 and 0xC1 can only start overlong forms and
    // bytes above 0xF4 can only exceed U+10FFFF, so both give -1.
    int n = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : -1;
    if (n < 0) return false;
    // Keeps the payload bits of the lead byte: mask 0x1F for two-byte forms, 0x0F for three and
    // 0x07 for four.
    std::uint32_t cp = n == 0 ? c : (c & (0x3F >> n));
    for (int k = 1; k <= n; ++k) {
      // A sequence cut short by the end of the text is invalid.
      if (i + static_cast<size_t>(k) >= s.size()) return false;
      auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects a three-byte form below U+0800 and a four-byte form below U+10000 or above U+10FFFF,
    // since both are overlong or out of range, and any surrogate code point.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

// A LIKE pattern as a GLOB pattern (GLOB compares case-sensitively, like the original).
// SQLite reads every invalid UTF-8 sequence as the same character, so a pattern holding one
// would match texts it does not hold: such a pattern is refused.
std::string LikeToGlob(std::string_view pat, int esc) {
  if (!ValidUtf8(pat)) throw std::invalid_argument("El patrón de LIKE no es texto UTF-8 válido");
  std::string r;
  r.reserve(pat.size() + 4);
  for (size_t i = 0; i < pat.size(); ++i) {
    char c = pat[i];
    // esc is -1 when there is no ESCAPE, and -1 never equals a char cast from it. An escape
    // character as the last byte has nothing to escape, so it falls through and is copied
    // literally.
    if (esc >= 0 && c == static_cast<char>(esc) && i + 1 < pat.size()) {
      char n = pat[++i];
      // An escaped GLOB metacharacter is written as a one-character bracket class. An escaped % or
      // _ is copied bare, because GLOB reads those literally: 'a!%b' with ESCAPE '!' becomes
      // 'a%b'.
      if (n == '*' || n == '?' || n == '[') {
        r += '[';
        r += n;
        r += ']';
      } else {
        r += n;
      }
      continue;
    }
    switch (c) {
      // % and _ map to GLOB's * and ?, so 'ab%' becomes 'ab*'.
      case '%': r += '*'; break;
      case '_': r += '?'; break;
      // Characters that LIKE reads literally but GLOB reads as wildcards are bracketed: 'a*'
      // becomes 'a[*]'.
      case '*': r += "[*]"; break;
      case '?': r += "[?]"; break;
      case '[': r += "[[]"; break;
      default: r += c;
    }
  }
  return r;
}

// Holds the tokens and the upper-cased verb from construction onward. The constructor rejects
// statements outside the portable subset, and Run then builds the analysis, marks literal values
// and emits one or more statements.
class Translator {
 public:
  Translator(std::string_view sql, const sql::SchemaCache& schema) : schema_(schema) {
    toks_ = Tokenize(sql);
    // The portability check runs on the full token list, before trailing semicolons are dropped.
    if (auto why = sql::OutsidePortable(toks_)) throw std::invalid_argument(*why);
    while (!toks_.empty() && toks_.back().k == Tk::Semi) toks_.pop_back();
    for (const auto& t : toks_)
      if (t.k == Tk::Semi) throw std::invalid_argument("Solo se admite una sentencia SQL");
    // Every later step keys on the first word: the verb picks the emitter, and positions such as
    // IsW(1, …) assume a word at 0.
    if (toks_.empty() || toks_[0].k != Tk::Word)
      throw std::invalid_argument("Sentencia SQL vacía o no reconocida");
    verb_ = Upper(toks_[0].text);
    // (an engine's trigger is written in the engine's SQL, through the connection)
    if (verb_ == "CREATE" && (IsW(1, "TRIGGER") || ((IsW(1, "TEMP") || IsW(1, "TEMPORARY")) && IsW(2, "TRIGGER"))))
      throw std::invalid_argument("CREATE TRIGGER no es del SQL local");
    // The server takes a SELECT with no columns ("select from t"); SQLite refuses it.
    for (int i = 0; i < Size(); ++i)
      if (IsW(i, "SELECT")) {
        // Skips one DISTINCT or ALL. The column list must then start at j, and a SELECT at the
        // very end of the text is refused too.
        int j = IsW(i + 1, "DISTINCT") || IsW(i + 1, "ALL") ? i + 2 : i + 1;
        if (j >= Size() || IsW(j, "FROM") || toks_[j].k == Tk::RParen)
          throw std::invalid_argument("SELECT sin columnas en la sentencia SQL");
      }
  }

  // HAVING names what the same SELECT calls a column of its result (… AS s … HAVING s > 5): the
  // file reads it, the server has no such column.
  void RefuseHavingOfOutputNames() const {
    // Looks only at bare words in HAVING that the analysis left unresolved. Function calls, where
    // a "(" follows, and the part after a dot are skipped.
    for (int i = 0; i < Size(); ++i) {
      const sql::Ann& x = a_->ann[i];
      if (x.clause != sql::Clause::Having || x.role != Role::None || toks_[i].k != Tk::Word) continue;
      if ((i + 1 < Size() && toks_[i + 1].k == Tk::LParen) || (i > 0 && toks_[i - 1].k == Tk::Dot)) continue;
      const sql::Scope& sc = a_->scopes[static_cast<size_t>(x.scope)];
      // Scans the select list of the scope that owns the HAVING word. A negative selectBegin means
      // that scope has no select list, and the loop does nothing.
      for (int j = sc.selectBegin; j >= 0 && j < sc.selectEnd; ++j)
        if (a_->ann[j].role == Role::AliasName && sql::SameWord(toks_[j].text, toks_[i].text))
          throw std::invalid_argument("HAVING con " + toks_[i].text +
                                      ", un nombre del resultado, no es del SQL que ejecutan los dos motores: "
                                      "escriba la expresión");
    }
  }

  Translation Run() {
    // The analysis lives on this frame. a_ points to it only while Run executes, and every helper
    // that reads a_ is reached from here.
    sql::Analysis a(toks_, schema_, sql::Spelling::Local);
    a_ = &a;
    // Refusals come first, then MarkValues sets nullValue and dateValue on literals. Emit reads
    // those flags, so marking must finish before any emission.
    RefuseHavingOfOutputNames();
    MarkValues();
    Translation out;
    // Only a SELECT is reported as returning rows. INSERT … SELECT is not.
    out.returnsRows = verb_ == "SELECT";
    if (verb_ == "UPDATE") {
      EmitUpdate(out.statements);
    } else if (verb_ == "CREATE" && Next(0, "TABLE")) {
      out.statements.push_back(EmitCreateTable());
    } else if (verb_ == "DROP" && Next(0, "TABLE")) {
      out.statements.push_back("DROP TABLE IF EXISTS " + Q(a_->scopes[0].tables.empty()
                                                             ? std::string()
                                                             : a_->scopes[0].tables[0].stored));
    } else {
      // Every other verb is emitted token by token over the whole statement.
      std::string s = Emit(0, static_cast<int>(toks_.size()));
      const Scope& root = a_->scopes[0];
      // A grouped top-level SELECT with no ORDER BY of its own gets its GROUP BY items as ORDER
      // BY, so rows come out in group order. Compound selects are left alone.
      if (verb_ == "SELECT" && root.isSelect && !root.compound && root.groupBegin >= 0 &&
          !root.hasOrderBy)
        s += " ORDER BY " + Emit(root.groupBegin, root.groupEnd);
      out.statements.push_back(std::move(s));
    }
    return out;
  }

 private:
  // Out-of-range indexes answer false, so callers can probe i - 1 or i + 2 without bounds checks
  // of their own.
  bool IsW(int i, std::string_view kw) const {
    return i >= 0 && i < static_cast<int>(toks_.size()) && toks_[i].k == Tk::Word &&
           EqNoCase(toks_[i].text, kw);
  }
  bool Next(int i, const char* kw) const { return IsW(i + 1, kw); }
  // INSERT … SELECT (its SELECT at the top level), not a subquery among the values.
  bool InsertSelect() const { return verb_ == "INSERT" && a_->scopes.size() > 1 && a_->scopes[1].depth == 0; }

  std::string Q(std::string_view name) const { return QuoteIdent(name); }
  int Size() const { return static_cast<int>(toks_.size()); }

  int MatchParen(int open) const {
    // Relies on the tokenizer giving a "(" and its ")" the same depth. The first ")" after open at
    // that depth is its partner.
    int d = toks_[open].depth;
    for (int j = open + 1; j < Size(); ++j)
      if (toks_[j].k == Tk::RParen && toks_[j].depth == d) return j;
    throw std::invalid_argument("Paréntesis sin cerrar en la sentencia SQL");
  }

  // Column at a comparison operand position: token index of its last word, or -1.
  const ColumnInfo* ColumnBefore(int i) const {
    // Only the token itself is examined. For t.c the last token is the ColRef c, so a qualified
    // column is still found.
    if (i >= 0 && a_->ann[i].role == Role::ColRef) return a_->ann[i].col;
    return nullptr;
  }
  const ColumnInfo* ColumnAfter(int i) const {
    if (i >= Size()) return nullptr;
    // Looking forward, a qualified column starts with its qualifier, so the ColRef two tokens on,
    // past the dot, is used.
    if (a_->ann[i].role == Role::ColRef) return a_->ann[i].col;
    if (a_->ann[i].role == Role::Qualifier && i + 2 < Size() && a_->ann[i + 2].role == Role::ColRef)
      return a_->ann[i + 2].col;
    return nullptr;
  }

  // Maps a position in VALUES (…) to its target column. With an explicit column list the name at
  // that position is looked up in the target; otherwise the table's column order is used. Null
  // when out of range.
  const ColumnInfo* InsertColumn(int pos) {
    if (a_->scopes[0].tables.empty()) return nullptr;
    const TableRef& target = a_->scopes[0].tables[0];
    if (!a_->insertCols.empty()) {
      if (pos < 0 || pos >= static_cast<int>(a_->insertCols.size())) return nullptr;
      return sql::Analysis::FindCol(target, toks_[a_->insertCols[pos]].text);
    }
    if (!target.cols || pos < 0 || pos >= static_cast<int>(target.cols->size())) return nullptr;
    return &(*target.cols)[pos];
  }

  bool AnyDateColumnNamed(std::string_view name) {
    // Searches the tables of every scope, not just the literal's own scope.
    for (const auto& sc : a_->scopes)
      for (const auto& t : sc.tables)
        if (const ColumnInfo* c = sql::Analysis::FindCol(t, name))
          if (c->kind == ColumnKind::Date || c->kind == ColumnKind::DateTime) return true;
    return false;
  }

  // A date column given this alias in a select list (another branch of a UNION names it).
  bool AnyDateAliasNamed(std::string_view name) {
    // Matches a ColRef of date kind followed by AS and the given name anywhere in the statement,
    // whatever scope or UNION branch it sits in.
    for (int k = 0; k + 2 < Size(); ++k)
      if (a_->ann[k].role == Role::ColRef && IsDateKind(a_->ann[k].col) && IsW(k + 1, "AS") && toks_[k + 2].k == Tk::Word &&
          EqNoCase(toks_[k + 2].text, name))
        return true;
    return false;
  }

  static bool IsDateKind(const ColumnInfo* c) {
    return c && (c->kind == ColumnKind::Date || c->kind == ColumnKind::DateTime);
  }
  static bool IsTextKind(const ColumnInfo* c) {
    return c && (c->kind == ColumnKind::Text || c->kind == ColumnKind::Memo);
  }

  void MarkValues() {
    // the "(" each token sits inside (-1 at the top), found once: an IN list may be long
    std::vector<int> inside(static_cast<size_t>(Size()), -1);
    std::vector<int> opened;
    for (int i = 0; i < Size(); ++i) {
      inside[static_cast<size_t>(i)] = opened.empty() ? -1 : opened.back();
      if (toks_[i].k == Tk::LParen) opened.push_back(i);
      else if (toks_[i].k == Tk::RParen && !opened.empty()) opened.pop_back();
    }
    for (int i = 0; i < Size(); ++i) {
      // Only unresolved string and quoted-identifier literals are considered. A literal takes the
      // kind of the column it is compared with or assigned to, tried in the order below.
      if (toks_[i].k != Tk::Str && toks_[i].k != Tk::Ident) continue;
      if (a_->ann[i].role != Role::None) continue;
      const ColumnInfo* col = nullptr;
      bool assignment = false;
      if (i >= 2 && IsCompareOp(toks_[i - 1])) {
        col = ColumnBefore(i - 2);
        // Only an "=" in SET counts as an assignment. Blank and empty values become NULL only for
        // assignments, never for comparisons.
        assignment = a_->ann[i].clause == Clause::Set && toks_[i - 1].text == "=";
      }
      if (!col && i + 2 < Size() && IsCompareOp(toks_[i + 1])) col = ColumnAfter(i + 2);
      // a bound of BETWEEN, or an item of an IN list, compared with the column before it
      auto before = [&](int k) { return IsW(k, "NOT") ? ColumnBefore(k - 1) : ColumnBefore(k); };
      if (!col && IsW(i - 1, "BETWEEN")) col = before(i - 2);
      // The upper bound of BETWEEN: for c BETWEEN x AND 'v', AND sits at i-1 and BETWEEN at i-3,
      // so the column is at i-4, or at i-5 when NOT precedes BETWEEN.
      if (!col && IsW(i - 1, "AND") && IsW(i - 3, "BETWEEN")) col = before(i - 4);
      if (!col && i > 0 && (toks_[i - 1].k == Tk::LParen || toks_[i - 1].k == Tk::Comma)) {
        int open = inside[static_cast<size_t>(i)];
        // For c IN ('a', 'b'), each item's enclosing "(" follows IN, so the column lies just
        // before IN, or before NOT.
        if (open >= 2 && IsW(open - 1, "IN")) col = before(open - 2);
      }
      // The literal must be a whole value in its list, not part of an expression such as 'a' ||
      // 'b'. Only then does its position pick an INSERT column.
      bool wholeValue = a_->ann[i].valuePos >= 0 && (toks_[i - 1].k == Tk::LParen || toks_[i - 1].k == Tk::Comma) &&
                        i + 1 < Size() && (toks_[i + 1].k == Tk::RParen || toks_[i + 1].k == Tk::Comma);
      if (!col && a_->ann[i].clause == Clause::Values && wholeValue) {
        col = InsertColumn(a_->ann[i].valuePos);
        assignment = true;
      }
      // A literal named like a date column, as in a UNION branch ('…' AS fecha), is converted only
      // if it parses. A non-date text there is left as it stands and raises no error.
      if (!col && IsW(i + 1, "AS") && i + 2 < Size() && toks_[i + 2].k == Tk::Word &&
          (AnyDateColumnNamed(toks_[i + 2].text) || AnyDateAliasNamed(toks_[i + 2].text))) {
        a_->ann[i].dateValue = DateLiteralToIso(toks_[i].text).has_value();
        continue;
      }
      if (IsDateKind(col)) {
        const std::string& v = toks_[i].text;
        // Empty or all-space text is blank. In an assignment it becomes NULL; in a comparison it
        // is left untouched.
        bool blank = v.find_first_not_of(' ') == std::string::npos;
        if (blank) {
          if (assignment) a_->ann[i].nullValue = true;
          continue;
        }
        // A literal compared with or assigned to a date column that does not parse ends the
        // translation with an error naming it.
        if (!DateLiteralToIso(v))
          throw std::invalid_argument("Fecha no válida en la sentencia SQL: '" + v + "'");
        a_->ann[i].dateValue = true;
      } else if (IsTextKind(col) && assignment && toks_[i].text.empty()) {
        a_->ann[i].nullValue = true;
      }
    }
  }

  // ---- emission ----

  static void Append(std::string& out, std::string_view piece) {
    // Joins pieces with one space unless the previous piece ends in "(", "." or a space, or the
    // next starts with ")", "," or ".". So "count", "(", "x", ")" becomes "count (x)".
    if (piece.empty()) return;
    if (!out.empty()) {
      char last = out.back();
      char first = piece.front();
      bool glue = last == '(' || last == '.' || last == ' ' || first == ')' || first == ',' ||
                  first == '.';
      if (!glue) out += ' ';
    }
    out += piece;
  }

  std::string TableQualifier(int scope, int table) const {
    const TableRef& t = a_->scopes[scope].tables[table];
    // A reference is qualified by the table's alias when it has one, and otherwise by its stored
    // name. Either is quoted.
    return Q(t.alias.empty() ? t.stored : t.alias);
  }

  // Is the operand ending at i (or starting at i) a text value?
  bool TextOperandEndingAt(int i) const {
    if (i < 0) return false;
    const Tok& t = toks_[i];
    // A literal counts as text only while it has no role. A column counts when its kind is Text or
    // Memo.
    if (t.k == Tk::Str || t.k == Tk::Ident) return a_->ann[i].role == Role::None;
    if (t.k == Tk::Word && a_->ann[i].role == Role::ColRef) return IsTextKind(a_->ann[i].col);
    // For a closing parenthesis, walks back to the "(" of the same depth. The operand is text only
    // if the word before that "(" is a text function.
    if (t.k == Tk::RParen) {
      for (int j = i - 1; j >= 0; --j)
        if (toks_[j].k == Tk::LParen && toks_[j].depth == t.depth)
          return j > 0 && TextFunction(j - 1);
    }
    return false;
  }
  bool TextOperandStartingAt(int i) const {
    if (i >= Size()) return false;
    const Tok& t = toks_[i];
    if (t.k == Tk::Str || t.k == Tk::Ident) return a_->ann[i].role == Role::None;
    if (t.k == Tk::Word && i + 1 < Size() && toks_[i + 1].k == Tk::LParen) return TextFunction(i);
    const ColumnInfo* c = ColumnAfter(i);
    return IsTextKind(c);
  }
  bool TextFunction(int i) const {
    if (toks_[i].k != Tk::Word) return false;
    const std::string upper = Upper(toks_[i].text);
    const std::string_view w = upper;  // (compared by length first)
    if (w == "SUBSTRING" || w == "SUBSTR" || w == "UPPER" || w == "LOWER" || w == "TRIM" ||
        w == "LTRIM" || w == "RTRIM")
      return true;
    // For CAST, the last AS before the matching ")" decides: the operand is text only when the
    // declared type maps to Text.
    if (w == "CAST") {
      int close = MatchParen(i + 1);
      for (int j = close - 1; j > i; --j)
        if (IsW(j, "AS")) {
          int sz = 0;
          return j + 1 < close && toks_[j + 1].k == Tk::Word &&
                 KindOfDeclaredType(toks_[j + 1].text, &sz) == ColumnKind::Text;
        }
    }
    return false;
  }

  // Splits [b, e) at top-level words (depth d) among `words`; returns positions.
  std::vector<int> SplitAtWords(int b, int e, int d, std::initializer_list<const char*> words) const {
    std::vector<int> at;
    for (int j = b; j < e; ++j) {
      if (toks_[j].k != Tk::Word || toks_[j].depth != d) continue;
      for (const char* w : words)
        if (EqNoCase(toks_[j].text, w)) {
          at.push_back(j);
          break;
        }
    }
    return at;
  }

  // `col NOT IN (SELECT …)` or `t.col NOT IN (SELECT …)` starting at i and ending before e:
  // the index of the closing parenthesis, else -1.
  int NotInSubquery(int i, int e) const {
    int n;
    // The left operand is a ColRef, or qualifier, dot and ColRef. n then points just past it,
    // where NOT must stand.
    if (a_->ann[i].role == Role::ColRef) n = i + 1;
    else if (a_->ann[i].role == Role::Qualifier && i + 2 < Size() && toks_[i + 1].k == Tk::Dot &&
             a_->ann[i + 2].role == Role::ColRef)
      n = i + 3;
    else
      return -1;
    if (!IsW(n, "NOT") || !IsW(n + 1, "IN") || n + 3 >= e || toks_[n + 2].k != Tk::LParen ||
        !IsW(n + 3, "SELECT"))
      return -1;
    // The subquery counts only when its ")" lies inside the range being emitted.
    int close = MatchParen(n + 2);
    return close < e ? close : -1;
  }

  std::string Emit(int b, int e) {
    std::string out;
    out.reserve(static_cast<size_t>(e - b) * 8);
    for (int i = b; i < e; ++i) {
      const Tok& t = toks_[i];
      const Ann& a = a_->ann[i];
      if (int close = NotInSubquery(i, e); close >= 0) {
        // An empty link is reported, and a null in the subquery does not hide every row
        // (standard NOT IN answers unknown for both).
        int lhsEnd = a.role == Role::ColRef ? i + 1 : i + 3;
        Append(out, "coalesce(" + Emit(i, lhsEnd) + " NOT IN " + Emit(lhsEnd + 2, close + 1) +
", 1)");
        i = close;
        continue;
      }
      switch (a.role) {
        case Role::TableRef:
          // A table reference is emitted as its stored name, quoted, whatever was written.
          Append(out, Q(a_->scopes[a.tableScope].tables[a.table].stored));
          continue;
        case Role::TableExt:
        case Role::Skip:
          // TableExt tokens are dropped entirely. Skip drops everything except words, which are
          // copied verbatim.
          if (a.role == Role::Skip && t.k == Tk::Word) Append(out, t.text);
          continue;
        case Role::AliasDef:
          Append(out, Q(t.text));
          continue;
        case Role::Qualifier:
          Append(out, TableQualifier(a.tableScope, a.table));
          continue;
        case Role::DottedAlias:
          continue;  // "as m.numecuen" is named after its last part
        case Role::AliasName:
          Append(out, Q(t.text));
          continue;
        case Role::ColRef: {
          // A qualified column, or one whose name is an SQLite keyword, is always quoted.
          // Otherwise a name is quoted only if it holds '#'.
          std::string name = (a.qualify || IsSqlKeyword(t.text)) ? QuoteIdent(t.text) : BareOrQuoted(t.text);
          if (a.qualify) {
            Append(out, TableQualifier(a.tableScope, a.table));
            out += '.';
            out += name;
            // addAlias appends AS with the bare name, so the result column keeps its unqualified
            // name after qualification.
            if (a.addAlias) {
              out += " AS ";
              out += QuoteIdent(t.text);
            }
          } else {
            Append(out, name);
          }
          continue;
        }
        case Role::None:
          break;
      }
      switch (t.k) {
        case Tk::Str:
        case Tk::Ident:
          if (a.nullValue)
            Append(out, "NULL");
          else if (a.dateValue)
            Append(out, QuoteText(*DateLiteralToIso(t.text)));
          else
            Append(out, QuoteText(t.text));
          break;
        case Tk::Op:
          // "+" next to a text operand on either side is concatenation. With nombre a Text column,
          // nombre + 'x' becomes nombre || 'x'.
          if (t.text == "+" && (TextOperandEndingAt(i - 1) || TextOperandStartingAt(i + 1)))
            Append(out, "||");
          else
            Append(out, t.text);
          break;
        case Tk::Semi:
          break;
        case Tk::Number:
          // "0." would glue to a following word; SQLite reads "0.0" the same.
          Append(out, t.text.back() == '.' ? t.text + "0" : t.text);
          break;
        case Tk::RParen:
          Append(out, t.text);
          break;
        case Tk::Word: {
          int next = EmitWord(i, out);
          // EmitWord returns the last token it consumed. The loop's ++i then resumes just after a
          // rewritten call or a LIKE pattern.
          if (next >= 0) i = next;
          break;
        }
        default:
          Append(out, t.text);
      }
    }
    return out;
  }

  // Emits a word that may start a rewritten form; returns the last token consumed or -1.
  int EmitWord(int i, std::string& out) {
    const Tok& t = toks_[i];
    const std::string upper = Upper(t.text);
    const std::string_view w = upper;  // (compared by length first)
    bool call = i + 1 < Size() && toks_[i + 1].k == Tk::LParen;
    // SUBSTRING(c FROM 2 FOR 3) becomes substr(c, 2, 3). Without FROM the start is 1. Without FROM
    // or FOR the arguments are passed through as written.
    if (call && w == "SUBSTRING") {
      int close = MatchParen(i + 1);
      // d is the depth of tokens directly inside this call's parentheses.
      int d = toks_[i + 1].depth + 1;
      auto parts = SplitAtWords(i + 2, close, d, {"FROM", "FOR"});
      if (parts.empty()) {
        Append(out, "substr(" + Emit(i + 2, close) + ")");
        return close;
      }
      int fromAt = -1, forAt = -1;
      for (int p : parts) {
        if (IsW(p, "FROM")) fromAt = p;
        if (IsW(p, "FOR")) forAt = p;
      }
      std::string x = Emit(i + 2, fromAt >= 0 ? fromAt : (forAt >= 0 ? forAt : close));
      // The start runs to FOR when FOR comes after FROM, and otherwise to the ")".
      std::string start = fromAt >= 0 ? Emit(fromAt + 1, forAt > fromAt ? forAt : close) : "1";
      // a negative length takes nothing, as the local SQL's SUBSTRING does
      std::string r = "substr(" + x + ", " + start;
      if (forAt >= 0) {
        std::string len = Emit(forAt + 1, close);
        // Only a single Number token is left unwrapped. A negative literal is an operator plus a
        // number, so it gets max(…, 0).
        bool literal = forAt + 2 == close && toks_[forAt + 1].k == Tk::Number;
        r += literal ? ", " + len : ", max(" + len + ", 0)";
      }
      r += ")";
      Append(out, r);
      return close;
    }
    if (call && w == "EXTRACT") {
      int close = MatchParen(i + 1);
      int d = toks_[i + 1].depth + 1;
      auto parts = SplitAtWords(i + 2, close, d, {"FROM"});
      if (parts.empty() || toks_[i + 2].k != Tk::Word)
        throw std::invalid_argument("EXTRACT sin FROM en la sentencia SQL");
      std::string field = Upper(toks_[i + 2].text);
      // Maps the field to a strftime format, for example EXTRACT(YEAR FROM c) becomes
      // CAST(strftime('%Y', c) AS INTEGER). Any other field is refused.
      const char* fmt = field == "YEAR" ? "%Y" : field == "MONTH" ? "%m" : field == "DAY" ? "%d"
                        : field == "HOUR" ? "%H" : field == "MINUTE" ? "%M" : field == "SECOND" ? "%S"
                        : nullptr;
      if (!fmt) throw std::invalid_argument("EXTRACT de un campo desconocido: " + toks_[i + 2].text);
      // one field, FROM and one value
      bool one = parts.size() == 1 && parts[0] == i + 3 && parts[0] + 1 < close;
      for (int j = parts[0] + 1; one && j < close; ++j) one = !(toks_[j].k == Tk::Comma && toks_[j].depth == d);
      if (!one) throw std::invalid_argument("EXTRACT se escribe EXTRACT(campo FROM valor)");
      Append(out, std::string("CAST(strftime('") + fmt + "', " + Emit(parts[0] + 1, close) +
                      ") AS INTEGER)");
      return close;
    }
    if (call && w == "CAST") {
      int close = MatchParen(i + 1);
      int d = toks_[i + 1].depth + 1;
      auto parts = SplitAtWords(i + 2, close, d, {"AS"});
      if (parts.empty()) throw std::invalid_argument("CAST sin AS en la sentencia SQL");
      // The last top-level AS splits the operand from the type. The type's tokens are joined
      // without spaces before KindOfDeclaredType reads them.
      int as = parts.back();
      std::string typeText;
      for (int j = as + 1; j < close; ++j) typeText += toks_[j].text;
      int size = 0;
      ColumnKind kind = KindOfDeclaredType(typeText, &size);
      std::string expr = Emit(i + 2, as);
      // Text and Memo map to TEXT, Integer to INTEGER and Number to NUMERIC. Every other kind,
      // dates included, maps to TEXT.
      std::string type = kind == ColumnKind::Text || kind == ColumnKind::Memo ? "TEXT"
                         : kind == ColumnKind::Integer                       ? "INTEGER"
                         : kind == ColumnKind::Number                        ? "NUMERIC"
                                                                             : "TEXT";
      std::string r = "CAST(" + expr + " AS " + type + ")";
      // A text type written with a size is also truncated: CAST(x AS CHAR(10)), with size reported
      // as 10, becomes substr(CAST(x AS TEXT), 1, 10).
      if (kind == ColumnKind::Text && size > 0 && typeText.find('(') != std::string::npos)
        r = "substr(" + r + ", 1, " + std::to_string(size) + ")";
      Append(out, r);
      return close;
    }
    if (call && w == "TRIM") {
      int close = MatchParen(i + 1);
      int d = toks_[i + 1].depth + 1;
      auto parts = SplitAtWords(i + 2, close, d, {"FROM"});
      if (parts.empty()) {
        Append(out, "trim(" + Emit(i + 2, close) + ")");
        return close;
      }
      int b = i + 2;
      std::string fn = "trim";
      if (IsW(b, "BOTH")) ++b;
      else if (IsW(b, "LEADING")) { fn = "ltrim"; ++b; }
      else if (IsW(b, "TRAILING")) { fn = "rtrim"; ++b; }
      // TRIM(LEADING 'x' FROM c) becomes ltrim(c, 'x'). With no characters given, as in TRIM(FROM
      // c), a single space is trimmed.
      std::string chars = b < parts[0] ? Emit(b, parts[0]) : "' '";
      Append(out, fn + "(" + Emit(parts[0] + 1, close) + ", " + chars + ")");
      return close;
    }
    if (w == "LIKE") {
      int p = i + 1;
      // Only a literal pattern is rewritten, so c LIKE 'ab%' becomes c GLOB 'ab*'. A pattern held
      // in a column or parameter keeps LIKE.
      if (p < Size() && (toks_[p].k == Tk::Str || toks_[p].k == Tk::Ident)) {
        int esc = -1;
        int last = p;
        if (IsW(p + 1, "ESCAPE") && p + 2 < Size() &&
            (toks_[p + 2].k == Tk::Str || toks_[p + 2].k == Tk::Ident)) {
          if (toks_[p + 2].text.size() != 1)
            throw std::invalid_argument("ESCAPE debe ser un solo carácter");
          // Read through unsigned char so that every escape byte is non-negative and -1 keeps
          // meaning no ESCAPE.
          esc = static_cast<unsigned char>(toks_[p + 2].text[0]);
          last = p + 2;
        }
        // a pattern joined from pieces is no written pattern: its first piece alone would be
        // the GLOB here, and the server reads the whole as a text
        if (last + 1 < Size() && toks_[last + 1].k == Tk::Op && toks_[last + 1].text == "||")
          throw std::invalid_argument("LIKE con un patrón unido con || no es del SQL que ejecutan los dos motores: "
                                      "escriba el patrón entero");
        Append(out, "GLOB");
        Append(out, QuoteText(LikeToGlob(toks_[p].text, esc)));
        // Returning last makes the loop skip the pattern and any ESCAPE clause already written.
        return last;
      }
      Append(out, BareOrQuoted(t.text));
      return -1;
    }
    if (w == "INSERT" && i == 0 && InsertSelect() && !Next(i, "OR")) {
      // INSERT … SELECT becomes INSERT OR IGNORE, so SQLite skips rows that break a constraint
      // instead of failing the statement. A statement that already says INSERT OR … is left alone.
      Append(out, "INSERT OR IGNORE");
      return -1;
    }
    Append(out, BareOrQuoted(t.text));
    return -1;
  }

  // One SET item: colTok is the column name after any qualifier, and rhsB is the first token after
  // "=".
  struct Assignment {
    int b, e;  // [b, e) whole "col = expr"
    int colTok;
    int rhsB;
  };

  bool RangeMentions(int b, int e, const std::vector<std::string>& names) const {
    // Only resolved column references count, compared without case.
    for (int j = b; j < e; ++j)
      if (a_->ann[j].role == Role::ColRef)
        for (const auto& n : names)
          if (EqNoCase(toks_[j].text, n)) return true;
    return false;
  }

  void EmitUpdate(std::vector<std::string>& stmts) {
    int setAt = -1, whereAt = Size();
    for (int i = 0; i < Size(); ++i) {
      // SET and WHERE are looked for only at depth 0 in the root scope, so a WHERE inside a
      // subquery in SET does not end the list.
      if (toks_[i].depth != 0 || a_->ann[i].scope != 0) continue;
      if (setAt < 0 && IsW(i, "SET") && a_->ann[i].role == Role::None) setAt = i;
      else if (setAt >= 0 && IsW(i, "WHERE")) {
        whereAt = i;
        break;
      }
    }
    if (setAt < 0 || a_->scopes[0].tables.empty())
      throw std::invalid_argument("UPDATE sin SET en la sentencia SQL");
    std::string head = Emit(0, setAt) + " SET ";
    std::string where = whereAt < Size() ? " " + Emit(whereAt, Size()) : "";
    std::vector<Assignment> as;
    int b = setAt + 1;
    for (int i = setAt + 1; i <= whereAt; ++i) {
      // Assignments split at top-level commas. A qualified target t.c moves colTok two tokens on,
      // and "=" must follow it.
      if (i == whereAt || (toks_[i].k == Tk::Comma && toks_[i].depth == 0)) {
        if (i > b) {
          int col = b;
          if (b + 2 < i && toks_[b + 1].k == Tk::Dot) col = b + 2;
          int eq = col + 1;
          if (eq >= i || toks_[eq].k != Tk::Op || toks_[eq].text != "=")
            throw std::invalid_argument("Asignación no válida en UPDATE");
          as.push_back({b, i, col, eq + 1});
        }
        b = i + 1;
      }
    }
    // Groups: an assignment that reads a column set earlier starts a new statement, so it
    // sees the new value.
    std::vector<std::vector<int>> groups(1);
    std::vector<std::string> assignedInGroup, assignedBefore;
    for (int k = 0; k < static_cast<int>(as.size()); ++k) {
      // In SET a = 1, b = a + 1, the second item reads a, assigned in the same group, so it starts
      // a second UPDATE with the same WHERE and reads the new a.
      if (!groups.back().empty() && RangeMentions(as[k].rhsB, as[k].e, assignedInGroup)) {
        for (auto& n : assignedInGroup) assignedBefore.push_back(n);
        assignedInGroup.clear();
        groups.emplace_back();
      }
      groups.back().push_back(k);
      assignedInGroup.push_back(toks_[as[k].colTok].text);
    }
    // When the WHERE reads a column set by an earlier group, later statements would match
    // different rows, so every assignment is merged back into one statement.
    if (groups.size() > 1 && whereAt < Size() && RangeMentions(whereAt, Size(), assignedBefore)) {
      std::vector<int> all;
      for (auto& g : groups) all.insert(all.end(), g.begin(), g.end());
      groups.assign(1, all);
    }
    const std::string table = Q(a_->scopes[0].tables[0].stored);
    static const char* kShift = "1000000000000";
    for (auto& g : groups) {
      std::string sets;
      std::vector<std::string> shifted;
      for (int k : g) {
        const Assignment& a = as[k];
        const ColumnInfo* col = a_->ann[a.colTok].col;
        bool numeric = col && (col->kind == ColumnKind::Number || col->kind == ColumnKind::Integer);
        bool selfShift = false;
        if (numeric) {
          bool mentionsSelf = false, addSub = false;
          for (int j = a.rhsB; j < a.e; ++j) {
            if (a_->ann[j].role == Role::ColRef && EqNoCase(toks_[j].text, toks_[a.colTok].text))
              mentionsSelf = true;
            if (toks_[j].k == Tk::Op && (toks_[j].text == "+" || toks_[j].text == "-") &&
                toks_[j].depth == 0)
              addSub = true;
          }
          // Only key renumbering ("icd=icd+1 where icd>=n") is shifted.
          selfShift = mentionsSelf && addSub && whereAt < Size() &&
                      RangeMentions(whereAt, Size(), {toks_[a.colTok].text});
        }
        if (!sets.empty()) sets += ", ";
        // the assigned column stands alone: neither engine takes it qualified
        std::string lhs = Emit(a.colTok, a.rhsB);
        if (selfShift) {
          // Shift the keys far away first so a unique key never meets a transient duplicate.
          sets += lhs + " (" + Emit(a.rhsB, a.e) + ") + " + kShift;
          shifted.push_back(Q(col->name));
        } else {
          sets += lhs + " " + Emit(a.rhsB, a.e);
        }
      }
      stmts.push_back(head + sets + where);
      for (const auto& c : shifted)
        stmts.push_back("UPDATE " + table + " SET " + c + " = " + c + " - " + kShift + " WHERE " +
                        c + " >= " + kShift + " / 2");
    }
  }

  std::string EmitCreateTable() {
    // CREATE TABLE name ( defs )
    int open = -1;
    // The first "(" opens the column definitions. Definitions are split at commas one level inside
    // it.
    for (int i = 0; i < Size(); ++i)
      if (toks_[i].k == Tk::LParen) {
        open = i;
        break;
      }
    if (open < 0 || a_->scopes[0].tables.empty())
      throw std::invalid_argument("CREATE TABLE sin columnas");
    int close = MatchParen(open);
    std::string out = "CREATE TABLE " + Q(a_->scopes[0].tables[0].stored) + " (";
    int b = open + 1;
    bool first = true;
    for (int i = open + 1; i <= close; ++i) {
      if (i != close && !(toks_[i].k == Tk::Comma && toks_[i].depth == toks_[open].depth + 1)) continue;
      if (i > b) {
        if (!first) out += ", ";
        first = false;
        // A table constraint keeps only the word tokens of its first parenthesised list, each
        // quoted. Anything after that list is not emitted.
        if (IsW(b, "PRIMARY") || IsW(b, "UNIQUE")) {
          int po = b;
          while (po < i && toks_[po].k != Tk::LParen) ++po;
          out += IsW(b, "PRIMARY") ? "PRIMARY KEY (" : "UNIQUE (";
          bool f = true;
          for (int j = po + 1; j < i; ++j)
            if (toks_[j].k == Tk::Word) {
              if (!f) out += ", ";
              f = false;
              out += Q(toks_[j].text);
            }
          out += ")";
        } else {
          if (toks_[b].k != Tk::Word && toks_[b].k != Tk::Ident && toks_[b].k != Tk::Str)
            throw std::invalid_argument("Columna sin nombre en CREATE TABLE");
          out += Q(toks_[b].text);
          int j = b + 1;
          std::string typeText;
          // A type is one word plus an optional parenthesised size, joined as in CHAR(10).
          // DeclaredType rewrites it from the kind and size, and the rest of the definition is
          // emitted as written.
          if (j < i && toks_[j].k == Tk::Word) {
            typeText = toks_[j].text;
            ++j;
            if (j < i && toks_[j].k == Tk::LParen) {
              int pc = MatchParen(j);
              for (int k = j; k <= pc; ++k) typeText += toks_[k].text;
              j = pc + 1;
            }
          }
          if (!typeText.empty()) {
            int size = 0;
            ColumnKind kind = KindOfDeclaredType(typeText, &size);
            out += " " + DeclaredType(kind, size);
          }
          if (j < i) out += " " + Emit(j, i);
        }
      }
      b = i + 1;
    }
    out += ")";
    return out;
  }

  const sql::SchemaCache& schema_;
  std::vector<Tok> toks_;
  std::string verb_;
  // a_ is reset by nothing, so it may only be read from the methods Run calls.
  sql::Analysis* a_ = nullptr;  // the statement's structure, while Run() lasts
};

}  // namespace

Translation TranslateLocalSql(std::string_view localSql, const SchemaLookup& schema, SqlFlavor flavor) {
  // One schema cache serves both the translation and, for other engines, the respelling of each
  // statement.
  sql::SchemaCache asked(schema);
  Translation t = sql::TranslateLocalSql(localSql, asked);
  if (flavor != SqlFlavor::Sqlite)
    for (auto& s : t.statements) s = sql::EngineSql(s, asked, flavor);
  return t;
}

// Without a flavor the result stays in SQLite's spelling.
Translation TranslateLocalSql(std::string_view localSql, const SchemaLookup& schema) {
  return sql::TranslateLocalSql(localSql, sql::SchemaCache(schema));
}

Translation sql::TranslateLocalSql(std::string_view localSql, const SchemaCache& schema) {
  // Text the passes cannot make sense of may trip them anywhere (a range run backwards, an
  // index past the end): every such failure is a syntax error of the statement.
  try {
    Translator t(localSql, schema);
    return t.Run();
  } catch (const std::invalid_argument&) {
    // invalid_argument, EDatabaseError and bad_alloc are rethrown unchanged. They are caught ahead
    // of std::exception so they are not rewrapped.
    throw;
  } catch (const EDatabaseError&) {
    // the books could not be read (a lost session): that is not the statement's fault
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    // Any other standard exception from the passes, such as std::out_of_range from substr, becomes
    // a syntax error carrying its message.
    throw std::invalid_argument(std::string("sentencia SQL no reconocida (") + e.what() + ")");
  }
}

std::string QuoteSqlValue(std::string_view value) { return QuoteText(value); }

// Doubles single quotes without adding the outer quotes: it's becomes it''s.
std::string EscapeSqlText(std::string_view value) {
  std::string r;
  r.reserve(value.size() + 2);
  for (char c : value) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return r;
}

// Prefixes backslash, % and _ with a backslash and doubles quotes, so 50%_a becomes 50\%\_a. This
// suits a LIKE written with ESCAPE '\'.
std::string EscapeLikePattern(std::string_view value) {
  std::string r;
  r.reserve(value.size() + 4);
  for (char c : value) {
    if (c == '\\' || c == '%' || c == '_') r += '\\';
    if (c == '\'') r += '\'';
    r += c;
  }
  return r;
}

std::string StoredTableName(std::string_view written) {
  std::string_view s = written;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\'' || s.front() == '"')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\'' || s.back() == '"')) s.remove_suffix(1);
  // Keeps only the part after the last slash or backslash, then drops a ".db" suffix in any case,
  // so 'dir/Cli-01.DB' becomes Cli-01.
  if (auto slash = s.find_last_of("/\\"); slash != std::string_view::npos) s.remove_prefix(slash + 1);
  if (s.size() > 3 && EqNoCase(s.substr(s.size() - 3), ".db")) s.remove_suffix(3);
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    // Letters, digits, '_' and bytes of 0x80 and above stay. Any other byte becomes '_', so Cli-01
    // becomes Cli_01.
    r += (std::isalnum(u) || c == '_' || u >= 0x80) ? c : '_';
  }
  return r;
}

}  // namespace tv::db
