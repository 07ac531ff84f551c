// Garbling: each letter stays in its group and case, drawn with its table's weights; the rate
// and the order of draws; the first character takes part like the others.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/cp1251_text.hpp"
#include "text/scramble.hpp"

namespace qvx {
namespace text {
namespace {

// Checks Scramble, which garbles a string in place with numbers drawn from a Generator. The tests
// look at the result from four sides: which letters may replace which, how often each turns up,
// how the rate acts at and past its bounds, and how many draws are used. The groups below hold
// vowels and consonants split by case, and GroupOf turns a byte into its group's index. Each test
// starts from a default-constructed Generator, so its draws repeat from run to run.
const std::string kGroups[] = {
    std::string(QVX_TEXT("уеыаоэяиюё")),
    std::string(QVX_TEXT("УЕЫАОЭЯИЮЁ")),
    std::string(QVX_TEXT("йцкнгшщзхфвпрлджчсмтб")),
    std::string(QVX_TEXT("ЙЦКНГШЩЗХФВПРЛДЖЧСМТБ")),
};

// Gives -1 for a byte in none of the groups, which here includes ъ and ь as well as Latin letters,
// digits and the Ukrainian letters.
int GroupOf(char c) {
  for (int g = 0; g < 4; ++g)
    if (kGroups[g].find(c) != std::string::npos) return g;
  return -1;
}

TEST(Scramble, LettersStayInTheirGroupAndOthersNeverChange) {
  std::string text;
  for (const auto& g : kGroups) text += g;
  text += QVX_TEXT("ъьЪЬ abcXYZ 0123 .,!?\r\n\tіїЇ");
  std::string all;
  for (int i = 0; i < 200; ++i) all += text;
  Generator generator;
  std::string garbled = all;
  Scramble(garbled, 100, generator);
  ASSERT_EQ(garbled.size(), all.size());
  int changed = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(GroupOf(garbled[i]), GroupOf(all[i])) << i;
    // Two different bytes outside the groups would both give -1 and pass the check above, so these
    // are compared exactly.
    if (GroupOf(all[i]) < 0) {
      EXPECT_EQ(garbled[i], all[i]) << i;
    }
    changed += garbled[i] != all[i];
  }
  // One copy of the text has 89 bytes, 62 of them in groups. A redraw can give the same letter
  // back, which costs one expected change per group, so about 58 of 89 change, well over half.
  EXPECT_GT(changed, static_cast<int>(all.size()) / 2);
}

TEST(Scramble, DrawsLettersWithTheirTablesWeights) {
  struct Case {
    char letter;
    std::map<std::string, int> weights;  // out of the table's length
    int length;
  };
  const Case kCases[] = {
      {std::string(QVX_TEXT("о"))[0],
       {{std::string(QVX_TEXT("у")), 3},
        {std::string(QVX_TEXT("е")), 3},
        {std::string(QVX_TEXT("ы")), 1},
        {std::string(QVX_TEXT("а")), 4},
        {std::string(QVX_TEXT("о")), 4},
        {std::string(QVX_TEXT("э")), 1},
        {std::string(QVX_TEXT("я")), 2},
        {std::string(QVX_TEXT("и")), 3},
        {std::string(QVX_TEXT("ю")), 1},
        {std::string(QVX_TEXT("ё")), 1}},
       23},
      {std::string(QVX_TEXT("Б"))[0],
       {{std::string(QVX_TEXT("Й")), 1}, {std::string(QVX_TEXT("Ц")), 1},
        {std::string(QVX_TEXT("К")), 2}, {std::string(QVX_TEXT("Н")), 3},
        {std::string(QVX_TEXT("Г")), 2}, {std::string(QVX_TEXT("Ш")), 1},
        {std::string(QVX_TEXT("Щ")), 1}, {std::string(QVX_TEXT("З")), 2},
        {std::string(QVX_TEXT("Х")), 2}, {std::string(QVX_TEXT("Ф")), 1},
        {std::string(QVX_TEXT("В")), 3}, {std::string(QVX_TEXT("П")), 3},
        {std::string(QVX_TEXT("Р")), 3}, {std::string(QVX_TEXT("Л")), 3},
        {std::string(QVX_TEXT("Д")), 2}, {std::string(QVX_TEXT("Ж")), 1},
        {std::string(QVX_TEXT("Ч")), 1}, {std::string(QVX_TEXT("С")), 3},
        {std::string(QVX_TEXT("М")), 3}, {std::string(QVX_TEXT("Т")), 3},
        {std::string(QVX_TEXT("Б")), 2}},
       43},
  };
  for (const auto& c : kCases) {
    // A multiple of 43, so a consonant of weight 1 is expected exactly 4000 times, with a
    // tolerance of 450.
    const int n = 43 * 4000;
    std::string text(n, c.letter);
    Generator generator;
    Scramble(text, 100, generator);
    std::map<char, int> seen;
    for (char x : text) ++seen[x];
    // Must come before the loop, because seen[...] adds an entry for a missing letter. With the
    // counts below it shows that no letter from outside the table was drawn.
    EXPECT_EQ(seen.size(), c.weights.size());
    for (const auto& [letter, weight] : c.weights) {
      const double expected = double(n) * weight / c.length;
      EXPECT_NEAR(seen[letter[0]], expected, expected * 0.1 + 50) << letter;
    }
  }
}

TEST(Scramble, RateBoundsAndTheFirstCharacter) {
  struct Case {
    int32_t rate;
    bool changes;
  };
  // Rates of 0 and below change nothing, and those from 100 up act as 100, out to both ends of
  // int32_t.
  const Case kCases[] = {{0, false},  {-5, false},  {INT32_MIN, false},
                         {100, true}, {1000, true}, {INT32_MAX, true}};
  for (const auto& c : kCases) {
    Generator generator;
    int first_changed = 0, any_changed = 0;
    // The generator runs on through the rounds, so each fresh "оооо" meets new draws.
    for (int i = 0; i < 100; ++i) {
      std::string text(QVX_TEXT("оооо"));
      Scramble(text, c.rate, generator);
      first_changed += text.substr(0, 1) != QVX_TEXT("о");
      any_changed += text != QVX_TEXT("оооо");
    }
    EXPECT_EQ(first_changed > 0, c.changes) << c.rate;
    EXPECT_EQ(any_changed > 0, c.changes) << c.rate;
  }
  // About the given share of letters is redrawn (some as themselves: о is 4 of 23).
  Generator generator;
  std::string text(100000, QVX_TEXT("о")[0]);
  Scramble(text, 30, generator);
  int changed = 0;
  for (char x : text) changed += x != QVX_TEXT("о")[0];
  // 30000 redraws, of which 19 in 23 give another letter: about 24783.
  EXPECT_NEAR(changed, 100000 * 0.30 * 19 / 23, 1000);
}

TEST(Scramble, DrawsTheRateForEveryByteAndTheLetterOnlyWhenRedrawn) {
  // After the same bytes, the generator has run on by the same draws.
  struct Case {
    std::string text;
    int32_t rate;
    std::vector<uint32_t> draws;  // the ranges drawn, in order
  };
  // In the last case а takes 100 and 23, б 100 and 43, the digit only 100, and Я 100 and 23. At
  // rate 0 the rate is still drawn.
  const Case kCases[] = {
      {"1", 100, {100}},
      {std::string(QVX_TEXT("ъ")), 100, {100}},
      {std::string(QVX_TEXT("а")), 100, {100, 23}},
      {std::string(QVX_TEXT("Ж")), 100, {100, 43}},
      {std::string(QVX_TEXT("а")), 0, {100}},
      {std::string(QVX_TEXT("аб1Я")), 100, {100, 23, 100, 43, 100, 100, 23}},
  };
  for (const auto& c : kCases) {
    Generator used, replay;
    std::string text = c.text;
    Scramble(text, c.rate, used);
    for (uint32_t n : c.draws) replay.Below(n);
    // The next number from a wide range stands in for the generator's state: one draw too many or
    // too few would almost surely show here.
    EXPECT_EQ(used.Below(1u << 30), replay.Below(1u << 30)) << c.text;
  }
}

}  // namespace
}  // namespace text
}  // namespace qvx
