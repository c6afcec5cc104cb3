/*
 * Drives forms without a screen from test scripts. A Script holds labelled steps that each find a
 * control on a form by name or caption and give it a user action. HeadlessDriver installs itself
 * as the UI driver and answers modal forms, message boxes, input boxes, common dialogs and timers
 * from queues the test fills beforehand. RunModal and RunMainLoop take the queued script whose
 * selector matches a form's class name, name or caption, remove it and run it through RunScript,
 * which calls Application->AfterEvent after each step. EndModal marks forms in ended_, which
 * RunScript and RunModal consult. The first failure is kept in failure_ for unused() to report.
 */
#include "platform/forms/Headless.h"

#include <algorithm>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TypeAhead.h"
#include "platform/os/Process.h"

namespace tv::forms {
namespace {

// Throws without touching the driver's failure_; RunScript records the message when the exception
// passes through it.
[[noreturn]] void ScriptFail(const AnsiString& what) { throw UiScriptError(what.str()); }

// An empty caption never matches, so captionless controls are reachable only by name. Otherwise
// the comparison is case-insensitive, first as given and then with accelerators stripped from both
// sides.
bool CaptionMatches(const AnsiString& caption, const AnsiString& name) {
  if (caption.IsEmpty()) return false;
  return SameText(caption, name) || SameText(StripAccelerator(caption), StripAccelerator(name));
}

// Depth-first: each control is tested before its own children, so a match inside an earlier
// sibling's subtree wins over a later sibling. Returns null when nothing matches.
TControl* FindByCaption(TWinControl* p, const AnsiString& name) {
  for (int i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    if (CaptionMatches(c->Caption, name)) return c;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TControl* r = FindByCaption(w, name)) return r;
  }
  return nullptr;
}

// Component name is tried before caption; when both fail, the error carries a dump of the form's
// visible controls.
TControl* Find(TForm& f, const AnsiString& name) {
  if (TControl* c = f.FindControl(name)) return c;
  if (TControl* c = FindByCaption(&f, name)) return c;
  ScriptFail("No control \"" + name + "\" on " + HeadlessDriver::Describe(&f));
}

// Besides the type check, rejects controls that are not showing; the message says "hidden" when
// the control is enabled and "disabled" otherwise.
template <class T>
T* FindAs(TForm& f, const AnsiString& name, const char* what) {
  TControl* c = Find(f, name);
  auto* t = dynamic_cast<T*>(c);
  if (!t || !c) ScriptFail("\"" + name + "\" is a " + (c ? c->ClassName() : AnsiString("?")) + ", not " + what);
  if (!c->IsShowing())
    ScriptFail("\"" + name + "\" is " + (c->Enabled ? "hidden" : "disabled") + " on " +
               HeadlessDriver::Describe(&f));
  return t;
}

// An exact case-insensitive match wins over a prefix match. With items "Red" and "Redwood", "red"
// picks 0 in the first pass, and "redw" picks 1 in the second pass, which compares upper-cased
// text and needs the item to start with the name (Pos is 1-based).
int ItemIndexOf(TStrings& items, const AnsiString& item, const AnsiString& control) {
  for (int i = 0; i < items.Count(); ++i)
    if (SameText(items[i], item)) return i;
  for (int i = 0; i < items.Count(); ++i)
    if (AnsiUpperCase(items[i]).Pos(AnsiUpperCase(item)) == 1) return i;
  ScriptFail("No item \"" + item + "\" in \"" + control + "\" (items: " + items.CommaText() + ")");
}

// Any icon value without its own case reports as "none".
AnsiString IconName(MsgIcon i) {
  switch (i) {
    case MsgIcon::Error: return "error";
    case MsgIcon::Question: return "question";
    case MsgIcon::Warning: return "warning";
    case MsgIcon::Information: return "information";
    default: return "none";
  }
}

// Produces text such as: box "Save" (question) "Save changes?" [Yes, No], for use in failure
// messages.
AnsiString DescribeBox(const MessageRequest& r) {
  AnsiString s = "box \"" + r.Caption + "\" (" + IconName(r.Icon) + ") \"" + r.Text + "\" [";
  for (size_t i = 0; i < r.Buttons.size(); ++i) s += (i ? ", " : "") + r.Buttons[i].Caption;
  return s + "]";
}

// Appends one indented line per visible child and recurses into windowed children, so nested
// controls follow their container. Edits show their display text, combo boxes their text, and
// check boxes an [x] or [ ] marker. A hidden control and everything under it are skipped.
void DescribeChildren(TWinControl* p, AnsiString& out) {
  for (int i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    if (!c->Visible) continue;
    out += "\n  " + c->ClassName() + " " + c->Name;
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) out += " = \"" + e->DisplayText() + "\"";
    else if (auto* cb = dynamic_cast<TComboBox*>(c)) out += " = \"" + cb->Text.get() + "\"";
    else if (auto* ch = dynamic_cast<TCheckBox*>(c)) out += ch->Checked ? " [x]" : " [ ]";
    if (!c->Caption.IsEmpty()) out += " \"" + c->Caption + "\"";
    if (!c->Enabled) out += " (disabled)";
    if (auto* w = dynamic_cast<TWinControl*>(c)) DescribeChildren(w, out);
  }
}

}  // namespace

