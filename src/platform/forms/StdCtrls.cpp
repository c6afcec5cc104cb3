/*
 * Implements edit, memo, button, check box, radio button, combo box and list box behaviour for the
 * headless forms layer. Each control has two ways in: property setters, which apply a value from
 * code, and User* methods plus KeyDown/KeyPress, which act as a user would. The user path first
 * takes focus through the parent form and does nothing when focus is refused. Edit keystrokes work
 * on a u32string copy of the text and write it back as UTF-8. A memo keeps Text and Lines in step
 * through syncing_, and drop-down lists share one file-wide type-ahead search.
 */
#include "platform/forms/StdCtrls.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TypeAhead.h"
#include "platform/forms/UiDriver.h"

namespace {
// Copies each 1-based indexed element of the string into a u32string, which the editing code then
// erases from and inserts into by 0-based position.
std::u32string ToU32(const AnsiString& s) {
  std::u32string out;
  int n = s.Length();
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) out.push_back(s[i]);
  return out;
}
// Rebuilds an AnsiString by UTF-8 encoding each character in turn.
AnsiString FromU32(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += tv::text::EncodeUtf8(c);
  return AnsiString(std::move(out));
}
}  // namespace

// ---- TCustomEdit -------------------------------------------------------------------------
TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TWinControl(AOwner), Text([this](const AnsiString& v) { SetText(v); }) {
  TabStop = true;
  Color = clWindow;
  Width = 121;
  Height = 21;
}

AnsiString TCustomEdit::ApplyCase(const AnsiString& s) const {
  if (CharCase == ecUpperCase) return AnsiUpperCase(s);
  if (CharCase == ecLowerCase) return AnsiLowerCase(s);
  return s;
}

