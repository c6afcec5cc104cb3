// The Spanish text functions and order registered on every SQLite connection: upper() as the
// application upper-cases (SpanishUpper), tv_fold(), centavos(), encentavos() and the "ES"
// collation.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Cents.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/Handle.h"

namespace tv::db {

namespace {

// The argument in Spanish capitals; false (and a null result) for a null argument.
bool UpperArgument(sqlite3_context* ctx, sqlite3_value* arg, std::string& up) {
  if (sqlite3_value_type(arg) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return false;
  }
  const unsigned char* text = sqlite3_value_text(arg);
  int n = sqlite3_value_bytes(arg);
  up = SpanishUpper(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(n)));
  return true;
}

void UpperFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  std::string up;
  if (!UpperArgument(ctx, argv[0], up)) return;
  sqlite3_result_text(ctx, up.data(), static_cast<int>(up.size()), SQLITE_TRANSIENT);
}

// centavos(x): an amount rounded to cents as the program rounds it (RoundToCents), so that
// a copy made in SQL keeps the same figure as one made in C++.
void CentavosFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_double(ctx, RoundToCents(sqlite3_value_double(argv[0])));
}

// encentavos(x): whole cents of an amount as an integer, rounded as AmountToCents rounds it, so
// that sum(encentavos(x)) is exact to the cent however many lines and however large the figures.
void EnCentavosFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      sqlite3_result_null(ctx);
      return;
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_value_int64(argv[0]);
      if (v > -90000000000000LL && v < 90000000000000LL) {
        sqlite3_result_int64(ctx, v * 100);
        return;
      }
      break;
    }
    default:
      break;
  }
  sqlite3_result_int64(ctx, AmountToCents(sqlite3_value_double(argv[0])));
}

// tv_fold(x): capitals without accents, ñ kept apart (Ñ), for searches that ignore accents and
// case; the server defines the same function over the same letters.
void FoldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  std::string up;
  if (!UpperArgument(ctx, argv[0], up)) return;
  std::string r;
  r.reserve(up.size());
  for (size_t i = 0; i < up.size(); ++i) {
    auto c = static_cast<unsigned char>(up[i]);
    if (c == 0xC3 && i + 1 < up.size()) {
      switch (static_cast<unsigned char>(up[i + 1])) {
        case 0x81: r += 'A'; ++i; continue;  // Á
        case 0x89: r += 'E'; ++i; continue;  // É
        case 0x8D: r += 'I'; ++i; continue;  // Í
        case 0x93: r += 'O'; ++i; continue;  // Ó
        case 0x9A: case 0x9C: r += 'U'; ++i; continue;  // Ú Ü
        default: break;
      }
    }
    r += static_cast<char>(c);
  }
  sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

// Weight of the next character for the Spanish order: case and accents folded, "ñ" right
// after "n"; other characters by code point, after the ones above.
int SpanishWeight(const unsigned char*& p, const unsigned char* end) {
  unsigned char c = *p++;
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    return c * 2;
  }
  if (c == 0xC3 && p < end) {
    unsigned char n = *p++;
    switch (n) {
      case 0xA1: case 0x81: return 'a' * 2;             // á Á
      case 0xA9: case 0x89: return 'e' * 2;             // é É
      case 0xAD: case 0x8D: return 'i' * 2;             // í Í
      case 0xB3: case 0x93: return 'o' * 2;             // ó Ó
      case 0xBA: case 0x9A: case 0xBC: case 0x9C: return 'u' * 2;  // ú Ú ü Ü
      case 0xB1: case 0x91: return 'n' * 2 + 1;         // ñ Ñ
      default: return 0x1000 + ((c & 0x1F) << 6) + (n & 0x3F);
    }
  }
  // any other sequence: its lead byte and continuation bytes, in byte order
  int w = 0x1000 + (c << 8);
  while (p < end && (*p & 0xC0) == 0x80) w = (w << 2) + (*p++ & 0x3F);
  return w;
}

int SpanishCollation(void*, int na, const void* a, int nb, const void* b) {
  auto* pa = static_cast<const unsigned char*>(a);
  auto* pb = static_cast<const unsigned char*>(b);
  const unsigned char *ea = pa + na, *eb = pb + nb;
  while (pa < ea && pb < eb) {
    int wa = SpanishWeight(pa, ea), wb = SpanishWeight(pb, eb);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (pa < ea) return 1;
  if (pb < eb) return -1;
  // same letters: the bytes decide, so that the order is total ("Peña" and "peña" keep one place)
  int r = std::memcmp(a, b, static_cast<size_t>(std::min(na, nb)));
  if (r != 0) return r < 0 ? -1 : 1;
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

}  // namespace

namespace {
// Every connection of the process gets them, raw ones too (repair, installation, tools):
// writing a table with a Spanish-ordered index needs the collation.
int RegisterOnOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
  RegisterSpanishText(db);
  return SQLITE_OK;
}
[[maybe_unused]] const bool kRegisteredOnOpen = [] {
  sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&RegisterOnOpen));
  return true;
}();
}  // namespace

void RegisterSpanishText(sqlite3* db) {
  sqlite3_create_function(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &UpperFunction, nullptr,
                          nullptr);
  sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, &SpanishCollation);
  sqlite3_create_function(db, "tv_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &FoldFunction, nullptr,
                          nullptr);
  sqlite3_create_function(db, "centavos", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &CentavosFunction,
                          nullptr, nullptr);
  sqlite3_create_function(db, "encentavos", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &EnCentavosFunction,
                          nullptr, nullptr);
}

}  // namespace tv::db
