// The SQL both engines run: what lies outside it is refused on either engine when prepared.
#include <cctype>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/DB.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/PortableSql.h"
#include "platform/db/sql/Translator.h"

namespace tv::db {

namespace {

using sql::Tk;
using sql::Token;

// Functions both engines run: SQLite's own, or SQLite's that the server's dialect spells (and
// the ones the connection gives SQLite: the Spanish upper case, cents).
const std::set<std::string, std::less<>>& CommonFunctions() {
  static const std::set<std::string, std::less<>> names = {
      "abs",    "avg",     "cast",   "centavos",  "char",   "coalesce", "count", "encentavos", "extract",
      "group_concat", "ifnull", "iif", "instr", "length", "lower",    "ltrim", "max",        "min",
      "nullif", "printf",  "raise",  "replace",   "round",  "rtrim",    "strftime", "substr", "substring",
      "sum",    "total",   "trim",   "tv_fold", "upper"};
  return names;
}

// Words after which a name followed by "(" is a call (what comes before an expression).
bool BeforeExpression(std::string_view w) {
  static const char* words[] = {"SELECT", "WHERE", "AND",   "OR",     "NOT",    "WHEN",    "THEN",   "ELSE",
                                "ON",     "BY",    "HAVING", "DISTINCT", "ALL", "SET",     "RETURNING", "IS",
                                "IN",     "LIKE",  "GLOB",  "BETWEEN", "ESCAPE", "CASE",   "LIMIT",  "OFFSET",
                                "FROM",   "JOIN",  "DEFAULT", "END"};
  for (const char* k : words)
    if (sql::SameWord(w, k)) return true;
  return false;
}

// The file's own maintenance, which the server does not know: the file's tools send it through
// their own door (sqlite::FileStatement).
std::optional<std::string> FileMaintenance(const std::vector<Token>& t) {
  if (t.empty() || t[0].k != Tk::Word) return std::nullopt;
  for (const char* w : {"PRAGMA", "ATTACH", "DETACH", "VACUUM", "REINDEX", "ANALYZE"})
    if (sql::SameWord(t[0].text, w))
      return std::string("La instrucción ") + w + " no es del SQL que ejecutan los dos motores";
  return std::nullopt;
}

// printf's formats that the server's spelling writes: %s, %d, %i, %f with its decimals, %g;
// each takes one of the `values` that follow the format.
bool PrintfWritten(std::string_view f, size_t values) {
  size_t taken = 0;
  for (size_t k = 0; k < f.size(); ++k) {
    if (f[k] != '%') continue;
    if (k + 1 < f.size() && f[k + 1] == '%') {
      ++k;
      continue;
    }
    size_t j = k + 1;
    if (j < f.size() && f[j] == '.')
      for (++j; j < f.size() && f[j] >= '0' && f[j] <= '9';) ++j;
    if (j >= f.size() || std::string_view("sdifg").find(f[j]) == std::string_view::npos) return false;
    if (++taken > values) return false;
    k = j;
  }
  return true;
}

class Checker {
 public:
  explicit Checker(const std::vector<Token>& toks) : t_(toks) {}