void TCustomEdit::SetText(const AnsiString& v) {
  // An assignment from code clears Modified even when the text is unchanged. It stores the cased
  // text, keeps the caret within the new length and clears the selection before firing Change. No
  // Change fires when the cased text equals the current text.
  AnsiString t = ApplyCase(v);
  Modified = false;
  if (t == Text.get()) return;
  Text.Raw(t);
  SelStart = std::min(SelStart, t.Length());
  SelLength = 0;
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SelectAll() {
  SelStart = 0;
  SelLength = Text.Length();
}

AnsiString TCustomEdit::DisplayText() const {
  // Grouped amount text is shown only while the control is unfocused; with focus, the plain Text
  // is shown.
  return AmountDisplay && !Focused() ? GroupedAmountText(Text) : Text.get();
}

AnsiString TCustomEdit::SelText() const {
  // SelStart is 0-based while SubString is 1-based, hence the +1: on "abcdefg", SelStart 2 and
  // SelLength 3 give "cde".
  return Text.get().SubString(SelStart + 1, SelLength);
}

void TCustomEdit::DoEnter() {
  if (AutoSelect) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::UserEdit(const AnsiString& newText, int caret) {
  // The caret moves and the selection collapses in every case. Modified and Change follow only a
  // real change of text.
  SelStart = caret;
  SelLength = 0;
  if (newText == Text.get()) return;
  Text.Raw(newText);
  Modified = true;
  Change();
}

void TCustomEdit::UserSetText(const AnsiString& text) {
  // Acts like a user replacing the whole content. The edit must take focus through its form, and
  // read-only edits ignore the call. The text is cased and cut to MaxLength, then the caret goes
  // to its end: with MaxLength 3, "abcdef" becomes "abc" with the caret at 3.
  DispatchEvent([&] {
    TForm* f = ParentForm();
    if (!CanFocus() || !f || !f->FocusControl(this)) return;
    if (ReadOnly) return;
    AnsiString t = ApplyCase(text);
    if (MaxLength > 0 && t.Length() > MaxLength) t = t.SubString(1, MaxLength);
    UserEdit(t, t.Length());
  });
}

void TCustomEdit::UserType(const AnsiString& text) {
  if (!Focused() && !UserFocus()) return;
  int n = text.Length();
  for (int i = 1; i <= n; ++i) UserKeyPress(text[i]);
}

bool TCustomEdit::MoveSelection(Word key, TShiftState shift, int len) {
  // Handles Ctrl+A, Home, End, Left and Right. Alt combinations and all other keys return false so
  // KeyDown carries on. anchor_ is the fixed end of a Shift-extended selection, and the caret is
  // the other end.
  if (shift.Contains(ssAlt)) return false;
  if (shift.Contains(ssCtrl) && (key == 'A' || key == 'a')) {
    SelStart = 0;
    SelLength = len;
    anchor_ = 0;
    return true;
  }
  if (key != VK_HOME && key != VK_END && key != VK_LEFT && key != VK_RIGHT) return false;
  int from = std::clamp(SelStart, 0, len);
  int to = std::clamp(from + std::max(0, SelLength), from, len);
  // Sin extremo fijo propio (selección hecha por código) el cursor queda al final.
  int anchor = (to > from && anchor_ == to) ? to : from;
  int caret = anchor == from ? to : from;
  bool extend = shift.Contains(ssShift);
  int target = caret;
  switch (key) {
    case VK_HOME: target = 0; break;
    case VK_END: target = len; break;
    // Without Shift, Left or Right on a selection collapses it to that edge; otherwise the caret
    // steps one place, clamped to the text. On "hello" with SelStart 1, SelLength 3 and anchor_ 1,
    // the caret is 4: Left gives 1 and Right gives 4.
    case VK_LEFT: target = !extend && to > from ? from : std::max(0, caret - 1); break;
    default: target = !extend && to > from ? to : std::min(len, caret + 1); break;
  }
  // Extending keeps the anchor and spans to the target. In the example above, Shift+Right moves
  // the caret to 5, giving SelStart 1 and SelLength 4.
  if (extend) {
    SelStart = std::min(anchor, target);
    SelLength = std::abs(target - anchor);
    anchor_ = anchor;
  } else {
    SelStart = target;
    SelLength = 0;
    anchor_ = target;
  }
  return true;
}

void TCustomEdit::KeyDown(Word& key, TShiftState shift) {
  // Only navigation and Delete are handled here; Ctrl+Delete and read-only edits do nothing.
  // Delete removes the selection, or else the character after the caret, and leaves the caret
  // where it was.
  std::u32string t = ToU32(Text);
  int len = static_cast<int>(t.size());
  SelStart = std::clamp(SelStart, 0, len);
  if (MoveSelection(key, shift, len)) return;
  switch (key) {
    case VK_DELETE:
      if (ReadOnly || shift.Contains(ssCtrl)) break;
      if (SelLength > 0) {
        t.erase(static_cast<size_t>(SelStart), static_cast<size_t>(std::min(SelLength, len - SelStart)));
      } else if (SelStart < len) {
        t.erase(static_cast<size_t>(SelStart), 1);
      }
      UserEdit(FromU32(t), SelStart);
      break;
    default: break;
  }
}

void TCustomEdit::KeyPress(char32_t& ch) {
  // Backspace (8) removes the selection or the character before the caret. A printable character
  // replaces the selection and goes in at the caret, cased by CharCase.
  if (ReadOnly) return;
  std::u32string t = ToU32(Text);
  int len = static_cast<int>(t.size());
  SelStart = std::clamp(SelStart, 0, len);
  int selLen = std::clamp(SelLength, 0, len - SelStart);
  if (ch == 8) {
    if (selLen > 0) {
      t.erase(static_cast<size_t>(SelStart), static_cast<size_t>(selLen));
    } else if (SelStart > 0) {
      t.erase(static_cast<size_t>(SelStart - 1), 1);
      --SelStart;
    }
    UserEdit(FromU32(t), SelStart);
    return;
  }
  // A memo's Enter arrives as a line break; other control characters are no text.
  if (ch < 32 && !(ch == U'\n' && dynamic_cast<TMemo*>(this))) return;
  if (selLen > 0) t.erase(static_cast<size_t>(SelStart), static_cast<size_t>(selLen));
  // The MaxLength limit is counted after removing the selection. A character that would exceed it
  // is dropped: the text is not written back, and the selection collapses.
  if (MaxLength > 0 && static_cast<int>(t.size()) >= MaxLength) {
    SelLength = 0;
    return;
  }
  AnsiString c = ApplyCase(FromU32(std::u32string(1, ch)));
  // When casing yields no character, the typed one is inserted as is; otherwise the first element
  // of the cased text is used.
  t.insert(static_cast<size_t>(SelStart), 1, c.Length() ? c[1] : ch);
  UserEdit(FromU32(t), SelStart + 1);
}

// ---- TMemo ---------------------------------------------------------------------------------
TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  Width = 185;
  Height = 89;
  // Changes made through Lines are copied into Text and fire Change. This is skipped while
  // syncing_ shows that the memo itself is writing Lines.
  Lines->OnChange = [this](TObject*) {
    if (syncing_) return;
    AnsiString t = Lines->Text();
    if (t == Text.get()) return;
    Text.Raw(t);
    Change();
  };
}

void TMemo::SetText(const AnsiString& v) {
  // Unlike the base edit, no CharCase is applied. Lines is written under syncing_ so its OnChange
  // does not echo back.
  Modified = false;
  if (v == Text.get()) return;
  Text.Raw(v);
  syncing_ = true;
  Lines->SetText(v);
  syncing_ = false;
  Change();
}

void TMemo::Change() {
  // A Change that does not come from Lines pushes Text into Lines first, so OnChange handlers see
  // both in step.
  if (!syncing_) {
    syncing_ = true;
    Lines->SetText(Text);
    syncing_ = false;
  }
  TCustomEdit::Change();
}

bool TMemo::WantsKey(Word key, TShiftState shift) const {
  // Ctrl+Enter is left to the form: it presses the default button.
  return (key == VK_RETURN && WantReturns && !shift.Contains(ssCtrl)) || (key == VK_TAB && WantTabs) ||
         (key >= VK_LEFT && key <= VK_DOWN);
}

void TMemo::KeyPress(char32_t& ch) {
  // Enter (13) becomes a line feed, and only when returns are wanted and the memo is writable.
  // After any key, Lines is refreshed from Text without echoing back.
  if (ch == 13) {
    if (!WantReturns || ReadOnly) return;
    char32_t nl = U'\n';
    TCustomEdit::KeyPress(nl);
  } else {
    TCustomEdit::KeyPress(ch);
  }
  syncing_ = true;
  Lines->SetText(Text);
  syncing_ = false;
}

// ---- buttons ---------------------------------------------------------------------------------
TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  TabStop = true;
  Width = 75;
  Height = 25;
}

