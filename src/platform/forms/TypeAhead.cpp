/*
 * Picks the list item that typed characters lead to, and hands each key's own time to the code
 * that handles it. TypeAhead::Next keeps the upper-cased characters typed so far and the time of
 * the last one, and starts over after a long pause. UserKeyPressAt keeps the event time in a
 * file-wide value for exactly one UserKeyPress call, so that KeyPressTime, called from inside that
 * handling, can read it; outside such a call KeyPressTime reads a steady clock. PressDown lets a
 * cancel button reset the focused masked edit later, through DispatchEvent.
 */
#include "platform/forms/TypeAhead.h"

#include <chrono>

#include "platform/core/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

namespace tv::forms {

namespace {
AnsiString FromU32(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += tv::text::EncodeUtf8(c);
  return AnsiString(std::move(out));
}

// First item from `from` on, round past the end, whose text starts with `prefix` (upper case).
int FirstWith(int count, const TypeAhead::ItemAt& item, int from, const AnsiString& prefix) {
  int n = prefix.Length();
  for (int k = 0; k < count; ++k) {
    // The double modulo keeps i in 0..count-1 as k runs round past the end: count 3 and from 5
    // give 2, 0, 1.
    int i = ((from + k) % count + count) % count;
    if (AnsiUpperCase(item(i).SubString(1, n)) == prefix) return i;
  }
  return -1;
}
}  // namespace

int TypeAhead::Next(int count, const ItemAt& item, int current, char32_t ch, std::int64_t timeMs) {
  std::int64_t pause = timeMs - last_;
  // A key time earlier than the last one (pause < 0) also starts a new search.
  if (typed_.empty() || pause < 0 || pause > kPauseMs) typed_.clear();
  AnsiString up = AnsiUpperCase(FromU32(std::u32string(1, ch)));
  // One element is pushed per position of the upper-cased text, so a case mapping that changes the
  // length changes the prefix length too.
  for (int k = 1; k <= up.Length(); ++k) typed_.push_back(up[k]);
  last_ = timeMs;
  if (count <= 0) return -1;
  if (typed_.size() > 1) {
    // The item chosen so far stays while it still starts with what has been typed.
    int i = FirstWith(count, item, current < 0 ? 0 : current, FromU32(typed_));
    if (i >= 0) return i;
    // Every typed character is the same one, as in "AA": with no item starting "AA", the search
    // falls back to cycling through the items that start with "A".
    bool repeat = typed_.find_first_not_of(typed_[0]) == std::u32string::npos;
    if (!repeat) return -1;
  }
  // Starting at current + 1 moves past the chosen item; with current -1 the search starts at item
  // 0.
  return FirstWith(count, item, current + 1, FromU32(typed_.substr(0, 1)));
}

namespace {
std::int64_t g_keyTime = -1;
}

void UserKeyPressAt(TWinControl* control, char32_t ch, std::int64_t timeMs) {
  std::int64_t before = g_keyTime;
  g_keyTime = timeMs;
  try {
    control->UserKeyPress(ch);
  } catch (...) {
    // The earlier time is put back even when the handler throws, so an outer UserKeyPressAt call
    // still sees its own time.
    g_keyTime = before;
    throw;
  }
  g_keyTime = before;
}

std::int64_t KeyPressTime() {
  if (g_keyTime >= 0) return g_keyTime;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PressDown(TControl* control) {
  auto* b = dynamic_cast<TButton*>(control);
  if (!b || !b->Cancel) return;
  // The reset runs later, so it checks again that the button is still showing and still has a
  // form.
  DispatchEvent([b] {
    TForm* f = b->ParentForm();
    if (!b->IsShowing() || !f) return;
    auto* m = dynamic_cast<TMaskEdit*>(f->FocusedControl());
    if (m && m->WantsKey(VK_ESCAPE, {})) m->Reset();
  });
}

}  // namespace tv::forms
