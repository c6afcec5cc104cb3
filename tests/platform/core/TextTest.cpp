/*
 * Tests the text string type, text helpers and code page conversions by comparing their results
 * with literal expectations. The string counts, indexes and edits by character, starting at 1,
 * while ByteLength reports the UTF-8 byte size. Several tests call ResetFormatSettings first,
 * because joining a number to a string follows the decimal separator and printf-style formatting
 * does not.
 */
#include <gtest/gtest.h>

#include "platform/core/Classes.h"
#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"

namespace {

// The two ñ take two bytes each, so 8 characters are 10 bytes. Positions run 1 to 8. Pos answers 0
// both when the text is missing and when the searched text is empty. LastDelimiter gives 7, the
// second ñ, because it comes after the space at 4.
TEST(AnsiStringTest, CountsCharactersNotBytes) {
  AnsiString s = "Año niño";
  EXPECT_EQ(s.Length(), 8);
  EXPECT_EQ(s.ByteLength(), 10);
  EXPECT_EQ(s[2], U'ñ');
  EXPECT_EQ(s[8], U'o');
  EXPECT_THROW(s[9], EOutOfRange);
  EXPECT_THROW(s[0], EOutOfRange);
  EXPECT_EQ(s.Pos("ñ"), 2);
  EXPECT_EQ(s.Pos("niño"), 5);
  EXPECT_EQ(s.Pos("x"), 0);
  EXPECT_EQ(s.Pos(""), 0);
  EXPECT_EQ(s.LastDelimiter("ñ "), 7);
}

// A start below 1 is moved to 1, as in {0,2}→"Añ". A count past the end stops at the last
// character, as in {3,100}→"oñ". A start past the length, or a count of 0 or less, gives "".
TEST(AnsiStringTest, SubStringClampsLikeTheOriginal) {
  const AnsiString s = "Añoñ";
  struct Case {
    int start, count;
    const char* want;
  } cases[] = {
      {1, 2, "Añ"}, {2, 1, "ñ"},   {0, 2, "Añ"},  {-3, 1, "A"}, {3, 100, "oñ"},
      {4, 1, "ñ"},  {5, 1, ""},    {2, 0, ""},    {2, -1, ""},  {1, 4, "Añoñ"},
  };
  for (const Case& c : cases) EXPECT_EQ(s.SubString(c.start, c.count), c.want) << c.start << "," << c.count;
}

// Insert places the text before the given character, and positions outside the string stick to the
// front or the end. In "<Añxo>", Delete(3,2) removes ñ and x. A Delete start of 0 or past the
// length changes nothing.
TEST(AnsiStringTest, EditingByCharacter) {
  AnsiString s = "Año";
  s.Insert("x", 3);
  EXPECT_EQ(s, "Añxo");
  s.Insert("<", 0).Insert(">", 99);
  EXPECT_EQ(s, "<Añxo>");
  s.Delete(3, 2);
  EXPECT_EQ(s, "<Ao>");
  s.Delete(0, 5).Delete(10, 1);
  EXPECT_EQ(s, "<Ao>");
  AnsiString t = "ñu";
  // SetLength pads with spaces and cuts by characters, so "ñu" cut to 1 keeps the whole ñ.
  EXPECT_EQ(t.SetLength(4), "ñu  ");
  EXPECT_EQ(t.SetLength(1), "ñ");
  EXPECT_EQ(AnsiString::StringOfChar(' ', 3), "   ");
}

TEST(AnsiStringTest, CaseAndTrim) {
  EXPECT_EQ(UpperCase("ñandú abc"), "ñANDú ABC");  // ASCII only
  EXPECT_EQ(AnsiString("Ñandú ABC").LowerCase(), "Ñandú abc");
  // The Ansi variants also change accented letters and ñ.
  EXPECT_EQ(AnsiUpperCase("ñandú, pingüino, ó"), "ÑANDÚ, PINGÜINO, Ó");
  EXPECT_EQ(AnsiLowerCase("ÑANDÚ É"), "ñandú é");
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  // SameText folds ñ/Ñ as well as ASCII letters.
  EXPECT_TRUE(SameText("Niño", "NIÑO"));
  EXPECT_TRUE(SameText("NumeCuen", "numecuen"));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("numecuen", "numecuen2"));
  EXPECT_FALSE(SameText("@[", "`{"));  // only letters have a case
  EXPECT_FALSE(SameText("Niño", "NIÑA"));
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(AnsiString("b").AnsiCompareIC("A"), 1);
  EXPECT_NE(AnsiCompareStr("a", "A"), 0);
}

TEST(AnsiStringTest, ReplaceQuoteAndPaths) {
  // A fourth argument of false replaces only the first match. The default replaces all of them. A
  // true fifth argument ignores case, Ñ included.
  EXPECT_EQ(StringReplace("1,5,6", ",", ".", false), "1.5,6");
  EXPECT_EQ(StringReplace("1,5,6", ",", "."), "1.5.6");
  EXPECT_EQ(StringReplace("Año AÑO", "año", "x", true, true), "x x");
  EXPECT_EQ(QuotedStr("O'Neil"), "'O''Neil'");
  EXPECT_EQ(ExtractFileName("/a/b/Data.ini"), "Data.ini");
  EXPECT_EQ(ExtractFilePath("/a/b/Data.ini"), "/a/b/");
  // The extension is looked for only in the last path part, so a dot in a folder name does not
  // count.
  EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
  EXPECT_EQ(ExtractFileExt("/a/c.db"), ".db");
  EXPECT_EQ(ChangeFileExt("/a/c.db", ".px"), "/a/c.px");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
}

