#pragma once
// One tokenizer for every SQL text the db layer rewrites: the application's local SQL and the
// statements engines prepare directly (SQLite's spelling, with parameters). The two differ
// only in the lexicon they are read with.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::db::sql {

enum class Tk { Word, Number, Str, Ident, Param, Op, LParen, RParen, Comma, Dot, Semi };

struct Token {
  Tk k;
  std::string text;  // Str/Ident: the value with doubled quotes undone; Param: "$n"
  int depth = 0;     // parenthesis depth (a '(' and its ')' sit at the outer depth)
};

// What a text may hold besides words, numbers, '…' and "…", operators and punctuation.
struct Lexicon {
  bool comments = false;      // -- … and /* … */
  bool moreQuotes = false;    // `name` and [name]
  bool parameters = false;    // ?, ?N, :name, @name, $name, numbered as SQLite numbers them
  bool hexNumbers = false;    // 0x1F
  bool hashInNames = false;   // names may hold '#'
  bool bitOperators = false;  // & | ~ << >>
};

// The application's local SQL.
inline constexpr Lexicon kLocalSql{false, false, false, false, true, false};
// Statements prepared on a connection, in SQLite's spelling.
inline constexpr Lexicon kEngineSql{true, true, true, true, false, true};

// Throws std::invalid_argument with a readable message on text it cannot read.
std::vector<Token> Tokenize(std::string_view sql, const Lexicon& lexicon);

// Where the number written at `i` of `s` ends: digits, a fraction, an exponent.
size_t NumberEnd(std::string_view s, size_t i);

// ASCII case-insensitive.
inline bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z' && (x ^ 0x20) == y)) return false;
  }
  return true;
}
std::string LowerAscii(std::string_view s);
std::string QuoteText(std::string_view value);  // 'O''Neil'

// The ')' that closes the '(' at `open`; throws std::invalid_argument when there is none.
int MatchParen(const std::vector<Token>& toks, int open);
// The non-empty arguments of the call whose '(' is at `open`: [begin, end) ranges.
std::vector<std::pair<int, int>> CallArguments(const std::vector<Token>& toks, int open);

// Takes back a NOT that ends `out` (an operator that carries its own negation follows); true
// when there was one.
bool DropTrailingNot(std::string& out);

// Appends a piece of SQL with a blank before it unless it glues to what precedes it.
void AppendSql(std::string& out, std::string_view piece);
// A token written back as SQL (texts and quoted names quoted again).
std::string TokenSql(const Token& t);

// The result items of a SELECT (not compound) that are min() or max() of a bare column, as
// "min(fecha)" or "max(m.fecha) AS f": per item, the column as SQL ("fecha", "m.fecha"), empty
// for any other item; `from` gets where its FROM starts and `end` where it ends (before ORDER
// BY, LIMIT or a ';'). Nothing when the text is no such SELECT of `columns` items.
struct MinMaxItems {
  std::vector<Token> toks;
  std::vector<std::string> columns;
  size_t from = 0, end = 0;
};
bool ReadMinMaxItems(std::string_view sql, int columns, MinMaxItems& out);
// Whether the text may call min() or max() at all: a cheap look before ReadMinMaxItems.
bool MayCallMinOrMax(std::string_view sql);

}  // namespace tv::db::sql