  std::optional<std::string> Run() {
    if (auto why = FileMaintenance(t_)) return why;
    if (W(0, "REPLACE") || (W(0, "INSERT") && W(1, "OR") && !W(2, "IGNORE")) || (W(0, "UPDATE") && W(1, "OR")))
      return "INSERT/UPDATE OR " + (Size() > 2 ? Upper(t_[2].text) : std::string()) +
             " no es del SQL que ejecutan los dos motores";
    bool createIndex = W(0, "CREATE") && (W(1, "INDEX") || W(2, "INDEX"));
    bool tableNext = false;
    for (int i = 0; i < Size(); ++i) {
      const Token& x = t_[i];
      if (x.k == Tk::Op && (x.text == "&" || x.text == "|" || x.text == "~" || x.text == "<<" || x.text == ">>"))
        return "El operador " + x.text + " no es del SQL que ejecutan los dos motores";
      if (x.k == Tk::Word || x.k == Tk::Ident) {
        // the file's catalogue: sqlite_master and its kin, pragma_table_info and its kin
        if (StartsWith(x.text, "sqlite_") || (StartsWith(x.text, "pragma_") && !Call(i)))
          return "La tabla " + x.text + " del archivo no es del SQL que ejecutan los dos motores";
      }
      if (x.k != Tk::Word) continue;
      if (W(i, "REGEXP") || W(i, "MATCH"))
        return "El operador " + Upper(x.text) + " no es del SQL que ejecutan los dos motores";
      if (W(i, "INSTEAD") && W(i + 1, "OF")) return "INSTEAD OF no es del SQL que ejecutan los dos motores";
      if (W(i, "GLOB") && !(i + 1 < Size() && t_[i + 1].k == Tk::Str))
        return "GLOB con un patrón que no es un texto escrito no es del SQL que ejecutan los dos motores";
      if (W(i, "COLLATE") && i + 1 < Size() && !sql::SameWord(t_[i + 1].text, "ES") &&
          !sql::SameWord(t_[i + 1].text, "NOCASE") && !sql::SameWord(t_[i + 1].text, "BINARY"))
        return "La intercalación " + t_[i + 1].text + " no es del SQL que ejecutan los dos motores";
      if (createIndex && W(i, "ON")) {
        tableNext = true;
        continue;
      }
      bool table = tableNext;
      tableNext = false;
      if (table) continue;
      if (!Call(i)) {
        // a name before "(" that is no call here (a mistyped statement) is still one to the
        // server's rewriter: one of SQLite's own functions is refused there, so here too
        if (i + 1 < Size() && t_[i + 1].k == Tk::LParen && !NamesColumnsNext(i) &&
            !DialectOf(SqlFlavor::Postgres).HasFunction(sql::LowerAscii(x.text)))
          return "La función " + sql::LowerAscii(x.text) + "() no es del SQL que ejecutan los dos motores";
        continue;
      }
      std::string name = sql::LowerAscii(x.text);
      if (!CommonFunctions().count(name))
        return "La función " + name + "() no es del SQL que ejecutan los dos motores";
      auto args = sql::CallArguments(t_, i + 1);
      auto literal = [&](size_t k) {
        return k < args.size() && args[k].second == args[k].first + 1 && t_[args[k].first].k == Tk::Str;
      };
      if (name == "strftime") {
        bool written = args.size() == 2 && literal(0) &&
                       DialectOf(SqlFlavor::Postgres).Call("strftime", {sql::QuoteText(t_[args[0].first].text), "x"});
        if (!written)
          return "strftime() sin un formato escrito que el servidor sepa escribir no es del SQL que ejecutan los dos "
                 "motores";
      }
      // A sum, difference, product or quotient of amounts is a double on the file and an exact
      // decimal on the server: its cents differ by engine. The cents are taken of each amount and
      // the arithmetic is done on them (integers) instead.
      if (name == "encentavos" && args.size() == 1 && Arithmetic(args[0].first, args[0].second))
        return "encentavos() de una cuenta (+, -, *, /) no es del SQL que ejecutan los dos motores: se toman los "
               "centavos de cada monto y se cuenta con ellos";
      if (name == "printf" && !(literal(0) && PrintfWritten(t_[args[0].first].text, args.size() - 1)))
        return "printf() sin un formato escrito de %s, %d, %f o %g, con un valor para cada uno, no es del SQL que "
               "ejecutan los dos motores";
    }
    return std::nullopt;
  }

 private:
  int Size() const { return static_cast<int>(t_.size()); }
  // (every name passes here: no copy)
  static bool StartsWith(const std::string& name, std::string_view lowerPrefix) {
    return name.size() >= lowerPrefix.size() && sql::SameWord(std::string_view(name).substr(0, lowerPrefix.size()), lowerPrefix);
  }
  bool W(int i, std::string_view w) const { return i >= 0 && i < Size() && t_[i].k == Tk::Word && sql::SameWord(t_[i].text, w); }
  static std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }

  // A binary +, -, *, / or % between tokens [begin, end): a sign before a value is none, nor the
  // star of count(*).
  bool Arithmetic(int begin, int end) const {
    for (int k = begin; k < end && k < Size(); ++k) {
      const Token& x = t_[k];
      if (x.k != Tk::Op || x.text.size() != 1 || std::string_view("+-*/%").find(x.text[0]) == std::string_view::npos)
        continue;
      if (k == begin) continue;
      const Token& p = t_[k - 1];
      if (p.k == Tk::Op || p.k == Tk::LParen || p.k == Tk::Comma) continue;
      if (p.k == Tk::Word && BeforeExpression(p.text) && !sql::SameWord(p.text, "END")) continue;
      return true;
    }
    return false;
  }

  // A table given its columns: INTO t (…), TABLE t (…), REFERENCES t (…), IF NOT EXISTS t (…).
  bool NamesColumnsNext(int i) const {
    return W(i - 1, "INTO") || W(i - 1, "TABLE") || W(i - 1, "REFERENCES") || W(i - 1, "EXISTS");
  }

  // A name followed by "(" that calls a function: not a table given its columns (INTO t (…),
  // a common table n(i) AS …), nor a declared type (varchar(10), AS numeric(12, 2)).
  bool Call(int i) const {
    if (i + 1 >= Size() || t_[i + 1].k != Tk::LParen) return false;
    if (BeforeExpression(t_[i].text)) return false;
    if (W(i, "IN") || W(i, "EXISTS") || W(i, "VALUES") || W(i, "KEY") || W(i, "UNIQUE") || W(i, "CHECK") ||
        W(i, "OVER") || W(i, "FILTER") || W(i, "AS") || W(i, "USING") || W(i, "TABLE") || W(i, "INTO") ||
        W(i, "REFERENCES") || W(i, "WITH") || W(i, "RECURSIVE") || W(i, "UNION") || W(i, "EXCEPT") ||
        W(i, "INTERSECT") || W(i, "ROW") || W(i, "CONFLICT"))
      return false;
    if (i > 0) {
      const Token& p = t_[i - 1];
      if (p.k == Tk::Ident || p.k == Tk::Dot || p.k == Tk::Number || p.k == Tk::Str || p.k == Tk::Param) return false;
      if (p.k == Tk::Word && !BeforeExpression(p.text)) return false;
    }
    int close = sql::MatchParen(t_, i + 1);
    if (W(close + 1, "AS") && close + 2 < Size() && t_[close + 2].k == Tk::LParen) return false;  // n(i) AS (…)
    return true;
  }

  const std::vector<Token>& t_;
};

}  // namespace

std::optional<std::string> sql::OutsidePortable(const std::vector<Token>& toks) {
  try {
    return Checker(toks).Run();
  } catch (const std::invalid_argument&) {
    return std::nullopt;  // not read here: the engine reports it
  }
}

std::optional<std::string> OutsidePortableSql(std::string_view text, bool localSql) {
  std::vector<Token> toks;
  try {
    toks = sql::Tokenize(text, localSql ? sql::kLocalSql : sql::kEngineSql);
  } catch (const std::exception&) {
    return std::nullopt;  // not read here: the engine reports it
  }
  return sql::OutsidePortable(toks);
}

void RequirePortableSql(const std::string& sql) {
  // a connection prepares the same few texts again and again
  thread_local std::unordered_set<std::string> passed;
  if (passed.count(sql)) return;
  if (auto why = OutsidePortableSql(sql))
    ThrowEngine(DBIERR_QRYSYNTERR, DBIErrorText(DBIERR_QRYSYNTERR).str() + "\n" + *why + "\n" + sql);
  if (passed.size() > 2048) passed.clear();
  passed.insert(sql);
}

}  // namespace tv::db
