/*
 * Implements the data-aware grid and its columns. A private data link rebuilds default columns
 * when the dataset opens or closes, and ends in-cell editing when the cursor moves. Columns find
 * their field, width and title through the grid's dataset. The column list regenerates one column
 * per visible field until it is customized. Cells are read and painted one at a time straight from
 * the dataset's view rows. Simulated clicks, edits and keys become cursor moves, dataset state
 * changes (Edit, Append, Insert, Cancel) and field writes. Two process-wide hooks, for field
 * titles and amount formatting, live in function-local statics and feed titles, cell text and
 * default drawing. editText_ collects typed text between keystrokes and is cleared whenever the
 * column or row changes.
 */
#include "platform/forms/DBGrids.h"

#include <algorithm>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

// Turns dataset notifications into grid updates. g_ is the grid that owns this link through link_,
// so the link never outlives it.
class TDBGrid::Link : public TDataLink {
 public:
  explicit Link(TDBGrid* g) : g_(g) {}
  // Columns are rebuilt before SelectedIndex is checked, because the visible count may change.
  // Going from 5 columns to 3 with SelectedIndex 4 stores 2, and going to 0 columns stores 0.
  void ActiveChanged() override {
    g_->Columns->RebuildDefault();
    int n = static_cast<int>(g_->DisplayColumns().size());
    if (g_->SelectedIndex.get() >= n) g_->SelectedIndex.Raw(std::max(0, n - 1));
    g_->EditorMode = false;
  }
  // Forgetting the typed text makes KeyPress on the new row start from that row's field, not from
  // the old row's text.
  void DataSetScrolled() override {
    g_->EditorMode = false;
    g_->editText_ = "";
  }

 private:
  TDBGrid* g_;
};

// ---- columns ----------------------------------------------------------------------------
TField* TColumn::Field() const {
  // A column only has a field while the dataset is open. The field is looked up by FieldName on
  // every call, so it follows the fields of the current activation.
  TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
  if (!ds || !ds->GetActive() || FieldName.IsEmpty()) return nullptr;
  return ds->FindField(FieldName);
}

// Searches all of Columns, hidden ones included, so the result indexes Columns, not
// DisplayColumns. It returns -1 once the column is no longer in the list.
int TColumn::Index() const {
  for (int i = 0; i < grid_->Columns->Count(); ++i)
    if ((*grid_->Columns)[i] == this) return i;
  return -1;
}

// A Width of 0 or more is used as is. Otherwise the width is counted in characters: the field's
// display width clamped to 4..40 (10 with no field), raised to the title's length, then 7 pixels
// each plus 6. A field of display width 50 gives 40 chars and 286 pixels. No field with title "Id"
// gives 76.
int TColumn::DisplayWidth() const {
  if (Width >= 0) return Width;
  int chars = 10;
  if (TField* f = Field()) chars = std::clamp(f->DisplayWidth(), 4, 40);
  chars = std::max(chars, DisplayTitle().Length());
  return chars * 7 + 6;
}

namespace {
// A function-local static exists on first use, whatever the static initialization order. It stays
// empty until SetFieldTitles is called.
std::function<AnsiString(const AnsiString&)>& FieldTitles() {
  static std::function<AnsiString(const AnsiString&)> titles;
  return titles;
}
}  // namespace

// Replaces the single namer. An empty function turns naming off, since callers test it before
// calling.
void SetFieldTitles(std::function<AnsiString(const AnsiString& field)> titles) { FieldTitles() = std::move(titles); }

namespace {
// Same pattern for the amount formatter. While it is empty, no cell is treated as an amount.
std::function<bool(const TField&, AnsiString&)>& AmountCells() {
  static std::function<bool(const TField&, AnsiString&)> amount;
  return amount;
}
}  // namespace

void SetAmountCells(std::function<bool(const TField& field, AnsiString& text)> amount) {
  AmountCells() = std::move(amount);
}

AnsiString FieldTitle(const AnsiString& field) {
  if (const auto& titles = FieldTitles()) {
    AnsiString t = titles(field);
    if (!t.IsEmpty()) return t;
  }
  return field;
}

