// Number <-> text conversions under the process-wide format settings.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Cents.h"
#include "platform/core/DecimalSum.h"
#include "platform/core/SysUtils.h"

namespace {

// Every parser goes through this, so bytes up to and including the space are dropped at both ends.
// That covers tabs and newlines too, so " 12\n" parses like "12".
std::string Blankless(const AnsiString& s) { return Trim(s).str(); }

// Both helpers throw EConvertError with the offending text quoted, and never return; the Str*
// functions that have no default call them on failure.
[[noreturn]] void BadInt(const AnsiString& s) {
  throw EConvertError("'" + s.str() + "' no es un valor entero válido");
}
[[noreturn]] void BadFloat(const AnsiString& s) {
  throw EConvertError("'" + s.str() + "' no es un valor numérico válido");
}

// Accepts an optional sign, then either '$' or "0x"/"0X" for hexadecimal, then digits only. "-$FF"
// gives -255. Empty text, a lone sign, "0x" alone or a second sign all give false. from_chars
// takes the unsigned digits, so a sign after the prefix is rejected.
bool ParseInt64(const AnsiString& text, long long& out) {
  std::string s = Blankless(text);
  size_t p = 0;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) neg = s[p++] == '-';
  int base = 10;
  if (p < s.size() && s[p] == '$') {
    base = 16;
    ++p;
  } else if (p + 1 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')) {
    base = 16;
    p += 2;
  }
  if (p >= s.size()) return false;
  unsigned long long v = 0;
  auto [end, ec] = std::from_chars(s.data() + p, s.data() + s.size(), v, base);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (neg) {
    // A negative magnitude may reach LLONG_MAX + 1, so the most negative long long parses. 0 - v
    // wraps in unsigned arithmetic to its two's-complement value.
    if (v > static_cast<unsigned long long>(LLONG_MAX) + 1) return false;
    out = static_cast<long long>(0 - v);
  } else {
    if (v > static_cast<unsigned long long>(LLONG_MAX)) return false;
    out = static_cast<long long>(v);
  }
  return true;
}

// Parses digits with DecimalSeparator and an optional exponent; no grouping.
bool ParseFloat(const AnsiString& text, double& out) {
  std::string s = Blankless(text);
  std::string c;
  size_t p = 0;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) c += s[p++];
  size_t digits = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++digits;
  if (p < s.size() && s[p] == DecimalSeparator) {
    c += '.';
    ++p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++digits;
  }
  if (digits == 0) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    c += 'e';
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) c += s[p++];
    size_t ed = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++ed;
    if (ed == 0) return false;
  }
  if (p != s.size()) return false;
  const char* b = c.data();
  // from_chars does not accept a leading '+', so it is skipped here; a '-' is passed through.
  if (*b == '+') ++b;
  double v = 0;
  auto [end, ec] = std::from_chars(b, c.data() + c.size(), v);
  if (ec != std::errc() || end != c.data() + c.size()) return false;
  out = v;
  return true;
}

// A decimal number: value = 0.d1d2d3... x 10^exp, digits without trailing zeros
// (empty for zero).
struct Decimal {
  // neg follows the sign bit, so -0 keeps neg set even though digits is empty. exp is the power of
  // ten for a point placed before the first digit.
  bool neg = false;
  std::string digits;
  int exp = 0;
};

// Trailing zeros never change the value. Each leading zero removed lowers exp by one, so "0012"
// with exp 5 becomes "12" with exp 3. An empty digit string resets exp to 0, which leaves zero
// with a single form.
void StripZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  if (lead) {
    d.digits.erase(0, lead);
    d.exp -= static_cast<int>(lead);
  }
  if (d.digits.empty()) d.exp = 0;
}

// The value to `sig` significant digits (correctly rounded from the binary value); with sig 0
// the shortest digits that read back as `v` (std::to_chars round-trip form).
Decimal ToDecimal(double v, int sig = 15) {
  Decimal d;
  d.neg = std::signbit(v);
  v = std::fabs(v);
  // Zero, infinities and NaN all come back with empty digits, which the callers read as zero.
  if (v == 0 || !std::isfinite(v)) return d;
  char buf[64];
  auto r = sig > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1)
                   : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.digits += s[i];
  // Scientific text has one digit before the point, and this layout has none, hence the +1. For
  // 1234.5 at sig 15, "1.23450000000000e+03" gives digits "12345" with exp 4.
  d.exp = std::stoi(s.substr(e + 1)) + 1;
  StripZeros(d);
  return d;
}

