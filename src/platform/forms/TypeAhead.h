#pragma once
// Input as the desktop delivers it: letters typed into a list choose an item by prefix, as
// desktop lists do (the key's time tells letters typed together from a new search), and a
// press on a cancel button gives up a half-typed entry.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/AnsiString.h"

class TControl;
class TWinControl;

namespace tv::forms {

// Letters typed in quick succession make one prefix ("05" finds "05,ANTIOQUIA", not the next
// item that starts with "5"); a pause longer than kPauseMs starts a new search. A single
// letter, or the same letter again with no item starting with the repeat, moves to the next
// item that starts with it, round past the end. Times are the key events' own, so a test
// states its pauses instead of sleeping them.
class TypeAhead {
 public:
  static constexpr std::int64_t kPauseMs = 1000;
  using ItemAt = std::function<AnsiString(int)>;

  // The item to choose after `ch` typed at `timeMs` with `current` chosen (-1: none);
  // -1 when no item matches (the choice stays).
  int Next(int count, const ItemAt& item, int current, char32_t ch, std::int64_t timeMs);
  void Reset() { typed_.clear(); }

 private:
  std::u32string typed_;
  std::int64_t last_ = 0;
};

// A character typed at `timeMs` (the key event's own time): UserKeyPress with that time
// known to the list that handles it. A character handed over without a time is taken as
// typed now, by a steady clock.
void UserKeyPressAt(TWinControl* control, char32_t ch, std::int64_t timeMs);
// The time of the character being handled (inside KeyPress).
std::int64_t KeyPressTime();

// The mouse went down on `control` (a click is coming), before it takes the focus: a cancel
// button first gives up what is half typed in the focused masked edit, as Esc does, so that
// leaving the edit for the button is not refused and the button cancels.
void PressDown(TControl* control);

}  // namespace tv::forms
