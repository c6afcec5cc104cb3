/*
 * Maps shortcut text, accelerator captions and posted messages onto controls, and plays user input
 * through the control tree the way the system would deliver it. A shortcut packs the key's low
 * byte with modifier bits. Every user action (click, resize, focus, key) runs inside
 * DispatchEvent, which counts nesting, routes exceptions to the application and calls AfterEvent.
 * A key goes first to a menu shortcut, then to dialog keys (Tab, Enter, Esc, accelerators), then
 * to the form's preview handler and the control, and only an unconsumed key is followed by its
 * character. TControl and TWinControl keep the parent's child list and a contiguous tab order in
 * step.
 */
#include "platform/forms/Controls.h"

#include <strings.h>

#include <algorithm>

#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TypeAhead.h"
#include "platform/forms/UiDriver.h"

using tv::forms::Ui;

// ---- shortcuts ------------------------------------------------------------------------
TShortCut ShortCut(Word key, TShiftState shift) {
  // Only the low byte of the key is kept, and the modifiers sit in bits above it, so ShortCut('S',
  // {ssCtrl}) is 'S' | scCtrl.
  TShortCut sc = key & 0xFF;
  if (shift.Contains(ssShift)) sc |= scShift;
  if (shift.Contains(ssCtrl)) sc |= scCtrl;
  if (shift.Contains(ssAlt)) sc |= scAlt;
  return sc;
}

namespace {
struct KeyName {
  const char* name;
  Word key;
};
// Several names share a key; ShortCutToText returns the first one listed, so VK_RETURN prints as
// "Enter".
const KeyName kKeyNames[] = {
    {"Enter", VK_RETURN}, {"Return", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Escape", VK_ESCAPE},
    {"Tab", VK_TAB},      {"Space", VK_SPACE},   {"BkSp", VK_BACK},  {"Backspace", VK_BACK},
    {"Del", VK_DELETE},   {"Delete", VK_DELETE}, {"Ins", VK_INSERT}, {"Insert", VK_INSERT},
    {"Home", VK_HOME},    {"End", VK_END},       {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT},
    {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"Up", VK_UP},      {"Down", VK_DOWN},
};
}  // namespace

TShortCut TextToShortCut(const AnsiString& text) {
  std::string s = text.str();
  TShortCut mods = 0;
  // Modifier prefixes are taken in any order and case, and one is eaten only when something
  // follows it, so "ctrl+shift+f5" gives scCtrl | scShift | VK_F5 and "Ctrl+" alone matches
  // nothing and gives 0.
  for (;;) {
    auto eat = [&](const char* prefix, TShortCut bit) {
      size_t n = std::char_traits<char>::length(prefix);
      if (s.size() > n && strncasecmp(s.c_str(), prefix, n) == 0) {
        s = s.substr(n);
        mods |= bit;
        return true;
      }
      return false;
    };
    if (eat("Ctrl+", scCtrl) || eat("Shift+", scShift) || eat("Alt+", scAlt)) continue;
    break;
  }
  // A single character stands for its own key, uppercased: "Ctrl+a" gives scCtrl | 'A'.
  if (s.size() == 1) {
    char c = static_cast<char>(toupper(static_cast<unsigned char>(s[0])));
    return mods | static_cast<Word>(static_cast<unsigned char>(c));
  }
  // Only F1 to F12 are read this way; "F13" or "Fx" (atoi gives 0) fall through to the name table
  // and then to 0.
  if ((s[0] == 'F' || s[0] == 'f') && s.size() <= 3) {
    int n = atoi(s.c_str() + 1);
    if (n >= 1 && n <= 12) return mods | static_cast<Word>(VK_F1 + n - 1);
  }
  for (const auto& k : kKeyNames)
    if (strcasecmp(s.c_str(), k.name) == 0) return mods | k.key;
  return 0;
}

AnsiString ShortCutToText(TShortCut sc) {
  AnsiString r;
  // Modifiers are written in a fixed order, so "Ctrl+Shift+A" comes back as "Shift+Ctrl+A".
  if (sc & scShift) r += "Shift+";
  if (sc & scCtrl) r += "Ctrl+";
  if (sc & scAlt) r += "Alt+";
  Word key = sc & 0xFF;
  if (key >= VK_F1 && key <= VK_F12) return r + "F" + IntToStr(key - VK_F1 + 1);
  for (const auto& k : kKeyNames)
    if (k.key == key) return r + k.name;
  // A key that is neither a function key nor in the table is written as its own byte.
  return r + AnsiString(static_cast<char>(key));
}

// A single '&' is dropped and "&&" becomes one '&': "&Save && Exit" gives "Save & Exit".
AnsiString StripAccelerator(const AnsiString& caption) {
  std::string out;
  const std::string& s = caption.str();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') { out += '&'; ++i; }
      continue;
    }
    out += s[i];
  }
  return out;
}