// Null fields skip the formatter. Its return value is ignored here, and only its rewrite of text
// is kept.
AnsiString FieldCellText(const TField& field) {
  AnsiString text = field.GetDisplayText();
  if (!field.IsNull && AmountCells()) AmountCells()(field, text);
  return text;
}

AnsiString TColumn::DisplayTitle() const {
  // Default columns carry the field name as their caption: that is no caption of their own.
  if (!Title->Caption.IsEmpty() && Title->Caption != FieldName) return Title->Caption;
  // A column without a caption of its own shows the application's name for its field, if any.
  if (const auto& titles = FieldTitles()) {
    AnsiString t = titles(FieldName);
    if (!t.IsEmpty()) return t;
  }
  // May be empty for a column added without a FieldName.
  return FieldName;
}

// The first Add on default columns throws them all away, so only added columns remain. From then
// on RebuildDefault leaves the list alone.
TColumn* TDBGridColumns::Add() {
  if (state_ == csDefault) cols_.clear();
  state_ = csCustomized;
  cols_.push_back(std::make_unique<TColumn>(grid_));
  return cols_.back().get();
}

// Goes back to default mode and regenerates at once. Nothing is generated while the dataset is
// closed.
void TDBGridColumns::Clear() {
  cols_.clear();
  state_ = csDefault;
  RebuildDefault();
}

// Deleting even a generated column marks the set customized, so the remaining columns survive
// reactivation.
void TDBGridColumns::Delete(int i) {
  cols_.erase(cols_.begin() + i);
  state_ = csCustomized;
}

// When the visible field names already match the columns in order (case-insensitively), the
// existing column objects and their settings are kept. Otherwise all are replaced. With fields A
// and B and columns A and B, nothing changes. A newly visible C gives three fresh columns.
void TDBGridColumns::RebuildDefault() {
  if (state_ == csCustomized) return;
  TDataSet* ds = grid_->DataSet();
  if (!ds || !ds->GetActive()) return;
  std::vector<AnsiString> names;
  for (int i = 0; i < ds->GetFieldCount(); ++i)
    if (ds->Fields[i]->Visible) names.push_back(ds->Fields[i]->FieldName);
  bool same = names.size() == cols_.size();
  for (size_t i = 0; same && i < names.size(); ++i) same = SameText(names[i], cols_[i]->FieldName);
  if (same) return;
  cols_.clear();
  for (const AnsiString& n : names) {
    cols_.push_back(std::make_unique<TColumn>(grid_));
    cols_.back()->FieldName = n;
    // A caption equal to the field name counts as no caption of its own in DisplayTitle, so the
    // title hook can still rename it.
    cols_.back()->Title->Caption = n;
  }
}

// ---- grid ----------------------------------------------------------------------------------
TDBGrid::TDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      DataSource([this](TDataSource* const& ds) { Bind(ds); }, nullptr),
      SelectedIndex([this](const int& i) {
        // The setter clamps to the visible columns. With 3 columns, writing 7 stores 2 and writing
        // -1 stores 0. Raw is used inside the setter itself, so it stores without calling the
        // setter again.
        int n = static_cast<int>(DisplayColumns().size());
        SelectedIndex.Raw(std::clamp(i, 0, std::max(0, n - 1)));
        EditorMode = false;
      }, 0),
      link_(std::make_unique<Link>(this)) {
  Width = 320;
  Height = 120;
}

TDBGrid::~TDBGrid() = default;

// Leaves the previous source before joining the new one, so the link is registered with at most
// one source. ActiveChanged runs on every bind, null included, so columns and SelectedIndex match
// the new source right away.
void TDBGrid::Bind(TDataSource* ds) {
  if (link_->DataSource()) link_->DataSource()->RemoveDataLink(link_.get());
  DataSource.Raw(ds);
  if (ds) ds->AddDataLink(link_.get());
  link_->ActiveChanged();
}

TDataSet* TDBGrid::DataSet() const { return link_->DataSet(); }

// Built fresh on each call, and every grid coordinate indexes it. With columns A (hidden), B and
// C, column 0 is B.
std::vector<TColumn*> TDBGrid::DisplayColumns() const {
  std::vector<TColumn*> v;
  for (int i = 0; i < Columns->Count(); ++i)
    if ((*Columns)[i]->Visible) v.push_back((*Columns)[i]);
  return v;
}