// ---- Script -----------------------------------------------------------------------------
Script& Script::add(const AnsiString& what, Step step) {
  // A script bound to a form (made by HeadlessDriver::now) runs each step as soon as it is added,
  // followed by AfterEvent. An unbound script only queues the step with its label, for RunScript
  // to run later.
  if (bound_) {
    step(*bound_);
    Application->AfterEvent();
  } else {
    steps_.emplace_back(what, std::move(step));
  }
  return *this;
}

Script& Script::set(const AnsiString& control, const AnsiString& text) {
  // Edits take the text as a user edit. Drop-down lists must pick an existing item through
  // ItemIndexOf's exact-then-prefix match. Other combo styles take free text, and any other
  // control fails.
  return add("set " + control, [=](TForm& f) {
    TControl* c = Find(f, control);
    if (!c->IsShowing()) ScriptFail("\"" + control + "\" is hidden or disabled on " + HeadlessDriver::Describe(&f));
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) {
      if (e->ReadOnly) ScriptFail("\"" + control + "\" is read-only");
      e->UserSetText(text);
    } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
      if (cb->Style == csDropDownList) cb->UserSelect(ItemIndexOf(*cb->Items, text, control));
      else cb->UserSetText(text);
    } else {
      ScriptFail("\"" + control + "\" takes no text");
    }
  });
}

Script& Script::type(const AnsiString& control, const AnsiString& text) {
  return add("type " + control, [=](TForm&f) {
    auto* w = FindAs<TWinControl>(f, control, "a windowed control");
    // A control that cannot take focus makes the step do nothing, without failing.
    if (!w->Focused() && !w->UserFocus()) return;
    // Keys of one step come in quick succession, each step after a pause (a list searches
    // anew): the script's own clock says so, whatever the machine's pace.
    static std::int64_t scriptClock = 0;
    // The clock is static, so every type step in the process shares it. Each step first jumps it
    // by twice the type-ahead pause, then stamps keys 50 ms apart. With the clock at 0 and a pause
    // of P, typing "ab" stamps the keys at 2P and 2P+50.
    scriptClock += 2 * tv::forms::TypeAhead::kPauseMs;
    for (int i = 1; i <= text.Length(); ++i, scriptClock += 50) tv::forms::UserKeyPressAt(w, text[i], scriptClock);
  });
}

Script& Script::check(const AnsiString& control, bool on) {
  return add("check " + control, [=](TForm& f) {
    TControl* c = Find(f, control);
    if (!c->IsShowing()) ScriptFail("\"" + control + "\" is hidden or disabled");
    if (auto* cb = dynamic_cast<TCheckBox*>(c)) {
      // A check box is clicked only when its state differs from the wanted one. A radio button can
      // only be turned on by a click, so asking for off does nothing.
      if (cb->Checked.get() != on) cb->UserClick();
    } else if (auto* rb = dynamic_cast<TRadioButton*>(c)) {
      if (on && !rb->Checked.get()) rb->UserClick();
    } else {
      ScriptFail("\"" + control + "\" is not a check box or radio button");
    }
  });
}