// The first '&' not part of "&&" marks the key, uppercased: "Save && &Exit" gives 'E'. A non-ASCII
// byte after it gives 0 without searching further, and a trailing '&' is ignored.
char32_t AcceleratorOf(const AnsiString& caption) {
  const std::string& s = caption.str();
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '&') continue;
    if (s[i + 1] == '&') { ++i; continue; }
    unsigned char c = static_cast<unsigned char>(s[i + 1]);
    if (c < 0x80) return static_cast<char32_t>(toupper(c));
    return 0;
  }
  return 0;
}

// ---- posted messages -------------------------------------------------------------------
namespace {
// Searches every form's tree depth first, so a message posted to a window destroyed since then
// finds nothing and is dropped.
TWinControl* LiveWindow(HWND h) {
  std::function<TWinControl*(TWinControl*)> walk = [&](TWinControl* p) -> TWinControl* {
    if (p->Handle == h) return p;
    for (int i = 0; i < p->ControlCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(p->Controls(i)))
        if (TWinControl* r = walk(w)) return r;
    return nullptr;
  };
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TWinControl* r = walk(Screen->Forms(i))) return r;
  return nullptr;
}
}  // namespace

// The window is looked up when the message is delivered, not when posted; lParam is ignored and
// the result is always true. Key messages go through UserKeyDown and UserKeyPress, which dispatch
// themselves, while a close is wrapped in DispatchEvent here.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
  Application->Post([hwnd, msg, wParam] {
    TWinControl* w = LiveWindow(hwnd);
    if (!w) return;
    if (msg == WM_KEYDOWN) w->UserKeyDown(static_cast<Word>(wParam));
    if (msg == WM_CHAR) w->UserKeyPress(static_cast<char32_t>(wParam));
    if (msg == WM_CLOSE)
      if (TForm* f = w->ParentForm()) DispatchEvent([f] { f->Close(); });
  });
  return true;
}

void PostQuitMessage(int) { Application->Terminate(); }

// ---- event dispatch -------------------------------------------------------------------
void DispatchEvent(const std::function<void()>& handler) {
  // The depth is restored on every path: a UiScriptError propagates as it is, any other exception
  // goes to HandleException, and if that throws too it propagates. AfterEvent runs only when the
  // handler finished or its exception was handled.
  ++Application->depth_;
  try {
    handler();
  } catch (const tv::forms::UiScriptError&) {
    --Application->depth_;
    throw;
  } catch (...) {
    try {
      Application->HandleException(nullptr);
    } catch (...) {
      --Application->depth_;
      throw;
    }
  }
  --Application->depth_;
  Application->AfterEvent();
}

// ---- TControl ---------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), Parent([this](TWinControl* const& p) { SetParent(p); }, nullptr) {}