// Returns nullptr both for an out-of-range index and for a column whose field cannot be resolved.
TField* TDBGrid::Fields(int i) const {
  auto cols = DisplayColumns();
  return i >= 0 && i < static_cast<int>(cols.size()) ? cols[static_cast<size_t>(i)]->Field() : nullptr;
}

TField* TDBGrid::SelectedField() const { return Fields(SelectedIndex.get()); }

int TDBGrid::DisplayRowCount() const {
  TDataSet* ds = DataSet();
  return ds && ds->GetActive() ? ds->ViewRowCount() : 0;
}

int TDBGrid::CurrentDisplayRow() const {
  TDataSet* ds = DataSet();
  // -1 means there is no current row, because the dataset is absent or closed.
  return ds && ds->GetActive() ? ds->ActiveRow() : -1;
}

AnsiString TDBGrid::DisplayText(int col, int row) const {
  TField* f = Fields(col);
  if (!f) return "";
  // Reads the row by position through the field's dataset without moving the cursor.
  return f->DataSet()->DisplayTextAt(row, f->Index());
}

// x starts after a 12-pixel indicator, and each earlier column adds its width plus a 1-pixel line.
// y skips one title row under dgTitles. With the indicator, widths 76 and 286, DefaultRowHeight 18
// and titles, cell (2,0) starts at x 376, y 19.
TRect TDBGrid::DataCellRect(int col, int row) const {
  auto cols = DisplayColumns();
  int x = Options.Contains(dgIndicator) ? 12 : 0;
  for (int c = 0; c < col && c < static_cast<int>(cols.size()); ++c) x += cols[static_cast<size_t>(c)]->DisplayWidth() + 1;
  int w = col < static_cast<int>(cols.size()) ? cols[static_cast<size_t>(col)]->DisplayWidth() : DefaultColWidth;
  int y = (row + (Options.Contains(dgTitles) ? 1 : 0)) * (DefaultRowHeight + 1);
  return Rect(x, y, x + w, y + DefaultRowHeight);
}

// The rect is filled with the current brush before drawing. An amount cell is right-aligned
// whatever the column's Alignment, but only when the formatter returns true. Text sits 2 pixels
// from the left, 3 from the right, or is centred by its measured width.
void TDBGrid::DefaultDrawColumnCell(const TRect& rect, int, TColumn* column, TGridDrawState) {
  AnsiString text;
  TAlignment a = column ? column->Alignment : taLeftJustify;
  if (TField* f = column ? column->Field() : nullptr) {
    text = f->GetDisplayText();
    if (!f->IsNull && AmountCells() && AmountCells()(*f, text)) a = taRightJustify;
  }
  Canvas->FillRect(rect);
  int x = rect.Left + 2;
  if (a == taRightJustify) x = rect.Right - Canvas->TextWidth(text) - 3;
  if (a == taCenter) x = rect.Left + (rect.Width() - Canvas->TextWidth(text)) / 2;
  Canvas->TextRect(rect, x, rect.Top + 2, text);
}

TCanvas* TDBGrid::PaintCell(int col, int row) {
  TCanvas* cv = Canvas.get();
  cv->Clear();
  auto cols = DisplayColumns();
  TDataSet* ds = DataSet();
  // Outside the dataset's rows and the visible columns, a cleared canvas is returned.
  if (!ds || !ds->GetActive() || col < 0 || col >= static_cast<int>(cols.size()) || row < 0 ||
      row >= DisplayRowCount())
    return cv;
  TColumn* c = cols[static_cast<size_t>(col)];
  TGridDrawState st;
  bool current = row == CurrentDisplayRow() && (col == SelectedIndex.get() || Options.Contains(dgRowSelect));
  if (current) {
    st << gdSelected;
    if (Focused()) st << gdFocused;
  }
  cv->Font->Assign(c->Font.get());
  cv->Brush->Color = c->Color;
  cv->Brush->Style = bsSolid;
  // An open editor keeps the column's own colours, so the highlight shows only outside editing.
  if (current && (Focused() || Options.Contains(dgAlwaysShowSelection)) && !EditorMode) {
    cv->Brush->Color = clHighlight;
    cv->Font->Color = clHighlightText;
  }
  TRect r = DataCellRect(col, row);
  // Points the dataset's paint row at this row while drawing, so Column->Field() in the handler
  // reads the painted row. The previous value is restored on scope exit, also when a handler
  // throws.
  struct PaintRow {
    TDataSet* ds;
    int old;
    PaintRow(TDataSet* d, int row) : ds(d), old(d->PaintRow()) { ds->SetPaintRow(row); }
    ~PaintRow() { ds->SetPaintRow(old); }
  } guard(ds, row);
  // Default drawing comes first so OnDrawColumnCell can draw over it.
  if (DefaultDrawing) DefaultDrawColumnCell(r, col, c, st);
  if (OnDrawColumnCell) OnDrawColumnCell(this, r, col, c, st);
  return cv;
}