Script& Script::pick(const AnsiString& control, const AnsiString& item) {
  return add("pick " + control, [=](TForm& f) {
    TControl* c = Find(f, control);
    if (!c->IsShowing()) ScriptFail("\"" + control + "\" is hidden or disabled");
    if (auto* cb = dynamic_cast<TComboBox*>(c)) cb->UserSelect(ItemIndexOf(*cb->Items, item, control));
    else if (auto* lb = dynamic_cast<TListBox*>(c)) lb->UserSelect(ItemIndexOf(*lb->Items, item, control));
    else if (auto* rg = dynamic_cast<TRadioGroup*>(c)) rg->UserSelect(ItemIndexOf(*rg->Items, item, control));
    else if (auto* pc = dynamic_cast<TPageControl*>(c)) {
      // Pages match by caption, accelerators ignored, or by component name; the first match is
      // selected.
      for (int i = 0; i < pc->PageCount(); ++i)
        if (CaptionMatches(pc->Pages(i)->Caption, item) || SameText(pc->Pages(i)->Name, item)) {
          pc->UserSelectPage(i);
          return;
        }
      ScriptFail("No page \"" + item + "\" in \"" + control + "\"");
    } else {
      ScriptFail("\"" + control + "\" has no items");
    }
  });
}

Script& Script::pick(const AnsiString& control, int index) {
  return add("pick " + control, [=](TForm& f) {
    TControl* c = Find(f, control);
    if (!c->IsShowing()) ScriptFail("\"" + control + "\" is hidden or disabled");
    // The index goes to the control without any range check here.
    if (auto* cb = dynamic_cast<TComboBox*>(c)) cb->UserSelect(index);
    else if (auto* lb = dynamic_cast<TListBox*>(c)) lb->UserSelect(index);
    else if (auto* rg = dynamic_cast<TRadioGroup*>(c)) rg->UserSelect(index);
    else if (auto* pc = dynamic_cast<TPageControl*>(c)) pc->UserSelectPage(index);
    else ScriptFail("\"" + control + "\" has no items");
  });
}

Script& Script::focus(const AnsiString& control) {
  return add("focus " + control, [=](TForm& f) { FindAs<TWinControl>(f, control, "a windowed control")->UserFocus(); });
}

Script& Script::click(const AnsiString& control) {
  return add("click " + control, [=](TForm& f) {
    // A name that matches no control is also looked up as a component, so menu items owned by the
    // form can be clicked by name; they must be enabled and visible.
    TControl* c = f.FindControl(control);
    if (!c) c = FindByCaption(&f, control);
    if (!c) {
      if (auto* mi = dynamic_cast<TMenuItem*>(f.FindComponent(control))) {
        if (!mi->Enabled || !mi->Visible) ScriptFail("menu item \"" + control + "\" is disabled or hidden");
        mi->UserClick();
        return;
      }
      ScriptFail("No control \"" + control + "\" on " + HeadlessDriver::Describe(&f));
    }
    if (!c->IsShowing())
      ScriptFail("\"" + control + "\" is " + (c->Enabled ? "hidden" : "disabled") + " on " + HeadlessDriver::Describe(&f));
    c->UserClick();
  });
}

Script& Script::dblclick(const AnsiString& control) {
  return add("dblclick " + control, [=](TForm& f) { FindAs<TControl>(f, control, "a control")->UserDblClick(); });
}

Script& Script::key(Word k, TShiftState shift) {
  return add("key " + ShortCutToText(ShortCut(k, shift)), [=](TForm& f) {
    // The key goes to the focused control, or to the form itself when nothing has focus.
    TWinControl* w = f.FocusedControl();
    (w ? w : &f)->UserKeyDown(k, shift);
  });
}

Script& Script::key(const AnsiString& control, Word k, TShiftState shift) {
  return add("key " + control, [=](TForm& f) {
    auto* w = FindAs<TWinControl>(f, control, "a windowed control");
    // The named control is focused first; if it cannot take focus, the step does nothing.
    if (!w->Focused() && !w->UserFocus()) return;
    w->UserKeyDown(k, shift);
  });
}