bool TButtonControl::WantsKey(Word, TShiftState) const { return false; }

void TButtonControl::KeyPress(char32_t& ch) {
  // Space presses the button.
  if (ch == U' ') Click();
}

void TButton::Click() {
  // A button with a modal result hands it to its form before its click event runs.
  if (ModalResult != mrNone)
    if (TForm* f = ParentForm()) f->ModalResult = ModalResult;
  TControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner), Checked([this](const bool& v) {
        // Click fires only on a real change, so assigning the current value is silent.
        if (v == Checked.get()) return;
        Checked.Raw(v);
        Click();
      }, false) {
  Width = 97;
  Height = 17;
}

void TCheckBox::UserClick() {
  // The box must be showing and, when it has a form, take focus; it then toggles through the
  // Checked setter, which fires Click.
  DispatchEvent([this] {
    if (!IsShowing()) return;
    TForm* f = ParentForm();
    if (f && !f->FocusControl(this)) return;
    Checked = !Checked;
  });
}

void TCheckBox::KeyPress(char32_t& ch) {
  if (ch == U' ') Checked = !Checked;
}

void TRadioButton::KeyPress(char32_t& ch) {
  if (ch == U' ') Checked = true;
}

TRadioButton::TRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner), Checked([this](const bool& v) {
        if (v == Checked.get()) return;
        Checked.Raw(v);
        // Turning a button off fires nothing. Turning one on clears every sibling radio button
        // under the same parent directly, without their Click, and then fires this button's Click.
        if (!v) return;
        if (TWinControl* p = Parent.get())
          for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* rb = dynamic_cast<TRadioButton*>(p->Controls(i)); rb && rb != this)
              rb->Checked.Raw(false);
        Click();
      }, false) {
  Width = 113;
  Height = 17;
}

