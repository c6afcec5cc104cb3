// The statement's structure read once: a pass over its tokens finds the scopes and the table
// references (with their aliases), a second resolves column references against the schema.
#include "platform/db/sql/Analysis.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/Storage.h"
#include "platform/db/sqlite/Words.h"

namespace tv::db::sql {

namespace {

using Tok = Token;

bool EqNoCase(std::string_view a, std::string_view b) { return SameWord(a, b); }

// Only ASCII a-z are raised, so accented letters and other UTF-8 bytes pass through unchanged.
std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

// Number and Integer count as one kind when KindOfReference checks that several tables agree on a
// column.
bool Numeric(ColumnKind k) { return k == ColumnKind::Number || k == ColumnKind::Integer; }

// A word compared with keywords in any case, without a copy.
struct Word {
  std::string_view text;
  bool operator==(std::string_view keyword) const { return SameWord(text, keyword); }
};

}  // namespace

Analysis::Analysis(const std::vector<Token>& toks, const SchemaCache& schema, Spelling spelling)
    : toks_(toks), schema_(schema), spelling_(spelling) {
  // There is one annotation for each token. The three passes must run in this order: Structure
  // builds the scopes and table references, NameSubqueries needs their FROM items, and
  // ResolveColumns relies on the roles already set. The verb stays empty when the first token is
  // not a word.
  ann.resize(toks_.size());
  if (!toks_.empty() && toks_[0].k == Tk::Word) verb = Upper(toks_[0].text);
  Structure();
  NameSubqueries();
  ResolveColumns();
}

bool Analysis::Name(int i) const {
  // A quoted identifier counts as a name only in the engine's own spelling; in the local spelling
  // only bare words are names.
  return i >= 0 && i < Size() &&
         (toks_[i].k == Tk::Word || (spelling_ == Spelling::Engine && toks_[i].k == Tk::Ident));
}

// A word after a table that is no alias of it.
bool Analysis::AliasStop(int j) const {
  // A bare word listed here ends a table reference instead of naming an alias. For example, in
  // "from mvt where", where is not taken as mvt's alias. The second list counts only in the engine
  // spelling.
  static const char* words[] = {"WHERE", "JOIN",   "LEFT",    "RIGHT",     "INNER",  "OUTER",  "CROSS",
                                "FULL",  "NATURAL", "ON",     "GROUP",     "ORDER",  "HAVING", "UNION",
                                "SET",   "VALUES", "SELECT",  "LIMIT",     "USING",  "EXCEPT", "INTERSECT",
                                "AS",    "FROM",   "INTO"};
  static const char* engineWords[] = {"DEFAULT", "NOT", "INDEXED", "RETURNING", "OFFSET"};
  if (toks_[j].k != Tk::Word) return false;
  for (const char* k : words)
    if (EqNoCase(toks_[j].text, k)) return true;
  if (spelling_ == Spelling::Engine)
    for (const char* k : engineWords)
      if (EqNoCase(toks_[j].text, k)) return true;
  return false;
}

const std::optional<std::string>& SchemaCache::Resolve(const std::string& written) const {
  auto it = resolved_.find(written);
  // A name that resolves to no table is cached as nullopt, so the schema is asked about it once
  // however often it appears.
  if (it == resolved_.end()) it = resolved_.emplace(written, schema_.ResolveTable(written)).first;
  return it->second;
}

const std::vector<ColumnInfo>& SchemaCache::Columns(const std::string& stored) const {
  auto it = columns_.find(stored);
  if (it == columns_.end()) it = columns_.emplace(stored, schema_.Columns(stored)).first;
  return it->second;
}

// A subquery in FROM ends at its ')' and may be named after it.
void Analysis::NameSubqueries() {
  // Only derived tables have open set, so the table items are skipped. The alias is taken after an
  // optional AS, as in "from (select ...) as x" or "from (select ...) x".
  for (auto& sc : scopes)
    for (auto& item : sc.from) {
      if (item.open < 0) continue;
      item.close = MatchParen(item.open);
      int k = item.close + 1;
      if (IsW(k, "AS")) ++k;
      if (Name(k) && !AliasStop(k)) item.alias = toks_[k].text;
    }
}

// When any table of the scope is unknown, the result is empty, so a caller never sees a partial
// list. A table item takes its alias, or its stored name when it has none; a derived table is
// copied as NameSubqueries left it.
std::vector<FromItem> Analysis::KnownFrom(int i) const {
  std::vector<FromItem> r;
  const Scope& sc = scopes[ann[i].scope];
  for (const auto& item : sc.from) {
    FromItem one = item;
    if (item.table >= 0) {
      const TableRef& t = sc.tables[item.table];
      if (!t.known) return {};
      one.alias = t.alias.empty() ? t.stored : t.alias;
      one.stored = t.stored;
    }
    r.push_back(std::move(one));
  }
  return r;
}

// The token at last is the final word of a column reference, and start is set to its first token,
// the qualifier when it is written as "q.col". A function name, a qualifier, or a keyword gives
// nullopt.
std::optional<ColumnKind> Analysis::KindOfReference(int last, int& start) const {
  if (last < 0 || last >= Size() || (toks_[last].k != Tk::Word && toks_[last].k != Tk::Ident)) return std::nullopt;
  if (last + 1 < Size() && (toks_[last + 1].k == Tk::LParen || toks_[last + 1].k == Tk::Dot)) return std::nullopt;
  if (toks_[last].k == Tk::Word && sqlite::IsKeyword(toks_[last].text)) return std::nullopt;
  const bool qualified = last >= 2 && toks_[last - 1].k == Tk::Dot;
  start = qualified ? last - 2 : last;
  const Ann& a = ann[last];
  if (a.role == Role::ColRef) return a.col ? std::optional<ColumnKind>(a.col->kind) : std::nullopt;
  if (qualified || a.role != Role::None) return std::nullopt;
  // a column that a subquery in FROM passes up under its own name
  std::optional<ColumnKind> kind;
  for (const auto& sc : scopes)
    for (const auto& t : sc.tables)
      if (const ColumnInfo* c = FindCol(t, toks_[last].text)) {
        if (kind && Numeric(*kind) != Numeric(c->kind)) return std::nullopt;
        kind = c->kind;
      }
  return kind;
}

int Analysis::MatchParen(int open) const {
  // The matching ')' is the first one after open whose token depth equals the depth of the '('. No
  // such ')' throws.
  int d = toks_[open].depth;
  for (int j = open + 1; j < Size(); ++j)
    if (toks_[j].k == Tk::RParen && toks_[j].depth == d) return j;
  throw std::invalid_argument("Paréntesis sin cerrar en la sentencia SQL");
}

// Reads a table reference at i; returns the index after it (and after its alias).
int Analysis::ReadTable(int i, int scope, bool allowAlias) {
  // The table name and its alias are annotated here, and the loop in Structure resumes after them.
  // An unknown table is still recorded, with known false, no columns, and stored set to the name
  // as written.
  const Tok& t = toks_[i];
  std::string written = t.text;
  int j = i + 1;
  ann[i].role = Role::TableRef;
  ann[i].scope = scope;
  // In the local spelling, "name.db" is one table reference. The dot and the "db" are marked
  // TableExt, and ".db" is added to the written name before StoredTableName maps it.
  if (spelling_ == Spelling::Local && t.k == Tk::Word && j + 1 < Size() && toks_[j].k == Tk::Dot &&
      toks_[j + 1].k == Tk::Word && EqNoCase(toks_[j + 1].text, "db")) {
    ann[j].role = Role::TableExt;
    ann[j + 1].role = Role::TableExt;
    written += ".db";
    j += 2;
  }
  TableRef ref;
  std::string candidate = spelling_ == Spelling::Local ? StoredTableName(written) : written;
  if (const auto& r = Resolve(candidate)) {
    ref.stored = *r;
    ref.known = true;
    ref.cols = &Columns(ref.stored);
  } else {
    ref.stored = candidate;
  }
  if (allowAlias && j < Size() && Name(j)) {
    if (IsW(j, "AS") && Name(j + 1)) {
      ann[j].role = Role::Skip;
      ann[j + 1].role = Role::AliasDef;
      ref.alias = toks_[j + 1].text;
      j += 2;
    } else if (!AliasStop(j)) {
      ann[j].role = Role::AliasDef;
      ref.alias = toks_[j].text;
      j += 1;
    }
  }
  // The index is taken before the push, so it equals the new TableRef's position. The FromItem
  // records that index with no parentheses.
  ann[i].table = static_cast<int>(scopes[scope].tables.size());
  ann[i].tableScope = scope;
  scopes[scope].from.push_back(FromItem{ann[i].table, -1, -1, {}, {}});
  scopes[scope].tables.push_back(std::move(ref));
  return j;
}

void Analysis::Structure() {
  scopes.push_back(Scope{});
  // The stack holds the open scopes by depth, and clauseOf holds the clause that was current in
  // each. When a token's depth drops below the innermost scope's, as at the ')' closing a
  // subquery, that scope is popped and the enclosing clause is restored.
  std::vector<int> stack{0};
  bool expectTable = false;
  bool afterUnion = false;
  Clause clause = Clause::None;
  std::vector<Clause> clauseOf{Clause::None};  // clause per stack entry
  int valuesDepth = -1, valuePos = 0;
  int insertColsOpen = -1;
  // For INSERT, UPDATE and DELETE, the words before any SELECT are in Clause::Other, not a select
  // list.
  if (verb == "UPDATE" || verb == "INSERT" || verb == "DELETE") clause = Clause::Other;
  if (verb == "UPDATE") expectTable = true;
  if ((verb == "CREATE" || verb == "DROP") && IsW(1, "TABLE")) expectTable = true;

  for (int i = 0; i < Size(); ++i) {
    const Tok& t = toks_[i];
    while (stack.size() > 1 && t.depth < scopes[stack.back()].depth) {
      stack.pop_back();
      clauseOf.pop_back();
      clause = clauseOf.back();
    }
    int s = stack.back();
    Scope& sc = scopes[s];
    ann[i].scope = s;
    // A token that already has a role keeps it, and only takes the current clause.
    if (ann[i].role != Role::None) {  // consumed by a table reference
      ann[i].clause = clause;
      continue;
    }
    const bool atScope = t.depth == sc.depth;
    // A SELECT right after '(' (derived table, subquery) is a scope of its own: its
    // columns resolve against its own FROM before the enclosing ones.
    const bool nestedSelect = t.k == Tk::Word && !atScope && t.depth > sc.depth &&
                              toks_[i - 1].k == Tk::LParen && EqNoCase(t.text, "SELECT");
    if (t.k == Tk::Word && (atScope || nestedSelect)) {
      const Word w{t.text};
      if (w == "SELECT") {
        // A SELECT after UNION, EXCEPT or INTERSECT at the same depth opens a sibling scope. It
        // has the same parent and replaces the current scope on the stack, so each branch resolves
        // against its own FROM. Both branches are marked compound.
        if (afterUnion && atScope) {
          int parent = sc.parent;
          Scope ns;
          ns.parent = parent;
          ns.depth = t.depth;
          ns.isSelect = true;
          ns.compound = true;
          sc.compound = true;
          scopes.push_back(ns);
          stack.back() = static_cast<int>(scopes.size()) - 1;
          afterUnion = false;
        } else if (s == 0 && !sc.isSelect && verb == "SELECT") {
          sc.isSelect = true;
        } else {
          Scope ns;
          ns.parent = s;
          ns.depth = t.depth;
          ns.isSelect = true;
          scopes.push_back(ns);
          stack.push_back(static_cast<int>(scopes.size()) - 1);
          clauseOf.push_back(Clause::SelectList);
        }
        s = stack.back();
        ann[i].scope = s;
        // The select list starts after SELECT. Its end is set by setClause at the first clause
        // word that follows, or at the end of the statement in the loop after this one.
        scopes[s].selectBegin = i + 1;
        clause = Clause::SelectList;
        clauseOf.back() = clause;
        ann[i].clause = clause;
        expectTable = false;
        continue;
      }
      Scope& cs = scopes[s];
      auto setClause = [&](Clause c) {
        if (clause == Clause::SelectList && cs.selectEnd < 0) cs.selectEnd = i;
        if (clause == Clause::GroupBy && cs.groupEnd < 0) cs.groupEnd = i;
        clause = c;
        clauseOf.back() = c;
      };
      // In a top-level DELETE, FROM introduces the target table, which stays in Clause::Other, not
      // a FROM list.
      if (w == "FROM" && verb == "DELETE" && s == 0 && !cs.isSelect) {
        setClause(Clause::Other);
        expectTable = true;
      } else if (w == "FROM") {
        setClause(Clause::From);
        expectTable = true;
      } else if (w == "JOIN") {
        setClause(Clause::From);
        expectTable = true;
      } else if (w == "ON" && clause == Clause::From) {
        setClause(Clause::On);
      } else if (w == "WHERE") {
        setClause(Clause::Where);
      } else if (w == "GROUP" && IsW(i + 1, "BY")) {
        setClause(Clause::GroupBy);
        cs.groupBegin = i + 2;
      } else if (w == "HAVING") {
        setClause(Clause::Having);
      } else if (w == "ORDER" && IsW(i + 1, "BY")) {
        setClause(Clause::OrderBy);
        cs.hasOrderBy = true;
      } else if (w == "UNION" || w == "EXCEPT" || w == "INTERSECT") {
        setClause(Clause::None);
        cs.compound = true;
        afterUnion = true;
      } else if (w == "SET" && verb == "UPDATE" && s == 0) {
        setClause(Clause::Set);
      } else if (w == "VALUES" && s == 0) {
        setClause(Clause::Values);
        valuesDepth = t.depth + 1;
        valuePos = 0;
      } else if (w == "INTO" && s == 0) {
        expectTable = true;
      }
      // The keywords that introduce a table are not read as the table themselves. IF and NOT are
      // passed over as well, so in "drop table if exists x" x is the table.
      if (expectTable && (w == "FROM" || w == "JOIN" || w == "INTO" || w == "UPDATE" ||
                          w == "TABLE" || w == "EXISTS" || w == "CREATE" || w == "DROP")) {
        ann[i].clause = clause;
        // DROP TABLE IF EXISTS x
        continue;
      }
      if (expectTable && (w == "IF" || w == "NOT")) continue;
    }
    // A comma at scope depth in a FROM list means another table follows.
    if (t.k == Tk::Comma && atScope && (clause == Clause::From)) {
      expectTable = true;
      ann[i].clause = clause;
      continue;
    }
    if (expectTable && (t.k == Tk::Word || t.k == Tk::Str || t.k == Tk::Ident)) {
      // An alias is read after any table, except the target of a top-level CREATE, DROP or INSERT.
      // UPDATE's target may have one.
      bool alias = !(verb == "CREATE" || verb == "DROP" || verb == "INSERT") || s != 0;
      if (verb == "UPDATE" && s == 0) alias = true;
      int j = ReadTable(i, s, alias);
      for (int k = i; k < j; ++k) {
        ann[k].clause = clause;
        ann[k].scope = s;
      }
      expectTable = false;
      // INSERT INTO t (cols)
      if (verb == "INSERT" && s == 0 && j < Size() && toks_[j].k == Tk::LParen &&
          insertColsOpen < 0) {
        insertColsOpen = j;
        int close = MatchParen(j);
        for (int k = j + 1; k < close; ++k)
          if (Name(k)) insertCols.push_back(k);
      }
      // The loop resumes right after the table and its alias.
      i = j - 1;
      continue;
    }
    // A '(' where a table is expected in FROM opens a derived table. Its FromItem keeps the '('
    // index, and NameSubqueries later finds its ')' and alias.
    if (t.k == Tk::LParen && (t.text == "(") && clause == Clause::From && atScope &&
        expectTable) {
      expectTable = false;  // derived table: its SELECT opens a scope
      scopes[s].from.push_back(FromItem{-1, i, -1, {}, {}});
    }
    // Inside VALUES, each token at the depth of a row's contents gets the index of its value. A
    // comma moves on to the next value, and the ')' that closes the row resets the count. For
    // example, "values (1, 2), (3, 4)" gives 0, 1, 0, 1. Tokens nested deeper get no index.
    if (clause == Clause::Values && t.depth == valuesDepth && s == 0) {
      if (t.k == Tk::Comma) {
        ++valuePos;
      } else {
        ann[i].valuePos = valuePos;
      }
    }
    if (clause == Clause::Values && t.k == Tk::RParen && t.depth == valuesDepth - 1) valuePos = 0;
    ann[i].clause = clause;
  }
  // A select list or GROUP BY still open at the end of the statement runs to its last token.
  for (auto& sc : scopes) {
    if (sc.isSelect && sc.selectBegin >= 0 && sc.selectEnd < 0) sc.selectEnd = Size();
    if (sc.groupBegin >= 0 && sc.groupEnd < 0) sc.groupEnd = Size();
  }
}

// Finds the table a qualifier names in scope s or its parents.
bool Analysis::FindQualifier(int s, std::string_view q, int& scopeOut, int& tableOut) {
  // Each scope is tried from the inner one outwards. Aliases come first, then the qualifier as a
  // stored table name or as the table it resolves to.
  for (int cur = s; cur >= 0; cur = scopes[cur].parent) {
    auto& tabs = scopes[cur].tables;
    for (size_t k = 0; k < tabs.size(); ++k)
      if (!tabs[k].alias.empty() && EqNoCase(tabs[k].alias, q)) {
        scopeOut = cur;
        tableOut = static_cast<int>(k);
        return true;
      }
    std::string stored = StoredTableName(q);
    const auto& resolved = Resolve(stored);
    for (size_t k = 0; k < tabs.size(); ++k)
      if (EqNoCase(tabs[k].stored, stored) || (resolved && EqNoCase(tabs[k].stored, *resolved))) {
        scopeOut = cur;
        tableOut = static_cast<int>(k);
        return true;
      }
  }
  return false;
}

const ColumnInfo* Analysis::FindCol(const TableRef& t, std::string_view name) {
  // A table unknown to the schema has no columns, so it never yields a match.
  if (!t.cols) return nullptr;
  for (const auto& c : *t.cols)
    if (EqNoCase(c.name, name)) return &c;
  return nullptr;
}

// An output name is an AS alias at the select list's depth, or a column reference that is a whole
// item, bare or qualified. For example, in "select a.x, y + 1" x is an output name and y is not.
bool Analysis::IsOutputName(int s, std::string_view name) {
  const Scope& sc = scopes[s];
  if (sc.selectBegin < 0) return false;
  for (int i = sc.selectBegin; i < sc.selectEnd; ++i) {
    if (toks_[i].depth != sc.depth || !Name(i)) continue;
    if (ann[i].role == Role::AliasName && EqNoCase(toks_[i].text, name)) return true;
    if (ann[i].role == Role::ColRef && EqNoCase(toks_[i].text, name)) {
      bool itemStart = i == sc.selectBegin || toks_[i - 1].k == Tk::Comma ||
                       (toks_[i - 1].k == Tk::Dot && (i - 2 == sc.selectBegin || (i >= 3 && toks_[i - 3].k == Tk::Comma)));
      bool itemEnd = i + 1 >= sc.selectEnd || toks_[i + 1].k == Tk::Comma;
      if (itemStart && itemEnd) return true;
    }
  }
  return false;
}

void Analysis::ResolveColumns() {
  // Aliases of select items first, so ORDER BY can tell them from columns.
  for (int i = 1; i < Size(); ++i) {
    if (!Name(i) || ann[i].role != Role::None) continue;
    if (IsW(i - 1, "AS") && ann[i - 1].role == Role::None && !InsideCast(i)) {
      if (i + 2 < Size() && toks_[i + 1].k == Tk::Dot && Name(i + 2)) {
        ann[i].role = Role::DottedAlias;
        ann[i + 1].role = Role::Skip;
        ann[i + 2].role = Role::AliasName;
      } else {
        ann[i].role = Role::AliasName;
      }
    }
  }
  // Qualified references.
  for (int i = 0; i + 2 < Size(); ++i) {
    if (!Name(i) || ann[i].role != Role::None) continue;
    if (toks_[i + 1].k != Tk::Dot) continue;
    if (!Name(i + 2) && !(toks_[i + 2].k == Tk::Op && toks_[i + 2].text == "*"))
      continue;
    int qs = -1, qt = -1;
    if (!FindQualifier(ann[i].scope, toks_[i].text, qs, qt)) continue;
    ann[i].role = Role::Qualifier;
    ann[i].tableScope = qs;
    ann[i].table = qt;
    if (Name(i + 2)) {
      ann[i + 2].role = Role::ColRef;
      ann[i + 2].tableScope = qs;
      ann[i + 2].table = qt;
      ann[i + 2].col = FindCol(scopes[qs].tables[qt], toks_[i + 2].text);
    }
  }
  // Unqualified references.
  for (int i = 0; i < Size(); ++i) {
    if (!Name(i) || ann[i].role != Role::None) continue;
    if (i + 1 < Size() && toks_[i + 1].k == Tk::LParen) continue;  // function
    if (i > 0 && toks_[i - 1].k == Tk::Dot) continue;
    if (InsideCast(i) && IsW(i - 1, "AS")) continue;
    int s = ann[i].scope;
    const Scope& sc = scopes[s];
    std::vector<int> hits;
    for (size_t k = 0; k < sc.tables.size(); ++k)
      if (FindCol(sc.tables[k], toks_[i].text)) hits.push_back(static_cast<int>(k));
    if (hits.empty()) {
      // When no table of its own scope has the name, the enclosing scopes are searched outwards,
      // and the first table found wins. A name found nowhere keeps no role.
      for (int p = sc.parent; p >= 0 && hits.empty(); p = scopes[p].parent) {
        for (size_t k = 0; k < scopes[p].tables.size(); ++k)
          if (const ColumnInfo* c = FindCol(scopes[p].tables[k], toks_[i].text)) {
            ann[i].role = Role::ColRef;
            ann[i].col = c;
            ann[i].tableScope = p;
            ann[i].table = static_cast<int>(k);
            hits.push_back(static_cast<int>(k));
            break;
          }
      }
      continue;
    }
    // In a compound select, or when the name is an output name, an ORDER BY name takes the first
    // hit's column info. It is given no table here and is never marked to qualify.
    if (ann[i].clause == Clause::OrderBy && (sc.compound || IsOutputName(s, toks_[i].text))) {
      ann[i].role = Role::ColRef;
      ann[i].col = FindCol(sc.tables[hits[0]], toks_[i].text);
      continue;
    }
    int chosen = hits[0];
    if (hits.size() > 1) chosen = PreferredTable(s, toks_[i].text, hits);
    ann[i].role = Role::ColRef;
    ann[i].tableScope = s;
    ann[i].table = chosen;
    ann[i].col = FindCol(sc.tables[chosen], toks_[i].text);
    // A name several tables share is marked to qualify. It also gets addAlias when it is a whole
    // item at the select list's depth, for example id in "select distinct id, ...".
    if (hits.size() > 1) {
      ann[i].qualify = true;
      if (ann[i].clause == Clause::SelectList && toks_[i].depth == sc.depth) {
        bool start = i == sc.selectBegin || toks_[i - 1].k == Tk::Comma ||
                     IsW(i - 1, "DISTINCT");
        bool end = i + 1 >= Size() || toks_[i + 1].k == Tk::Comma || IsW(i + 1, "FROM");
        ann[i].addAlias = start && end;
      }
    }
  }
}

// The table a select list of the same scope qualifies that column with, else the first.
int Analysis::PreferredTable(int s, std::string_view name, const std::vector<int>& hits) {
  // A table is preferred when the scope's select list writes "q.name" for it and q is one of the
  // hit tables. For example, with "select b.id ... where id = 1" and both tables having id, the id
  // in the WHERE goes to b.
  const Scope& sc = scopes[s];
  if (sc.selectBegin >= 0) {
    for (int i = sc.selectBegin; i < sc.selectEnd && i < Size(); ++i) {
      if (ann[i].role == Role::Qualifier && i + 2 < Size() && ann[i].tableScope == s &&
          Name(i + 2) && EqNoCase(toks_[i + 2].text, name) &&
          std::find(hits.begin(), hits.end(), ann[i].table) != hits.end())
        return ann[i].table;
    }
  }
  return hits[0];
}

bool Analysis::InsideCast(int i) const {
  // Depth 0 cannot be inside CAST. Otherwise the '(' found is the nearest earlier one at one level
  // up, and the token before it decides whether it is CAST.
  int d = toks_[i].depth;
  if (d == 0) return false;
  for (int j = i - 1; j >= 0; --j) {
    if (toks_[j].k == Tk::LParen && toks_[j].depth == d - 1)
      return j > 0 && toks_[j - 1].k == Tk::Word && EqNoCase(toks_[j - 1].text, "CAST");
  }
  return false;
}


}  // namespace tv::db::sql