Script& Script::keys(const AnsiString& shortcut) {
  // Parsed when the script is built, so an unknown key name fails before any step runs. The low
  // byte of the shortcut is the key code, and its modifier bits become the shift state.
  TShortCut sc = TextToShortCut(shortcut);
  if (!sc) ScriptFail("Unknown key \"" + shortcut + "\"");
  TShiftState sh;
  if (sc & scShift) sh << ssShift;
  if (sc & scCtrl) sh << ssCtrl;
  if (sc & scAlt) sh << ssAlt;
  return key(static_cast<Word>(sc & 0xFF), sh);
}

Script& Script::menu(const AnsiString& path) {
  return add("menu " + path, [=](TForm& f) {
    // Walks the form's main menu one level per part of a "|"-separated path: "File|Open" finds
    // File among the top items and Open under it. Only the last item is checked for being enabled
    // and visible.
    if (!f.Menu) ScriptFail(f.ClassName() + " has no menu");
    TMenuItem* item = f.Menu->Items;
    AnsiString rest = path;
    while (!rest.IsEmpty()) {
      // Pos is 1-based and gives 0 when there is no bar, so the whole remainder becomes the last
      // part.
      int bar = rest.Pos("|");
      AnsiString part = bar ? rest.SubString(1, bar - 1) : rest;
      rest = bar ? rest.SubString(bar + 1, rest.Length()) : AnsiString();
      TMenuItem* next = item->Find(part);
      if (!next) ScriptFail("No menu item \"" + part + "\" in \"" + path + "\"");
      item = next;
    }
    if (!item->Enabled || !item->Visible) ScriptFail("Menu item \"" + path + "\" is disabled or hidden");
    item->UserClick();
  });
}

Script& Script::row(const AnsiString& grid, int r) {
  return add("row " + grid, [=](TForm& f) { FindAs<TCustomGrid>(f, grid, "a grid")->UserSelectRow(r); });
}

Script& Script::cell(const AnsiString& grid, int c, int r) {
  return add("cell " + grid, [=](TForm& f) { FindAs<TCustomGrid>(f, grid, "a grid")->UserSelectCell(c, r); });
}

Script& Script::editCell(const AnsiString& grid, int c, int r, const AnsiString& text) {
  return add("editCell " + grid, [=](TForm& f) { FindAs<TCustomGrid>(f, grid, "a grid")->UserEditCell(c, r, text); });
}

Script& Script::find(const AnsiString& text, TFindOptions options) {
  return add("find " + text, [=](TForm& f) {
    // Only a find dialog owned by the form and currently showing is used; the first one found gets
    // the search.
    for (int i = 0; i < f.ComponentCount(); ++i)
      if (auto* fd = dynamic_cast<TFindDialog*>(f.Components(i)); fd && fd->Showing()) {
        fd->UserFind(text, options);
        return;
      }
    ScriptFail("No find dialog showing on " + f.ClassName());
  });
}

Script& Script::timers() {
  // Gathers every timer owned by the form, at any depth of ownership, before firing any of them.
  // This way the walk over the component lists ends before a timer's event can change them.
  return add("timers", [](TForm& f) {
    std::vector<TTimer*> ts;
    std::function<void(TComponent*)> walk = [&](TComponent* o) {
      for (int i = 0; i < o->ComponentCount(); ++i) {
        if (auto* t = dynamic_cast<TTimer*>(o->Components(i))) ts.push_back(t);
        walk(o->Components(i));
      }
    };
    walk(&f);
    for (TTimer* t : ts) t->Fire();
  });
}

Script& Script::close() {
  return add("close", [](TForm& f) { f.UserClose(); });
}

Script& Script::run(std::function<void(TForm&)> code) {
  return add("run", [code = std::move(code)](TForm& f) { code(f); });
}