// Row-select grids never edit. A column whose field cannot be found is read-only.
bool TDBGrid::CanEditColumn(int col) const {
  TDataSet* ds = DataSet();
  if (!ds || !ds->GetActive() || !Options.Contains(dgEditing) || Options.Contains(dgRowSelect) ||
      ReadOnly || !ds->CanModify())
    return false;
  auto cols = DisplayColumns();
  if (col < 0 || col >= static_cast<int>(cols.size())) return false;
  TColumn* c = cols[static_cast<size_t>(col)];
  TField* f = c->Field();
  return !c->ReadOnly && f && !f->ReadOnly;
}

bool TDBGrid::CanEditCell(int col, int) const { return CanEditColumn(col); }

int TDBGrid::EditLimit(int col) const {
  auto cols = DisplayColumns();
  if (col < 0 || col >= static_cast<int>(cols.size())) return 0;
  TField* f = cols[static_cast<size_t>(col)]->Field();
  // Only string fields have a limit, their Size. Every other type gets 0.
  return f && f->DataType() == ftString ? f->Size() : 0;
}

// Out of range returns false with no events. The current column returns true with no events.
// Otherwise OnColExit fires before the change and OnColEnter after it.
bool TDBGrid::MoveToCol(int col) {
  int n = static_cast<int>(DisplayColumns().size());
  if (col < 0 || col >= n) return false;
  if (col == SelectedIndex.get()) return true;
  if (OnColExit) OnColExit(this);
  SelectedIndex.Raw(col);
  EditorMode = false;
  editText_ = "";
  if (OnColEnter) OnColEnter(this);
  return true;
}

// An untouched inserted row is cancelled first. It held a view row, so rows below it move up one:
// inserting at row 2 and clicking row 5 aims at row 4. Returns whether the cursor reached the
// target.
bool TDBGrid::MoveToRow(int row) {
  TDataSet* ds = DataSet();
  int cur = ds->ActiveRow();
  if (row == cur) return true;
  if (ds->GetState() == dsInsert && !ds->GetModified()) {
    ds->Cancel();
    if (row > cur) --row;
    cur = ds->ActiveRow();
    if (row == cur) return true;
  }
  ds->MoveBy(row - cur);
  return ds->ActiveRow() == row;
}

void TDBGrid::UserSelectCell(int col, int row) {
  DispatchEvent([&] {
    TForm* f = ParentForm();
    // Focus must be taken first. If focusing fails, nothing else happens.
    if (!CanFocus() || !f || !f->FocusControl(this)) return;
    TDataSet* ds = DataSet();
    if (!ds || !ds->GetActive()) return;
    auto cols = DisplayColumns();
    if (col < 0 || col >= static_cast<int>(cols.size()) || row < 0) return;
    if (row >= DisplayRowCount()) {
      // The blank row of an empty dataset: the column clicked is where its first row starts.
      if (row == 0 && DisplayRowCount() == 0 && CanEditColumn(col)) MoveToCol(col);
      return;
    }
    if (col != SelectedIndex.get() && OnColExit) OnColExit(this);
    // The row moves before SelectedIndex changes, so if the move fails the column stays where it
    // was.
    if (!MoveToRow(row)) return;
    if (col != SelectedIndex.get()) {
      SelectedIndex.Raw(col);
      if (OnColEnter) OnColEnter(this);
    }
    EditorMode = false;
    editText_ = "";
    if (OnCellClick) OnCellClick(cols[static_cast<size_t>(col)]);
    Click();
  });
}