// Keeps `keep` digits, rounding half away from zero on the decimal digits.
void RoundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    StripZeros(d);
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  StripZeros(d);
}

// The kept digits are those before the point plus `decimals`. For 0.125 (digits "125", exp 0) at 2
// decimals, keep is 2 and the dropped '5' rounds up to 0.13.
void RoundDecimals(Decimal& d, int decimals) { RoundDigits(d, d.exp + decimals); }

// Integer part digits ("0" for none) and fraction digits padded to `decimals`.
std::string IntDigits(const Decimal& d) {
  if (d.digits.empty() || d.exp <= 0) return "0";
  std::string s = d.digits.substr(0, std::min<size_t>(d.exp, d.digits.size()));
  s.append(d.exp - s.size(), '0');
  return s;
}

std::string FracDigits(const Decimal& d, int decimals) {
  std::string s;
  for (int i = 0; i < decimals; ++i) {
    // A negative index is a zero between the point and the first digit: 0.05 (digits "5", exp -1)
    // with 2 decimals gives "05".
    int idx = d.exp + i;
    s += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[idx] : '0';
  }
  return s;
}

// A separator goes before each remaining run of three digits counted from the right, so "1234567"
// becomes "1.234.567". Nothing is inserted while ThousandSeparator is the zero char.
std::string Group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    int rest = n - i - 1;
    if (rest > 0 && rest % 3 == 0 && ThousandSeparator) out += ThousandSeparator;
  }
  return out;
}

// A minus is always written for a negative exponent, a plus only when alwaysSign is set, and the
// magnitude is zero-padded to minDigits.
std::string ExponentText(int e, bool alwaysSign, int minDigits) {
  std::string out;
  if (e < 0) out += '-';
  else if (alwaysSign) out += '+';
  std::string n = std::to_string(e < 0 ? -e : e);
  if (static_cast<int>(n.size()) < minDigits) n.insert(0, minDigits - n.size(), '0');
  return out + n;
}

std::string Special(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

// General format with `precision` significant digits.
std::string General(double v, int precision, int expDigits) {
  // Values are first cut to 15 significant digits, so precision can lower that count but not raise
  // it.
  if (!std::isfinite(v)) return Special(v);
  Decimal d = ToDecimal(v, 15);
  RoundDigits(d, precision);
  if (d.digits.empty()) return "0";
  std::string out = d.neg ? "-" : "";
  // The printed exponent is exp - 1. Scientific form is used when the integer part needs more than
  // `precision` digits or the value is below 1e-5. 1234567 at precision 4 rounds to "1235" with
  // exp 7 and prints "1,235E6". 0.000012 has exp -4 and stays fixed.
  if (d.exp > precision || d.exp < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += DecimalSeparator + d.digits.substr(1);
    out += 'E' + ExponentText(d.exp - 1, false, expDigits);
    return out;
  }
  out += IntDigits(d);
  int decimals = static_cast<int>(d.digits.size()) - d.exp;
  if (decimals > 0) out += DecimalSeparator + FracDigits(d, decimals);
  return out;
}

// `digits` is clamped to 0..18. An integer part longer than `precision` falls back to General,
// which then prints in scientific form. The minus sign is written only if some digit survives
// rounding, so -0.004 with 2 decimals prints "0,00".
std::string Fixed(double v, int precision, int digits, bool grouping) {
  if (!std::isfinite(v)) return Special(v);
  if (digits < 0) digits = 0;
  if (digits > 18) digits = 18;
  Decimal d = ToDecimal(v, 15);
  if (d.exp > precision) return General(v, precision, 0);
  RoundDigits(d, precision);
  RoundDecimals(d, digits);
  std::string out = (d.neg && !d.digits.empty()) ? "-" : "";
  std::string ip = IntDigits(d);
  out += grouping ? Group(ip) : ip;
  if (digits > 0) out += DecimalSeparator + FracDigits(d, digits);
  return out;
}

// ToDecimal is asked for 15 significant digits, so a precision outside 1..15 is pulled into that
// range.
int ClampPrecision(int p) { return p < 1 ? 1 : (p > 15 ? 15 : p); }

// ---- FormatFloat ----------------------------------------------------------

std::vector<std::string> SplitSections(const std::string& f) {
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : f) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

struct Section {
  int intPlaces = 0;     // '0' and '#' before the decimal point
  int minInt = 0;        // digits from the first '0' before the point
  int fracPlaces = 0;    // '0' and '#' after the decimal point
  int minFrac = 0;       // up to the last '0' after the point
  bool grouping = false;
  bool scientific = false;
  int expDigits = 0;
};

// Only 'E' or 'e' directly followed by a sign starts the exponent. Commas after the point do not
// turn on grouping. minInt counts from the first '0' to the end of the integer places: "#,#00" has
// 4 places, with the first zero at place 2, so minInt is 2.
Section Analyse(const std::string& f) {
  Section s;
  bool afterPoint = false, seenZero = false;
  int intSeen = 0, firstZero = 0;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if ((c == 'E' || c == 'e') && i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')) {
      // nothing after the exponent counts as a digit place
      s.scientific = true;
      for (i += 2; i < f.size() && f[i] == '0'; ++i) ++s.expDigits;
      break;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c == ',' && !afterPoint) {
      s.grouping = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++s.fracPlaces;
        // minFrac marks the last '0' after the point: "0.0#" has fracPlaces 2 and minFrac 1.
        if (c == '0') s.minFrac = s.fracPlaces;
      } else {
        if (c == '0' && !seenZero) {
          seenZero = true;
          firstZero = intSeen;
        }
        ++intSeen;
      }
    }
  }
  s.intPlaces = intSeen;
  if (seenZero) s.minInt = intSeen - firstZero;
  // Exponent digit places are capped at four, the same cap FloatToStrF applies.
  if (s.expDigits > 4) s.expDigits = 4;
  return s;
}

