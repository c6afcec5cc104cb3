// The one rewriter of the SQL both engines run (SQLite's spelling, "?" parameters: what the
// engines prepare and what the translator makes of local SQL) into another engine's: every form
// that engine spells its own way is asked of its dialect (SqlDialect); the rewriter knows where
// the forms stand, and the kinds of the statement's columns.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/db/DB.h"
#include "platform/db/Storage.h"
#include "platform/db/Catalog.h"
#include "platform/db/sql/Analysis.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sqlite/Words.h"

namespace tv::db {

namespace {

using K = sql::Tk;
using Tok = sql::Token;

bool Eq(std::string_view a, std::string_view b) { return sql::SameWord(a, b); }

std::string Lower(std::string_view s) { return sql::LowerAscii(s); }

std::string Quoted(std::string_view name) {
  std::string r = "\"";
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

std::string QuoteText(std::string_view v) { return sql::QuoteText(v); }

bool WordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool WordChar(unsigned char c) { return WordStart(c) || std::isdigit(c) || c == '$'; }

std::vector<Tok> EngineTokens(std::string_view s) {
  std::vector<Tok> out = sql::Tokenize(s, sql::kEngineSql);
  while (!out.empty() && out.back().k == K::Semi) out.pop_back();
  // a trigger's body holds its own statements
  auto word = [&](size_t k, const char* w) { return k < out.size() && out[k].k == K::Word && Eq(out[k].text, w); };
  bool trigger = word(0, "CREATE") && (word(1, "TRIGGER") || word(2, "TRIGGER"));
  for (const auto& t : out)
    if (t.k == K::Semi && !trigger) throw std::invalid_argument("Solo se admite una sentencia SQL");
  return out;
}

void Append(std::string& out, std::string_view piece) { sql::AppendSql(out, piece); }

// A number as SQLite turns it into text to compare it with a text column ("007" -> "7",
// "1.50" -> "1.5").
std::string NumberAsSqliteText(std::string_view lit) {
  std::string s(lit);
  if (s.find_first_not_of("0123456789") == std::string::npos) {
    size_t nz = s.find_first_not_of('0');
    if (nz == std::string::npos) return "0";
    if (s.size() - nz <= 18) return s.substr(nz);
  }
  std::string r = sqlite::RealAsText(std::strtod(s.c_str(), nullptr));
  return r.empty() ? s : r;
}

// The number SQLite reads at the start of a text used in arithmetic ("12abc" -> 12, "x" -> 0).
std::string NumericPrefix(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && std::isspace(static_cast<unsigned char>(v[i]))) ++i;
  size_t b = i;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  size_t d = i;
  while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
  if (i < v.size() && v[i] == '.') {
    ++i;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
  }
  if (i == d || (i == d + 1 && v[d] == '.')) return "0";
  std::string n(v.substr(b, i - b));
  if (n.back() == '.') n += '0';
  if (n.front() == '.' || (n.size() > 1 && n[1] == '.' && (n[0] == '-' || n[0] == '+'))) n.insert(n.front() == '.' ? 0 : 1, "0");
  return "(" + n + ")";
}

class Rewriter {
 public:
  Rewriter(std::string_view sql, const sql::SchemaCache& schema, const SqlDialect& dialect)
      : Rewriter(EngineTokens(sql), schema, dialect) {}
  Rewriter(std::vector<Tok> toks, const sql::SchemaCache& schema, const SqlDialect& dialect)
      : d_(dialect), toks_(std::move(toks)), a_(toks_, schema, sql::Spelling::Engine) {}

  std::string Run() {
    if (toks_.empty()) return "";
    if (W(0, "PRAGMA") || W(0, "ATTACH") || W(0, "DETACH") || W(0, "VACUUM") || W(0, "REINDEX"))
      throw std::invalid_argument("Sentencia propia de SQLite: " + toks_[0].text);
    if (W(0, "REPLACE") || (W(0, "INSERT") && W(1, "OR") && W(2, "REPLACE")))
      throw std::invalid_argument("INSERT OR REPLACE no tiene forma en el servidor sin su clave");
    if (W(0, "CREATE") && (W(1, "TABLE") || ((W(1, "TEMP") || W(1, "TEMPORARY")) && W(2, "TABLE"))) &&
        d_.RowIdColumn() && !CreatedFromSelect())
      return CreateTable();
    if (!d_.TypesEveryParameter()) TypeInsertSelect();
    if (!d_.UpsertReadsBareColumns()) QualifyUpsert();
    if (!d_.TakesUnnamedSubqueries()) AliasSubqueries();
    if (!d_.ComparesNumberWithText()) MarkMixedComparisons();
    if (!d_.TakesBareColumns())
      for (int j = 0; j < Size(); ++j)
        if (W(j, "SELECT")) WrapBareColumns(j);
    // A parameter number the text skips has no type on an engine that types none itself: the
    // statement names it once where it changes nothing.
    std::vector<bool> used;
    for (const auto& t : toks_)
      if (t.k == K::Param && !d_.TypesEveryParameter()) {
        size_t n = std::stoul(t.text.substr(1));
        if (used.size() < n) used.resize(n, false);
        used[n - 1] = true;
      }
    if (W(0, "SELECT") && std::find(used.begin(), used.end(), false) != used.end()) {
      std::string guard;
      for (size_t n = 0; n < used.size(); ++n)
        if (!used[n]) guard += "(CAST(" + d_.Parameter(static_cast<int>(n + 1)) + " AS text) IS NULL OR true) AND ";
      int at = 1;
      while (at < Size() && !(toks_[at].depth == 0 && (W(at, "WHERE") || W(at, "GROUP") || W(at, "ORDER") ||
                                                       W(at, "LIMIT") || W(at, "UNION") || W(at, "EXCEPT") ||
                                                       W(at, "INTERSECT"))))
        ++at;
      if (W(at, "WHERE")) return Emit(0, at + 1) + " " + guard + Emit(at + 1, Size());
      guard.resize(guard.size() - 5);
      return Emit(0, at) + " WHERE " + guard + (at < Size() ? " " + Emit(at, Size()) : "");
    }
    std::string out = Emit(0, Size());
    if (W(0, "INSERT") && W(1, "OR") && W(2, "IGNORE") && !d_.IgnoreConflictsAtEnd().empty())
      out += " " + d_.IgnoreConflictsAtEnd();
    if (W(0, "UPDATE") || W(0, "DELETE")) {
      bool where = false;
      for (const auto& t : toks_) where = where || (t.depth == 0 && t.k == K::Word && Eq(t.text, "WHERE"));
      for (size_t n = 0; n < used.size(); ++n)
        if (!used[n]) {
          out += std::string(where ? " AND" : " WHERE") + " (CAST(" + d_.Parameter(static_cast<int>(n + 1)) +
                 " AS text) IS NULL OR true)";
          where = true;
        }
    }
    return out;
  }

