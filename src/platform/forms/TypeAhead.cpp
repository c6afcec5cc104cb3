#include "platform/forms/TypeAhead.h"

#include <chrono>

#include "platform/core/SysUtils.h"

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
    int i = ((from + k) % count + count) % count;
    if (AnsiUpperCase(item(i).SubString(1, n)) == prefix) return i;
  }
  return -1;
}
}  // namespace

int TypeAhead::Next(int count, const ItemAt& item, int current, char32_t ch, std::int64_t timeMs) {
  std::int64_t pause = timeMs - last_;
  if (typed_.empty() || pause < 0 || pause > kPauseMs) typed_.clear();
  typed_.push_back(ch);
  last_ = timeMs;
  if (count <= 0) return -1;
  if (typed_.size() > 1) {
    // The item chosen so far stays while it still starts with what has been typed.
    int i = FirstWith(count, item, current < 0 ? 0 : current, AnsiUpperCase(FromU32(typed_)));
    if (i >= 0) return i;
    bool repeat = typed_.find_first_not_of(typed_[0]) == std::u32string::npos;
    if (!repeat) return -1;
  }
  return FirstWith(count, item, current + 1, AnsiUpperCase(FromU32(std::u32string(1, ch))));
}

std::int64_t KeyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tv::forms