TControl::~TControl() {
  // The form is told first, while the Parent chain that ParentForm walks still leads to it; a form
  // does not report itself.
  if (TForm* f = ParentForm(); f && f != static_cast<TControl*>(this)) f->ControlRemoved(this);
  if (TWinControl* p = Parent.get()) {
    auto& v = p->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  Ui().ControlDestroyed(this);
}

// Parent's setter routes here, so the value is stored with Raw. A windowed control gets a TabOrder
// equal to the number of windowed siblings already there, placing it last; it is counted before
// being pushed.
void TControl::SetParent(TWinControl* p) {
  TWinControl* old = Parent.get();
  if (old == p) return;
  if (old) {
    auto& v = old->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  Parent.Raw(p);
  if (p) {
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
      int n = 0;
      for (TControl* c : p->children_)
        if (dynamic_cast<TWinControl*>(c)) ++n;
      w->TabOrder.Raw(n);
    }
    p->children_.push_back(this);
  }
}

void TControl::SetBounds(int l, int t, int w, int h) {
  Left = l;
  Top = t;
  Width = w;
  Height = h;
}

void TControl::UserResize(int width, int height) {
  DispatchEvent([&] {
    Width = width;
    Height = height;
    Resized();
  });
}

void TControl::Repaint() { Ui().Repaint(this); }
void TControl::Invalidate() {}

// Every control up to the first form must be Visible and Enabled, and that form decides by Showing
// and Enabled; controls above it are not checked. A chain with no form is never showing.
bool TControl::IsShowing() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return f->Showing() && f->Enabled;
    if (!c->Visible || !c->Enabled) return false;
    c = c->Parent.get();
  }
  return false;
}

TWinControl* TControl::TopParent() const {
  const TControl* c = this;
  while (c->Parent.get()) c = c->Parent.get();
  // Null when the top of the chain is not a windowed control.
  return const_cast<TWinControl*>(dynamic_cast<const TWinControl*>(c));
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    c = c->Parent.get();
  }
  return nullptr;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// PressDown runs even when the control is hidden. A focusable windowed control must win focus
// before Click; if its form refuses, the click is dropped. Without a form the click goes through.
void TControl::UserClick() {
  tv::forms::PressDown(this);
  DispatchEvent([this] {
    if (!IsShowing()) return;
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->TabStop && w->CanFocus()) {
      TForm* f = ParentForm();
      if (f && !f->FocusControl(w)) return;
    }
    Click();
  });
}

void TControl::UserDblClick() {
  DispatchEvent([this] {
    if (!IsShowing()) return;
    if (OnDblClick) OnDblClick(this);
  });
}

void TControl::UserMouseMove(int x, int y, TShiftState shift) {
  DispatchEvent([&] {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
  });
}

// ---- TWinControl -------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Children are unlinked with Raw so their later destructors find no parent to touch; they are
  // not deleted here.
  for (TControl* c : children_) c->Parent.Raw(nullptr);
  children_.clear();
}

bool TWinControl::Focused() const {
  TForm* f = ParentForm();
  return f && f->Showing() && f->FocusedControl() == this;
}

bool TWinControl::CanFocus() const { return IsShowing(); }

// On the form itself this activates the form. A control on a form that is not showing is passed to
// FocusControl without the CanFocus check; on a showing form an unfocusable control throws.
void TWinControl::SetFocus() {
  TForm* f = ParentForm();
  if (!f) return;
  if (f == this) {
    Screen->ActivateForm(f);
    return;
  }
  if (f->Showing() && !CanFocus())
    throw Exception("No se puede enfocar una ventana deshabilitada o invisible");
  f->FocusControl(this);
}