// Keeps the current column.
void TDBGrid::UserSelectRow(int row) { UserSelectCell(SelectedIndex.get(), row); }

// A dataset in browse state appends when it is empty and edits otherwise. One already in edit or
// insert state is left as it is.
void TDBGrid::WriteCellText(const AnsiString& text) {
  TDataSet* ds = DataSet();
  TField* f = SelectedField();
  if (!ds || !f) return;
  if (ds->GetState() == dsBrowse) {
    if (ds->IsEmpty())
      ds->Append();
    else
      ds->Edit();
  }
  EditorMode = true;
  // As an edit with a maximum length: what does not fit is never typed in.
  AnsiString t = text;
  int limit = EditLimit(SelectedIndex.get());
  // With a limit of 5, "abcdefg" is stored as "abcde", and editText_ keeps the cut text.
  if (limit > 0 && t.Length() > limit) t = t.SubString(1, limit);
  editText_ = t;
  f->SetText(t);
}

void TDBGrid::UserEditCell(int col, int row, const AnsiString& text) {
  // one past the last row starts a new row, as typing below the last line does
  if (row == DisplayRowCount() && CanEditColumn(col)) {
    DispatchEvent([&] {
      TForm* f = ParentForm();
      if (!CanFocus() || !f || !f->FocusControl(this)) return;
      DataSet()->Append();
    });
  }
  editRefused_ = false;
  UserSelectCell(col, row);
  DispatchEvent([&] {
    // If the selection did not land on (col, row), or the column is no longer editable, the text
    // is silently not written.
    if (SelectedIndex.get() != col || CurrentDisplayRow() != row || !CanEditColumn(col)) return;
    try {
      WriteCellText(text);
    } catch (...) {
      editRefused_ = true;  // the message is the caller's; the text stays in the editor
      throw;
    }
  });
}

void TDBGrid::UserEditButtonClick() {
  DispatchEvent([&] {
    if (OnEditButtonClick) OnEditButtonClick(this);
  });
}

// An out-of-range column fires nothing.
void TDBGrid::UserTitleClick(int col) {
  DispatchEvent([&] {
    auto cols = DisplayColumns();
    if (OnTitleClick && col >= 0 && col < static_cast<int>(cols.size())) OnTitleClick(cols[static_cast<size_t>(col)]);
  });
}

// The arrow keys are a contiguous range of virtual-key codes. Tab is claimed only with dgTabs.
bool TDBGrid::WantsKey(Word key, TShiftState shift) const {
  if (key >= VK_LEFT && key <= VK_DOWN) return true;
  if (key == VK_TAB) return Options.Contains(dgTabs);
  // En una rejilla editable Enter termina la celda; nunca pulsa el botón por defecto.
  if (key == VK_RETURN && shift.Empty() && Options.Contains(dgEditing) && !ReadOnly) return true;
  // Esc cancels the row being edited or added first; only the next one reaches the form.
  if (key == VK_ESCAPE && shift.Empty()) {
    TDataSet* ds = DataSet();
    return EditorMode || (ds && ds->GetActive() && (ds->GetState() == dsEdit || ds->GetState() == dsInsert) &&
                          Options.Contains(dgEditing) && !ReadOnly);
  }
  return false;
}