 private:
  int Size() const { return static_cast<int>(toks_.size()); }
  bool W(int i, std::string_view w) const { return i >= 0 && i < Size() && toks_[i].k == K::Word && Eq(toks_[i].text, w); }
  bool Call(int i) const { return i + 1 < Size() && toks_[i].k == K::Word && toks_[i + 1].k == K::LParen; }

  int Match(int open) const { return sql::MatchParen(toks_, open); }
  std::vector<std::pair<int, int>> Args(int open) const { return sql::CallArguments(toks_, open); }

  // The FROM of the select that holds i, with the name each subquery gets here. Empty when an
  // item is neither a table of the books nor a subquery.
  std::vector<sql::FromItem> FromItems(int i) const {
    auto items = a_.KnownFrom(i);
    for (auto& item : items)
      if (item.table < 0 && item.alias.empty() && subqueryAlias_.count(item.close))
        item.alias = "tv_sub" + std::to_string(item.close);
    return items;
  }

  // Its tables: (stored name, qualifier). Empty when an item is not a table, unless subqueries
  // are to be passed over.
  std::vector<std::pair<std::string, std::string>> FromTables(int i, bool skipSubqueries = false) const {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& item : FromItems(i)) {
      if (item.table < 0 && !skipSubqueries) return {};
      if (item.table >= 0) r.emplace_back(item.stored, item.alias);
    }
    return r;
  }