void TRadioButton::UserClick() {
  DispatchEvent([this] {
    if (!IsShowing()) return;
    TForm* f = ParentForm();
    if (f && !f->FocusControl(this)) return;
    if (Checked)
      Click();  // a click on a checked radio button still clicks
    else
      Checked = true;
  });
}

// ---- TComboBox -------------------------------------------------------------------------------
TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      ItemIndex([this](const int& i) { SetItemIndex(i); }, -1),
      Text([this](const AnsiString& t) { SetText(t); }),
      Sorted([this](const bool& v) {
        // Sorting moves items, so a selected item's index is looked up again by the current text;
        // a combo with no selection stays at -1.
        Sorted.Raw(v);
        AnsiString keep = Text;
        Items->SetSorted(v);
        if (ItemIndex.get() >= 0) ItemIndex.Raw(Items->IndexOf(keep));
      }, false) {
  TabStop = true;
  Color = clWindow;
  Width = 145;
  Height = 21;
  Items->OnChange = [this](TObject*) {
    // When the items shrink below the selection, the selection is dropped. A drop-down list then
    // also loses its text, since it shows only an item.
    if (ItemIndex.get() >= Items->Count()) {
      ItemIndex.Raw(-1);
      if (Style == csDropDownList) Text.Raw("");
    }
  };
}

void TComboBox::SetItemIndex(int i) {
  // Out-of-range indexes, including anything below -1, become -1 and clear the text; otherwise
  // Text mirrors the selected item.
  if (i < -1 || i >= Items->Count()) i = -1;
  ItemIndex.Raw(i);
  Text.Raw(i >= 0 ? Items->Get(i) : AnsiString());
}

void TComboBox::SetText(const AnsiString& t) {
  // An exact, case-sensitive match is tried first, then Items->IndexOf. A drop-down list selects
  // that index, ending at -1 with empty text when nothing matches. Other styles keep the given
  // text and record the matching index, or -1.
  int i = -1;
  for (int k = 0; k < Items->Count(); ++k)
    if (Items->Get(k) == t) { i = k; break; }
  if (i < 0) i = Items->IndexOf(t);
  if (Style == csDropDownList) {
    SetItemIndex(i);
    return;
  }
  Text.Raw(t);
  ItemIndex.Raw(i);
}

namespace {
// The letters typed into a drop-down list (one search at a time: letters typed into another
// list, or after another key, start a new one).
struct {
  // The list the typed letters belong to. Any KeyDown sets it to null, so the next letter starts a
  // fresh search.
  const TComboBox* owner = nullptr;
  tv::forms::TypeAhead typeAhead;
} g_search;
}  // namespace

void TComboBox::Clear() {
  Items->Clear();
  ItemIndex.Raw(-1);
  Text.Raw("");
}

void TComboBox::UserSelect(int index) {
  DispatchEvent([&] {
    TForm* f = ParentForm();
    if (!CanFocus() || !f || !f->FocusControl(this)) return;
    // Ignored when the combo cannot take focus, or the index is out of range or already selected.
    // Otherwise it selects, fires Click, then OnSelect, or OnChange only when no OnSelect is set.
    if (index < 0 || index >= Items->Count() || index == ItemIndex.get()) return;
    SetItemIndex(index);
    Click();
    if (OnSelect)
      OnSelect(this);
    else if (OnChange)
      OnChange(this);
  });
}

void TComboBox::UserSetText(const AnsiString& text) {
  DispatchEvent([&] {
    TForm* f = ParentForm();
    if (!CanFocus() || !f || !f->FocusControl(this)) return;
    // A drop-down list accepts only text found among its items and fires the same events as a
    // selection. Other styles take the text, upper-cased when CharCase asks, and fire OnChange
    // only when it differs.
    if (Style == csDropDownList) {
      int i = Items->IndexOf(text);
      if (i < 0 || i == ItemIndex.get()) return;
      SetItemIndex(i);
      Click();
      if (OnSelect) OnSelect(this); else if (OnChange) OnChange(this);
      return;
    }
    AnsiString t = text;
    if (CharCase == ecUpperCase) t = AnsiUpperCase(t);
    if (t == Text.get()) return;
    SetText(t);
    if (OnChange) OnChange(this);
  });
}

