#pragma once
// What the rewriters need to know of SQLite's own language, asked without its header.
#include <string>
#include <string_view>

namespace tv::db::sqlite {
// `w` is one of SQLite's keywords (any case).
bool IsKeyword(std::string_view w);
// A number as SQLite writes a REAL as text ("%!.15g": 1.5 → "1.5", 3 → "3.0").
std::string RealAsText(double v);
}  // namespace tv::db::sqlite