  bool Stop(int j) const {
    static const char* words[] = {"WHERE", "JOIN",  "LEFT",  "INNER",  "CROSS",     "OUTER", "ON",    "GROUP",
                                  "ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "USING", "HAVING", "NATURAL"};
    for (const char* w : words)
      if (W(j, w)) return true;
    return false;
  }

  std::string ColumnList(const std::string& stored, const std::string& qualifier) const {
    std::string r;
    for (const auto& c : Columns(stored))
      r += (r.empty() ? "" : ", ") + (qualifier.empty() ? "" : d_.Identifier(qualifier) + ".") + d_.Identifier(c.name);
    return r;
  }

  std::string Emit(int b, int e) {
    std::string out;
    for (int i = b; i < e; ++i) {
      // A form spells some of its tokens more than once; a mistyped text that nests such forms
      // in one another would have them spelled without end.
      if (++spelled_ > 64 * static_cast<long>(toks_.size()) + 4096)
        throw std::invalid_argument("Sentencia SQL que no se puede escribir para el servidor");
      if (auto d = drop_.find(i); d != drop_.end()) {
        i = d->second - 1;
        continue;
      }
      if (auto w = wrap_.find(i); w != wrap_.end() && w->second.end <= e && !wrapping_.count(i)) {
        wrapping_.insert(i);
        std::string inner = Emit(i, w->second.end);
        wrapping_.erase(i);
        Append(out, w->second.before + inner + w->second.after);
        i = w->second.end - 1;
        continue;
      }
      const Tok& t = toks_[i];
      switch (t.k) {
        case K::Str:
          // SQLite reads a text in arithmetic as the number it starts with
          if (!d_.ReadsNumberInText() && (Arithmetic(i - 1) || Arithmetic(i + 1)))
            Append(out, NumericPrefix(t.text));
          else
            Append(out, QuoteText(t.text));
          break;
        case K::Ident:
          Append(out, Qualifier(i) + d_.Identifier(t.text));
          break;
        case K::Param: {
          // a value selected into a column takes the column's type where the engine infers none
          std::string p = d_.Parameter(std::stoi(t.text.substr(1)));
          if (auto c = insertTypes_.find(i); c != insertTypes_.end())
            Append(out, "CAST(" + p + " AS " + c->second + ")");
          else
            Append(out, p);
          break;
        }
        case K::Number:
          Append(out, numberText_.count(i) ? QuoteText(NumberAsSqliteText(t.text)) : t.text);
          break;
        case K::Op:
          if (auto op = d_.Operator(t.text)) {
            Append(out, *op);
          } else if (auto plus = t.text == "+" && Unary(i) ? d_.UnaryPlus() : std::nullopt) {
            Append(out, *plus);
          } else if (auto c = t.text == "||" ? d_.Concat() : std::nullopt) {
            Append(out, *c);
          } else if (t.text == "*" && i > 0 && d_.RowIdColumn() &&
                     (toks_[i - 1].k == K::Comma || W(i - 1, "SELECT") || W(i - 1, "DISTINCT")) && StarItem(i, out)) {
          } else if (t.text == "*" && i >= 2 && toks_[i - 1].k == K::Dot && d_.RowIdColumn() && QualifiedStar(i, out)) {
          } else {
            Append(out, t.text);
          }
          break;
        case K::Word:
          if (!qualify_.count(i)) {
            i = EmitWord(i, e, out);
          } else {
            Append(out, Qualifier(i) + t.text);
          }
          break;
        case K::RParen:
          Append(out, t.text);
          if (subqueryAlias_.count(i)) out += " AS tv_sub" + std::to_string(i);
          break;
        case K::LParen:
          if (i > 0 && toks_[i - 1].k == K::Word && !out.empty() && out.back() != ' ' &&
              !sqlite::IsKeyword(toks_[i - 1].text))
            out += '(';  // a call
          else Append(out, t.text);
          break;
        default: Append(out, t.text);
      }
    }
    return out;
  }

  // "*" as a select item: the columns of the FROM tables, without the row id.
  bool StarItem(int i, std::string& out) {
    auto items = FromItems(i);
    bool tables = false;
    for (const auto& item : items) tables = tables || item.table >= 0;
    if (!tables) return false;
    std::string r;
    for (const auto& item : items) {
      std::string cols;
      if (item.table >= 0)
        cols = ColumnList(item.stored, items.size() > 1 ? item.alias : "");
      else if (!item.alias.empty())
        cols = d_.Identifier(item.alias) + ".*";  // a subquery has no row id
      if (cols.empty()) return false;
      r += (r.empty() ? "" : ", ") + cols;
    }
    Append(out, r);
    return true;
  }

  bool QualifiedStar(int i, std::string& out) {
    const Tok& q = toks_[i - 2];
    if (q.k != K::Word && q.k != K::Ident) return false;
    for (const auto& [stored, alias] : FromTables(i))
      if (Eq(alias, q.text)) {
        std::string cols = ColumnList(stored, alias);
        if (cols.empty() || out.empty() || out.back() != '.') return false;
        // the qualifier and its dot are already written
        out.resize(out.size() - 1);
        while (!out.empty() && out.back() != ' ' && out.back() != ',' && out.back() != '(') out.pop_back();
        Append(out, cols);
        return true;
      }
    return false;
  }

  // Returns the last token consumed.
  int EmitWord(int i, int e, std::string& out) {
    const Tok& t = toks_[i];
    const std::string lower = Lower(t.text);
    const std::string_view w = lower;  // (compared by length first)
    if (Call(i)) {
      int open = i + 1, close = Match(open);
      auto args = Args(open);
      auto arg = [&](size_t k) { return Emit(args[k].first, args[k].second); };
      if (w == "ifnull" || w == "coalesce") {
        // SQLite mixes a text fallback with a number or a date; an engine that does not gets text
        bool text = false, other = false;
        for (const auto& [b, e] : args) {
          bool literal = e == b + 1 && (toks_[b].k == K::Str || toks_[b].k == K::Number || toks_[b].k == K::Param ||
                                        W(b, "NULL"));
          text = text || (e == b + 1 && toks_[b].k == K::Str);
          other = other || !literal;
        }
        // a condition with 1 or 0 for when it is unknown (coalesce(x NOT IN (…), 1))
        bool condition = false;
        for (const auto& [b, e] : args)
          for (int j = b; j < e; ++j)
            condition = condition || (toks_[j].depth == toks_[open].depth + 1 && (W(j, "IN") || Compare(j)));
        std::string r;
        for (size_t k = 0; k < args.size(); ++k) {
          bool literal = args[k].second == args[k].first + 1 && toks_[args[k].first].k != K::Word;
          std::string a = text && other && !literal && !d_.CoalesceMixesTypes() ? "CAST(" + arg(k) + " AS text)" : arg(k);
          const Tok& v = toks_[args[k].first];
          if (condition && literal && v.k == K::Number && (v.text == "1" || v.text == "0"))
            if (auto b = d_.Boolean(v.text == "1")) a = *b;
          r += (k ? ", " : "") + a;
        }
        Append(out, "coalesce(" + r + ")");
        return close;
      }
      if (w == "cast") {
        int as = -1;
        for (int j = open + 1; j < close; ++j)
          if (W(j, "AS") && toks_[j].depth == toks_[open].depth + 1) as = j;
        if (as < 0) throw std::invalid_argument("CAST sin AS en la sentencia SQL");
        std::string type;
        for (int j = as + 1; j < close; ++j) type += Lower(toks_[j].text);
        bool integer = type == "integer" || type == "int" || type == "bigint";
        // CAST(strftime('%Y', x) AS INTEGER): a field of a date as a number
        if (integer && W(open + 1, "strftime") && open + 2 < as && toks_[open + 2].k == K::LParen &&
            Match(open + 2) + 1 == as) {
          auto sa = Args(open + 2);
          if (sa.size() == 2 && sa[0].second == sa[0].first + 1 && toks_[sa[0].first].k == K::Str)
            if (auto r = d_.DatePart(toks_[sa[0].first].text, Emit(sa[1].first, sa[1].second))) {
              Append(out, *r);
              return close;
            }
        }
        std::string x = Emit(open + 1, as), r;
        bool number = type == "real" || type == "numeric" || type == "float" || type == "double";
        if (auto n = (integer || number) ? d_.NumberOfText(x, integer) : std::nullopt)
          r = *n;
        else if (integer || number)
          r = "CAST(" + x + " AS " + type + ")";
        else if (type == "text" || type.rfind("varchar", 0) == 0)
          r = "CAST(" + x + " AS text)";
        else
          r = "CAST(" + x + " AS " + type + ")";
        Append(out, r);
        return close;
      }
      if (w == "group_concat" && !args.empty()) {
        bool distinct = W(args[0].first, "DISTINCT");
        std::string value = Emit(args[0].first + (distinct ? 1 : 0), args[0].second);
        std::string order = distinct ? std::string() : aggregateOrder_[i];
        if (auto r = d_.GroupConcat(value, args.size() > 1 ? arg(1) : std::string(), distinct, order)) {
          Append(out, *r);
          return close;
        }
      }
      if (d_.RewritesCall(w, args.size())) {
        std::vector<std::string> a;
        for (size_t k = 0; k < args.size(); ++k) a.push_back(arg(k));
        if (auto r = d_.Call(w, a)) {
          Append(out, *r);
          return close;
        }
      }
      if (w == "printf" && !args.empty() && toks_[args[0].first].k == K::Str && args[0].second == args[0].first + 1) {
        std::vector<std::string> values;
        for (size_t k = 1; k < args.size(); ++k) values.push_back(arg(k));
        if (auto r = d_.Printf(toks_[args[0].first].text, values)) {
          Append(out, *r);
          return close;
        }
      }
      if (!d_.HasFunction(w))
        throw std::invalid_argument("Función propia de SQLite sin forma en el servidor: " + t.text);
      Append(out, t.text);
      return i;
    }
    if (w == "or" && i == 1 && W(0, "INSERT") && W(2, "IGNORE")) return 2;  // ON CONFLICT at the end
    // SQLite reads CROSS JOIN … ON as an inner join
    if (w == "cross" && W(i + 1, "JOIN") && !d_.CrossJoinTakesOn() && JoinHasOn(i + 2)) return i;
    if (w == "true" || w == "false") {
      if (auto v = d_.Truth(w == "true")) {
        Append(out, *v);
        return i;
      }
    }
    if (w == "glob" && i + 1 < e && toks_[i + 1].k == K::Str) {
      // "NOT ~" is no operator: a negated pattern takes the NOT already written into its own
      bool negated = W(i - 1, "NOT");
      if (auto g = d_.Glob(negated, toks_[i + 1].text)) {
        if (negated) sql::DropTrailingNot(out);
        Append(out, *g);
        return i + 1;
      }
    }
    if (w == "glob") throw std::invalid_argument("GLOB con un patrón que no es un texto escrito");
    if (auto like = w == "like" ? d_.Like() : std::nullopt) {
      // SQLite's LIKE ignores the case of ASCII letters and knows no escape unless told.
      int end = i + 1;
      int d = toks_[i].depth;
      while (end < e && toks_[end].depth >= d &&
             !(toks_[end].depth == d && (toks_[end].k == K::Comma || toks_[end].k == K::RParen ||
                                         W(end, "AND") || W(end, "OR") || W(end, "ESCAPE") || W(end, "THEN") ||
                                         W(end, "LIMIT") || W(end, "ORDER") || W(end, "GROUP") || W(end, "ELSE") ||
                                         W(end, "END") || W(end, "WHEN"))))
        ++end;
      Append(out, *like + " " + Emit(i + 1, end));
      if (!W(end, "ESCAPE")) Append(out, d_.NoLikeEscape());
      return end - 1;
    }
    if (w == "is" && i + 1 < e && !W(i + 1, "NULL") && !W(i + 1, "DISTINCT") &&
        !(W(i + 1, "NOT") && (W(i + 2, "NULL") || W(i + 2, "DISTINCT")))) {
      // SQLite's IS compares values with NULL as a value
      bool negated = W(i + 1, "NOT");
      if (auto is = d_.Is(negated)) {
        Append(out, *is);
        return negated ? i + 1 : i;
      }
    }
    if (w == "limit") {
      // LIMIT offset, count
      // (up to the next LIMIT, which a mistyped text may hold: each is spelled once)
      int comma = -1, commas = 0, end = i + 1;
      while (end < e && toks_[end].depth >= toks_[i].depth && !(toks_[end].depth == toks_[i].depth && toks_[end].k == K::RParen) &&
             !W(end, "OFFSET") && !W(end, "LIMIT")) {
        if (toks_[end].k == K::Comma && toks_[end].depth == toks_[i].depth) comma = end, ++commas;
        ++end;
      }
      if (auto r = commas == 1 ? d_.LimitOffset(Emit(i + 1, comma), Emit(comma + 1, end)) : std::nullopt) {
        Append(out, *r);
        return end - 1;
      }
      if (auto r = i + 2 < e && toks_[i + 1].k == K::Op && toks_[i + 1].text == "-" && toks_[i + 2].k == K::Number
                       ? d_.NoLimit()
                       : std::nullopt) {
        Append(out, *r);
        return i + 2;
      }
      Append(out, t.text);
      return i;
    }
    if (w == "order" && W(i + 1, "BY")) return OrderBy(i, e, out);
    if (auto c = w == "collate" && i + 1 < e ? d_.Collate(toks_[i + 1].text) : std::nullopt) {
      Append(out, *c);
      return i + 1;
    }
    if (w == "indexed" && i > 0 && W(i - 1, "NOT") && !d_.TakesIndexHints()) {  // the planner's business
      out.resize(out.size() >= 3 ? out.size() - 3 : 0);
      while (!out.empty() && out.back() == ' ') out.pop_back();
      return i;
    }
    if (w == "indexed" && W(i + 1, "BY") && !d_.TakesIndexHints()) return i + 2;
    if (w == "into" && i > 0 && (W(0, "INSERT")) && i + 1 < e && d_.RowIdColumn()) {
      // INSERT INTO t VALUES / SELECT without a column list: the list without the row id
      int j = i + 1;
      Append(out, t.text);
      if (toks_[j].k != K::Word && toks_[j].k != K::Ident) return i;
      Append(out, toks_[j].k == K::Ident ? d_.Identifier(toks_[j].text) : toks_[j].text);
      if (W(j + 1, "VALUES") || W(j + 1, "SELECT")) {
        if (auto stored = Resolve(toks_[j].text)) {
          std::string cols = ColumnList(*stored, "");
          if (!cols.empty()) Append(out, "(" + cols + ")");
        }
      }
      return j;
    }
    if (w == "autoincrement" && !d_.NumbersRows().empty()) return i;
    if (w == "primary" && W(i + 1, "KEY") && W(0, "CREATE")) {
      if (auto key = d_.TableKey()) {
        Append(out, *key);
        return i + 1;
      }
    }
    Append(out, t.text);
    return i;
  }

  // ORDER BY items with NULL first in ascending order and last in descending, as SQLite sorts
  // (an engine may sort them the other way: its dialect says). The row id is never NULL: left as written, so its
  // index still gives the order.
  int OrderBy(int i, int e, std::string& out) {
    // ends at LIMIT, OFFSET, the ')' that closes what holds the ORDER BY, or another ORDER BY (in a
    // mistyped text: each is spelled once)
    int d = toks_[i].depth, end = i + 2, open = 0;
    for (; end < e && toks_[end].depth >= d; ++end) {
      if (toks_[end].k == K::LParen) ++open;
      if (toks_[end].k == K::RParen && open-- == 0) break;
      if (open == 0 && toks_[end].depth == d && (W(end, "LIMIT") || W(end, "OFFSET") || W(end, "ORDER"))) break;
    }
    std::string r = toks_[i].text + " " + toks_[i + 1].text;
    bool first = true;
    for (int b = i + 2, j = i + 2; j <= end; ++j) {
      if (j < end && !(toks_[j].k == K::Comma && toks_[j].depth == d)) continue;
      if (j > b) {
        bool hasNulls = false;
        for (int k = b; k < j; ++k) hasNulls = hasNulls || (toks_[k].depth == d && W(k, "NULLS"));
        bool desc = W(j - 1, "DESC");
        int last = desc || W(j - 1, "ASC") ? j - 2 : j - 1;
        bool rowid = last >= b && Eq(toks_[last].text, "rowid") && (last == b || toks_[last - 1].k == K::Dot);
        r += std::string(first ? " " : ", ") + Emit(b, j);
        if (!hasNulls && !rowid) r += desc ? d_.NullsLast() : d_.NullsFirst();
        first = false;
      }
      b = j + 1;
    }
    Append(out, r);
    return end - 1;
  }

  // CREATE TABLE … AS SELECT: its columns are the select's.
  bool CreatedFromSelect() const {
    for (int j = 0; j < Size() && toks_[j].k != K::LParen; ++j)
      if (W(j, "AS")) return true;
    return false;
  }

  // CREATE [TEMP] TABLE with the engine's types and its hidden row id (a dialect with one).
  std::string CreateTable() {
    int open = 0;
    while (open < Size() && toks_[open].k != K::LParen) ++open;
    if (open >= Size()) throw std::invalid_argument("CREATE TABLE sin columnas");
    int close = Match(open);
    std::string out = Emit(0, open) + " (";
    bool first = true;
    int b = open + 1;
    for (int i = open + 1; i <= close; ++i) {
      if (i != close && !(toks_[i].k == K::Comma && toks_[i].depth == toks_[open].depth + 1)) continue;
      if (i > b) {
        if (!first) out += ", ";
        first = false;
        if (W(b, "PRIMARY") || W(b, "UNIQUE") || W(b, "CHECK") || W(b, "FOREIGN") || W(b, "CONSTRAINT")) {
          out += Emit(b, i);
        } else {
          out += d_.Identifier(toks_[b].text);
          int j = b + 1;
          std::string type;
          static const char* stop[] = {"NOT", "NULL", "DEFAULT", "PRIMARY", "UNIQUE", "CHECK", "REFERENCES",
                                       "COLLATE", "CONSTRAINT", "GENERATED"};
          auto stopAt = [&](int k) {
            for (const char* w : stop)
              if (W(k, w)) return true;
            return false;
          };
          while (j < i && toks_[j].k == K::Word && !stopAt(j)) type += (type.empty() ? "" : " ") + toks_[j++].text;
          if (j < i && toks_[j].k == K::LParen && !type.empty()) {
            int pc = Match(j);
            for (int k = j; k <= pc; ++k) type += toks_[k].text;
            j = pc + 1;
          }
          if (!type.empty()) {
            int size = 0;
            ColumnKind kind = KindOfDeclaredType(type, &size);
            out += " " + d_.CastType(kind, size).value_or(type);
            // INTEGER PRIMARY KEY numbers the rows it is not given, as the file's row id does
            if (Eq(type, "INTEGER") && W(j, "PRIMARY")) out += d_.NumbersRows();
          } else {
            out += " text";  // a column without a type takes any value on the file
          }
          if (j < i) out += " " + Emit(j, i);
        }
      }
      b = i + 1;
    }
    return out + std::string(first ? "" : ", ") + d_.RowIdColumn().value_or("") + ")";
  }

  // INSERT INTO t (cols) SELECT ?, ? …: each parameter that is a whole select item gets the type
  // of its column.
  void TypeInsertSelect() {
    if (!W(0, "INSERT")) return;
    int j = 1;
    while (j < Size() && !W(j, "INTO")) ++j;
    if (j + 2 >= Size() || toks_[j + 2].k != K::LParen) return;
    auto stored = Resolve(toks_[j + 1].text);
    if (!stored) return;
    const auto& cols = Columns(*stored);
    std::vector<std::string> names;
    int close = Match(j + 2);
    for (int k = j + 3; k < close; ++k)
      if (toks_[k].k == K::Word || toks_[k].k == K::Ident) names.push_back(toks_[k].text);
    if (!W(close + 1, "SELECT")) return;
    size_t item = 0;
    for (int k = close + 2; k < Size() && !(toks_[k].depth == 0 && W(k, "FROM")) && !(toks_[k].depth == 0 && W(k, "WHERE"));
         ++k) {
      if (toks_[k].depth != 0) continue;
      if (toks_[k].k == K::Comma) {
        ++item;
        continue;
      }
      bool whole = toks_[k].k == K::Param && (toks_[k - 1].k == K::Comma || k == close + 2) &&
                   (k + 1 >= Size() || toks_[k + 1].k == K::Comma || W(k + 1, "FROM") || W(k + 1, "WHERE"));
      if (!whole || item >= names.size()) continue;
      for (const auto& c : cols)
        if (Eq(c.name, names[item])) insertTypes_[k] = d_.CastType(c.kind, 0).value_or("text");
    }
  }

  std::string Qualifier(int i) const {
    auto q = qualify_.find(i);
    return q == qualify_.end() ? std::string() : d_.Identifier(q->second) + ".";
  }

  // ON CONFLICT … DO UPDATE SET v = v + 1: a bare column there names the stored row on the file;
  // an engine that finds it ambiguous beside "excluded" gets it qualified with the target table.
  void QualifyUpsert() {
    if (!W(0, "INSERT")) return;
    int into = 1;
    while (into < Size() && !W(into, "INTO")) ++into;
    if (into + 1 >= Size()) return;
    auto stored = Resolve(toks_[into + 1].text);
    if (!stored) return;
    int set = -1;
    for (int j = into + 2; j + 2 < Size(); ++j)
      if (toks_[j].depth == 0 && W(j, "DO") && W(j + 1, "UPDATE") && W(j + 2, "SET")) set = j + 2;
    if (set < 0) return;
    const auto& cols = Columns(*stored);
    std::string table = Lower(*stored);
    for (int j = set + 1; j < Size(); ++j) {
      if (toks_[j].depth == 0 && W(j, "WHERE")) break;
      if (toks_[j].k != K::Word && toks_[j].k != K::Ident) continue;
      bool assigned = toks_[j].depth == 0 && (toks_[j - 1].k == K::Comma || j - 1 == set) && j + 1 < Size() &&
                      toks_[j + 1].k == K::Op && toks_[j + 1].text == "=";
      if (assigned || toks_[j - 1].k == K::Dot || (j + 1 < Size() && (toks_[j + 1].k == K::Dot || toks_[j + 1].k == K::LParen)))
        continue;
      for (const auto& c : cols)
        if (Eq(c.name, toks_[j].text)) qualify_[j] = table;
    }
  }

  // The call at j aggregates rows (min and max of one argument; of more they pick a value).
  bool Aggregate(int j) const {
    const std::string& w = toks_[j].text;
    if (Eq(w, "count") || Eq(w, "sum") || Eq(w, "avg") || Eq(w, "total") || Eq(w, "group_concat")) return true;
    return (Eq(w, "min") || Eq(w, "max")) && Args(j + 1).size() == 1;
  }
  // Names compared in any case, few enough to be searched in order.
  static bool Among(const std::vector<std::string_view>& names, std::string_view name) {
    for (auto n : names)
      if (Eq(n, name)) return true;
    return false;
  }

  // SQLite lets a column stand beside an aggregate or GROUP BY without grouping it (its value
  // comes from one of the rows); an engine that does not takes min() of it, under the column's
  // name when it is a whole select item. Without GROUP BY the ORDER BY of that single row orders
  // nothing but the concatenations, where it moves.
  void WrapBareColumns(int select) {
    int d = toks_[select].depth, end = select + 1, from = -1, group = -1, having = -1, order = -1, orderEnd = -1;
    for (; end < Size() && toks_[end].depth >= d; ++end) {
      if (toks_[end].depth != d) continue;
      if (W(end, "UNION") || W(end, "EXCEPT") || W(end, "INTERSECT")) break;
      if (W(end, "FROM") && from < 0) from = end;
      if (W(end, "GROUP") && W(end + 1, "BY")) group = end;
      if (W(end, "HAVING")) having = end;
      if (W(end, "ORDER") && W(end + 1, "BY")) order = end;
      if (order >= 0 && orderEnd < 0 && (W(end, "LIMIT") || W(end, "OFFSET"))) orderEnd = end;
    }
    if (from < 0) return;
    if (order >= 0 && orderEnd < 0) orderEnd = end;
    std::vector<const std::vector<ColumnInfo>*> tables;
    for (const auto& [stored, alias] : FromTables(select, true))
      if (!Columns(stored).empty()) tables.push_back(&Columns(stored));
    if (tables.empty()) return;
    auto column = [&tables](std::string_view name) {
      for (const auto* cols : tables)
        for (const auto& c : *cols)
          if (Eq(c.name, name)) return true;
      return false;
    };
    // the grouped columns; a list that groups by position or by an output name is left as written
    std::vector<std::string_view> grouped;
    int groupEnd = having >= 0 ? having : order >= 0 ? order : end;
    for (int j = group + 2; group >= 0 && j < groupEnd; ++j) {
      if (toks_[j].depth == d && toks_[j].k == K::Number) return;
      if ((toks_[j].k != K::Word && toks_[j].k != K::Ident) || Call(j) || (j + 1 < Size() && toks_[j + 1].k == K::Dot))
        continue;
      if (toks_[j].k == K::Word && sqlite::IsKeyword(toks_[j].text)) continue;
      if (!column(toks_[j].text)) return;
      grouped.push_back(toks_[j].text);
    }
    // aggregate calls, and what lies inside them or inside a subquery
    std::vector<std::pair<int, int>> inside;
    std::vector<int> concat;
    bool any = false;
    for (int j = select + 1; j < end; ++j) {
      if (toks_[j].k == K::LParen && W(j + 1, "SELECT")) {
        inside.emplace_back(j, Match(j));
        j = Match(j);
      } else if (Call(j) && Aggregate(j)) {
        inside.emplace_back(j, Match(j + 1));
        if (Eq(toks_[j].text, "group_concat")) concat.push_back(j);
        any = any || j < from || (having >= 0 && j > having && (order < 0 || j < order));
      }
    }
    if (!any && group < 0) return;
    auto within = [&](int j) {
      for (const auto& [b, e] : inside)
        if (j >= b && j <= e) return true;
      return false;
    };
    // output names of the select list: an ORDER BY term that names one is no column
    std::vector<std::string_view> outputs;
    for (int j = select + 1; j < from; ++j)
      if (toks_[j].depth == d && (toks_[j].k == K::Word || toks_[j].k == K::Ident) &&
          (toks_[j + 1].k == K::Comma || j + 1 == from) && (W(j - 1, "AS") || ItemStart(j) || toks_[j - 1].k == K::Dot))
        outputs.push_back(toks_[j].text);
    auto wrap = [&](int b, int e, bool orderTerms) {
      for (int j = b; j < e; ++j) {
        if (within(j) || (toks_[j].k != K::Word && toks_[j].k != K::Ident) || Call(j)) continue;
        if (j > 0 && (toks_[j - 1].k == K::Dot || W(j - 1, "AS"))) continue;
        int last = j + 2 < e && toks_[j + 1].k == K::Dot ? j + 2 : j;
        std::string_view name = toks_[last].text;
        if (!column(name) || Among(grouped, name) || (orderTerms && last == j && Among(outputs, name))) {
          j = last;
          continue;
        }
        // a whole select item keeps its name
        bool whole = j < from && toks_[j].depth == d && ItemStart(j) && (toks_[last + 1].k == K::Comma || last + 1 == from);
        AddWrap(j, last + 1, "min(", whole ? ") AS " + d_.Identifier(toks_[last].text) : ")");
        j = last;
      }
    };
    wrap(select + 1, from, false);
    if (group < 0) {
      if (order >= 0) {
        std::string terms = Emit(order + 2, orderEnd);
        for (int c : concat) aggregateOrder_[c] = terms;
        drop_[order] = orderEnd;
      }
      return;
    }
    if (having >= 0) wrap(having + 1, order >= 0 ? order : end, false);
    if (order >= 0) wrap(order + 2, orderEnd, true);
  }

  // The select item that starts at j starts there (after SELECT, DISTINCT or a comma).
  bool ItemStart(int j) const {
    return j > 0 && (toks_[j - 1].k == K::Comma || W(j - 1, "SELECT") || W(j - 1, "DISTINCT") || W(j - 1, "ALL"));
  }

  // Wraps [b, e) in `before` … `after`; a second wrap of the same range goes around the first.
  void AddWrap(int b, int e, const std::string& before, const std::string& after) {
    auto it = wrap_.find(b);
    if (it == wrap_.end()) {
      wrap_[b] = {e, before, after};
    } else if (it->second.end == e) {
      it->second.before = before + it->second.before;
      it->second.after += after;
    }
  }

  // ---- the kinds of the statement's columns ----
  const std::optional<std::string>& Resolve(const std::string& written) const { return a_.Resolve(written); }
  const std::vector<ColumnInfo>& Columns(const std::string& stored) const { return a_.Columns(stored); }

  // The kind of the column named by a reference that ends at i ("col" or "q.col"), as the
  // statement's scopes tell it; `start` is where the reference starts.
  std::optional<ColumnKind> KindEndingAt(int i, int& start) const { return a_.KindOfReference(i, start); }
  // The same for a reference that starts at i; `end` is the token after it.
  std::optional<ColumnKind> KindStartingAt(int i, int& end) const {
    if (i < 0 || i >= Size()) return std::nullopt;
    int last = i + 2 < Size() && toks_[i + 1].k == K::Dot ? i + 2 : i;
    int start = -1;
    auto k = KindEndingAt(last, start);
    if (!k || start != i) return std::nullopt;
    end = last + 1;
    return k;
  }

  static bool Numeric(ColumnKind k) { return k == ColumnKind::Number || k == ColumnKind::Integer; }
  static bool Textual(ColumnKind k) { return k == ColumnKind::Text || k == ColumnKind::Memo; }
  bool Compare(int i) const {
    if (i < 0 || i >= Size() || toks_[i].k != K::Op) return false;
    const std::string& o = toks_[i].text;
    return o == "=" || o == "==" || o == "<>" || o == "!=" || o == "<" || o == ">" || o == "<=" || o == ">=";
  }

  // A number compared with a text column, or a number column with a text column: an engine that
  // compares no number with a text gets the number as SQLite's text of it.
  void MarkMixedComparisons() {
    auto pair = [&](int ls, int le, std::optional<ColumnKind> lk, int rs, int re, std::optional<ColumnKind> rk) {
      if (!lk || !rk) return;
      if (Textual(*lk) && Numeric(*rk)) AddWrap(rs, re, "CAST(", " AS text)");
      if (Numeric(*lk) && Textual(*rk)) AddWrap(ls, le, "CAST(", " AS text)");
    };
    for (int i = 1; i + 1 < Size(); ++i) {
      if (Compare(i)) {
        int ls = -1, re = -1;
        auto lk = KindEndingAt(i - 1, ls);
        auto rk = KindStartingAt(i + 1, re);
        pair(ls, i, lk, i + 1, re, rk);
        if (lk && Textual(*lk) && toks_[i + 1].k == K::Number) numberText_.insert(i + 1);
        if (rk && Textual(*rk) && toks_[i - 1].k == K::Number) numberText_.insert(i - 1);
      }
      // a date matched against a pattern: the file keeps it as its text
      if (W(i, "GLOB")) {
        int ls = -1;
        auto lk = KindEndingAt(W(i - 1, "NOT") ? i - 2 : i - 1, ls);
        if (lk && (*lk == ColumnKind::Date || *lk == ColumnKind::DateTime))
          AddWrap(ls, W(i - 1, "NOT") ? i - 1 : i, "CAST(", " AS text)");
      }
      // a text column BETWEEN two numbers: SQLite compares the numbers' text
      if (W(i, "BETWEEN")) {
        int ls = -1;
        auto lk = KindEndingAt(W(i - 1, "NOT") ? i - 2 : i - 1, ls);
        if (lk && Textual(*lk) && i + 3 < Size() && W(i + 2, "AND"))
          for (int b : {i + 1, i + 3})
            if (toks_[b].k == K::Number && (b + 1 >= Size() || !Arithmetic(b + 1))) numberText_.insert(b);
      }
      if (W(i, "IN") && toks_[i + 1].k == K::LParen) {
        int ls = -1, re = -1;
        auto lk = KindEndingAt(W(i - 1, "NOT") ? i - 2 : i - 1, ls);
        if (!lk) continue;
        if (W(i + 2, "SELECT")) {
          auto rk = KindStartingAt(i + 3, re);
          if (rk && re < Size() && (toks_[re].k == K::Comma || W(re, "FROM")))
            pair(ls, W(i - 1, "NOT") ? i - 1 : i, lk, i + 3, re, rk);
        } else if (Textual(*lk)) {
          for (const auto& [b, e] : Args(i + 1))
            if (e == b + 1 && toks_[b].k == K::Number) numberText_.insert(b);
        }
      }
    }
  }

  // An arithmetic operator (not "*" as a select item).
  bool Arithmetic(int i) const {
    if (i < 0 || i >= Size() || toks_[i].k != K::Op) return false;
    const std::string& o = toks_[i].text;
    if (o == "*") return i > 0 && !(toks_[i - 1].k == K::Comma || W(i - 1, "SELECT") || W(i - 1, "DISTINCT")) &&
                         !(toks_[i - 1].k == K::Dot) && !(toks_[i - 1].k == K::LParen);
    return o == "-" || o == "/" || o == "%";
  }

  // "+" with no operand before it.
  bool Unary(int i) const {
    if (i == 0) return true;
    const Tok& p = toks_[i - 1];
    if (p.k == K::Op || p.k == K::LParen || p.k == K::Comma) return true;
    if (p.k != K::Word) return false;
    for (const char* w : {"SELECT", "WHERE", "AND", "OR", "NOT", "WHEN", "THEN", "ELSE", "ON", "BY", "HAVING",
                          "DISTINCT", "ALL", "SET", "RETURNING", "BETWEEN", "CASE", "LIMIT", "OFFSET", "IS", "LIKE"})
      if (W(i - 1, w)) return true;
    return false;
  }

  // Does the table (or subquery) joined at j come with an ON?
  bool JoinHasOn(int j) const {
    if (j >= Size()) return false;
    int k = toks_[j].k == K::LParen ? Match(j) + 1 : j + 1;
    if (W(k, "AS")) ++k;
    if (k < Size() && (toks_[k].k == K::Ident || (toks_[k].k == K::Word && !Stop(k)))) ++k;
    return W(k, "ON");
  }

  // A subquery in FROM, JOIN or a FROM list takes no name on the file; some engines want one.
  void AliasSubqueries() {
    for (const auto& sc : a_.scopes)
      for (const auto& item : sc.from)
        if (item.table < 0 && W(item.open + 1, "SELECT") && item.alias.empty()) subqueryAlias_.insert(item.close);
  }

  const SqlDialect& d_;
  std::vector<Tok> toks_;
  sql::Analysis a_;  // reads toks_
  long spelled_ = 0;  // tokens spelled so far
  std::map<int, std::string> insertTypes_;
  std::map<int, std::string> qualify_;
  std::set<int> subqueryAlias_;
  struct Wrap {
    int end;
    std::string before, after;
  };
  std::map<int, Wrap> wrap_;  // [first, end) written inside before … after
  std::set<int> numberText_;  // numbers compared with a text column
  std::set<int> wrapping_;
  std::map<int, int> drop_;   // [first, end) left out
  std::map<int, std::string> aggregateOrder_;  // group_concat call -> its ORDER BY terms
};

// Where `word` stands as a whole word in `s` from `from` on, outside quotes (npos if nowhere).
size_t FindWord(std::string_view s, std::string_view word, size_t from = 0) {
  for (size_t i = from; i < s.size();) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      size_t close = s.find(c == '[' ? ']' : c, i + 1);
      i = close == std::string_view::npos ? s.size() : close + 1;
      continue;
    }
    if (WordStart(static_cast<unsigned char>(c)) && (i == 0 || !WordChar(static_cast<unsigned char>(s[i - 1])))) {
      size_t j = i;
      while (j < s.size() && WordChar(static_cast<unsigned char>(s[j]))) ++j;
      if (Eq(s.substr(i, j - i), word)) return i;
      i = j;
      continue;
    }
    ++i;
  }
  return std::string_view::npos;
}

