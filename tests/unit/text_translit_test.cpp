// Transliteration by sound and by look: every letter of both alphabets, the vanishing y, and
// the bytes that pass through.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/cp1251_text.hpp"
#include "text/translit.hpp"

namespace qvx {
namespace text {
namespace {

const std::string kSmall(QVX_TEXT("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
const std::string kCapital(QVX_TEXT("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));

TEST(TranslitBySound, WritesEveryLetter) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {kSmall, "abvgdeyozhziyklmnoprstufkhtschshsch'y'eyuya"},
      {kCapital, "ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShSch'Y'EYuYa"},
      {std::string(QVX_TEXT("Черенок")), "Cherenok"},
      {std::string(QVX_TEXT("ЩИ")), "SchI"},
      {std::string(QVX_TEXT("Ёж")), "Yozh"},
      {std::string(QVX_TEXT("Красный Щёголь")), "Krasny Schyogol'"},
      {std::string(QVX_TEXT("Съезд")), "S'ezd"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TranslitBySound(c.text), c.expected) << c.text;
}

TEST(TranslitBySound, LoneYVanishesAfterAnOutputEndingInY) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {std::string(QVX_TEXT("Красный")), "Krasny"},
      {std::string(QVX_TEXT("ый")), "y"},
      {std::string(QVX_TEXT("Ы")), "Y"},
      {std::string(QVX_TEXT("й")), "y"},
      {std::string(QVX_TEXT("Yй")), "Y"},
      {std::string(QVX_TEXT("yЫ")), "y"},
      {std::string(QVX_TEXT("ЙЫй")), "Y"},
      {std::string(QVX_TEXT("яй")), "yay"},  // "ya" ends in a
      {std::string(QVX_TEXT("юы")), "yuy"},
      {std::string(QVX_TEXT("ёй")), "yoy"},
      {std::string(QVX_TEXT("ыy")), "yy"},  // a Latin y always passes
      {std::string(QVX_TEXT("ы й")), "y y"},
      {std::string(QVX_TEXT("ый\r\nй")), "y\r\ny"},
      // Runs of eight and more Latin bytes, ending in y or not, before a lone y.
      {std::string(QVX_TEXT("Bad boy, yyyyyyyй")), "Bad boy, yyyyyyy"},
      {std::string(QVX_TEXT("Bad boy, yyyyyyyaй")), "Bad boy, yyyyyyyay"},
      {std::string(QVX_TEXT("ый Bad boy, yyyyyyЫ")), "y Bad boy, yyyyyy"},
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
      {std::string(QVX_TEXT("Черенок")), "4epeHok"},
      {std::string(QVX_TEXT("Жук")), ">|<yk"},
      {std::string(QVX_TEXT("жук")), "*yk"},
      {std::string(QVX_TEXT("ыый")), "b|b|j"},  // no vanishing here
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
  const std::string ukrainian(QVX_TEXT("іїєґЇІЄҐўЎ"));
  EXPECT_EQ(TranslitBySound(ukrainian), ukrainian);
  EXPECT_EQ(TranslitByLook(ukrainian), ukrainian);
  EXPECT_EQ(TranslitBySound(""), "");
  EXPECT_EQ(TranslitByLook(""), "");
  EXPECT_EQ(TranslitBySound(std::string(QVX_TEXT("щ\0щ"))), std::string("sch\0sch", 7));
}

// Long texts take the sixteen-byte count of the result's size and the eight-byte copy of plain
// runs; short pieces only the byte-by-byte path. A line break ends any y, so a long text of
// pieces joined by breaks reads as its pieces read one by one.
TEST(Translit, LongTextsReadAsTheirPiecesDo) {
  std::mt19937 rng(1251);
  for (int i = 0; i < 300; ++i) {
    std::string text, by_sound, by_look;
    const int pieces = 1 + static_cast<int>(rng() % 40);
    for (int k = 0; k < pieces; ++k) {
      std::string piece(rng() % 15, ' ');
      // Every byte but the breaks, now and then long Latin runs.
      for (char& c : piece) c = static_cast<char>(i % 3 ? 14 + rng() % 242 : 'a' + rng() % 26);
      text += piece + "\n";
      by_sound += TranslitBySound(piece) + "\n";
      by_look += TranslitByLook(piece) + "\n";
    }
    EXPECT_EQ(TranslitBySound(text), by_sound) << i;
    EXPECT_EQ(TranslitByLook(text), by_look) << i;
  }
}

}  // namespace
}  // namespace text
}  // namespace qvx
