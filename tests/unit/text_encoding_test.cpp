// Exclusive or with a mask and percent-escaping for links.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/cp1251_text.hpp"
#include "text/encoding.hpp"

namespace qvx {
namespace text {
namespace {

TEST(XorBytes, OnlyTheMasksLowByteActs) {
  struct Case {
    std::string text;
    int32_t mask;
    std::string expected;
  };
  // 256 and -256 both have a low byte of zero and change nothing, while -1 and 0x1FF both act as
  // 0xFF. Mask 32 turns a blank into a NUL, so the result has to be handled by its length and not
  // as a C string.
  const Case kCases[] = {
      {"Abc", 0, "Abc"},
      {"Abc", 256, "Abc"},
      {"Abc", -256, "Abc"},
      {"Abc", 32, "aBC"},
      {"Abc", 32 + 256 * 7, "aBC"},
      {std::string(QVX_TEXT("ТестЯя")), 32, std::string(QVX_TEXT("тЕСТяЯ"))},
      {"a b", 32, std::string("A\0B", 3)},
      {"\x0F\xF0", -1, "\xF0\x0F"},
      {"\x0F\xF0", 0x1FF, "\xF0\x0F"},
      {"", 77, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(XorBytes(c.text, c.mask), c.expected) << c.mask;
}

TEST(XorBytes, TwiceRestoresTheText) {
  const std::string text(QVX_TEXT("Привет, world! 0123\r\n"));
  for (int32_t mask : {1, 7, 32, 0x55, 0xAA, -1, -129, 1000}) {
    EXPECT_EQ(XorBytes(XorBytes(text, mask), mask), text) << mask;
  }
  // Every length around the eight-byte steps, against a byte-by-byte rewrite.
  std::string long_text;
  // The text grows by one byte per round, so lengths 0 to 39 cover each possible remainder after
  // whole steps of eight.
  for (int n = 0; n < 40; ++n) {
    std::string expected = long_text;
    for (char& c : expected) c = static_cast<char>(c ^ 0x5A);
    EXPECT_EQ(XorBytes(long_text, 0x5A), expected) << n;
    long_text += static_cast<char>(n * 37);
  }
}

TEST(MakeLink, KeepsDigitsAndLatinLettersAndEscapesTheRest) {
  struct Case {
    std::string text, expected;
  };
  // The escapes stand for the CP1251 bytes, one per letter, and a blank becomes %20. The percent
  // sign is escaped too, so a text that was already escaped is escaped again.
  const Case kCases[] = {
      {std::string(QVX_TEXT("Test Тест")), "Test%20%D2%E5%F1%F2"},
      {"\r\n", "%0D%0A"},
      {"a-b.c", "a%2Db%2Ec"},
      {"AZaz09", "AZaz09"},
      {"", ""},
      {"_~%", "%5F%7E%25"},
      {std::string(QVX_TEXT("Ёё")) + "\xFF", "%A8%B8%FF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(MakeLink(c.text), c.expected) << c.text;
}

TEST(MakeLink, EveryByteValue) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const bool kept = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    // An escape takes three characters and the closing NUL, as a value up to 255 never needs more
    // than two hexadecimal digits.
    char escape[8];
    std::snprintf(escape, sizeof escape, "%%%02X", b);
    EXPECT_EQ(MakeLink(one), kept ? one : std::string(escape)) << b;
    // Long enough for the count of kept bytes sixteen at a time.
    std::string repeated;
    // 37 bytes are two full groups of sixteen and five left over, so both the grouped count and
    // its remainder are exercised for each byte value.
    for (int i = 0; i < 37; ++i) repeated += kept ? one : std::string(escape);
    EXPECT_EQ(MakeLink(std::string(37, static_cast<char>(b))), repeated) << b;
  }
}

}  // namespace
}  // namespace text
}  // namespace qvx