void TDBGrid::KeyDown(Word& key, TShiftState shift) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->GetActive()) return;
  bool editable = Options.Contains(dgEditing) && !ReadOnly && ds->CanModify();
  int n = static_cast<int>(DisplayColumns().size());
  // Past the last column the next row begins; past the last row of a grid that takes new
  // rows, a new one (the row just typed is never typed over).
  auto nextRow = [&] {
    if (ds->ActiveRow() < ds->ViewRowCount() - 1)
      ds->Next();
    else if (editable && !(ds->GetState() == dsInsert && !ds->GetModified()))  // an empty new row is the next
      ds->Append();
    MoveToCol(0);
  };
  switch (key) {
    case VK_UP:
      // On an untouched new row, Up cancels it instead of moving.
      if (ds->GetState() == dsInsert && !ds->GetModified()) ds->Cancel();
      else ds->Prior();
      break;
    case VK_DOWN:
      // On an untouched new row, Down does nothing, so repeated Down never stacks empty rows.
      if (ds->GetState() == dsInsert && !ds->GetModified()) break;
      if (editable && ds->ActiveRow() >= ds->ViewRowCount() - 1) ds->Append();
      else ds->Next();
      break;
    // Page keys move 10 rows.
    case VK_PRIOR: ds->MoveBy(-10); break;
    case VK_NEXT: ds->MoveBy(10); break;
    case VK_HOME:
      // Ctrl moves between rows; without it, Home and End move between columns.
      if (shift.Contains(ssCtrl)) ds->First(); else MoveToCol(0);
      break;
    case VK_END:
      if (shift.Contains(ssCtrl)) ds->Last(); else MoveToCol(n - 1);
      break;
    case VK_LEFT: MoveToCol(SelectedIndex.get() - 1); break;
    case VK_RIGHT: MoveToCol(SelectedIndex.get() + 1); break;
    case VK_TAB:
      if (shift.Contains(ssShift)) {
        if (SelectedIndex.get() > 0) MoveToCol(SelectedIndex.get() - 1);
      } else if (SelectedIndex.get() + 1 < n) {
        MoveToCol(SelectedIndex.get() + 1);
      } else {
        nextRow();
      }
      break;
    case VK_INSERT:
      if (editable) ds->Insert();
      break;
    case VK_DELETE:
      // Needs Ctrl, an editable grid and at least one row. The confirmation is asked only under
      // dgConfirmDelete.
      if (shift.Contains(ssCtrl) && editable && !ds->IsEmpty()) {
        if (!Options.Contains(dgConfirmDelete) ||
            MessageDlg("¿Borrar registro?", mtConfirmation, mbOKCancel, 0) == mrOk)
          ds->Delete();
      }
      break;
    case VK_ESCAPE:
      if (ds->GetState() == dsEdit || ds->GetState() == dsInsert) ds->Cancel();
      EditorMode = false;
      break;
    case VK_F2:
      if (CanEditColumn(SelectedIndex.get())) {
        EditorMode = true;
        // Loading the field's text lets later keys continue from it.
        if (TField* f = SelectedField()) editText_ = f->GetText();
      }
      break;
    case VK_RETURN:
      // Enter always ends editing. Only editing grids go on to the next column or row.
      EditorMode = false;
      if (Options.Contains(dgEditing) && !ReadOnly) {
        if (SelectedIndex.get() + 1 < n) {
          MoveToCol(SelectedIndex.get() + 1);
        } else {
          nextRow();
        }
      }
      break;
    default: break;
  }
}

void TDBGrid::KeyPress(char32_t& ch) {
  if (!CanEditColumn(SelectedIndex.get())) return;
  // Enter and Esc are handled by KeyDown.
  if (ch == 13 || ch == 27) return;
  if (ch == 8) {
    // Backspace outside editing starts from the field's text. Then one character is dropped: "12"
    // becomes "1".
    if (!EditorMode)
      if (TField* f = SelectedField()) editText_ = f->GetText();
    if (editText_.Length() > 0) editText_ = editText_.SubString(1, editText_.Length() - 1);
  } else if (ch >= 32) {
    // The first printable key outside editing replaces the cell's text. Typing 5 on "12" gives
    // "5".
    if (!EditorMode) editText_ = "";
    editText_ += AnsiString(tv::text::EncodeUtf8(ch));
  } else {
    return;
  }
  WriteCellText(editText_);
}

void TDBGrid::DoExit() {
  TDataSet* ds = DataSet();
  // Only an untouched new row is cancelled on exit. A row with changes stays pending.
  if (ds && ds->GetActive() && Options.Contains(dgCancelOnExit) && ds->GetState() == dsInsert &&
      !ds->GetModified())
    ds->Cancel();
  EditorMode = false;
  TCustomGrid::DoExit();
}