std::vector<TWinControl*> TWinControl::TabOrdered() const {
  std::vector<TWinControl*> v;
  for (TControl* c : children_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) v.push_back(w);
  // A stable sort keeps child-list order among equal TabOrder values.
  std::stable_sort(v.begin(), v.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
  return v;
}

void TWinControl::SetTabOrder(int v) {
  TWinControl* p = Parent.get();
  if (!p) {
    TabOrder.Raw(v);
    return;
  }
  // The control is removed, reinserted at v clamped to the sibling count, and all siblings
  // renumbered from 0. With A0 B1 C2, setting C to 0 gives C0 A1 B2; setting it to 99 puts it
  // last.
  std::vector<TWinControl*> order = p->TabOrdered();
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  int at = std::clamp(v, 0, static_cast<int>(order.size()));
  order.insert(order.begin() + at, this);
  for (size_t i = 0; i < order.size(); ++i) order[i]->TabOrder.Raw(static_cast<int>(i));
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TWinControl::KeyDown(Word&, TShiftState) {}
void TWinControl::KeyPress(char32_t&) {}
bool TWinControl::WantsKey(Word, TShiftState) const { return false; }

// Reports whether focus actually moved; false without a form, when focus is refused or when the
// handler threw.
bool TWinControl::UserFocus() {
  bool ok = false;
  DispatchEvent([&] {
    TForm* f = ParentForm();
    if (!f || !CanFocus()) return;
    ok = f->FocusControl(this);
  });
  return ok;
}

namespace {
// The character a key produces, or 0.
char32_t CharOfKey(Word key, TShiftState shift) {
  if (shift.Contains(ssAlt)) return 0;
  if (key == VK_RETURN) return 13;
  if (key == VK_ESCAPE) return 27;
  if (key == VK_BACK) return 8;
  if (key >= 'A' && key <= 'Z') {
    if (shift.Contains(ssCtrl)) return key - 'A' + 1;
    return shift.Contains(ssShift) ? key : key - 'A' + 'a';
  }
  if (shift.Contains(ssCtrl)) return 0;
  if ((key >= '0' && key <= '9') || key == VK_SPACE) return key;
  return 0;
}

bool IsButtonLike(TControl* c) { return dynamic_cast<TButtonControl*>(c) != nullptr; }

// Dialog keys: Enter (default or focused button), Esc (cancel button), Tab, accelerators.
bool DialogKey(TForm* form, TWinControl* focused, Word key, TShiftState shift) {
  // Shift+Tab moves backwards; Tab with Ctrl or Alt is left to the control.
  if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    form->SelectNext(focused, !shift.Contains(ssShift));
    return true;
  }
  // Ctrl+Enter presses the default button also from a box that takes Enter itself.
  bool ctrlEnter = key == VK_RETURN && shift == TShiftState{ssCtrl};
  if (((key == VK_RETURN || key == VK_ESCAPE) && shift.Empty()) || ctrlEnter) {
    // Enter on a focused button clicks that button before any default button.
    if (key == VK_RETURN)
      if (auto* b = dynamic_cast<TButton*>(focused)) {
        b->Click();
        return true;
      }
    // The first focusable button in tab order that is Default (Enter) or Cancel (Esc) wins.
    for (TWinControl* w : form->TabSequence()) {
      auto* b = dynamic_cast<TButton*>(w);
      if (!b || !b->CanFocus()) continue;
      if ((key == VK_RETURN && b->Default) || (key == VK_ESCAPE && b->Cancel)) {
        b->Click();
        return true;
      }
    }
    // Sin botón marcado Cancel, Esc pulsa el que cancela o cierra la ventana.
    if (key == VK_ESCAPE)
      for (TWinControl* w : form->TabSequence()) {
        auto* b = dynamic_cast<TButton*>(w);
        if (!b || !b->CanFocus()) continue;
        auto* bb = dynamic_cast<TBitBtn*>(b);
        if (b->ModalResult == mrCancel || (bb && (bb->Kind.get() == bkClose || bb->Kind.get() == bkCancel))) {
          b->Click();
          return true;
        }
      }
    // Enter or Esc with no matching button is not consumed, so the focused control receives it.
    return false;
  }
  bool alt = shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
  bool plain = shift.Empty() && IsButtonLike(focused);
  // Accelerators fire with Alt (without Ctrl), or with no modifier while a button-like control has
  // focus. AcceleratorOf uppercases, matching the uppercase letter key codes.
  if ((alt || plain) && key >= '0' && key <= 'Z') {
    std::function<bool(TWinControl*)> visit = [&](TWinControl* parent) -> bool {
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->IsShowing()) continue;
        if (AcceleratorOf(c->Caption) == key) {
          if (auto* lbl = dynamic_cast<TLabel*>(c)) {
            // A label whose target cannot take focus consumes nothing, and the search goes on.
            if (lbl->FocusControl && lbl->FocusControl->CanFocus()) {
              form->FocusControl(lbl->FocusControl);
              return true;
            }
          } else if (auto* cb = dynamic_cast<TCheckBox*>(c)) {
            // The key is consumed even when the check box refuses focus; it toggles only if focus
            // was won.
            if (form->FocusControl(cb)) cb->Checked = !cb->Checked;
            return true;
          } else if (auto* rb = dynamic_cast<TRadioButton*>(c)) {
            if (form->FocusControl(rb)) rb->Checked = true;
            return true;
          } else if (dynamic_cast<TButton*>(c)) {
            c->Click();
            return true;
          }
        }
        // A control's own caption is tried before its children, depth first in child order; the
        // first match wins.
        if (auto* w = dynamic_cast<TWinControl*>(c); w && visit(w)) return true;
      }
      return false;
    };
    return visit(form);
  }
  return false;
}
}  // namespace

