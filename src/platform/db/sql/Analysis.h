#pragma once
// The one reading of a statement's structure, shared by the translator of local SQL and the
// rewriter of the SQL engines run: its scopes (each SELECT with the tables of its FROM), and for
// each token its scope, its clause, its role and the column a reference names.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/Translator.h"

namespace tv::db::sql {

enum class Clause { None, SelectList, From, On, Where, GroupBy, Having, OrderBy, Set, Values, Other };
enum class Role { None, TableRef, TableExt, AliasDef, Qualifier, ColRef, AliasName, DottedAlias, Skip };

struct TableRef {
  std::string stored;
  std::string alias;  // as written; empty when none
  const std::vector<ColumnInfo>* cols = nullptr;
  bool known = false;
};

// An item of a FROM in order: a table of the scope, or a subquery between `open` and `close`
// with the name written after it (empty when none).
struct FromItem {
  int table = -1;
  int open = -1, close = -1;
  std::string alias;
  std::string stored;  // the table's, in KnownFrom
};

struct Scope {
  int parent = -1;
  int depth = 0;
  bool isSelect = false;
  bool compound = false;
  std::vector<TableRef> tables;
  int selectBegin = -1, selectEnd = -1;  // select-list token range
  int groupBegin = -1, groupEnd = -1;    // GROUP BY list range
  bool hasOrderBy = false;
  std::vector<FromItem> from;
};

struct Ann {
  int scope = 0;
  Clause clause = Clause::None;
  Role role = Role::None;
  int table = -1;       // table index in `tableScope`
  int tableScope = -1;  // scope that owns the table
  const ColumnInfo* col = nullptr;
  bool qualify = false;   // unqualified column shared by joined tables
  bool addAlias = false;  // qualified select item keeps its written name
  bool dateValue = false;
  bool nullValue = false;  // '' written into a text column
  int valuePos = -1;       // position inside VALUES (...)
};

// What a statement asks of the books' schema, asked once: the passes of one translation share
// it (the local statement's and, for the server, its common SQL's).
class SchemaCache {
 public:
  explicit SchemaCache(const SchemaLookup& schema) : schema_(schema) {}
  // The stored name of a table as written, and a stored table's columns.
  const std::optional<std::string>& Resolve(const std::string& written) const;
  const std::vector<ColumnInfo>& Columns(const std::string& stored) const;

 private:
  const SchemaLookup& schema_;
  mutable std::map<std::string, std::vector<ColumnInfo>> columns_;
  mutable std::map<std::string, std::optional<std::string>> resolved_;
};

// The translation and the server's spelling over a schema already being asked.
Translation TranslateLocalSql(std::string_view localSql, const SchemaCache& schema);
std::string EngineSql(std::string_view sql, const SchemaCache& schema, SqlFlavor flavor);

// What the statement is written in: local SQL names tables as files ("mvt.db", 'mvt') and its
// columns are words; the engines' SQL also quotes names ("col", `col`) and has more clauses
// (ON CONFLICT, RETURNING, INDEXED BY).
enum class Spelling { Local, Engine };

class Analysis {
 public:
  Analysis(const std::vector<Token>& toks, const SchemaCache& schema, Spelling spelling);

  std::vector<Scope> scopes;
  std::vector<Ann> ann;       // one per token
  std::vector<int> insertCols;  // the words of INSERT INTO t (cols)
  std::string verb;           // the first word, upper case

  const std::optional<std::string>& Resolve(const std::string& written) const { return schema_.Resolve(written); }
  const std::vector<ColumnInfo>& Columns(const std::string& stored) const { return schema_.Columns(stored); }
  static const ColumnInfo* FindCol(const TableRef& t, std::string_view name);

  // The column a reference ending at `last` ("col", "q.col") names, with where it starts; when
  // no scope of its own holds it (a column a subquery in FROM passes up), the one all the
  // statement's tables agree on by kind. Nothing for a keyword, a call or anything else.
  std::optional<ColumnKind> KindOfReference(int last, int& start) const;

  // The FROM of the scope whose SELECT holds `i`. Empty when an item is neither a table of the
  // books nor a subquery.
  std::vector<FromItem> KnownFrom(int i) const;

  bool InsideCast(int i) const;

 private:
  // (the word is known where it is called: its length too)
  bool IsW(int i, std::string_view kw) const {
    return i >= 0 && i < Size() && toks_[i].k == Tk::Word && SameWord(toks_[i].text, kw);
  }
  int Size() const { return static_cast<int>(toks_.size()); }
  bool Name(int i) const;  // a word, or a quoted name in the engines' SQL
  int MatchParen(int open) const;
  int ReadTable(int i, int scope, bool allowAlias);
  bool AliasStop(int j) const;
  void Structure();
  void NameSubqueries();
  bool FindQualifier(int s, std::string_view q, int& scopeOut, int& tableOut);
  bool IsOutputName(int s, std::string_view name);
  void ResolveColumns();
  int PreferredTable(int s, std::string_view name, const std::vector<int>& hits);

  const std::vector<Token>& toks_;
  const SchemaCache& schema_;
  Spelling spelling_;
};

}  // namespace tv::db::sql