std::string ApplySection(const std::string& f, const Section& sec, const Decimal& d0, bool minus) {
  Decimal d = d0;
  int exponent = 0;
  // Scientific patterns round to the pattern's total digit places, then fix exp so that the
  // integer part has exactly that many digits; the rest goes to the exponent. With "0.00E+00",
  // 12345 rounds to "123" with exp 5, giving an exponent of 4 and the output "1,23E+04".
  if (sec.scientific) {
    int intDigits = sec.intPlaces > 0 ? sec.intPlaces : 1;
    if (!d.digits.empty()) {
      RoundDigits(d, intDigits + sec.fracPlaces);
      exponent = d.exp - intDigits;
      d.exp = intDigits;
    }
  } else {
    RoundDecimals(d, sec.fracPlaces);
  }
  std::string ip = IntDigits(d);
  // A zero integer part is blanked so that '#' places print nothing. minInt then puts back the
  // zeros that '0' places require: 0.5 gives ",5" under "#.##" and "0,5" under "0.##".
  if (ip == "0") ip.clear();
  if (static_cast<int>(ip.size()) < sec.minInt) ip.insert(0, sec.minInt - ip.size(), '0');
  std::string fp = FracDigits(d, sec.fracPlaces);
  while (static_cast<int>(fp.size()) > sec.minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();

  std::string out = minus ? "-" : "";
  int n = static_cast<int>(ip.size());
  int placeIdx = 0;   // integer digit places met so far
  int emitted = 0;    // integer digits written so far
  int fracIdx = 0;
  bool afterPoint = false;
  auto emitInt = [&](int count) {
    for (int k = 0; k < count && emitted < n; ++k) {
      out += ip[emitted++];
      int rest = n - emitted;
      if (sec.grouping && rest > 0 && rest % 3 == 0 && ThousandSeparator) out += ThousandSeparator;
    }
  };
  auto finishInt = [&]() { emitInt(n - emitted); };
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if ((c == 'E' || c == 'e') && sec.scientific && i + 1 < f.size() &&
               (f[i + 1] == '+' || f[i + 1] == '-')) {
      // Any integer digits not yet written must precede the exponent.
      if (!afterPoint) finishInt();
      out += c;
      out += ExponentText(exponent, f[i + 1] == '+', sec.expDigits);
      i += 2;
      while (i < f.size() && f[i] == '0') ++i;
      // The loop stops on the first character after the exponent's zero places, and the for loop's
      // ++i steps onto it, so i steps back one here.
      --i;
      afterPoint = true;
    } else if (c == '0' || c == '#') {
      if (!afterPoint) {
        // places align to the right; the first place takes any extra leading digits
        int upTo = n - sec.intPlaces + placeIdx;
        if (upTo + 1 - emitted > 0) emitInt(upTo + 1 - emitted);
        ++placeIdx;
      } else if (fracIdx < static_cast<int>(fp.size())) {
        out += fp[fracIdx++];
      } else {
        // A fraction place with no surviving digit prints nothing.
        ++fracIdx;
      }
    } else if (c == '.' && !afterPoint) {
      finishInt();
      afterPoint = true;
      // The separator is written only when a fraction digit survives trimming, so 3 under "0.##"
      // prints "3".
      if (!fp.empty()) out += DecimalSeparator;
    } else if (c == ',' && !afterPoint) {
      // grouping marker, not printed
    } else {
      // Any other character outside quotes, including a second '.', is copied as is.
      out += c;
    }
  }
  finishInt();  // a pattern without digit places still shows the integer part
  return out;
}