// Statements of a trigger body, split at ";" outside quotes.
std::vector<std::string> BodyStatements(std::string_view body) {
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t i = 0; i <= body.size(); ++i) {
    if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
      size_t close = body.find(body[i], i + 1);
      i = close == std::string_view::npos ? body.size() - 1 : close;
      continue;
    }
    if (i == body.size() || body[i] == ';') {
      std::string one(body.substr(b, i - b));
      if (one.find_first_not_of(" \t\r\n") != std::string::npos) r.push_back(one);
      b = i + 1;
    }
  }
  return r;
}

// SQLite's CREATE TRIGGER … BEGIN …; END as the engine's one statement: its parts read, the
// condition and the body spelled for the engine (RAISE as the engine raises), then put together
// by the dialect.
std::string EngineTrigger(std::string_view sql, const sql::SchemaCache& schema, const SqlDialect& dialect) {
  size_t begin = FindWord(sql, "BEGIN"), end = std::string_view::npos;
  for (size_t at = begin; at != std::string_view::npos; at = FindWord(sql, "END", at + 3)) end = at;
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin)
    throw std::invalid_argument("CREATE TRIGGER sin BEGIN … END");
  std::string_view head = sql.substr(0, begin);
  size_t whenAt = FindWord(head, "WHEN");
  std::vector<Tok> h = EngineTokens(head.substr(0, whenAt == std::string_view::npos ? head.size() : whenAt));
  size_t k = 0;
  auto is = [&](const char* w) { return k < h.size() && h[k].k == K::Word && Eq(h[k].text, w); };
  TriggerSpec spec;
  while (k < h.size() && !is("TRIGGER")) spec.temporary = spec.temporary || is("TEMP") || is("TEMPORARY"), ++k;
  ++k;
  if (is("IF")) k += 3;
  if (k >= h.size()) throw std::invalid_argument("CREATE TRIGGER sin nombre");
  spec.name = Lower(h[k++].text);
  spec.timing = is("AFTER") ? TriggerSpec::Timing::After : TriggerSpec::Timing::Before;
  if (is("INSTEAD")) throw std::invalid_argument("INSTEAD OF no tiene forma en el servidor");
  if (is("AFTER") || is("BEFORE")) ++k;
  if (k >= h.size()) throw std::invalid_argument("CREATE TRIGGER sin evento");
  std::string event = Lower(h[k++].text);
  spec.event = event == "insert"   ? TriggerSpec::Event::Insert
               : event == "delete" ? TriggerSpec::Event::Delete
                                   : TriggerSpec::Event::Update;
  if (event == "update" && is("OF"))
    for (++k; k < h.size() && !is("ON"); ++k)
      if (h[k].k != K::Comma) spec.columns.push_back(h[k].text);
  if (!is("ON") || k + 1 >= h.size()) throw std::invalid_argument("CREATE TRIGGER sin tabla");
  spec.table = h[k + 1].text;
  if (whenAt != std::string_view::npos)
    spec.when = Rewriter("SELECT " + std::string(head.substr(whenAt + 4)), schema, dialect).Run().substr(7);
  for (const auto& st : BodyStatements(sql.substr(begin + 5, end - begin - 5))) {
    std::vector<Tok> t = EngineTokens(st);
    if (t.size() >= 4 && t[0].k == K::Word && Eq(t[0].text, "SELECT") && t[1].k == K::Word && Eq(t[1].text, "RAISE")) {
      std::optional<std::string> raised;
      if (t.size() >= 5 && t[3].k == K::Word && Eq(t[3].text, "IGNORE"))
        raised = dialect.Raise(std::nullopt);
      else if (t.size() >= 7 && t[5].k == K::Str)
        raised = dialect.Raise(t[5].text);
      else
        throw std::invalid_argument("RAISE sin su texto en el disparador");
      spec.body.push_back(raised.value_or(st));
      continue;
    }
    spec.body.push_back(Rewriter(st, schema, dialect).Run());
  }
  if (auto r = dialect.TriggerStatement(spec)) return *r;
  return std::string(sql);
}

}  // namespace

