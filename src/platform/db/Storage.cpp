/*
 * Converts between field kinds and the declared column types stored in table definitions.
 * DeclaredType writes one fixed spelling per kind. KindOfDeclaredType drops blanks, ignores case,
 * reads an optional width and sorts many accepted spellings into kinds. Every type that
 * DeclaredType writes therefore reads back as the same kind and width.
 */
#include "platform/db/Storage.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace tv::db {

std::string DeclaredType(ColumnKind kind, int size) {
  switch (kind) {
    case ColumnKind::Text:
      // A zero or negative size falls back to 255, the same width KindOfDeclaredType gives a bare
      // VARCHAR, so the width round-trips.
      return "VARCHAR(" + std::to_string(size > 0 ? size : 255) + ")";
    case ColumnKind::Number: return "NUMERIC";
    case ColumnKind::Integer: return "INTEGER";
    case ColumnKind::Date: return "DATE";
    case ColumnKind::DateTime: return "TIMESTAMP";
    case ColumnKind::Logical: return "BOOLEAN";
    case ColumnKind::Memo: return "MEMO";
  }
  // Reached only for a value outside the enumerators; it gets the same type as Number.
  return "NUMERIC";
}

ColumnKind KindOfDeclaredType(std::string_view decl, int* size) {
  std::string up;
  up.reserve(decl.size());
  for (char c : decl) {
    // Blanks are dropped anywhere, so "varchar (40)" and "VARCHAR(40)" both normalize to
    // "VARCHAR(40)".
    if (c == ' ' || c == '\t') continue;
    up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // base is the name before any parenthesis; for "NUMERIC(10,2)" the width reads only the first
  // run of digits, 10, and stops at the comma.
  std::string base = up.substr(0, up.find('('));
  int width = 0;
  if (auto open = up.find('('); open != std::string::npos) {
    size_t i = open + 1;
    // a width beyond any text stops growing instead of overflowing
    while (i < up.size() && std::isdigit(static_cast<unsigned char>(up[i]))) {
      width = width > 100000000 ? 1000000000 : width * 10 + (up[i] - '0');
      ++i;
    }
  }
  // Cleared first so every non-text kind reports a width of 0.
  if (size) *size = 0;
  auto isAny = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (base == n) return true;
    return false;
  };
  if (isAny({"VARCHAR", "CHAR", "CHARACTER", "TEXT", "NVARCHAR", "NCHAR", "STRING", "ALPHA"})) {
    // Without a width CHAR and CHARACTER mean one character and the other text names mean 255:
    // "char" gives 1, "text" gives 255.
    if (size) *size = width > 0 ? width : (base == "CHAR" || base == "CHARACTER" ? 1 : 255);
    return ColumnKind::Text;
  }
  if (isAny({"INTEGER", "INT", "SMALLINT", "AUTOINC", "BIGINT", "SHORT", "LONG", "WORD"}))
    return ColumnKind::Integer;
  if (base == "DATE") return ColumnKind::Date;
  if (isAny({"TIMESTAMP", "DATETIME", "TIME"})) return ColumnKind::DateTime;
  if (isAny({"BOOLEAN", "BOOL", "LOGICAL"})) return ColumnKind::Logical;
  if (isAny({"MEMO", "BLOB", "CLOB", "LONGTEXT"})) return ColumnKind::Memo;
  // NUMERIC, DECIMAL, FLOAT, DOUBLE, REAL, MONEY, NUMBER and anything unknown.
  return ColumnKind::Number;
}

}  // namespace tv::db
