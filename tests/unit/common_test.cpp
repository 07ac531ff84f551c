// The shared text rules, the generator, number formatting and the date-time value.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/cp1251_case.hpp"
#include "common/cp1251_text.hpp"
#include "common/date_time.hpp"
#include "common/generator.hpp"
#include "common/lines.hpp"
#include "common/number_format.hpp"
#include "common/trim.hpp"

namespace qvx {
namespace {

// Checks the shared helpers one at a time, mostly against literal results, with round trips where
// a rule must hold over a whole range. This helper copies each line that ForEachLine passes to its
// callback, so that a split can be compared as one vector. The tests share no state, and each
// generator is created inside its own test. Expected Russian text goes through QVX_TEXT, because
// the helpers work on cp1251 bytes and not on the UTF-8 of the source.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  ForEachLine(text, [&](std::string_view line) { out.emplace_back(line); });
  return out;
}

TEST(Lines, SplitByEveryKindOfBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A break ends a line instead of separating two, so "a\r\n" is one line and "\n" is one empty
  // line. CR LF counts as a single break, but LF CR as two. A NUL ends the whole text: "ab" before
  // it is still reported, while a NUL in first place gives no lines. Those two rows pass a length
  // so that the NUL gets into the string.
  const Case kCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\n", {""}},
      {"\r\r", {"", ""}},
      {"\n\r", {"", ""}},
      {"a\r\n\nb", {"a", "", "b"}},
      {std::string("ab\0cd\r\ne", 7), {"ab"}},
      {std::string("\0a", 2), {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(Lines, AppendEndsTheLineWithCrLf) {
  std::string out;
  AppendLine(out, "a");
  AppendLine(out, "");
  EXPECT_EQ(out, "a\r\n\r\n");
}

TEST(Trim, RemovesCodesUpToBlankAtBothEnds) {
  // The length 10 carries the leading NUL into the string. The blank between a and b stays, since
  // only the ends are trimmed.
  EXPECT_EQ(Trim(std::string("\0\t a b\r\n \x1f", 10)), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // the no-break space (160) is kept
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
}

TEST(Cp1251Case, PairsEveryCyrillicLetter) {
  EXPECT_EQ(UpperCase1251(QVX_TEXT("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")),
            QVX_TEXT("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
  EXPECT_EQ(LowerCase1251(QVX_TEXT("ЂЃЉЊЌЋЏЎЈҐЄІЇЅ")), QVX_TEXT("ђѓљњќћџўјґєіїѕ"));
  EXPECT_EQ(UpperCase1251(QVX_TEXT("ђѓљњќћџўјґєіїѕ")), QVX_TEXT("ЂЃЉЊЌЋЏЎЈҐЄІЇЅ"));
  EXPECT_EQ(UpperCase1251("abc xyz 1%"), "ABC XYZ 1%");
  // Bytes without a case pair keep their form: №, «, », the euro sign, µ.
  EXPECT_EQ(UpperCase1251(QVX_TEXT("№«»€µ")), QVX_TEXT("№«»€µ"));
  EXPECT_EQ(LowerCase1251(QVX_TEXT("№«»€µ")), QVX_TEXT("№«»€µ"));
  // Over all 256 bytes, going to upper case, down and up again must end where the first step did.
  // A letter whose lower form led back to another capital would fail here.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(UpperCase1251(LowerCase1251(UpperCase1251(c))), UpperCase1251(c)) << b;
  }
}

TEST(Cp1251Case, AsciiFormsLeaveOtherBytes) {
  EXPECT_EQ(UpperAscii(QVX_TEXT("qvxTime яЯ")), QVX_TEXT("QVXTIME яЯ"));
  EXPECT_EQ(LowerAscii(QVX_TEXT("DEC Дек")), QVX_TEXT("dec Дек"));
}

TEST(Cp1251Text, EveryUpperCharacterBecomesItsByte) {
  // Bytes 0x80..0xFF in order; 0x98, the space 0xA0 and the soft hyphen 0xAD written as their
  // code points so that they can be seen.
  const std::string_view upper = QVX_TEXT(
      "ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ"
      "›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°"
      "±Ііґµ¶·ё№є»јЅѕїАБВГДЕЖЗИЙКЛМНОПР"
      "СТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
  // Stops the test if a character was lost or doubled, since every later index would then be off.
  ASSERT_EQ(upper.size(), 128u);
  for (size_t i = 0; i < upper.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(upper[i]), 0x80 + i) << i;
}

TEST(Cp1251Text, KeepsAsciiNulsAndAdjacentLiterals) {
  const std::string_view text = QVX_TEXT(
      "a\0\x7f\r\n"
      "Ёё");
  // Seven bytes: five ASCII ones, the NUL among them, and one for each Cyrillic letter, although
  // each takes two in UTF-8.
  EXPECT_EQ(text, std::string_view("a\0\x7f\r\n\xA8\xB8", 7));
  EXPECT_EQ(text.data()[text.size()], '\0');  // a C string for Windows
  EXPECT_EQ(QVX_TEXT(""), "");
}

// A table of texts at namespace scope is a constant, so the DLL runs no start-up code for it.
constexpr std::string_view kConstantTexts[] = {QVX_TEXT("Ж"), QVX_TEXT("ok")};
// Checked while compiling, so a QVX_TEXT that needed run-time work would stop the build here.
static_assert(kConstantTexts[0].size() == 1 && kConstantTexts[0][0] == '\xC6' &&
                  kConstantTexts[1] == "ok",
              "QVX_TEXT is a constant expression");

TEST(Generator, StartsFromTheSameStateAndStaysInRange) {
  Generator a, b;
  std::vector<uint32_t> first, second;
  for (int i = 0; i < 100; ++i) first.push_back(a.Below(1000));
  for (int i = 0; i < 100; ++i) second.push_back(b.Below(1000));
  // Two new generators must agree draw by draw; the later draws from the first must differ, which
  // shows that its state moves on.
  EXPECT_EQ(first, second);
  std::vector<uint32_t> later;
  for (int i = 0; i < 100; ++i) later.push_back(a.Below(1000));
  EXPECT_NE(first, later);
  // A limit of 0 has no number below it, and the answer is defined as 0.
  EXPECT_EQ(a.Below(0), 0u);
  EXPECT_EQ(a.Below(1), 0u);
}

TEST(Generator, IsRoughlyUniform) {
  Generator g;
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[g.Below(6)];
  // 60000 draws over six values average 10000 each with a standard deviation of about 91, so 500
  // is a wide margin. The fixed starting state makes the outcome the same on each run.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  std::set<uint32_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(g.Below(2));
  EXPECT_EQ(seen.size(), 2u);
}

TEST(NumberFormat, FixedDecimalsWithTheLocaleSeparator) {
  EXPECT_EQ(FormatFixed(1.5, 2, ','), "1,50");
  EXPECT_EQ(FormatFixed(8618.4, 2, '.'), "8618.40");
  // The last argument is a minimum width, filled with blanks on the left: "3.00" already has 4
  // characters, so width 4 adds nothing and width 6 adds two.
  EXPECT_EQ(FormatFixed(1.05, 1, '.', 0), "1.1");
  EXPECT_EQ(FormatFixed(3.0, 2, '.', 4), "3.00");
  EXPECT_EQ(FormatFixed(3.0, 2, '.', 6), "  3.00");
  // The half rounds to the even 0, and the minus sign is kept.
  EXPECT_EQ(FormatFixed(-0.5, 0, '.'), "-0");
  // 301 digits before the separator, the separator and two decimals make 304, so long results must
  // not be cut.
  EXPECT_EQ(FormatFixed(1e300, 2, '.').size(), 304u);
}

TEST(NumberFormat, RoundsHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
  EXPECT_EQ(PadNumber(7, 2), "07");
  EXPECT_EQ(PadNumber(123, 2), "123");
  EXPECT_EQ(PadNumber(5, 4), "0005");
  // The width counts digits only; the sign comes in addition.
  EXPECT_EQ(PadNumber(-5, 2), "-05");
}

TEST(DateTime, EncodesValidDatesOnly) {
  // Starts at -1 so that the 0 expected below must have been written by the call. Day 0 is 30
  // December 1899, which puts 1 January 2000 at 2 + 36524 = 36526.
  DateTime v = -1;
  ASSERT_TRUE(TryEncodeDate(1899, 12, 30, v));
  EXPECT_EQ(v, 0);
  ASSERT_TRUE(TryEncodeDate(2000, 1, 1, v));
  EXPECT_EQ(v, 36526);
  ASSERT_TRUE(TryEncodeDate(2024, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
  // A year divisible by 100 is a leap year only if 400 divides it too, so 1900 has no 29 February
  // and 2000 has one.
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, v));
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1, v));
  EXPECT_FALSE(TryEncodeDate(2024, 4, 31, v));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
  ASSERT_TRUE(TryEncodeTime(12, 0, 0, 0, v));
  EXPECT_EQ(v, 0.5);
}

TEST(DateTime, DecodesWhatItEncodes) {
  // Year 1 and nearly all of 1899 lie before day 0, so decoding is also tried on negative values,
  // where the time of day is easily taken from the wrong side.
  for (int year : {1, 1899, 1900, 1970, 2000, 2024, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      LocalTime t;
      t.year = year;
      t.month = month;
      // The last day of the month, two seconds before midnight, makes a slip of one day or a
      // careless rounding show up in the month or year as well.
      t.day = DaysInMonth(year, month);
      t.hour = 23;
      t.minute = 59;
      t.second = 58;
      t.millisecond = 7;
      DateTime v;
      ASSERT_TRUE(TryEncodeDateTime(t, v));
      LocalTime back = DecodeDateTime(v);
      EXPECT_EQ(back.year, t.year);
      EXPECT_EQ(back.month, t.month);
      EXPECT_EQ(back.day, t.day);
      EXPECT_EQ(back.hour, 23);
      EXPECT_EQ(back.minute, 59);
      EXPECT_EQ(back.second, 58);
      EXPECT_EQ(back.millisecond, 7);
    }
  }
  DateTime monday;
  ASSERT_TRUE(TryEncodeDate(2025, 12, 22, monday));
  EXPECT_EQ(DecodeDateTime(monday).day_of_week, 1);
  // Five days and 18 hours after Monday is still Saturday: the fraction must not push the weekday
  // on.
  EXPECT_EQ(DecodeDateTime(monday + 5.75).day_of_week, 6);
}

}  // namespace
}  // namespace qvx