void TWinControl::UserKeyDown(Word key, TShiftState shift) {
  // Stays true when the form is hidden, a menu shortcut or dialog key took the key, or the
  // dispatch threw, so no character follows.
  bool consumed = true;
  DispatchEvent([&] {
    TForm* form = ParentForm();
    if (form && !form->Showing()) return;
    if (form && form->Menu) {
      // A matching menu item consumes the key even when disabled or hidden; only its click depends
      // on those.
      if (TMenuItem* mi = form->Menu->Items->FindShortCut(ShortCut(key, shift))) {
        if (mi->Enabled && mi->Visible) mi->Click();
        return;
      }
    }
    // A control that wants the key, such as Enter in a multi-line box, bypasses dialog keys; the
    // form itself is passed as no focused control.
    if (form && !WantsKey(key, shift) && DialogKey(form, this == form ? nullptr : this, key, shift))
      return;
    consumed = false;
    Word k = key;
    // The preview handler may change or zero the key; zero stops the control's handler and
    // KeyDown.
    if (form && form != this && form->KeyPreview && form->OnKeyDown) {
      form->OnKeyDown(form, k, shift);
    }
    if (k && OnKeyDown) OnKeyDown(this, k, shift);
    if (k) KeyDown(k, shift);
  });
  // The character message follows the key, as the system translates it.
  if (char32_t ch = CharOfKey(key, shift); ch && !consumed) {
    TForm* form = ParentForm();
    if (form && form->Showing() && (form == this || form->FocusedControl() == this))
      UserKeyPress(ch);
  }
}

void TWinControl::UserKeyPress(char32_t ch) {
  DispatchEvent([&] {
    TForm* form = ParentForm();
    if (form && !form->Showing()) return;
    // Handlers see the character as the single byte the original used.
    char k;
    // Handlers get one Windows-1252 byte; a character with no conversion becomes '?'.
    if (ch < 0x80) {
      k = static_cast<char>(ch);
    } else {
      std::string b = tv::encoding::Utf8ToCp1252(tv::text::EncodeUtf8(ch));
      k = b.empty() ? '?' : b[0];
    }
    const char orig = k;
    if (form && form != this && form->KeyPreview && form->OnKeyPress) form->OnKeyPress(form, k);
    if (k && OnKeyPress) OnKeyPress(this, k);
    if (!k) return;
    char32_t c = ch;
    // Only a byte changed by a handler is converted back to Unicode; an unchanged key keeps the
    // original character, even one outside Windows-1252.
    if (k != orig) {
      unsigned char u = static_cast<unsigned char>(k);
      if (u < 0x80) {
        c = u;
      } else {
        std::string s = tv::encoding::Cp1252ToUtf8(std::string(1, k));
        AnsiString a(s);
        c = a.Length() ? a[1] : U'?';
      }
    }
    KeyPress(c);
  });
}
