/*
 * Keeps a cursor over an ordered list of row ids and parses text filters that narrow it. Open gets
 * column definitions from DoOpen, builds typed field objects and fills view_ through ApplyView.
 * Navigation moves pos_ inside view_ and calls MoreRows when it reaches the end of the ids read so
 * far; CurrentCell, ValueAt and DisplayTextAt read rows through RecordAt and a one-record buffer,
 * cur_. Edit, Insert/Append, Post, Cancel and Delete move between dsBrowse, dsEdit and dsInsert,
 * and patch view_ in place where the order allows. Most reads and moves first call SyncIfChanged
 * to take in changes made by other cursors, and every change goes out through DataEvent to
 * TDataSource objects and on to their TDataLink objects.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "platform/db/Engine.h"

using tv::db::Cell;
using tv::db::Record;

// ---- filter expressions --------------------------------------------------------------------
// `a='x' and b<>2 or (c='' and not d>=3)`: AND binds tighter than OR; '' matches null.
struct TDataSetFilter {
  // Or and And nodes hold two kids and Not holds one. A Compare node has no kids and uses the
  // operand members below.
  enum Kind { Or, And, Not, Compare } kind = Compare;
  std::vector<std::shared_ptr<TDataSetFilter>> kids;
  // Compare: left/right are a field index or a literal
  int leftField = -1, rightField = -1;
  // A literal side is a null Cell both for '' and for the bare word null, so the blank rule in
  // RecordMatches treats the two alike.
  Cell leftLit, rightLit;
  // Set only for literals that were read as numbers. The parser stores those as Float cells.
  bool leftIsNumberLit = false, rightIsNumberLit = false;
  // After parsing this is one of =, <>, <, >, <=, >=. != is rewritten to <>, and `is null` / `is
  // not null` become = / <> against a null literal.
  std::string op;
};

namespace {
// Recursive-descent parser that advances i through s. It holds s and fieldIndex by reference, so
// both must outlive the parse; fieldIndex returns a negative number for an unknown name.
struct FilterParser {
  const std::string& s;
  size_t i = 0;
  const std::function<int(const std::string&)>& fieldIndex;

  // The cast to unsigned char keeps isspace defined for bytes above 0x7F.
  void Ws() { while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i; }
  // Throws EDatabaseError quoting the complaint and the whole filter text. Because it is
  // [[noreturn]], callers can go on as if the error branch cannot fall through.
  [[noreturn]] void Error(const std::string& what) {
    throw EDatabaseError(AnsiString("Filter expression incorrectly formatted: ") + what.c_str() + " in \"" + s.c_str() + "\"");
  }
  // Matches kw case-insensitively after skipping blanks, but only when the next character cannot
  // continue a name. For example, in "orders='x'" the call Keyword("or") fails because 'd'
  // follows. kw must be lowercase, since only the input side is passed through tolower. On
  // failure, i stays just past the skipped blanks.
  bool Keyword(const char* kw) {
    Ws();
    size_t n = std::strlen(kw);
    // This length check comes before the loop so the loop never reads past the end of s.
    if (s.size() - i < n) return false;
    for (size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(s[i + k])) != kw[k]) return false;
    if (i + n < s.size() && (std::isalnum(static_cast<unsigned char>(s[i + n])) || s[i + n] == '_')) return false;
    i += n;
    return true;
  }
  using P = std::shared_ptr<TDataSet::FilterExpr>;
  // Builds a left-leaning chain: "a=1 or b=2 or c=3" gives Or(Or(a,b),c). Each operand comes from
  // ParseAnd, which is what makes AND bind tighter.
  P ParseOr() {
    P left = ParseAnd();
    while (Keyword("or")) {
      P node = std::make_shared<TDataSet::FilterExpr>();
      node->kind = TDataSet::FilterExpr::Or;
      node->kids = {left, ParseAnd()};
      left = node;
    }
    return left;
  }
  // Same left-leaning chain as ParseOr, one level down. Its operands come from ParseUnary, so
  // `not` binds tighter still.
  P ParseAnd() {
    P left = ParseUnary();
    while (Keyword("and")) {
      P node = std::make_shared<TDataSet::FilterExpr>();
      node->kind = TDataSet::FilterExpr::And;
      node->kids = {left, ParseUnary()};
      left = node;
    }
    return left;
  }
  // Reads a `not` prefix (applied recursively, so "not not a=1" nests twice), a parenthesised
  // expression, or a single comparison.
  P ParseUnary() {
    if (Keyword("not")) {
      P node = std::make_shared<TDataSet::FilterExpr>();
      node->kind = TDataSet::FilterExpr::Not;
      node->kids = {ParseUnary()};
      return node;
    }
    Ws();
    // The inner expression starts again at ParseOr, so the full precedence applies inside the
    // parentheses.
    if (i < s.size() && s[i] == '(') {
      ++i;
      P inner = ParseOr();
      Ws();
      if (i >= s.size() || s[i] != ')') Error("missing )");
      ++i;
      return inner;
    }
    P node = std::make_shared<TDataSet::FilterExpr>();
    node->kind = TDataSet::FilterExpr::Compare;
    Operand(node->leftField, node->leftLit, node->leftIsNumberLit);
    Ws();
    // Two-character operators are tried before their one-character prefixes, so "<=" is not read
    // as "<" followed by a stray "=".
    static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
    bool found = false;
    for (const char* op : ops) {
      size_t n = std::strlen(op);
      if (s.compare(i, n, op) == 0) {
        node->op = op;
        if (node->op == "!=") node->op = "<>";
        i += n;
        found = true;
        break;
      }
    }
    // With no operator symbol, the only other form accepted is `is [not] null`; anything else is
    // an error.
    if (!found) {
      if (Keyword("is")) {
        bool negate = Keyword("not");
        if (!Keyword("null")) Error("expected null");
        // For example, "a is not null" becomes a <> null, which RecordMatches evaluates as true
        // exactly when a is not blank.
        node->op = negate ? "<>" : "=";
        node->rightLit = Cell();
        return node;
      }
      Error("expected a comparison");
    }
    Operand(node->rightField, node->rightLit, node->rightIsNumberLit);
    return node;
  }
  // Fills either field or lit, leaving the other untouched. It reads a quoted text, a number, the
  // word null, or a field name.
  void Operand(int& field, Cell& lit, bool& isNumber) {
    Ws();
    if (i >= s.size()) Error("unexpected end");
    char c = s[i];
    // Either quote character opens a text, and the same character closes it. A doubled quote
    // stands for one, so 'O''Brien' yields O'Brien.
    if (c == '\'' || c == '"') {
      std::string v;
      ++i;
      while (true) {
        if (i >= s.size()) Error("unterminated text");
        if (s[i] == c) {
          if (i + 1 < s.size() && s[i + 1] == c) { v += c; i += 2; continue; }
          ++i;
          break;
        }
        v += s[i++];
      }
      // An empty quoted text becomes null, which is what lets '' match null fields.
      lit = v.empty() ? Cell() : Cell::String(v);
      return;
    }
    // The scan covers digits, dots and e/E, and strtod then takes what it can from that slice. For
    // example, "-3.5e2" yields -350.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      size_t b = i++;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == 'e' || s[i] == 'E'))
        ++i;
      lit = Cell::Float(std::strtod(s.substr(b, i - b).c_str(), nullptr));
      isNumber = true;
      return;
    }
    std::string name;
    // Brackets let a name contain blanks or operator characters, as in [Due Date].
    if (c == '[') {
      size_t e = s.find(']', i);
      if (e == std::string::npos) Error("missing ]");
      name = s.substr(i + 1, e - i - 1);
      i = e + 1;
    } else {
      size_t b = i;
      // Bare names may contain dots and bytes of 0x80 and above, so qualified names and non-ASCII
      // letters stay one token.
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.' ||
                              static_cast<unsigned char>(s[i]) >= 0x80))
        ++i;
      name = s.substr(b, i - b);
    }
    if (name.empty()) Error("unexpected character");
    // A bare null in any letter case is a literal, never a field lookup.
    if (tv::db::Lower(name) == "null") { lit = Cell(); return; }
    field = fieldIndex(name);
    // An unknown name aborts the whole parse with an error naming it.
    if (field < 0) Error("field '" + name + "' not found");
  }
};

// Compares numerically when the field type is numeric or boolean, or when neither side is text. In
// that case a text side goes through strtod, so an unparsable text counts as 0. For example, with
// ftInteger, Integer 10 against Text "9" gives 1. Otherwise both sides are compared as bytes, with
// non-text cells rendered by CellText. The result is always -1, 0 or 1.
int CompareCells(const Cell& a, const Cell& b, TFieldType t) {
  bool numeric = tv::db::IsNumericType(t) || t == ftBoolean ||
                 (a.kind != Cell::Text && b.kind != Cell::Text);
  if (numeric) {
    double x = a.kind == Cell::Text ? std::strtod(a.s.c_str(), nullptr) : a.Number();
    double y = b.kind == Cell::Text ? std::strtod(b.s.c_str(), nullptr) : b.Number();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  std::string x = a.kind == Cell::Text ? a.s : tv::db::CellText(a, t, false).str();
  std::string y = b.kind == Cell::Text ? b.s : tv::db::CellText(b, t, false).str();
  return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// Null and empty text are the same "blank" for both filters and Locate.
bool IsBlank(const Cell& c) { return c.IsNull() || (c.kind == Cell::Text && c.s.empty()); }

// Literal of a filter adapted to the field it is compared with.
Cell Adapt(const Cell& lit, TFieldType t) {
  // Only text literals are adapted; numbers and nulls pass through unchanged. For a numeric field,
  // "12.5" becomes Float 12.5 when strtod consumes the whole text. Failing that, TryStrToFloat
  // gets a second try, and if both fail the text is kept, which CompareCells later reads with
  // strtod.
  if (lit.kind != Cell::Text) return lit;
  if (tv::db::IsNumericType(t)) {
    char* end = nullptr;
    double d = std::strtod(lit.s.c_str(), &end);
    if (end && *end == 0) return Cell::Float(d);
    double v;
    if (TryStrToFloat(AnsiString(lit.s), v)) return Cell::Float(v);
    return lit;
  }
  // A date literal is rewritten in the form DateTimeToIsoText produces, date-only for ftDate and
  // with time for ftDateTime. ISO input is tried before the locale date format.
  if (t == ftDate || t == ftDateTime) {
    TDateTime d;
    if (tv::db::IsoTextToDateTime(lit.s, d)) return Cell::String(tv::db::DateTimeToIsoText(d, t == ftDateTime));
    if (TryStrToDate(AnsiString(lit.s), d)) return Cell::String(tv::db::DateTimeToIsoText(d, t == ftDateTime));
    return lit;
  }
  // A boolean literal becomes Integer 1 or 0, which CompareCells then compares numerically because
  // the type is ftBoolean.
  if (t == ftBoolean) {
    bool b;
    if (tv::db::ParseBool(lit.s, b)) return Cell::Integer(b ? 1 : 0);
  }
  return lit;
}
}  // namespace

// ---- fields list -------------------------------------------------------------------------------
TField* TFields::operator[](int i) const {
  // Throws instead of indexing out of range; any negative index is rejected too.
  if (i < 0 || i >= static_cast<int>(ds_->fields_.size())) throw EDatabaseError("List index out of bounds (" + IntToStr(i) + ")");
  return ds_->fields_[static_cast<size_t>(i)].get();
}
int TFields::Count() const { return static_cast<int>(ds_->fields_.size()); }

// ---- dataset ------------------------------------------------------------------------------
TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  for (TDataSource* ds : sources_) ds->SetDataSet(nullptr);
  // This unregisters even when Close has already done so.
  tv::db::UnregisterOpen(this);
}

// Every write path calls this when CanModify is false; it throws an engine error carrying
// DBIERR_READONLY.
void TDataSet::ReadOnlyError() const {
  tv::db::ThrowEngine(DBIERR_READONLY, "Cannot modify a read-only dataset.");
}

// Keeps the existing field objects when the columns match in order, name (exact comparison), type
// and size, so TField pointers held elsewhere survive a reopen. Any difference rebuilds the whole
// list. Each field's index is its column position, which is also its slot in a Record.
void TDataSet::CreateFields(const std::vector<ColumnDef>& columns) {
  bool same = columns.size() == fields_.size();
  for (size_t k = 0; same && k < columns.size(); ++k)
    same = fields_[k]->FieldName == AnsiString(columns[k].name) && fields_[k]->DataType() == columns[k].type &&
           fields_[k]->Size() == columns[k].size;
  if (same) return;
  fields_.clear();
  int idx = 0;
  for (const auto& c : columns) {
    std::unique_ptr<TField> f;
    AnsiString n(c.name);
    // Several types share one field class (for example, ftAutoInc and ftWord use TIntegerField),
    // and any type not listed gets a plain TField.
    switch (c.type) {
      case ftString: f = std::make_unique<TStringField>(this, n, c.type, c.size, idx); break;
      case ftFloat: f = std::make_unique<TFloatField>(this, n, c.type, c.size, idx); break;
      case ftCurrency: f = std::make_unique<TCurrencyField>(this, n, c.type, c.size, idx); break;
      case ftSmallint: f = std::make_unique<TSmallintField>(this, n, c.type, c.size, idx); break;
      case ftInteger: case ftAutoInc: case ftWord: f = std::make_unique<TIntegerField>(this, n, c.type, c.size, idx); break;
      case ftDate: f = std::make_unique<TDateField>(this, n, c.type, c.size, idx); break;
      case ftDateTime: case ftTime: f = std::make_unique<TDateTimeField>(this, n, c.type, c.size, idx); break;
      case ftBoolean: f = std::make_unique<TBooleanField>(this, n, c.type, c.size, idx); break;
      case ftMemo: case ftBlob: f = std::make_unique<TMemoField>(this, n, c.type, c.size, idx); break;
      default: f = std::make_unique<TField>(this, n, c.type, c.size, idx); break;
    }
    fields_.push_back(std::move(f));
    ++idx;
  }
}

void TDataSet::Open() {
  // Opening an open dataset does nothing and sends no events.
  if (state_ != dsInactive) return;
  std::vector<ColumnDef> cols;
  DoOpen(cols);
  CreateFields(cols);
  // The state becomes dsBrowse before the view is built. If ApplyView throws, the state returns to
  // inactive, DoClose runs and the exception goes on, although the fields created above remain.
  state_ = dsBrowse;
  try {
    ApplyView(-1, 0);
  } catch (...) {
    state_ = dsInactive;
    DoClose();
    throw;
  }
  // After opening, the cursor is on the first row with Bof set, and Eof is set only when there are
  // no rows.
  bof_ = true;
  eof_ = view_.empty();
  // MarkSynced follows the build of the view, as it does after every rebuild or patch in this
  // file.
  MarkSynced();
  if (AfterOpen) AfterOpen(this);
  DataEvent(static_cast<int>(TDataSource::Event::Active));
}

void TDataSet::Close() {
  if (state_ == dsInactive) return;
  // BeforeClose runs while the dataset is still in its old state and before any data is dropped.
  if (BeforeClose) BeforeClose(this);
  state_ = dsInactive;
  DoClose();
  view_.clear();
  // shrink_to_fit gives back the memory of a large view, not just its contents.
  view_.shrink_to_fit();
  cur_.reset();
  curLoaded_ = false;
  pos_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  tv::db::UnregisterOpen(this);
  DataEvent(static_cast<int>(TDataSource::Event::Active));
}

// Reads every id that LoadOrder yields, in that order, and passes the next 64 ids (fewer near the
// end) as a read-ahead hint. With 150 ids, the call at k=100 passes 50. fn runs only for rows
// ReadRecord could read.
void TDataSet::ScanAll(const std::function<void(std::int64_t, const Record&)>& fn) {
  std::vector<std::int64_t> ids;
  LoadOrder(ids);
  Record rec;
  for (size_t k = 0; k < ids.size(); ++k) {
    int n = static_cast<int>(std::min<size_t>(64, ids.size() - k));
    if (ReadRecord(ids[k], rec, &ids[k], n)) fn(ids[k], rec);
  }
}

// A bulk read path. It returns false, and does nothing beyond First, when the dataset is empty,
// filtered, watched by sources, has an AfterScroll handler, is not browsing, or when ScanAllIsView
// is false. In any of those cases the caller must walk the rows one by one.
bool TDataSet::ReadAllRowsAtOnce(const std::function<void(const Record&)>& row) {
  First();
  if (eof_ || filtered_ || !sources_.empty() || AfterScroll || state_ != dsBrowse || !ScanAllIsView()) return false;
  ScanAll([&](std::int64_t, const Record& r) { row(r); });
  // Where the walk ends: on the last row, at Eof; Bof only when that row is also the first.
  AllRows();
  // For example, a single row ends with pos 0 and both Eof and Bof set; with three rows, pos is 2
  // and only Eof is set.
  GoTo(static_cast<int>(view_.size()) - 1);
  eof_ = true;
  bof_ = view_.size() == 1;
  return true;
}

// Rebuilds view_ and places the cursor on keepId if it is still present, otherwise near
// fallbackPos. A filtered dataset with non-blank filter text reads every page, parses the text
// again and keeps the ids whose rows match. Otherwise the plain order is used.
void TDataSet::ApplyView(std::int64_t keepId, int fallbackPos) {
  std::vector<std::int64_t> v;
  if (filtered_ && !filterText_.Trim().IsEmpty()) {
    // Accepts a qualified name by retrying with the part after the last dot, so "orders.total"
    // finds a field named total.
    auto byName = [this](const std::string& n) {
      TField* f = FindField(AnsiString(n));
      if (!f) {
        size_t dot = n.rfind('.');
        if (dot != std::string::npos) f = FindField(AnsiString(n.substr(dot + 1)));
      }
      return f ? f->Index() : -1;
    };
    std::function<int(const std::string&)> fi = byName;
    {
      std::vector<std::int64_t> rest;  // a filter looks at every row
      // MoreRows is called with a scratch vector and a count of 0 until it returns false.
      while (MoreRows(rest, 0)) {
      }
    }
    std::string text = filterText_.str();
    FilterParser p{text, 0, fi};
    filter_ = p.ParseOr();
    p.Ws();
    // The whole text must be consumed, so "a=1 b=2" fails with "unexpected text" instead of
    // ignoring b=2.
    if (p.i != text.size()) p.Error("unexpected text");
    ScanAll([&](std::int64_t id, const Record& r) {
      if (RecordMatches(r)) v.push_back(id);
    });
  } else {
    filter_.reset();
    LoadOrder(v);
    // filtered without a condition: every row, and no more pages to read on
    if (filtered_)
      while (MoreRows(v, 0)) {
      }
  }
  view_.swap(v);
  // This flag chooses between binary and linear search in PosOfId, so it must be recomputed
  // whenever view_ changes.
  viewSorted_ = std::is_sorted(view_.begin(), view_.end());
  int p = keepId >= 0 ? PosOfId(keepId) : -1;
  if (!filtered_) {
    // A source read in pages: read on until the kept row (or the fallback position) shows.
    while (keepId >= 0 && p < 0) {
      size_t from = view_.size();
      if (!MoreRows(view_, 4096)) break;
      auto it = std::find(view_.begin() + static_cast<std::ptrdiff_t>(from), view_.end(), keepId);
      if (it != view_.end()) p = static_cast<int>(it - view_.begin());
    }
    // Asks for just enough ids to reach the fallback position. For example, with 100 ids and a
    // fallback of 250, it requests 151.
    while (p < 0 && fallbackPos >= static_cast<int>(view_.size()) &&
           MoreRows(view_, static_cast<size_t>(fallbackPos) + 1 - view_.size())) {
    }
    viewSorted_ = std::is_sorted(view_.begin(), view_.end());
  }
  // With 4 rows, a fallback of 10 becomes 3. A fallback of -1 is raised to 0 by the line after
  // next, and an empty view leaves -1.
  if (p < 0) p = std::min(fallbackPos, static_cast<int>(view_.size()) - 1);
  if (view_.empty()) p = -1;
  if (p < 0 && !view_.empty()) p = 0;
  pos_ = p;
  curLoaded_ = false;
  // Bof and Eof are set here only for an empty view; for a non-empty view the callers set them.
  if (view_.empty()) bof_ = eof_ = true;
}

// Evaluates the tree recursively. Or and And short-circuit, so the right side is skipped once the
// left decides.
bool TDataSet::RecordMatches(const Record& rec) const {
  if (!filter_) return true;
  std::function<bool(const FilterExpr&)> eval = [&](const FilterExpr& e) -> bool {
    switch (e.kind) {
      case FilterExpr::Or: return eval(*e.kids[0]) || eval(*e.kids[1]);
      case FilterExpr::And: return eval(*e.kids[0]) && eval(*e.kids[1]);
      case FilterExpr::Not: return !eval(*e.kids[0]);
      case FilterExpr::Compare: break;
    }
    // The comparison type comes from the left field, else the right field, else ftString when both
    // sides are literals. Literals are then adapted to that type.
    TFieldType t = ftString;
    Cell a, b;
    if (e.leftField >= 0) {
      t = fields_[static_cast<size_t>(e.leftField)]->DataType();
      a = rec[static_cast<size_t>(e.leftField)];
    }
    if (e.rightField >= 0) {
      if (e.leftField < 0) t = fields_[static_cast<size_t>(e.rightField)]->DataType();
      b = rec[static_cast<size_t>(e.rightField)];
    }
    if (e.leftField < 0) a = Adapt(e.leftLit, t);
    if (e.rightField < 0) b = Adapt(e.rightLit, t);
    // If either side is blank, = holds only when both are blank, <> holds unless both are blank,
    // and every ordering operator is false. For example, a < '' is never true.
    bool blankA = IsBlank(a), blankB = IsBlank(b);
    if (blankA || blankB) {
      bool both = blankA && blankB;
      if (e.op == "=") return both;
      if (e.op == "<>") return !both;
      return false;
    }
    int c = CompareCells(a, b, t);
    if (e.op == "=") return c == 0;
    if (e.op == "<>") return c != 0;
    if (e.op == "<") return c < 0;
    if (e.op == ">") return c > 0;
    if (e.op == "<=") return c <= 0;
    // This final case covers >=.
    return c >= 0;
  };
  return eval(*filter_);
}

// Uses binary search when view_ is in ascending id order and a linear scan otherwise. It returns
// -1 when the id is absent.
int TDataSet::PosOfId(std::int64_t id) const {
  if (viewSorted_) {
    auto it = std::lower_bound(view_.begin(), view_.end(), id);
    if (it != view_.end() && *it == id) return static_cast<int>(it - view_.begin());
    return -1;
  }
  auto it = std::find(view_.begin(), view_.end(), id);
  return it == view_.end() ? -1 : static_cast<int>(it - view_.begin());
}

// Returns a pointer into one thread_local buffer, so the result is valid only until the next
// RecordAt call on the same thread. LoadCurrent copies it for that reason.
const Record* TDataSet::RecordAt(int pos) const {
  static thread_local Record buf;
  if (pos < 0 || pos >= static_cast<int>(view_.size())) return nullptr;
  // read ahead in the direction of travel
  int start = pos;
  // Moving backward, the hint window starts up to 63 rows earlier. For example, with lastRead_ 100
  // and pos 99, rows 36 to 99 are hinted. Moving forward, the window runs from pos onward.
  if (lastRead_ >= 0 && pos < lastRead_) start = std::max(0, pos - 63);
  lastRead_ = pos;
  int n = static_cast<int>(std::min<size_t>(64, view_.size() - static_cast<size_t>(start)));
  const std::int64_t* hint = &view_[static_cast<size_t>(start)];
  // ReadRecord is not const, and this method is called from const readers such as CurrentCell.
  auto* self = const_cast<TDataSet*>(this);
  if (!self->ReadRecord(view_[static_cast<size_t>(pos)], buf, hint, n)) return nullptr;
  return &buf;
}

// Copies the row at pos_ into cur_ at most once per position, until curLoaded_ is cleared. A row
// that cannot be read becomes all nulls, and a short record is padded so that every field index is
// in range.
void TDataSet::LoadCurrent() const {
  if (curLoaded_) return;
  if (!cur_) cur_ = std::make_unique<Record>();
  const Record* r = RecordAt(pos_);
  if (r) *cur_ = *r;
  else cur_->assign(fields_.size(), Cell());
  if (cur_->size() < fields_.size()) cur_->resize(fields_.size());
  curLoaded_ = true;
}

const Cell& TDataSet::CurrentCell(int fieldIndex) const {
  static const Cell null;
  if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  SyncIfChanged();
  // While a grid paints another row, that row's cell is returned without moving the cursor. During
  // an insert, painted rows after the new row map one back in view_, since the new row is not in
  // it: with insertPos_ 3, painted row 5 reads view row 4.
  if (paintRow_ >= 0 && paintRow_ != ActiveRow()) {
    int r = paintRow_;
    if (state_ == dsInsert && r > ActiveRow()) --r;
    const Record* rec = RecordAt(r);
    if (!rec || fieldIndex < 0 || fieldIndex >= static_cast<int>(rec->size())) return null;
    return (*rec)[static_cast<size_t>(fieldIndex)];
  }
  // Only browsing loads from the source. In edit and insert states, cur_ already holds the buffer
  // being edited.
  if (state_ == dsBrowse) {
    if (pos_ < 0) return null;
    LoadCurrent();
  }
  // Out-of-range indexes get a reference to a static null cell, never an exception.
  if (!cur_ || fieldIndex < 0 || fieldIndex >= static_cast<int>(cur_->size())) return null;
  return (*cur_)[static_cast<size_t>(fieldIndex)];
}

// Relies on Edit or BeginNewRecord having sized cur_ and changed_ to the field count. The changed_
// flags later tell DoUpdate and OrderDependsOn which columns were written.
void TDataSet::WriteCell(int fieldIndex, Cell&& value, TField* field) {
  if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
  if (field && field->ReadOnly) throw EDatabaseError("Field '" + field->FieldName + "' cannot be modified");
  (*cur_)[static_cast<size_t>(fieldIndex)] = std::move(value);
  changed_[static_cast<size_t>(fieldIndex)] = true;
  modified_ = true;
  // A Record event names the field so links can refresh just that value.
  DataEvent(static_cast<int>(TDataSource::Event::Record), field);
}

// Binary search of where a row goes in the (unfiltered) view.
int TDataSet::PlaceOf(std::int64_t id, const Record& rec) {
  int lo = 0, hi = static_cast<int>(view_.size());
  Record probe;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    std::int64_t other = view_[static_cast<size_t>(mid)];
    if (!ReadRecord(other, probe, &other, 1)) return -1;  // a row gone behind our back
    if (CompareInOrder(other, probe, id, rec) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Position of a row in the view: by its old values when known, else by a scan.
int TDataSet::FindRow(std::int64_t id, const Record* old) {
  // The place found from the old values counts only if the id actually sits there. Otherwise the
  // search falls back to PosOfId.
  if (old) {
    int p = PlaceOf(id, *old);
    if (p >= 0 && p < static_cast<int>(view_.size()) && view_[static_cast<size_t>(p)] == id) return p;
  }
  return PosOfId(id);
}

// Returns -2 when the row no longer exists, -1 when a probe could not be read, or else the index
// where the id was inserted. Only the new neighbours are checked to decide whether the ids are
// still ascending.
int TDataSet::PlaceRow(std::int64_t id) {
  Record rec;
  if (!ReadFresh(id, rec)) return -2;  // deleted since: nothing to show
  int p = PlaceOf(id, rec);
  if (p < 0) return -1;
  view_.insert(view_.begin() + p, id);
  auto n = static_cast<int>(view_.size());
  if (viewSorted_ && ((p > 0 && view_[static_cast<size_t>(p - 1)] > id) || (p + 1 < n && view_[static_cast<size_t>(p + 1)] < id)))
    viewSorted_ = false;
  // Inserting at or before the cursor shifts pos_ so the cursor stays on the same row.
  if (p <= pos_) ++pos_;
  return p;
}

// Applies the row changes other cursors made instead of reloading the whole order.
bool TDataSet::PatchView() {
  if (filtered_ || !PlacesInOrder()) return false;
  std::vector<RowNote> notes;
  if (!RowChangesSinceSync(notes)) return false;
  for (const auto& n : notes) {
    if (n.op == 'u' || n.op == 'd') {
      int p = FindRow(n.id, n.old.get());
      if (p >= 0) {
        view_.erase(view_.begin() + p);
        // The cursor moves back one when the removed row lay before it or when it now points past
        // the end.
        if (p < pos_ || pos_ >= static_cast<int>(view_.size())) --pos_;
      }
    }
    // A result of -2 (a row deleted since) is accepted and simply not shown; only -1 aborts the
    // patch.
    if ((n.op == 'u' || n.op == 'i') && PlaceRow(n.id) == -1) return false;
  }
  // If rows remain but the cursor was left at -1 by removals, it lands on the first row.
  if (pos_ < 0 && !view_.empty()) pos_ = 0;
  curLoaded_ = false;
  if (view_.empty()) bof_ = eof_ = true;
  return true;
}

// This is const so getters can call it. It runs only while browsing, and syncing_ stops a nested
// call made during the patch or reload from starting another.
void TDataSet::SyncIfChanged() const {
  if (state_ != dsBrowse || syncing_) return;
  if (!SourceChanged()) return;
  auto* self = const_cast<TDataSet*>(this);
  self->syncing_ = true;
  try {
    // a patch that cannot finish leaves a reload to put everything right
    if (self->PatchView()) {
      self->MarkSynced();
      self->syncing_ = false;
      return;
    }
    self->Resync();
  } catch (...) {
    self->syncing_ = false;
    throw;
  }
  self->syncing_ = false;
}

// Remembers the id under the cursor and the edge flags, drops cached rows and rebuilds the view on
// that id, or near the old position if the id is gone. Eof or Bof survives only if the cursor is
// still on the last or first row.
void TDataSet::Resync() {
  std::int64_t id = pos_ >= 0 && pos_ < static_cast<int>(view_.size()) ? view_[static_cast<size_t>(pos_)] : -1;
  bool wasEof = eof_, wasBof = bof_;
  DropCache();
  ApplyView(id, std::max(pos_, 0));
  MarkSynced();
  if (!view_.empty()) {
    eof_ = wasEof && pos_ == static_cast<int>(view_.size()) - 1;
    bof_ = wasBof && pos_ == 0;
  }
}

// ---- navigation --------------------------------------------------------------------------------
void TDataSet::CheckBrowseMode() {
  // Moving the cursor ends any edit: a modified buffer is posted, which may throw, and an
  // untouched one is cancelled.
  if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  if (state_ == dsEdit || state_ == dsInsert) {
    if (modified_) Post();
    else Cancel();
  }
}

void TDataSet::Scrolled() {
  // AfterScroll runs before the sources hear about the move.
  if (AfterScroll) AfterScroll(this);
  DataEvent(static_cast<int>(TDataSource::Event::Scroll));
}

void TDataSet::GoTo(int pos, bool scrolled) {
  // No bounds check is made here; callers pass a valid index or -1.
  pos_ = pos;
  curLoaded_ = false;
  if (scrolled) Scrolled();
}

void TDataSet::First() {
  CheckBrowseMode();
  SyncIfChanged();
  // Bof is set even when rows exist; Eof only when there are none.
  GoTo(view_.empty() ? -1 : 0);
  bof_ = true;
  eof_ = view_.empty();
}

void TDataSet::Last() {
  CheckBrowseMode();
  SyncIfChanged();
  // AllRows first, so that Last is the true last row and not the end of the pages read so far.
  AllRows();
  GoTo(static_cast<int>(view_.size()) - 1);
  eof_ = true;
  bof_ = view_.empty();
}

void TDataSet::Next() {
  CheckBrowseMode();
  SyncIfChanged();
  // At the end of the ids read so far, an unfiltered dataset asks for 256 more. If none come, Eof
  // is set and the cursor stays put.
  if (pos_ + 1 >= static_cast<int>(view_.size()) && !filtered_) MoreRows(view_, 256);
  if (pos_ + 1 < static_cast<int>(view_.size())) {
    bof_ = eof_ = false;
    GoTo(pos_ + 1);
  } else {
    eof_ = true;
  }
}

void TDataSet::Prior() {
  CheckBrowseMode();
  SyncIfChanged();
  // At the first row the cursor stays put and only Bof is set.
  if (pos_ > 0) {
    bof_ = eof_ = false;
    GoTo(pos_ - 1);
  } else {
    bof_ = true;
  }
}

// Clamps the move to the view and returns the distance actually moved. For example, with 5 rows,
// pos 3 and MoveBy(4), the cursor goes to row 4, returns 1 and sets Eof. A clamped backward move
// sets Bof.
int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  SyncIfChanged();
  if (distance > 0 && pos_ + distance >= static_cast<int>(view_.size()) && !filtered_)
    MoreRows(view_, static_cast<size_t>(pos_ + distance + 1) - view_.size());
  if (view_.empty()) return 0;
  int target = std::clamp(pos_ + distance, 0, static_cast<int>(view_.size()) - 1);
  int moved = target - pos_;
  bof_ = distance < 0 && moved != distance;
  eof_ = distance > 0 && moved != distance;
  if (moved != 0) GoTo(target);
  return moved;
}

bool TDataSet::GetEof() const {
  SyncIfChanged();
  // A closed dataset reports both Eof and Bof.
  return state_ == dsInactive || eof_;
}
bool TDataSet::GetBof() const {
  SyncIfChanged();
  return state_ == dsInactive || bof_;
}

bool TDataSet::IsEmpty() const {
  SyncIfChanged();
  // When no ids have been read yet, it asks for one more, so a source that reads in pages is not
  // reported empty too early.
  if (view_.empty() && state_ != dsInactive && !filtered_) const_cast<TDataSet*>(this)->MoreRows(const_cast<TDataSet*>(this)->view_, 1);
  // A pending insert counts as content, so IsEmpty is false during it.
  return view_.empty() && state_ != dsInsert;
}

int TDataSet::GetRecNo() const {
  SyncIfChanged();
  // The number is 1-based, and -1 while inserting or when there is no current row.
  if (state_ == dsInsert || pos_ < 0) return -1;
  return pos_ + 1;
}

void TDataSet::SetRecNo(const int& v) {
  CheckBrowseMode();
  SyncIfChanged();
  // Asks for enough ids to reach v; a number still out of range is ignored without error or event.
  if (v > static_cast<int>(view_.size()) && !filtered_) MoreRows(view_, static_cast<size_t>(v) - view_.size());
  if (v < 1 || v > static_cast<int>(view_.size())) return;
  bof_ = eof_ = false;
  GoTo(v - 1);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  // Refresh always reloads the view, whether or not the source reports a change.
  Resync();
  DataEvent(static_cast<int>(TDataSource::Event::DataSet));
}

// ---- editing ----------------------------------------------------------------------------------
void TDataSet::Edit() {
  // Calling Edit while already editing does nothing. On an empty dataset, Edit starts an insert.
  if (state_ == dsEdit || state_ == dsInsert) return;
  if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  SyncIfChanged();
  if (view_.empty()) {
    Insert();
    return;
  }
  if (!CanModify()) ReadOnlyError();
  if (BeforeEdit) BeforeEdit(this);
  curLoaded_ = false;
  LoadCurrent();
  // seen_ keeps the values as they were when the edit began.
  seen_ = std::make_unique<Record>(*cur_);
  changed_.assign(fields_.size(), false);
  modified_ = false;
  state_ = dsEdit;
  DataEvent(static_cast<int>(TDataSource::Event::State));
}

void TDataSet::Append() { BeginNewRecord(true); }

void TDataSet::Insert() { BeginNewRecord(false); }

// Append puts the new row after the last one; Insert before the current one.
void TDataSet::BeginNewRecord(bool append) {
  CheckBrowseMode();
  if (!CanModify()) ReadOnlyError();
  if (BeforeInsert) BeforeInsert(this);
  SyncIfChanged();
  // The new row starts as all nulls and counts as loaded, so no read from the source replaces it.
  if (!cur_) cur_ = std::make_unique<Record>();
  cur_->assign(fields_.size(), Cell());
  curLoaded_ = true;
  changed_.assign(fields_.size(), false);
  modified_ = false;
  appending_ = append;
  if (append) {
    // The whole order is read so that insertPos_ is the real end.
    AllRows();  // the end of the order
    insertPos_ = static_cast<int>(view_.size());
    eof_ = true;
    bof_ = false;
  } else {
    // On an empty dataset pos_ is -1, so the insert goes at 0.
    insertPos_ = std::max(pos_, 0);
  }
  state_ = dsInsert;
  // OnNewRecord runs in dsInsert, so field writes made there are accepted as defaults.
  if (OnNewRecord) OnNewRecord(this);
  if (AfterInsert) AfterInsert(this);
  DataEvent(static_cast<int>(TDataSource::Event::State));
  DataEvent(static_cast<int>(TDataSource::Event::DataSet));
}

void TDataSet::Post() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  // The Update event reaches the sources even while controls are disabled, so editors can push
  // their values into cur_ before BeforePost sees the row.
  DataEvent(static_cast<int>(TDataSource::Event::Update));
  if (BeforePost) BeforePost(this);
  // The handler settled the row itself (wrote it elsewhere and cancelled the edit): nothing
  // is left to write, and whoever posted goes on.
  if (state_ != dsEdit && state_ != dsInsert) return;
  if (state_ == dsInsert) {
    // the whole order first: a row written now would show again in a later page
    AllRows();
    // DoInsert returns the id the new row received.
    std::int64_t id = DoInsert(*cur_);
    std::vector<bool> all(fields_.size(), true);
    // The state returns to dsBrowse before placing the row, because PlaceRow and ApplyView work on
    // the browse view.
    state_ = dsBrowse;
    // OrderDependsOn(all), with every column marked, asks whether the order depends on any column.
    // If it does and the view is kept by values, the new row is placed by a binary search; if the
    // search fails, the view is rebuilt around the new id.
    if (!filtered_ && OrderDependsOn(all) && PlacesInOrder()) {
      // keyed order: the new row goes to its place without reloading the order
      int at = PlaceRow(id);
      if (at < 0) ApplyView(id, insertPos_);
      else pos_ = at;
    } else if (filtered_ || OrderDependsOn(all) || !appending_) {
      if (!filtered_ && !OrderDependsOn(all)) {
        // unkeyed table: the row shows where it was inserted for the life of this view
        view_.insert(view_.begin() + std::min<size_t>(static_cast<size_t>(insertPos_), view_.size()), id);
        viewSorted_ = std::is_sorted(view_.begin(), view_.end());
        pos_ = PosOfId(id);
      } else {
        ApplyView(id, insertPos_);
      }
    } else {
      // A plain Append on an unkeyed, unfiltered view just adds the id at the end.
      view_.push_back(id);
      if (viewSorted_ && view_.size() > 1 && view_[view_.size() - 2] > id) viewSorted_ = false;
      pos_ = static_cast<int>(view_.size()) - 1;
    }
  } else {
    std::int64_t id = view_[static_cast<size_t>(pos_)];
    // When the changed columns affect the order, the whole order is read before writing, as the
    // insert branch does.
    if (OrderDependsOn(changed_)) AllRows();
    DoUpdate(id, *cur_, changed_);
    state_ = dsBrowse;
    if (!filtered_ && OrderDependsOn(changed_) && PlacesInOrder()) {
      int was = pos_;
      view_.erase(view_.begin() + pos_);
      // pos_ is set to -1 so PlaceRow's cursor shift does not apply; the returned place replaces
      // it.
      pos_ = -1;
      int at = PlaceRow(id);
      if (at < 0) ApplyView(id, was);
      else pos_ = at;
    } else if (filtered_ || OrderDependsOn(changed_)) {
      // In a filtered view the edited row may no longer match. The rebuild keeps it if it still
      // does, and otherwise stays near the old position.
      ApplyView(id, pos_);
    }
  }
  MarkSynced();
  curLoaded_ = false;
  modified_ = false;
  eof_ = bof_ = false;
  if (view_.empty()) eof_ = bof_ = true;
  if (AfterPost) AfterPost(this);
  DataEvent(static_cast<int>(TDataSource::Event::State));
  DataEvent(static_cast<int>(TDataSource::Event::DataSet));
}

void TDataSet::Cancel() {
  // Cancelling outside an edit does nothing. The buffer is dropped simply by marking cur_
  // unloaded, so the next read takes the stored row again.
  if (state_ != dsEdit && state_ != dsInsert) return;
  bool inserting = state_ == dsInsert;
  state_ = dsBrowse;
  curLoaded_ = false;
  modified_ = false;
  if (inserting) {
    // After a cancelled insert, the edge flags reflect only whether there are rows at all.
    eof_ = view_.empty();
    bof_ = view_.empty();
  }
  DataEvent(static_cast<int>(TDataSource::Event::State));
  DataEvent(static_cast<int>(TDataSource::Event::DataSet));
}

void TDataSet::Delete() {
  if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  // Deleting during an insert just cancels it. During an edit the changes are discarded, not
  // posted, and the stored row is deleted.
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (state_ == dsEdit) Cancel();
  SyncIfChanged();
  if (view_.empty() || pos_ < 0) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  if (!CanModify()) ReadOnlyError();
  if (BeforeDelete) BeforeDelete(this);
  std::int64_t id = view_[static_cast<size_t>(pos_)];
  curLoaded_ = false;
  LoadCurrent();
  // seen_ holds the row's values as they were just before the delete.
  seen_ = std::make_unique<Record>(*cur_);
  DoDelete(id);
  view_.erase(view_.begin() + pos_);
  ReadOnTo(pos_);  // the row after the deleted one may lie beyond the ids read so far
  // The cursor goes to the row that followed the deleted one, or to the new last row, or to -1
  // when none remain.
  if (pos_ >= static_cast<int>(view_.size())) pos_ = static_cast<int>(view_.size()) - 1;
  curLoaded_ = false;
  MarkSynced();
  bof_ = eof_ = view_.empty();
  if (AfterDelete) AfterDelete(this);
  DataEvent(static_cast<int>(TDataSource::Event::DataSet));
}

// ---- fields by name ---------------------------------------------------------------------------
TField* TDataSet::FindField(const AnsiString& name) const {
  // Called for every value read or written by name: no copy unless the name has blanks to trim.
  const std::string& s = name.str();
  // Only the first and last bytes are checked; anything at or below a blank, control characters
  // included, counts as padding.
  bool padded = !s.empty() && (static_cast<unsigned char>(s.front()) <= ' ' || static_cast<unsigned char>(s.back()) <= ' ');
  AnsiString trimmed;
  if (padded) trimmed = name.Trim();
  const AnsiString& n = padded ? trimmed : name;
  // The search is linear and case-insensitive, and the first field with a matching name wins.
  for (const auto& f : fields_)
    if (SameText(f->FieldName, n)) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const AnsiString& name) const {
  TField* f = FindField(name);
  if (!f) {
    // The error names the dataset by its Name, or by its class name when Name is empty.
    AnsiString owner = Name.IsEmpty() ? AnsiString(ClassName()) : Name;
    throw EDatabaseError(owner + ": Field '" + name + "' not found");
  }
  return f;
}

void TDataSet::GetFieldNames(TStrings* list) const {
  // The list is cleared first, so it ends with exactly the field names in column order.
  list->Clear();
  for (const auto& f : fields_) list->Add(f->FieldName);
}

// ---- locate -------------------------------------------------------------------------------
namespace {
// Splits on both ';' and ',', trims each part and drops empty ones, so "a; b,,c" gives a, b, c.
std::vector<std::string> SplitFields(const AnsiString& s) {
  std::vector<std::string> r;
  std::string cur;
  for (char c : s.str()) {
    if (c == ';' || c == ',') {
      r.push_back(Trim(AnsiString(cur)).str());
      cur.clear();
    } else {
      cur += c;
    }
  }
  r.push_back(Trim(AnsiString(cur)).str());
  r.erase(std::remove(r.begin(), r.end(), std::string()), r.end());
  return r;
}

// Folding for loCaseInsensitive: case and the accents of Spanish vowels ("alv" finds
// "ÁLVAREZ"); ñ stays a letter of its own.
std::string Fold(const std::string& s) {
  // Lowercasing first means only the lowercase two-byte sequences below need folding.
  std::string low = AnsiLowerCase(AnsiString(s)).str();
  std::string out;
  out.reserve(low.size());
  for (size_t i = 0; i < low.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(low[i]);
    // Each listed two-byte sequence becomes one plain vowel and both bytes are consumed. Any other
    // byte is copied unchanged.
    if (c == 0xC3 && i + 1 < low.size()) {
      switch (static_cast<unsigned char>(low[i + 1])) {
        case 0xA1: case 0xA0: case 0xA4: case 0xA2: out += 'a'; ++i; continue;  // á à ä â
        case 0xA9: case 0xA8: case 0xAB: case 0xAA: out += 'e'; ++i; continue;  // é è ë ê
        case 0xAD: case 0xAC: case 0xAF: case 0xAE: out += 'i'; ++i; continue;  // í ì ï î
        case 0xB3: case 0xB2: case 0xB6: case 0xB4: out += 'o'; ++i; continue;  // ó ò ö ô
        case 0xBA: case 0xB9: case 0xBC: case 0xBB: out += 'u'; ++i; continue;  // ú ù ü û
        default: break;
      }
    }
    out += low[i];
  }
  return out;
}
}  // namespace

// Moves to the first row in view order whose key fields match, and returns false without moving
// otherwise. Unknown field names throw, and so does a count of values that differs from the count
// of fields. The whole order is read first so that matches beyond the loaded pages are found.
bool TDataSet::Locate(const AnsiString& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  SyncIfChanged();
  std::vector<std::string> names = SplitFields(keyFields);
  if (names.empty()) return false;
  std::vector<int> idx;
  std::vector<const TField*> flds;
  for (const auto& n : names) {
    TField* f = FieldByName(AnsiString(n));
    idx.push_back(f->Index());
    flds.push_back(f);
  }
  std::vector<Variant> vals;
  if (keyValues.IsArray()) {
    for (int k = 0; k <= keyValues.ArrayHighBound(); ++k) vals.push_back(keyValues[k]);
  } else {
    vals.push_back(keyValues);
  }
  if (vals.size() != idx.size()) throw EDatabaseError("Number of key values does not match the key fields");
  AllRows();
  bool ci = options.Contains(loCaseInsensitive), partial = options.Contains(loPartialKey);

  int found = -1;
  if (!ci && !partial) {
    Record key(idx.size());
    for (size_t k = 0; k < idx.size(); ++k)
      if (!tv::db::CellFromVariant(vals[k], flds[k]->DataType(), flds[k]->Size(), key[k])) return false;
    std::vector<std::int64_t> ids;
    // FindExact may answer from the source. When it does, the earliest of its ids in view order is
    // chosen: by position lookup when the view is sorted, else by one pass with a hash set.
    if (FindExact(idx, key, ids)) {
      if (ids.empty()) return false;
      if (viewSorted_) {
        for (auto id : ids) {
          int p = PosOfId(id);
          if (p >= 0 && (found < 0 || p < found)) found = p;
        }
      } else {
        std::unordered_set<std::int64_t> set(ids.begin(), ids.end());
        for (size_t p = 0; p < view_.size(); ++p)
          if (set.count(view_[p])) { found = static_cast<int>(p); break; }
      }
    } else {
      // Without that answer every row is read and compared, stopping at the first full match.
      for (int p = 0; p < static_cast<int>(view_.size()) && found < 0; ++p) {
        const Record* r = RecordAt(p);
        if (!r) continue;
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
          const Cell& c = (*r)[static_cast<size_t>(idx[k])];
          const Cell& want = key[k];
          // A blank key value matches only a blank field, and a blank field never matches a
          // non-blank key.
          if (IsBlank(want)) all = IsBlank(c);
          else if (IsBlank(c)) all = false;
          else all = CompareCells(c, want, flds[k]->DataType()) == 0;
        }
        if (all) found = p;
      }
    }
  } else {
    // Case-insensitive or partial keys compare the fields' display text. With loPartialKey alone,
    // "Sm" matches "Smith" but not "smith".
    std::vector<std::string> wanted;
    for (size_t k = 0; k < vals.size(); ++k) {
      std::string w = vals[k].AsString().str();
      wanted.push_back(ci ? Fold(w) : w);
    }
    auto matches = [&](const Record& r) {
      bool all = true;
      for (size_t k = 0; k < idx.size() && all; ++k) {
        std::string have = tv::db::CellText(r[static_cast<size_t>(idx[k])], flds[k]->DataType(), false).str();
        if (ci) have = Fold(have);
        all = partial ? have.compare(0, wanted[k].size(), wanted[k]) == 0 : have == wanted[k];
      }
      return all;
    };
    // through an index when the source can narrow the rows; the check above decides
    bool narrowed = VisitCandidates(idx, wanted, ci, partial, [&](std::int64_t id) {
      Record r;
      if (!ReadRecord(id, r, &id, 1) || !matches(r)) return false;
      // The position is found by binary search on id when the view is sorted, by the row's values
      // when the view is kept by values, else by a linear scan.
      int p = viewSorted_ ? PosOfId(id) : (!filtered_ && PlacesInOrder() ? FindRow(id, &r) : PosOfId(id));
      if (p < 0) return false;
      found = p;
      return true;
    });
    for (int p = 0; !narrowed && p < static_cast<int>(view_.size()) && found < 0; ++p) {
      const Record* r = RecordAt(p);
      if (r && matches(*r)) found = p;
    }
  }
  if (found < 0) return false;
  bof_ = eof_ = false;
  GoTo(found);
  return true;
}

// Finds a row as Locate does with no options, reads the result fields and then puts the cursor and
// flags back. The disable count of 1 keeps Locate's scroll events from reaching the sources, and
// the pending flag is dropped afterwards so nothing is sent later either.
Variant TDataSet::Lookup(const AnsiString& keyFields, const Variant& keyValues, const AnsiString& resultFields) {
  if (state_ == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
  CheckBrowseMode();
  // search, read, and put the cursor back where it was
  int saved = pos_;
  bool sb = bof_, se = eof_;
  int savedDisable = disableCount_;
  disableCount_ = 1;
  Variant result = Variant::Null();
  try {
    if (Locate(keyFields, keyValues, TLocateOptions())) {
      std::vector<std::string> names = SplitFields(resultFields);
      // One field name gives its value alone; several give a variant array in the order named. No
      // match gives Null.
      if (names.size() == 1) {
        result = FieldByName(AnsiString(names[0]))->GetValue();
      } else {
        std::vector<Variant> items;
        for (const auto& n : names) items.push_back(FieldByName(AnsiString(n))->GetValue());
        result = Variant::Array(items);
      }
    }
  } catch (...) {
    // On an exception only the disable count is restored; the cursor stays wherever Locate left
    // it.
    disableCount_ = savedDisable;
    throw;
  }
  pos_ = saved;
  bof_ = sb;
  eof_ = se;
  curLoaded_ = false;
  disableCount_ = savedDisable;
  pendingChange_ = false;
  return result;
}

// ---- filter ------------------------------------------------------------------------------
void TDataSet::SetFilter(const AnsiString& v) {
  if (filterText_ == v) return;
  filterText_ = v;
  // While unfiltered or closed the text is only stored. Parse errors surface when the filter is
  // applied, here or in Open or SetFiltered.
  if (state_ != dsInactive && filtered_) {
    CheckBrowseMode();
    ApplyView(-1, 0);
    bof_ = true;
    eof_ = view_.empty();
    DataEvent(static_cast<int>(TDataSource::Event::DataSet));
  }
}

void TDataSet::SetFiltered(const bool& v) {
  if (filtered_ == v) return;
  filtered_ = v;
  // Switching either way rebuilds the view and puts the cursor on the first row.
  if (state_ != dsInactive) {
    CheckBrowseMode();
    ApplyView(-1, 0);
    bof_ = true;
    eof_ = view_.empty();
    DataEvent(static_cast<int>(TDataSource::Event::DataSet));
  }
}

// ---- grid access ------------------------------------------------------------------------------
int TDataSet::ViewRowCount() const {
  if (state_ == dsInactive) return 0;
  SyncIfChanged();
  // Reads the whole order so the count is final. A pending insert adds one row.
  AllRows();
  return static_cast<int>(view_.size()) + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::ActiveRow() const {
  if (state_ == dsInactive) return -1;
  SyncIfChanged();
  // The insert position is clamped to the view size, so an Append shows as the last row.
  if (state_ == dsInsert) return std::min(insertPos_, static_cast<int>(view_.size()));
  return pos_;
}

// row is a grid row. During an insert the new row shows cur_ and later rows map one back; in edit
// state the edited row shows the unsaved buffer.
Variant TDataSet::ValueAt(int row, int fieldIndex) const {
  if (state_ == dsInactive || fieldIndex < 0 || fieldIndex >= static_cast<int>(fields_.size())) return Variant::Null();
  SyncIfChanged();
  TFieldType t = fields_[static_cast<size_t>(fieldIndex)]->DataType();
  int r = row;
  if (state_ == dsInsert) {
    int ip = ActiveRow();
    if (row == ip) return tv::db::CellVariant((*cur_)[static_cast<size_t>(fieldIndex)], t);
    if (row > ip) r = row - 1;
  } else if (state_ == dsEdit && row == pos_) {
    return tv::db::CellVariant((*cur_)[static_cast<size_t>(fieldIndex)], t);
  }
  const Record* rec = RecordAt(r);
  if (!rec) return Variant::Null();
  return tv::db::CellVariant((*rec)[static_cast<size_t>(fieldIndex)], t);
}

// Maps rows as ValueAt does, but returns display text, and an empty string where ValueAt gives
// Null.
AnsiString TDataSet::DisplayTextAt(int row, int fieldIndex) const {
  if (state_ == dsInactive || fieldIndex < 0 || fieldIndex >= static_cast<int>(fields_.size())) return AnsiString();
  SyncIfChanged();
  TFieldType t = fields_[static_cast<size_t>(fieldIndex)]->DataType();
  int r = row;
  if (state_ == dsInsert) {
    int ip = ActiveRow();
    if (row == ip) return tv::db::CellText((*cur_)[static_cast<size_t>(fieldIndex)], t, true);
    if (row > ip) r = row - 1;
  } else if (state_ == dsEdit && row == pos_) {
    return tv::db::CellText((*cur_)[static_cast<size_t>(fieldIndex)], t, true);
  }
  const Record* rec = RecordAt(r);
  if (!rec) return AnsiString();
  return tv::db::CellText((*rec)[static_cast<size_t>(fieldIndex)], t, true);
}

// ---- notifications -------------------------------------------------------------------------
void TDataSet::DisableControls() { ++disableCount_; }

// Calls nest, and extra calls at zero are ignored. When the count returns to zero, any suppressed
// events become a single DataSet event, whatever their kinds were.
void TDataSet::EnableControls() {
  if (disableCount_ > 0 && --disableCount_ == 0 && pendingChange_) {
    pendingChange_ = false;
    DataEvent(static_cast<int>(TDataSource::Event::DataSet));
  }
}

void TDataSet::DataEvent(int kind, TField* field) {
  auto e = static_cast<TDataSource::Event>(kind);
  // Update is never suppressed, since Post relies on it to collect editor values.
  if (disableCount_ > 0 && e != TDataSource::Event::Update) {
    pendingChange_ = true;
    return;
  }
  // The sources list is copied so handlers can add or remove sources while they are being
  // notified.
  std::vector<TDataSource*> copy = sources_;
  for (TDataSource* ds : copy) ds->Notify(e, field);
}

void TDataSet::AddDataSource(TDataSource* ds) {
  // Adding a source twice keeps one entry.
  if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

// ---- data source --------------------------------------------------------------------------
TDataLink::~TDataLink() {
  // A link still attached unregisters itself so its source keeps no dangling pointer.
  if (source_) source_->RemoveDataLink(this);
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->GetDataSet() : nullptr; }

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  if (dataSet_) dataSet_->RemoveDataSource(this);
  // Clearing source_ on each link stops their destructors from calling back into this object.
  for (TDataLink* l : links_) l->source_ = nullptr;
}

// Moves the registration from the old dataset to the new one, then tells links and handlers with
// an Active event.
void TDataSource::SetDataSet(TDataSet* const& ds) {
  if (ds == dataSet_) return;
  if (dataSet_) dataSet_->RemoveDataSource(this);
  dataSet_ = ds;
  if (dataSet_) dataSet_->AddDataSource(this);
  Notify(Event::Active, nullptr);
}

void TDataSource::SetEnabled(const bool& v) {
  if (enabled_ == v) return;
  // Toggling sends Active, the one event a disabled source still passes on.
  enabled_ = v;
  Notify(Event::Active, nullptr);
}

TDataSetState TDataSource::GetState() const {
  // A disabled source, or one with no dataset, reports dsInactive whatever its dataset's state.
  return dataSet_ && enabled_ ? dataSet_->GetState() : dsInactive;
}

void TDataSource::AddDataLink(TDataLink* link) {
  // A link belongs to one source at a time and is taken from its old one first.
  if (link->source_ && link->source_ != this) link->source_->RemoveDataLink(link);
  link->source_ = this;
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveDataLink(TDataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  // source_ is cleared only if it still points here.
  if (link->source_ == this) link->source_ = nullptr;
}

void TDataSource::Notify(Event e, TField* field) {
  // A disabled source drops every event except Active. The links list is copied so handlers can
  // attach or detach links during the calls.
  if (!enabled_ && e != Event::Active) return;
  std::vector<TDataLink*> copy = links_;
  switch (e) {
    case Event::Active:
      for (TDataLink* l : copy) l->ActiveChanged();
      if (OnStateChange) OnStateChange(this);
      // OnDataChange follows an Active event only while the dataset is open.
      if (dataSet_ && dataSet_->GetActive() && OnDataChange) OnDataChange(this, nullptr);
      break;
    case Event::DataSet:
      for (TDataLink* l : copy) l->DataSetChanged();
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case Event::Scroll:
      for (TDataLink* l : copy) l->DataSetScrolled();
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case Event::Record:
      for (TDataLink* l : copy) l->RecordChanged(field);
      if (OnDataChange) OnDataChange(this, field);
      break;
    case Event::State:
      for (TDataLink* l : copy) l->EditingChanged();
      if (OnStateChange) OnStateChange(this);
      break;
    case Event::Update:
      for (TDataLink* l : copy) l->UpdateData();
      if (OnUpdateData) OnUpdateData(this);
      break;
  }
}