std::string SqlDialect::Identifier(std::string_view name) const { return Quoted(name); }

std::string EngineSql(std::string_view sql, const SchemaLookup& schema, SqlFlavor flavor) {
  if (flavor == SqlFlavor::Sqlite) return std::string(sql);
  return sql::EngineSql(sql, sql::SchemaCache(schema), flavor);
}

std::string sql::EngineSql(std::string_view sql, const SchemaCache& schema, SqlFlavor flavor) {
  if (flavor == SqlFlavor::Sqlite) return std::string(sql);
  const SqlDialect& dialect = DialectOf(flavor);
  try {
    // (what reaches here passed the common-SQL check where it was prepared or translated)
    std::vector<Tok> t = EngineTokens(sql);
    auto word = [&t](size_t k, const char* w) { return k < t.size() && t[k].k == K::Word && Eq(t[k].text, w); };
    if (word(0, "CREATE") && (word(1, "TRIGGER") || ((word(1, "TEMP") || word(1, "TEMPORARY")) && word(2, "TRIGGER"))))
      return EngineTrigger(sql, schema, dialect);
    if (t.size() >= 3 && t[0].k == K::Word && Eq(t[0].text, "DROP") && t[1].k == K::Word && Eq(t[1].text, "TRIGGER")) {
      bool ifExists = t.size() >= 5 && Eq(t[2].text, "IF") && Eq(t[3].text, "EXISTS");
      if (auto drop = dialect.DropTrigger(Lower(t.back().text), ifExists)) return *drop;
    }
    return Rewriter(std::move(t), schema, dialect).Run();
  } catch (const std::invalid_argument&) {
    throw;
  } catch (const EDatabaseError&) {
    // the books could not be read (a lost session): that is not the statement's fault
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("sentencia SQL no reconocida (") + e.what() + ")");
  }
}

}  // namespace tv::db