// A number as a person types it: an optional minus, integer digits either plain or grouped
// in threes by ThousandSeparator, then DecimalSeparator and fraction digits. At least one
// digit. With decimals >= 0 the value is rounded half away from zero to that many decimals
// on the typed digits themselves, so "636,945" gives the double nearest to 636.95.
bool ParseTyped(const AnsiString& text, int decimals, double& out) {
  std::string s = Blankless(text);
  size_t p = 0;
  bool neg = false;
  if (p < s.size() && s[p] == '-') neg = true, ++p;
  std::string intDigits, fracDigits;
  size_t groupLen = 0;
  bool grouped = false;
  while (p < s.size()) {
    char c = s[p];
    if (c >= '0' && c <= '9') {
      intDigits += c;
      ++groupLen;
      ++p;
    } else if (ThousandSeparator && c == ThousandSeparator && c != DecimalSeparator) {
      // the first group takes one to three digits, every later one exactly three
      if (groupLen == 0 || groupLen > 3 || (grouped && groupLen != 3)) return false;
      grouped = true;
      groupLen = 0;
      ++p;
    } else {
      break;
    }
  }
  // The last group must also be exactly three digits. With '.' as separator, "1.234" gives 1234
  // and "1.23" is rejected.
  if (grouped && groupLen != 3) return false;
  if (p < s.size() && s[p] == DecimalSeparator) {
    ++p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') fracDigits += s[p++];
  }
  // Either side of the separator may be empty: ",5" gives 0.5 and "5," gives 5, but "-" or ","
  // alone fails.
  if (p != s.size() || (intDigits.empty() && fracDigits.empty())) return false;
  Decimal d;
  d.neg = neg;
  d.digits = intDigits + fracDigits;
  d.exp = static_cast<int>(intDigits.size());
  StripZeros(d);
  if (decimals >= 0) RoundDecimals(d, decimals);
  std::string c = "0";
  // The rounded digits become C text such as "0.63695e3", so from_chars rounds only once, from
  // decimal to binary.
  if (!d.digits.empty()) c = "0." + d.digits + "e" + std::to_string(d.exp);
  double v = 0;
  auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  if (ec != std::errc() || end != c.data() + c.size() || !std::isfinite(v)) return false;
  // The sign is applied last, and only to a nonzero value, so "-0" gives +0.
  out = (neg && v != 0) ? -v : v;
  return true;
}

}  // namespace

AnsiString IntToStr(long long v) { return AnsiString(std::to_string(v)); }

// Negatives show their 64-bit two's-complement form: -1 gives sixteen 'F's. `digits` only pads and
// never truncates.
AnsiString IntToHex(long long v, int digits) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(v), 16);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  return AnsiString(std::move(s));
}