void TComboBox::KeyDown(Word& key, TShiftState) {
  g_search.owner = nullptr;  // another key ends the letters' search
  int n = Items->Count();
  if (n == 0) return;
  int i = ItemIndex;
  // Up and Down step the selection and clamp to the list. From no selection (-1), Down gives item
  // 0 and so does Up.
  if (key == VK_DOWN) i = std::min(n - 1, i + 1);
  else if (key == VK_UP) i = std::max(0, i - 1);
  else return;
  if (i == ItemIndex.get()) return;
  SetItemIndex(i);
  Click();
  if (OnSelect) OnSelect(this); else if (OnChange) OnChange(this);
}

void TComboBox::KeyPress(char32_t& ch) {
  // In a drop-down list, letters search the items through the shared type-ahead, which restarts
  // when the earlier letters went to another list. Other styles edit only at the end of the text:
  // backspace drops the last character and other control characters are ignored.
  if (Style == csDropDownList) {
    if (g_search.owner != this) g_search.typeAhead.Reset();
    g_search.owner = this;
    int i = g_search.typeAhead.Next(Items->Count(), [this](int k) { return Items->Get(k); }, ItemIndex, ch,
                                    tv::forms::KeyPressTime());
    if (i < 0 || i == ItemIndex.get()) return;
    SetItemIndex(i);
    Click();
    if (OnSelect) OnSelect(this); else if (OnChange) OnChange(this);
    return;
  }
  std::u32string t = ToU32(Text);
  if (ch == 8) {
    if (!t.empty()) t.pop_back();
  } else if (ch >= 32) {
    if (MaxLength > 0 && static_cast<int>(t.size()) >= MaxLength) return;
    t.push_back(ch);
  } else {
    return;
  }
  AnsiString nt = FromU32(t);
  if (CharCase == ecUpperCase) nt = AnsiUpperCase(nt);
  SetText(nt);
  if (OnChange) OnChange(this);
}

// ---- TListBox ----------------------------------------------------------------------------------
TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner), Sorted([this](const bool& v) {
        // Unlike the combo box, the selected index stays the same number after sorting.
        Sorted.Raw(v);
        Items->SetSorted(v);
      }, false) {
  TabStop = true;
  Color = clWindow;
  Width = 121;
  Height = 97;
  Items->OnChange = [this](TObject*) {
    // When the items shrink below the selection, the selection is cleared.
    if (ItemIndex >= Items->Count()) ItemIndex = -1;
  };
}

void TListBox::Clear() {
  Items->Clear();
  ItemIndex = -1;
}

void TListBox::UserSelect(int index) {
  DispatchEvent([&] {
    TForm* f = ParentForm();
    if (!CanFocus() || !f || !f->FocusControl(this)) return;
    // Unlike the combo box, selecting the current item again still fires Click.
    if (index < 0 || index >= Items->Count()) return;
    ItemIndex = index;
    Click();
  });
}

bool TListBox::WantsKey(Word key, TShiftState) const { return key >= VK_LEFT && key <= VK_DOWN; }

void TListBox::KeyDown(Word& key, TShiftState) {
  int n = Items->Count();
  if (n == 0) return;
  int i = ItemIndex;
  // Home and End jump to the first and last item, and Up and Down step with clamping; from -1,
  // Down gives 0. Click fires only when the index changes.
  if (key == VK_DOWN) i = std::min(n - 1, i + 1);
  else if (key == VK_UP) i = std::max(0, i - 1);
  else if (key == VK_HOME) i = 0;
  else if (key == VK_END) i = n - 1;
  else return;
  if (i == ItemIndex) return;
  ItemIndex = i;
  Click();
}