// ---- HeadlessDriver ------------------------------------------------------------------------
HeadlessDriver::HeadlessDriver(bool install) : installed_(install) {
  // With install false, the driver is inert and the destructor restores nothing. Installing saves
  // the previous UI driver, resets the application, and routes process launches and beeps into
  // this driver's records.
  if (!install) return;
  previous_ = SetUiDriver(this);
  Application->ResetForTests();
  tv::os::SetLaunchRecorder([this](const tv::os::LaunchRequest& r) { launches_.push_back(r); });
  tv::os::SetBeepHook([this] { ++beeps_; });
}

HeadlessDriver::~HeadlessDriver() {
  // Undoes the constructor's setup, putting the previous driver back last.
  if (!installed_) return;
  Application->ResetForTests();
  tv::os::SetLaunchRecorder({});
  tv::os::SetBeepHook({});
  SetUiDriver(previous_);
}

Script& HeadlessDriver::onModal(const AnsiString& form) {
  // Scripts queue in the order given. RunModal and RunMainLoop take the first one whose selector
  // equals a form's class name, name or caption, ignoring case. The returned script is unbound, so
  // its steps queue until then.
  modal_.emplace_back(form, nullptr);
  return modal_.back();
}

Script HeadlessDriver::now(TForm* form) {
  // The returned script is bound to the form, so each step added to it runs at once.
  if (!form || !form->Showing()) Fail("now(): the form is not showing");
  return Script(form->ClassName(), form);
}

// An answer without text goes to the next message box with more than one button. An answer with
// text goes to a box whose text contains it or whose caption equals it.
void HeadlessDriver::answer(int result) { answers_.push_back({AnsiString(), result}); }
void HeadlessDriver::answer(const AnsiString& text, int result) { answers_.push_back({text, result}); }
// Input answers are used strictly in order, one per input box.
void HeadlessDriver::answerInput(const AnsiString& value) { inputs_.emplace_back(true, value); }
void HeadlessDriver::cancelInput() { inputs_.emplace_back(false, AnsiString()); }
// Dialog answers are also used in order; acceptDialog accepts without setting a file name.
void HeadlessDriver::answerDialog(const AnsiString& fileName) { dialogs_.push_back({true, fileName}); }
void HeadlessDriver::acceptDialog() { dialogs_.push_back({true, AnsiString()}); }
void HeadlessDriver::cancelDialog() { dialogs_.push_back({false, AnsiString()}); }

void HeadlessDriver::answerColor(TColor color) {
  // The answer is tagged "color" in its file-name slot so ExecuteDialog can reject it at any other
  // kind of dialog; the callback sets the chosen colour.
  dialogs_.push_back({true, "color", [color](TCommonDialog* d) {
                        if (auto* cd = dynamic_cast<TColorDialog*>(d)) cd->Color = color;
                      }});
}

void HeadlessDriver::answerFont(const AnsiString& name, int size, TFontStyles style, TColor color) {
  dialogs_.push_back({true, "font", [=](TCommonDialog* d) {
                        if (auto* fd = dynamic_cast<TFontDialog*>(d)) {
                          fd->Font->Name = name;
                          fd->Font->Size = size;
                          fd->Font->Style = style;
                          fd->Font->Color = color;
                        }
                      }});
}

void HeadlessDriver::fireTimers() {
  // Iterates over a copy and skips any timer that an earlier timer's event removed from timers_
  // through TimerDestroyed.
  std::vector<TTimer*> snapshot = timers_;
  for (TTimer* t : snapshot)
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->Fire();
}

std::vector<ShownMessage> HeadlessDriver::takeMessages() {
  std::vector<ShownMessage> out;
  // Hands over the recorded messages and leaves the record empty.
  out.swap(messages_);
  return out;
}

// Empty when no box has been shown since the last takeMessages.
AnsiString HeadlessDriver::lastMessage() const { return messages_.empty() ? AnsiString() : messages_.back().Text; }

AnsiString HeadlessDriver::messageTexts() const {
  AnsiString s;
  for (const auto& m : messages_) s += m.Text + "\n";
  return s;
}