// Hexadecimal text is accepted here too. Values outside the int range are rejected rather than
// cut.
bool TryStrToInt(const AnsiString& s, int& out) {
  long long v;
  if (!ParseInt64(s, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

int StrToInt(const AnsiString& s) {
  int v;
  if (!TryStrToInt(s, v)) BadInt(s);
  return v;
}

int StrToIntDef(const AnsiString& s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

long long StrToInt64(const AnsiString& s) {
  long long v;
  if (!ParseInt64(s, v)) BadInt(s);
  return v;
}

bool TryStrToFloat(const AnsiString& s, double& out) { return ParseFloat(s, out); }

double StrToFloat(const AnsiString& s) {
  double v;
  if (!ParseFloat(s, v)) BadFloat(s);
  return v;
}

double StrToFloatDef(const AnsiString& s, double def) {
  double v;
  return ParseFloat(s, v) ? v : def;
}

// Unlike TryStrToFloat, this accepts grouped digits but no exponent. -1 means no rounding.
bool TryStrToNumber(const AnsiString& s, double& out) { return ParseTyped(s, -1, out); }

double StrToNumber(const AnsiString& s) {
  double v;
  if (!ParseTyped(s, -1, v)) BadFloat(s);
  return v;
}

// Rounds the typed digits to whole cents before converting.
bool TryStrToAmount(const AnsiString& s, double& out) { return ParseTyped(s, 2, out); }

// Only spaces are trimmed. Text that is all spaces, or whose integer part is empty or not plain
// digits (already grouped, letters), comes back untouched. Otherwise it comes back trimmed and
// grouped: "-1234567,5" gives "-1.234.567,5".
AnsiString GroupedAmountText(const AnsiString& s) {
  std::string t = s.str();
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  if (a == std::string::npos) return s;
  std::string core = t.substr(a, b - a + 1);
  size_t i = core[0] == '-' ? 1 : 0;
  size_t dot = core.find(DecimalSeparator, i);
  std::string whole = core.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
  std::string frac = dot == std::string::npos ? std::string() : core.substr(dot + 1);
  auto digits = [](const std::string& d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(frac)) return s;
  std::string out;
  for (size_t k = 0; k < whole.size(); ++k) {
    if (k > 0 && (whole.size() - k) % 3 == 0) out += ThousandSeparator;
    out += whole[k];
  }
  return AnsiString((core.substr(0, i) + out + core.substr(whole.size() + i)).c_str());
}

double StrToAmount(const AnsiString& s) {
  double v;
  if (!ParseTyped(s, 2, v)) BadFloat(s);
  return v;
}

namespace {

// 9e16 cents; negating it stays well inside the int64 range.
constexpr std::int64_t kMaxCents = 90000000000000000LL;

// |value| × 10^shift with half away from zero when shift < 0, saturated at kMaxCents.
std::int64_t Scaled(unsigned __int128 value, int shift, bool neg) {
  const unsigned __int128 cap = kMaxCents;
  if (value == 0) return 0;
  if (shift >= 0) {
    // The loop stops multiplying once the cap is passed, which keeps the 128-bit product from
    // overflowing before saturation.
    for (int i = 0; i < shift && value <= cap; ++i) value *= 10;
  } else if (shift < -38) {
    value = 0;
  } else {
    unsigned __int128 p = 1;
    for (int i = 0; i < -shift; ++i) p *= 10;
    unsigned __int128 q = value / p, rest = value % p;
    // Half away from zero: with 0.57 × 350 cents, the value is 19950 at shift -2, so q is 199 with
    // rest 50, and 100 >= 100 gives 200.
    value = q + (rest * 2 >= p ? 1 : 0);
  }
  std::int64_t c = value > cap ? kMaxCents : static_cast<std::int64_t>(value);
  return neg ? -c : c;
}

// The digits of a Decimal as an integer and the power of ten that scales it to the value.
unsigned __int128 Mantissa(const Decimal& d, int& shift) {
  unsigned __int128 m = 0;
  for (char c : d.digits) m = m * 10 + static_cast<unsigned>(c - '0');
  shift = d.exp - static_cast<int>(d.digits.size());
  return m;
}

}  // namespace

std::int64_t AmountToCents(double v) {
  if (!std::isfinite(v)) return 0;
  // Most stored amounts are the double nearest to a whole number of cents: below 2^46 no other
  // figure with two decimals shares that double, so its shortest text has the same cents.
  if (std::fabs(v) < 7.0e13) {
    double n = std::nearbyint(v * 100.0);
    // The fast path is taken only if the rounded cents give v back exactly. For 0.125, v × 100 is
    // 12.5, which rounds to 12 under the default rounding mode. 0.12 is not 0.125, so the decimal
    // path runs: 125 at shift -1 rounds to 13.
    if (n / 100.0 == v) return static_cast<std::int64_t>(n);
  }
  Decimal d = ToDecimal(v, 0);
  int shift = 0;
  unsigned __int128 m = Mantissa(d, shift);
  return Scaled(m, shift + 2, d.neg);
}

std::int64_t CentsOfProduct(double quantity, std::int64_t unitCents) {
  if (!std::isfinite(quantity)) return 0;
  Decimal d = ToDecimal(quantity, 0);
  int shift = 0;
  unsigned __int128 m = Mantissa(d, shift);
  bool neg = d.neg != (unitCents < 0);
  // The magnitude is taken as -(x + 1) + 1, so INT64_MIN is never negated in signed arithmetic.
  unsigned __int128 u = unitCents < 0 ? static_cast<unsigned __int128>(-(unitCents + 1)) + 1
                                      : static_cast<unsigned __int128>(unitCents);
  return Scaled(m * u, shift, neg);
}

// Zero cents always give +0.0, so -0 never reaches text or SQL.
double CentsToAmount(std::int64_t cents) { return cents == 0 ? 0.0 : static_cast<double>(cents) / 100.0; }

double RoundToCents(double v) {
  if (!std::isfinite(v)) return v;
  // Beyond what cents can carry the value has no cents to round.
  if (std::fabs(v) >= 9e14) {
    Decimal d = ToDecimal(v, 0);
    RoundDecimals(d, 2);
    if (d.digits.empty()) return 0;
    std::string c = "0." + d.digits + "e" + std::to_string(d.exp);
    double r = 0;
    std::from_chars(c.data(), c.data() + c.size(), r);
    return d.neg ? -r : r;
  }
  return CentsToAmount(AmountToCents(v));
}

// General form with the full 15 significant digits.
AnsiString FloatToStr(double v) { return AnsiString(General(v, 15, 0)); }

AnsiString FloatToStrF(double v, TFloatFormat format, int precision, int digits) {
  precision = ClampPrecision(precision);
  switch (format) {
    case ffGeneral:
      return AnsiString(General(v, precision, digits));
    // The mantissa is always padded to `precision` digits and the exponent sign is always shown.
    // 1234.5 at precision 3 with digits 2 gives "1,23E+03", and zero gives "0,00E+00".
    case ffExponent: {
      if (!std::isfinite(v)) return AnsiString(Special(v));
      Decimal d = ToDecimal(v, 15);
      RoundDigits(d, precision);
      std::string out = (d.neg && !d.digits.empty()) ? "-" : "";
      std::string ds = d.digits.empty() ? "0" : d.digits;
      ds.resize(precision, '0');
      out += ds[0];
      if (precision > 1) out += DecimalSeparator + ds.substr(1);
      out += 'E' + ExponentText(d.digits.empty() ? 0 : d.exp - 1, true, digits < 0 ? 0 : (digits > 4 ? 4 : digits));
      return AnsiString(std::move(out));
    }
    case ffFixed:
      return AnsiString(Fixed(v, precision, digits, false));
    case ffNumber:
      return AnsiString(Fixed(v, precision, digits, true));
    case ffCurrency: {
      // The magnitude is formatted first. The minus goes in only if the text holds a character
      // other than '0', ',' or '.', so -5 with 2 digits gives "-$ 5,00".
      std::string n = Fixed(std::fabs(v), precision, digits, true);
      bool neg = v < 0 && n.find_first_not_of("0,.") != std::string::npos;
      return AnsiString((neg ? "-" : "") + CurrencyString.str() + " " + n);
    }
  }
  // Reached only for a format value that no case names.
  return AnsiString(General(v, precision, digits));
}

AnsiString FormatFloat(const AnsiString& format, double v) {
  if (format.IsEmpty()) return FloatToStr(v);
  // Non-finite values ignore the format.
  if (!std::isfinite(v)) return AnsiString(Special(v));
  std::vector<std::string> sections = SplitSections(format.str());
  Decimal d = ToDecimal(v, 15);
  bool negative = d.neg && !d.digits.empty();
  // From here on the sign is carried by the choice of section, not by the digits.
  d.neg = false;

  // Choose the section from the value as it will be shown (after rounding).
  const std::string* f = &sections[0];
  Section sec = Analyse(*f);
  Decimal probe = d;
  // The zero test rounds with the first section's decimals. With "0.00;(0.00);'cero'", -0.004
  // rounds to nothing and prints "cero".
  if (!sec.scientific) RoundDecimals(probe, sec.fracPlaces);
  bool zero = probe.digits.empty();
  bool minus = false;
  if (zero) {
    if (sections.size() >= 3 && !sections[2].empty()) f = &sections[2];
  } else if (negative) {
    // The second section prints no minus of its own, so "0;(0)" turns -5 into "(5)". Without that
    // section, the first is used with a minus.
    if (sections.size() >= 2 && !sections[1].empty()) f = &sections[1];
    else minus = true;
  }
  if (f != &sections[0]) sec = Analyse(*f);
  return AnsiString(ApplySection(*f, sec, d, minus));
}

// ---- DecimalSum -------------------------------------------------------------------------

namespace tv {

namespace {
constexpr int kMaxScale = 30;
// 1e36 is well below the __int128 limit, so adding two values within it cannot overflow before the
// check in Add.
const __int128 kUnitsLimit = static_cast<__int128>(1000000000000000000LL) * 1000000000000000000LL;  // 1e36

bool Times10(__int128& x, int n) {
  for (int i = 0; i < n; ++i) {
    // Refuses the multiplication that would push the magnitude past the limit, leaving x partly
    // scaled. Callers then give up exact mode.
    if (x > kUnitsLimit / 10 || x < -kUnitsLimit / 10) return false;
    x *= 10;
  }
  return true;
}
}  // namespace

void DecimalSum::Add(double v) {
  plain_ += v;
  if (inexact_) return;
  if (!std::isfinite(v)) {
    inexact_ = true;
    return;
  }
  if (v == 0) return;
  Decimal d = ToDecimal(v, 15);
  // value = 0.digits x 10^exp = digits x 10^(exp - n)
  __int128 m = 0;
  for (char c : d.digits) m = m * 10 + (c - '0');
  if (d.neg) m = -m;
  // k is size minus exp: 0.1 ("1", exp 0) needs one decimal. 1200 ("12", exp 4) gives k -2, so m
  // becomes 1200 with k 0.
  int k = static_cast<int>(d.digits.size()) - d.exp;  // decimals the value needs
  if (k < 0) {
    if (!Times10(m, -k)) {
      inexact_ = true;
      return;
    }
    k = 0;
  }
  if (k > kMaxScale) {
    inexact_ = true;
    return;
  }
  // A value with more decimals rescales the running total up to its scale. A value with fewer is
  // scaled up to the total's scale at the next step.
  if (k > scale_) {
    if (!Times10(units_, k - scale_)) {
      inexact_ = true;
      return;
    }
    scale_ = k;
  }
  if (!Times10(m, scale_ - k)) {
    inexact_ = true;
    return;
  }
  units_ += m;
  if (units_ > kUnitsLimit || units_ < -kUnitsLimit) inexact_ = true;
}

AnsiString DecimalSum::Text() const {
  if (inexact_) return FloatToStr(plain_);
  __int128 u = units_ < 0 ? -units_ : units_;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  // At least one integer digit is kept: units 3 at scale 2 pads to "003", which prints "0,03".
  // Trailing fraction zeros are then dropped.
  if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
  std::string ip = digits.substr(0, digits.size() - scale_);
  std::string fp = digits.substr(digits.size() - scale_);
  while (!fp.empty() && fp.back() == '0') fp.pop_back();
  std::string out = units_ < 0 ? "-" : "";
  out += ip;
  if (!fp.empty()) out += DecimalSeparator + fp;
  return AnsiString(std::move(out));
}

double DecimalSum::Value() const {
  if (inexact_) return plain_;
  // Reading Text back with '.' restored gives the double nearest to the exact decimal sum.
  std::string t = Text().str();
  for (char& c : t)
    if (c == DecimalSeparator) c = '.';
  double v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

}  // namespace tv