TEST(AnsiStringTest, PrintfFormattingIgnoresTheDecimalSetting) {
  ResetFormatSettings();
  // Format writes '.' even though the reset settings use ',' for the decimal separator.
  EXPECT_EQ(Format("Saldos desiguales %.2f vs %.2f", 1.5, 2.0), "Saldos desiguales 1.50 vs 2.00");
  long double a = 10.126L, b = 3;
  // %.2Lf rounds 10.126 to 10.13.
  EXPECT_EQ(AnsiString::Format("Saldos desiguales %.2Lf vs %.2Lf", a, b), "Saldos desiguales 10.13 vs 3.00");
  const AnsiString fecha = "05/03/2021";
  AnsiString s;
  s.sprintf("Fecha original del documento=%s, desea conservarla?", fecha.c_str());
  EXPECT_EQ(s, "Fecha original del documento=05/03/2021, desea conservarla?");
  s.cat_sprintf(" %05d", 42);
  // cat_sprintf appends to the string, so the last six characters are the space and the padded
  // number.
  EXPECT_EQ(s.SubString(s.Length() - 5, 6), " 00042");
  std::string longText(1000, 'x');
  // An output of 1000 characters comes back whole.
  EXPECT_EQ(Format("%s", longText.c_str()).Length(), 1000);
}

TEST(EncodingTest, Windows1252RoundTrip) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"ñÑáéíóúü", "\xF1\xD1\xE1\xE9\xED\xF3\xFA\xFC"},
      {"€‚ƒ„…†‡ˆ‰Š‹ŒŽ", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
      {"‘’“”•–—˜™š›œžŸ", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"\xC2\xA0\xC2\xBF\xC3\xBF", "\xA0\xBF\xFF"},
  };
  for (const Case& c : cases) {
    // Each pair is checked in both directions.
    EXPECT_EQ(tv::encoding::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(tv::encoding::Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
  }
  // A character with no place in the code page becomes '?'.
  EXPECT_EQ(tv::encoding::Utf8ToCp1252("a中b"), "a?b");
}

TEST(EncodingTest, DetectsUtf8) {
  EXPECT_TRUE(tv::encoding::IsValidUtf8("año €"));
  EXPECT_FALSE(tv::encoding::IsValidUtf8("a\xF1o"));
  // An overlong encoding makes the text invalid.
  EXPECT_FALSE(tv::encoding::IsValidUtf8("\xC0\xAF"));  // overlong
  EXPECT_EQ(tv::encoding::DecodeFileText("a\xF1o"), "año");
  // The three-byte prefix is dropped and the rest is kept as it is.
  EXPECT_EQ(tv::encoding::DecodeFileText("\xEF\xBB\xBF" "año"), "año");
  // a stray byte inside UTF-8 text still counts as one character
  EXPECT_EQ(AnsiString("a\xF1o").Length(), 3);
}

}  // namespace

namespace {
TEST(AnsiStringTest, NumbersAndCharactersJoinAsText) {
  ResetFormatSettings();
  int anio = 2021;
  AnsiString s = "Año " + AnsiString();
  s += anio;
  EXPECT_EQ(s, "Año 2021");
  EXPECT_EQ(AnsiString("n=") + 5 + 'x', "n=5x");
  EXPECT_EQ(7u + AnsiString("."), "7.");
  // Unlike Format, joining a double uses the decimal separator, so 1.5 becomes "1,5".
  EXPECT_EQ(AnsiString("v=") + 1.5, "v=1,5");
  AnsiString t = "Peña";
  // t[3] is the ñ, and it joins as that one character.
  EXPECT_EQ(AnsiString() + t[3], "ñ");
}

TEST(AnsiStringTest, ACharacterConvertsToItselfNotToItsCode) {
  ResetFormatSettings();  // DecimalSeparator ','
  AnsiString amount = "1234,5";
  AnsiString sep = DecimalSeparator;
  EXPECT_EQ(sep, ",");
  // In "1234,5" the separator is character 5, and both forms of Pos agree.
  EXPECT_EQ(amount.Pos(DecimalSeparator), 5);
  EXPECT_EQ(Pos(DecimalSeparator, amount), 5);
  EXPECT_TRUE(amount.SubString(5, 1) == DecimalSeparator);
  AnsiString name = "Peña";
  AnsiString enie = name[3];
  EXPECT_EQ(enie, "ñ");
  EXPECT_EQ(name.Pos(name[3]), 3);
  TStringList l;
  // A char added to the list is stored as a one-character string.
  l.Add(':');
  EXPECT_EQ(l[0], ":");
}
}  // namespace