AnsiString HeadlessDriver::unused() const {
  // Lists what the test queued but nothing consumed, plus the first failure. An empty result means
  // every script and answer was used and no step failed.
  AnsiString s;
  for (const auto& sc : modal_) s += "script for " + sc.Selector() + "; ";
  for (const auto& a : answers_) s += "answer " + IntToStr(a.result) + (a.filter.IsEmpty() ? "" : " to \"" + a.filter + "\"") + "; ";
  for (const auto& i : inputs_) s += "input \"" + i.second + "\"; ";
  for (const auto& d : dialogs_) s += "dialog " + (d.accept ? "\"" + d.fileName + "\"" : AnsiString("cancel")) + "; ";
  if (!failure_.IsEmpty()) s += "failure: " + failure_;
  return s;
}

AnsiString HeadlessDriver::Describe(TForm* f) {
  AnsiString s = f->ClassName() + " " + f->Name + " \"" + f->Caption + "\":";
  DescribeChildren(f, s);
  return s;
}

void HeadlessDriver::Fail(const AnsiString& what) {
  // Only the first failure is kept; later failures still throw but do not replace it.
  if (failure_.IsEmpty()) failure_ = what;
  throw UiScriptError(what.str());
}

void HeadlessDriver::FormShown(TForm* form) { formsShown_.push_back(form->ClassName()); }
void HeadlessDriver::FormHidden(TForm*) {}
// A destroyed form leaves ended_, so its address no longer counts as ended.
void HeadlessDriver::FormDestroyed(TForm* form) { ended_.erase(form); }

void HeadlessDriver::RunScript(Script& s, TForm& form, bool modal) {
  // Before each step of a modal script, a form already ended fails the run and lists the steps
  // left. A terminating application skips the remaining steps without failing. Any UiScriptError
  // from a step is recorded, if no failure is yet kept, and rethrown. A modal form still open
  // after the last step is also a failure, reported with a dump of its controls.
  auto& steps = s.Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (modal && ended_.count(&form)) {
      AnsiString rest;
      for (size_t k = i; k < steps.size(); ++k) rest += steps[k].first + "; ";
      Fail(form.ClassName() + " closed before its script ended; left: " + rest);
    }
    if (Application->Terminated()) return;
    try {
      steps[i].second(form);
      Application->AfterEvent();
    } catch (const UiScriptError& e) {
      if (failure_.IsEmpty()) failure_ = e.what();
      throw;
    }
  }
  if (modal && !ended_.count(&form) && !Application->Terminated())
    Fail(form.ClassName() + " still open after its script: " + Describe(&form));
}

void HeadlessDriver::RunModal(TForm* form) {
  // A form already ended, or a terminating application, returns at once; the ended mark is cleared
  // either way.
  if (ended_.count(form) || Application->Terminated()) {
    ended_.erase(form);
    return;
  }
  auto it = std::find_if(modal_.begin(), modal_.end(), [&](const Script& s) {
    const AnsiString& sel = s.Selector();
    return SameText(sel, form->ClassName()) || SameText(sel, form->Name) || SameText(sel, form->Caption);
  });
  // Every modal form needs a queued script; otherwise the run fails with a dump of the form.
  if (it == modal_.end()) Fail("Unexpected modal form " + Describe(form));
  Script s = std::move(*it);
  modal_.erase(it);
  RunScript(s, *form, true);
  // Clearing the mark lets the same form object be shown modally again.
  ended_.erase(form);
}

void HeadlessDriver::EndModal(TForm* form) { ended_.insert(form); }

void HeadlessDriver::RunMainLoop() {
  // Repeats until quit_ is set or the application terminates. Scripts are tried in queue order,
  // and the first one matching a showing, non-modal form runs against it. When no queued script
  // matches any such form, the loop returns and leaves those scripts for unused() to report.
  quit_ = false;
  while (!quit_ && !Application->Terminated()) {
    TForm* target = nullptr;
    auto it = modal_.begin();
    for (; it != modal_.end() && !target; ++it) {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* f = Screen->Forms(i);
        if (!f->Showing() || f->IsModal()) continue;
        const AnsiString& sel = it->Selector();
        if (SameText(sel, f->ClassName()) || SameText(sel, f->Name) || SameText(sel, f->Caption)) {
          target = f;
          break;
        }
      }
      // Breaking here, before the outer loop's increment, keeps it on the matching script moved
      // out below.
      if (target) break;
    }
    if (!target) return;
    Script s = std::move(*it);
    modal_.erase(it);
    RunScript(s, *target, false);
  }
}

