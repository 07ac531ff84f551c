// Transliteration by sound and by look: every letter of both alphabets, the vanishing y, and
// the bytes that pass through.
#include <gtest/gtest.h>

#include <string>

#include "text/translit.hpp"

namespace qvx {
namespace text {
namespace {

const std::string kSmall = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
const std::string kCapital = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

TEST(TranslitBySound, WritesEveryLetter) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {kSmall, "abvgdeyozhziyklmnoprstufkhtschshsch'y'eyuya"},
      {kCapital, "ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShSch'Y'EYuYa"},
      {"Черенок", "Cherenok"},
      {"ЩИ", "SchI"},
      {"Ёж", "Yozh"},
      {"Красный Щёголь", "Krasny Schyogol'"},
      {"Съезд", "S'ezd"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TranslitBySound(c.text), c.expected) << c.text;
}

TEST(TranslitBySound, LoneYVanishesAfterAnOutputEndingInY) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {"Красный", "Krasny"},
      {"ый", "y"},
      {"Ы", "Y"},
      {"й", "y"},
      {"Yй", "Y"},
      {"yЫ", "y"},
      {"ЙЫй", "Y"},
      {"яй", "yay"},  // "ya" ends in a
      {"юы", "yuy"},
      {"ёй", "yoy"},
      {"ыy", "yy"},  // a Latin y always passes
      {"ы й", "y y"},
      {"ый\r\nй", "y\r\ny"},
      // Runs of eight and more Latin bytes, ending in y or not, before a lone y.
      {"Bad boy, yyyyyyyй", "Bad boy, yyyyyyy"},
      {"Bad boy, yyyyyyyaй", "Bad boy, yyyyyyyay"},
      {"ый Bad boy, yyyyyyЫ", "y Bad boy, yyyyyy"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TranslitBySound(c.text), c.expected) << c.text;
}

TEST(TranslitByLook, WritesEveryLetter) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {kSmall, "a6BGgee*3ujk/|mHonpctyfxu4wwbb|be|OR"},
      {kCapital, "A6BGDEE>|<3UJK/|MHOnPCTYFXU4WWbb|bE|OR"},
      {"Черенок", "4epeHok"},
      {"Жук", ">|<yk"},
      {"жук", "*yk"},
      {"ыый", "b|b|j"},  // no vanishing here
  };
  for (const auto& c : kCases) EXPECT_EQ(TranslitByLook(c.text), c.expected) << c.text;
}

TEST(Translit, EverythingButRussianLettersPassesThrough) {
  std::string others;
  for (int b = 1; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (kSmall.find(c) == std::string::npos && kCapital.find(c) == std::string::npos) others += c;
  }
  EXPECT_EQ(others.size(), 255u - 66u);
  EXPECT_EQ(TranslitBySound(others), others);
  EXPECT_EQ(TranslitByLook(others), others);
  const std::string ukrainian = "іїєґЇІЄҐўЎ";
  EXPECT_EQ(TranslitBySound(ukrainian), ukrainian);
  EXPECT_EQ(TranslitByLook(ukrainian), ukrainian);
  EXPECT_EQ(TranslitBySound(""), "");
  EXPECT_EQ(TranslitByLook(""), "");
  EXPECT_EQ(TranslitBySound(std::string("щ\0щ", 3)), std::string("sch\0sch", 7));
}

}  // namespace
}  // namespace text
}  // namespace qvx
