/*
 * Checks the core number routines under the two separator settings: parsing integers, floats and
 * typed amounts, printing with FloatToStr, FloatToStrF and FormatFloat, rounding amounts to cents,
 * and summing with DecimalSum. DecimalSeparator and ThousandSeparator are global state that every
 * parser and formatter reads, so each table runs first under the default comma decimal and point
 * thousands, then again after UsePoint swaps them. The last test compares AmountToCents on random
 * stored amounts against CentsByText, a rule written out from the shortest fixed text of the
 * double.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Cents.h"
#include "platform/core/DecimalSum.h"
#include "platform/core/SysUtils.h"

namespace {

// The separators are globals, so resetting them both before and after each test keeps a test that
// called UsePoint from leaking its setting into the next one.
class NumbersTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFormatSettings(); }
  void TearDown() override { ResetFormatSettings(); }
  static void UsePoint() {
    DecimalSeparator = '.';
    ThousandSeparator = ',';
  }
};

// StrToInt takes surrounding spaces, a sign and hex with "$" or "0x" ("$1F" is 31). It rejects
// separators, trailing letters, a space after the sign and values outside int, such as 2147483648.
// On the same inputs StrToIntDef returns the given default instead of throwing.
TEST_F(NumbersTest, StrToIntAcceptsWholeNumbersOnly) {
  struct Case {
    const char* text;
    int want;
  } good[] = {{"42", 42}, {" -7 ", -7}, {"+3", 3}, {"$1F", 31}, {"0x10", 16},
              {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const Case& c : good) EXPECT_EQ(StrToInt(c.text), c.want) << c.text;
  for (const char* bad : {"", " ", "abc", "1,5", "1.5", "12a", "2147483648", "- 1", "$"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(StrToIntDef(bad, -1), -1) << bad;
  }
  try {
    AnsiString("abc").ToInt();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' no es un valor entero válido");
  }
  EXPECT_EQ(StrToInt64("9000000000"), 9000000000LL);
}

// Parsing follows only the current DecimalSeparator and accepts no thousands separator. Under
// comma, "1.5" and "1.234,5" fail while an exponent such as "1,5E-2" passes; under point, any
// comma fails.
TEST_F(NumbersTest, StrToFloatFollowsTheDecimalSeparator) {
  struct Case {
    char sep;
    const char* text;
    bool ok;
    double want;
  } cases[] = {
      {',', "1,5", true, 1.5},      {',', " 2,25 ", true, 2.25}, {',', "-3", true, -3},
      {',', ",5", true, 0.5},       {',', "1e3", true, 1000},    {',', "1,5E-2", true, 0.015},
      {',', "1.5", false, 0},       {',', "1.234,5", false, 0},  {',', "1,5,6", false, 0},
      {',', ",", false, 0},         {',', "", false, 0},         {',', "abc", false, 0},
      {',', "1e", false, 0},        {'.', "1.5", true, 1.5},     {'.', "-0.25", true, -0.25},
      {'.', "1,5", false, 0},       {'.', "1,234.5", false, 0},
  };
  for (const Case& c : cases) {
    DecimalSeparator = c.sep;
    // The -99 start makes sure a successful parse really wrote the value.
    double v = -99;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.sep << " " << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.want) << c.text;
      EXPECT_DOUBLE_EQ(AnsiString(c.text).ToDouble(), c.want);
    } else {
      EXPECT_THROW(StrToFloat(c.text), EConvertError) << c.text;
    }
  }
}

TEST_F(NumbersTest, FloatToStrGeneralFormat) {
  struct Case {
    double v;
    const char* comma;
    const char* point;
  } cases[] = {
      {0, "0", "0"},
      {1.5, "1,5", "1.5"},
      {-1234.5, "-1234,5", "-1234.5"},
      {0.1 + 0.2, "0,3", "0.3"},
      {1.0 / 3, "0,333333333333333", "0.333333333333333"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1e15, "1E15", "1E15"},
      {-2.5e20, "-2,5E20", "-2.5E20"},
      {0.00001, "0,00001", "0.00001"},
      {0.0000015, "1,5E-6", "1.5E-6"},
      {100, "100", "100"},
      {1234567.891, "1234567,891", "1234567.891"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStr(c.v), c.comma) << c.v;
    EXPECT_EQ(AnsiString(c.v), c.comma) << c.v;
  }
  UsePoint();
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.v), c.point) << c.v;
  EXPECT_EQ(FloatToStr(NAN), "NAN");
  EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
}

// ffFixed rounds half away from zero on the shown digits, so -0.004 prints "0,00" with no minus.
// Precision 4 first cuts 1234.5678 to 1235, then two zero decimals follow. 1e20 has more digits
// than the precision allows, so it falls back to exponent form.
TEST_F(NumbersTest, FloatToStrF) {
  struct Case {
    double v;
    TFloatFormat f;
    int precision, digits;
    const char* comma;
    const char* point;
  } cases[] = {
      {1234567.891, ffNumber, 15, 2, "1.234.567,89", "1,234,567.89"},
      {-1234567.5, ffNumber, 15, 0, "-1.234.568", "-1,234,568"},
      {999.999, ffNumber, 15, 2, "1.000,00", "1,000.00"},
      {1234.5, ffFixed, 15, 2, "1234,50", "1234.50"},
      {2.675, ffFixed, 15, 2, "2,68", "2.68"},  // half away from zero on the shown digits
      {0.125, ffFixed, 15, 2, "0,13", "0.13"},
      {-0.004, ffFixed, 15, 2, "0,00", "0.00"},
      {1234.5678, ffFixed, 4, 2, "1235,00", "1235.00"},
      {1e20, ffFixed, 15, 2, "1E20", "1E20"},
      {1234.5678, ffGeneral, 6, 0, "1234,57", "1234.57"},
      {1234.5, ffExponent, 4, 2, "1,235E+03", "1.235E+03"},
      {0.5, ffFixed, 15, 0, "1", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStrF(c.v, c.f, c.precision, c.digits), c.comma) << c.v;
  UsePoint();
  for (const Case& c : cases) EXPECT_EQ(FloatToStrF(c.v, c.f, c.precision, c.digits), c.point) << c.v;
}

// "0" forces a digit, "#" prints one only if needed, and "," groups thousands. Up to three
// sections split by ";" serve positive, negative and zero values; an empty negative section reuses
// the first with a minus. Quoted text is copied as is. For example, "00.0" on 1.25 pads to two
// whole digits and rounds half away from zero, giving "01,3", and "#" on 0 gives "".
TEST_F(NumbersTest, FormatFloatPatterns) {
  struct Case {
    const char* format;
    double v;
    const char* comma;
    const char* point;
  } cases[] = {
      {"#,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
      {"#,##0.00", -1234.5, "-1.234,50", "-1,234.50"},
      {"#,##0.00", 0, "0,00", "0.00"},
      {"#,##0.00", 0.005, "0,01", "0.01"},
      {"#,##0.00", 1e12, "1.000.000.000.000,00", "1,000,000,000,000.00"},
      {"#,##0", 999.5, "1.000", "1,000"},
      {"#,##0", 12, "12", "12"},
      {"0.00", 2.675, "2,68", "2.68"},
      {"0.00", -0.001, "0,00", "0.00"},
      {"0.##", 5, "5", "5"},
      {"0.##", 5.1, "5,1", "5.1"},
      {"#.##", 0.5, ",5", ".5"},
      {"#", 0, "", ""},
      {"000", 7, "007", "007"},
      {"00.0", 1.25, "01,3", "01.3"},
      {"0", 2.5, "3", "3"},
      {"0", -2.5, "-3", "-3"},
      {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)", "(1,234.50)"},
      {"#,##0.00;(#,##0.00);cero", 0, "cero", "cero"},
      {"#,##0.00;;cero", -2, "-2,00", "-2.00"},
      {"\"$\"#,##0", 1234, "$1.234", "$1,234"},
      {"'Total: '0.0 %", 12.34, "Total: 12,3 %", "Total: 12.3 %"},
      {"0.00E+00", 12345, "1,23E+04", "1.23E+04"},
      {"0.0E-0", 0.00012, "1,2E-4", "1.2E-4"},
      {"", 1.5, "1,5", "1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.v), c.comma) << c.format << " " << c.v;
  UsePoint();
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.v), c.point) << c.format << " " << c.v;
}

TEST_F(NumbersTest, IntegerText) {
  EXPECT_EQ(IntToStr(-12), "-12");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(AnsiString(2021), "2021");
}

}  // namespace

namespace {

// What a person types, under each pair of separators: grouped or plain digits, the decimal
// separator, a minus; money rounds half away from zero on the typed digits.
TEST_F(NumbersTest, TypedAmountsUnderEachSetting) {
  // The rows require regular grouping: the first group has one to three digits and each later
  // group exactly three. So "1.000" is a thousand, while "1.50.000", "1234.567" and ".500" fail.
  // Unlike StrToFloat, a plus sign, an exponent and a lone separator are refused.
  struct Case {
    const char* coma;   // decimal ",", thousands "."
    const char* punto;  // the same number with decimal ".", thousands ","
    bool ok;
    double number;      // as read, unrounded
    double amount;      // rounded to cents
  } cases[] = {
      {"1.500.000,50", "1,500,000.50", true, 1500000.5, 1500000.5},
      {"50.000.000", "50,000,000", true, 50000000, 50000000},
      {"1500000,50", "1500000.50", true, 1500000.5, 1500000.5},
      {" -1.234,5 ", " -1,234.5 ", true, -1234.5, -1234.5},
      {"636,945", "636.945", true, 636.945, 636.95},
      {"1090,735", "1090.735", true, 1090.735, 1090.74},
      {"1.090,735", "1,090.735", true, 1090.735, 1090.74},
      {"-636,945", "-636.945", true, -636.945, -636.95},
      {"0,005", "0.005", true, 0.005, 0.01},
      {"0,004", "0.004", true, 0.004, 0},
      {"-0,004", "-0.004", true, -0.004, 0},
      {",5", ".5", true, 0.5, 0.5},
      {"7,", "7.", true, 7, 7},
      {"1.000", "1,000", true, 1000, 1000},
      {"9.999.999.999.999,99", "9,999,999,999,999.99", true, 9999999999999.99, 9999999999999.99},
      {"1.5", "1,5", false, 0, 0},
      {"1.50.000", "1,50,000", false, 0, 0},
      {"1234.567", "1234,567", false, 0, 0},
      {".500", ",500", false, 0, 0},
      {"1..000", "1,,000", false, 0, 0},
      {"1.000.", "1,000,", false, 0, 0},
      {"1.000,5.0", "1,000.5,0", false, 0, 0},
      {"1,5,6", "1.5.6", false, 0, 0},
      {"1e3", "1e3", false, 0, 0},
      {"+5", "+5", false, 0, 0},
      {"- 5", "- 5", false, 0, 0},
      {"--5", "--5", false, 0, 0},
      {"", "", false, 0, 0},
      {",", ".", false, 0, 0},
      {"-", "-", false, 0, 0},
      {"abc", "abc", false, 0, 0},
      {"12a", "12a", false, 0, 0},
  };
  // ResetFormatSettings runs at the top of each pass, so the comma pass is not left on point by
  // the previous one.
  for (bool point : {false, true}) {
    ResetFormatSettings();
    if (point) UsePoint();
    for (const Case& c : cases) {
      const char* text = point ? c.punto : c.coma;
      SCOPED_TRACE(std::string(point ? "punto " : "coma ") + "\"" + text + "\"");
      double n = -99, a = -99;
      EXPECT_EQ(TryStrToNumber(text, n), c.ok);
      EXPECT_EQ(TryStrToAmount(text, a), c.ok);
      if (c.ok) {
        EXPECT_EQ(n, c.number);
        EXPECT_EQ(a, c.amount);  // the very double a literal of the cents gives
        EXPECT_EQ(StrToAmount(text), c.amount);
        // Rounding -0.004 must yield positive zero, not -0.
        EXPECT_FALSE(std::signbit(a) && a == 0);
      } else {
        try {
          StrToAmount(text);
          ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
          // The message quotes the text exactly as typed, including its spaces.
          EXPECT_EQ(e.Message, "'" + AnsiString(text) + "' no es un valor numérico válido");
        }
        EXPECT_THROW(StrToNumber(text), EConvertError);
      }
    }
  }
}

// Rounding uses the decimal value the double prints as. For example, 1.005 is stored slightly
// below 1.005 yet gives 1.01, and 453.79 + 636.95 gives 1090.74.
TEST_F(NumbersTest, RoundToCentsTakesTheDecimalValueNotTheBinaryOne) {
  struct Case {
    double v, want;
  } cases[] = {
      {636.945, 636.95},   {1090.735, 1090.74},   {-636.945, -636.95}, {1.005, 1.01},
      {2.675, 2.68},       {0.125, 0.13},         {0.124999, 0.12},     {1090.74, 1090.74},
      {453.79 + 636.95, 1090.74},                 {0.1 + 0.2, 0.3},     {-0.004, 0},
      {9999999999999.99, 9999999999999.99},       {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToCents(c.v), c.want) << c.v;
  EXPECT_FALSE(std::signbit(RoundToCents(-0.004)));
}

// One rounding for every amount: the shortest decimal text of the double, half away from zero.
// A product is taken on the quantity's decimal digits, so 0.57 x 3.50 (1.995) is 2.00 even though
// the doubles' product prints as 1.9949999999999999.
TEST_F(NumbersTest, CentsRoundTheShortestDecimalTextHalfAwayFromZero) {
  // NaN, infinity and 1e-300 give 0 cents. 0.57 * 3.5 gives 199 because that product's shortest
  // text is 1.9949999999999999.
  struct Case {
    double v;
    std::int64_t cents;
  } cases[] = {
      {1.005, 101},      {2.675, 268},          {-1.005, -101},    {-0.005, -1},     {0.004999, 0},
      {1090.735, 109074}, {0.1 + 0.2, 30},      {0.57 * 3.5, 199}, {1e-300, 0},      {123456789012.345, 12345678901235},
      {NAN, 0},          {INFINITY, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmountToCents(c.v), c.cents) << c.v;
    if (std::isfinite(c.v)) EXPECT_EQ(RoundToCents(c.v), static_cast<double>(c.cents) / 100.0) << c.v;
  }
  // A finite value too large for cents is expected to come out as exactly 90000000000000000.
  EXPECT_EQ(AmountToCents(1e300), 90000000000000000LL);
  // CentsOfProduct multiplies the quantity's decimal digits by whole unit cents and rounds half
  // away from zero. For example, 0.57 x 350 = 199.5 gives 200, -0.5 x 1 gives -1, and 12.5 x
  // 999999 = 12499987.5 gives 12499988.
  struct Producto {
    double cantidad;
    std::int64_t unitario, cents;
  } productos[] = {
      {0.57, 350, 200}, {1.005, 100, 101}, {3, 1000, 3000}, {-0.5, 1, -1},
      {0.5, -3, -2},    {2.5e-3, 100, 0},  {1e-30, 5, 0},   {12.5, 999999, 12499988},
  };
  for (const Producto& p : productos)
    EXPECT_EQ(CentsOfProduct(p.cantidad, p.unitario), p.cents) << p.cantidad << " x " << p.unitario;
}

// A sum keeps every digit of the values as shown: large totals keep their cents.
TEST_F(NumbersTest, DecimalSumKeepsEveryDigitOfTheShownValues) {
  // Each row must give the exact decimal total in Text, with the comma separator and no trailing
  // zeros. For instance, -636.95 + 636.95 prints "0" and an empty sum also prints "0".
  struct Case {
    std::vector<double> values;
    const char* text;
  } cases[] = {
      {{0.1, 0.2}, "0,3"},
      {{1090.74, 453.79, 636.95}, "2181,48"},
      {{9999999999999.99, 9999999999999.99, 0.01}, "19999999999999,99"},
      {std::vector<double>(9, 9999999999999.99), "89999999999999,91"},
      {{-636.95, 636.95}, "0"},
      {{-0.5, 0.25}, "-0,25"},
      {{1e20, 1}, "100000000000000000001"},
      {{}, "0"},
  };
  for (const Case& c : cases) {
    tv::DecimalSum s;
    for (double v : c.values) s.Add(v);
    EXPECT_EQ(s.Text(), c.text);
    // Value must match reading Text back, so the double and the text agree.
    EXPECT_EQ(s.Value(), StrToNumber(c.text)) << c.text;
  }
  tv::DecimalSum many;
  // Adding 0.01 a hundred thousand times must give exactly "1000", with no error building up from
  // binary addition.
  for (int i = 0; i < 100000; ++i) many.Add(0.01);
  EXPECT_EQ(many.Text(), "1000");
  // Text follows the current DecimalSeparator.
  UsePoint();
  tv::DecimalSum p;
  p.Add(1234.5);
  EXPECT_EQ(p.Text(), "1234.5");
}

}  // namespace

namespace {

// Cents of the shortest fixed text of v, half away from zero: the rule written out.
std::int64_t CentsByText(double v) {
  // std::to_chars with fixed format and no precision writes the shortest text that reads back as
  // the same double.
  char buf[1100];  // the smallest doubles have over a thousand digits
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  std::string t(buf, r.ptr);
  size_t dot = t.find('.');
  std::string whole = t.substr(0, dot), frac = dot == std::string::npos ? "" : t.substr(dot + 1);
  // Padding to three decimals gives digits for cents plus one more to decide rounding. A whole
  // number such as "7" becomes fraction "000".
  frac.resize(std::max<size_t>(frac.size(), 3), '0');
  // Only the third decimal decides rounding. For example, 1.005 has whole part 1 and fraction
  // "005", so 100 + 0 + 0 + 1 = 101; 0.004999 has third digit 4, so it stays 0.
  std::int64_t c = std::stoll(whole) * 100 + (frac[0] - '0') * 10 + (frac[1] - '0') + (frac[2] >= '5' ? 1 : 0);
  // Working on the absolute value and restoring the sign afterwards rounds halves away from zero
  // on both sides.
  return v < 0 ? -c : c;
}

}  // namespace

// Stored amounts near every size of figure, and the doubles just beside them, give the cents of
// their shortest text (the quick path for whole cents agrees with the rule).
TEST_F(NumbersTest, CentsOfStoredAmountsAgreeWithTheirText) {
  // A fixed seed makes every run draw the same amounts.
  std::mt19937_64 gen(59);
  // Each limit bounds the cents drawn, so amounts range from cents up to about 9e13.
  for (std::int64_t limite : {100LL, 100000LL, 10000000000LL, 9000000000000000LL}) {
    std::uniform_int_distribution<std::int64_t> dist(-limite, limite);
    for (int i = 0; i < 20000; ++i) {
      std::int64_t n = dist(gen);
      double v = static_cast<double>(n) / 100.0;
      // Besides the amount itself, its two neighbouring doubles are checked, along with v + 0.005
      // and v - 0.0049, which fall near the half-cent boundary where the third decimal decides the
      // result.
      for (double w : {v, std::nextafter(v, INFINITY), std::nextafter(v, -INFINITY), v + 0.005, v - 0.0049})
        ASSERT_EQ(AmountToCents(w), CentsByText(w)) << std::setprecision(17) << w;
    }
  }
}