int HeadlessDriver::ShowMessageBox(const MessageRequest& r) {
  // Records every box shown, answered or not. The first queued answer that fits is used and
  // removed; a result matching none of the box's buttons fails after being recorded. With no
  // fitting answer, a one-button box gets its button unless strictMessages is set, and anything
  // else fails.
  ShownMessage m{r.Kind, r.Text, r.Caption, r.Icon, {}, 0, r.Prompt};
  for (const auto& b : r.Buttons) m.Buttons.push_back(b.Caption);
  auto it = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) {
    // A text filter matches a substring of the text or the exact caption. An answer without a
    // filter skips one-button boxes, so an OK-only notice does not use up an answer meant for a
    // question.
    if (!a.filter.IsEmpty()) return r.Text.Pos(a.filter) > 0 || r.Caption == a.filter;
    return r.Buttons.size() > 1;
  });
  int result = 0;
  if (it != answers_.end()) {
    result = it->result;
    answers_.erase(it);
    bool valid = std::any_of(r.Buttons.begin(), r.Buttons.end(), [&](const MsgButton& b) { return b.Result == result; });
    m.Result = result;
    messages_.push_back(m);
    if (!valid) Fail("Answer " + IntToStr(result) + " is not a button of " + DescribeBox(r));
    return result;
  }
  if (r.Buttons.size() == 1 && !strictMessages) {
    m.Result = r.Buttons[0].Result;
    messages_.push_back(m);
    return m.Result;
  }
  messages_.push_back(m);
  Fail("Unexpected " + DescribeBox(r));
}

bool HeadlessDriver::InputQuery(const MessageRequest& r, AnsiString& value) {
  ShownMessage m{r.Kind, r.Text, r.Caption, r.Icon, {}, 0, r.Prompt};
  for (const auto& b : r.Buttons) m.Buttons.push_back(b.Caption);
  // Each input box takes the front queued input. A cancelled entry leaves value untouched, returns
  // false and records mrCancel.
  if (inputs_.empty()) {
    messages_.push_back(m);
    Fail("Unexpected input box \"" + r.Caption + "\": " + r.Prompt);
  }
  auto [accept, text] = inputs_.front();
  inputs_.pop_front();
  m.Result = accept ? mrOk : mrCancel;
  messages_.push_back(m);
  if (accept) value = text;
  return accept;
}

bool HeadlessDriver::ExecuteDialog(TCommonDialog* d) {
  // Every dialog counts as a shown form. Find dialogs need no answer and report success; all
  // others take the front queued answer or fail.
  formsShown_.push_back(d->ClassName());
  if (d->DialogType() == DialogKind::Find) return true;
  if (dialogs_.empty()) Fail("Unexpected dialog " + d->ClassName() + " " + d->Name);
  DialogAnswer a = dialogs_.front();
  dialogs_.pop_front();
  if (a.accept && a.choose) {
    // A colour answer given to another kind of dialog is a script mistake.
    bool fits = (d->DialogType() == DialogKind::Color && a.fileName == "color") ||
                (d->DialogType() == DialogKind::Font && a.fileName == "font");
    if (!fits) Fail("Dialog " + d->ClassName() + " got a " + a.fileName + " answer");
    a.choose(d);
    return true;
  }
  // An accepted file name is copied only into a TOpenDialog or a class derived from it; other
  // dialogs just get the accept result.
  if (a.accept && !a.fileName.IsEmpty())
    if (auto* od = dynamic_cast<TOpenDialog*>(d)) od->FileName = a.fileName;
  return a.accept;
}

void HeadlessDriver::TimerChanged(TTimer* t) {
  // A timer is registered once, however often it changes; TimerDestroyed removes it so fireTimers
  // never touches it again.
  if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void HeadlessDriver::TimerDestroyed(TTimer* t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

}  // namespace tv::forms
