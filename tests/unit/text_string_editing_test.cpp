// String editing: replacement (against the plain rebuild-and-search loop), character
// replacement, cutting, prefixing, reversal, random case and folding, with the line rules at
// their edges.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/cp1251_case.hpp"
#include "common/cp1251_text.hpp"
#include "common/lines.hpp"
#include "text/string_editing.hpp"
#include "line_model.hpp"

namespace qvx {
namespace text {
namespace {

const std::string kFindInReplacement(
    QVX_TEXT("Ошибка! Строка замены не может содержать в себе строку поиска!\r\n"));
const std::string kRunaway(QVX_TEXT("Ошибка! Замена зацикливается: текст растёт без конца!\r\n"));

TEST(Replace, ReplacesEveryOccurrenceIncludingThoseItForms) {
  struct Case {
    std::string text, find, with, expected;
  };
  const Case kCases[] = {
      {"a-b-c", "-", "+", "a+b+c"},
      {"a-b-c", "b", "", "a--c"},
      {"ABC", "b", "x", "ABC"},  // case-sensitive
      {"aaab", "ab", "b", "b"},  // each replacement forms the next occurrence
      {"abb", "ab", "a", "a"},   // formed with the text after the replacement
      {"aaa", "aa", "b", "ba"},  // leftmost first, no overlap
      {"xyzxyz", "xyz", "", ""},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},  // empty search text: no change, no error
      {"abc", "", "", "abc"},
      {"abc", "abcd", "x", "abc"},
      {std::string(QVX_TEXT("Привет, мир! Привет!")), std::string(QVX_TEXT("Привет")),
       std::string(QVX_TEXT("Здравствуй")), std::string(QVX_TEXT("Здравствуй, мир! Здравствуй!"))},
      {std::string(QVX_TEXT("Ёлка ёлка")), std::string(QVX_TEXT("ёлка")),
       std::string(QVX_TEXT("ель")), std::string(QVX_TEXT("Ёлка ель"))},
      {"a\r\nb\r\n", "\r\n", " ", "a b "},
      {"aXbXc", "Xb", "X", "aXXc"},  // the replacement may hold part of the search text
      {"abab", "ba", "ab", "aabb"},  // «abab» → «aabb»: the new «ab» pairs hold no «ba»
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected) << c.text << " / " << c.find;
}

TEST(Replace, RefusesAReplacementThatHoldsTheSearchText) {
  struct Case {
    std::string text, find, with;
  };
  const Case kCases[] = {
      {"no match here", "ab", "xaby"},
      {"ab ab", "ab", "ab"},
      {"", "a", "a"},
      {std::string(QVX_TEXT("Текст")), std::string(QVX_TEXT("т")), std::string(QVX_TEXT("тт"))},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Replace(c.text, c.find, c.with), kFindInReplacement + c.text) << c.text;
}

// The loop exactly as the macro is defined: rebuild the whole text around the leftmost
// occurrence and search again from the start. `runaway` is set when the text grows past
// `max_bytes`; every other run ends by itself.
std::string DirectReplace(std::string text, const std::string& find, const std::string& with,
                          size_t max_bytes, bool& runaway) {
  runaway = false;
  if (find.empty()) return text;
  if (with.find(find) != std::string::npos) return kFindInReplacement + text;
  for (;;) {
    const size_t at = text.find(find);
    if (at == std::string::npos) return text;
    text = text.substr(0, at) + with + text.substr(at + find.size());
    if (with.size() > find.size() && text.size() > max_bytes) break;
  }
  runaway = true;
  return {};
}

// Short texts reach every kind of outcome; longer ones hold long chains, in which one
// replacement forms the next many times over.
TEST(Replace, AgreesWithTheDirectLoopOnGeneratedCases) {
  std::mt19937 rng(20240611);
  const std::string alphabets[] = {"ab", "abc", "a\r\n", "a \r\n"};
  auto word = [&](const std::string& alphabet, size_t min, size_t max) {
    std::string w(min + rng() % (max - min + 1), ' ');
    for (char& c : w) c = alphabet[rng() % alphabet.size()];
    return w;
  };
  struct Run {
    int cases;
    size_t max_text, max_bytes;
  };
  for (const Run run : {Run{30000, 12, 48}, Run{3000, 400, 2000}}) {
    int replaced = 0, runaways = 0;
    for (int i = 0; i < run.cases; ++i) {
      const std::string& alphabet = alphabets[i % 4];
      const std::string text = word(alphabet, 0, run.max_text);
      const std::string find = word(alphabet, 1, 4);
      const std::string with = word(alphabet, 0, 5);
      bool runaway = false;
      const std::string direct = DirectReplace(text, find, with, run.max_bytes, runaway);
      const std::string fast = Replace(text, find, with, {run.max_bytes});
      if (runaway) {
        ++runaways;
        ASSERT_EQ(fast, kRunaway + text) << text << " / " << find << " / " << with;
      } else {
        replaced += direct != text;
        ASSERT_EQ(fast, direct) << text << " / " << find << " / " << with;
      }
    }
    EXPECT_GT(replaced, run.cases / 30);
    EXPECT_GT(runaways, 10);
  }
}

// Texts long enough for the sixteen-byte search, single bytes replaced in one pass, replacements
// sharing bytes with the search text or not.
TEST(Replace, AgreesWithTheDirectLoopOnLongerTexts) {
  std::mt19937 rng(1414);
  auto word = [&](std::string_view alphabet, size_t min, size_t max) {
    std::string w(min + rng() % (max - min + 1), ' ');
    for (char& c : w) c = alphabet[rng() % alphabet.size()];
    return w;
  };
  constexpr size_t kMaxBytes = 400;
  int replaced = 0;
  for (int i = 0; i < 8000; ++i) {
    const std::string text = word("abc\r\n", 0, 90);
    const std::string find = word("abc", 1, i % 3 ? 3 : 1);
    const std::string with = word(i % 2 ? "bcd" : "de", 0, 4);
    bool runaway = false;
    const std::string direct = DirectReplace(text, find, with, kMaxBytes, runaway);
    const std::string fast = Replace(text, find, with, {kMaxBytes, 1000000});
    replaced += !runaway && direct != text;
    EXPECT_EQ(fast, runaway ? kRunaway + text : direct) << text << " / " << find << " / " << with;
  }
  EXPECT_GT(replaced, 2000);
}

TEST(Replace, OneByteInOnePassKeepsTheBoundOnTheTextBeingBuilt) {
  EXPECT_EQ(Replace("a-b-", "-", "+++", {7, 100}), kRunaway + "a-b-");
  EXPECT_EQ(Replace("a-b-", "-", "+++", {8, 100}), "a+++b+++");
  EXPECT_EQ(Replace("a-b", "-", "", {2, 100}), "ab");
  // A replacement no longer than the byte never lengthens the text: no bound stops it.
  EXPECT_EQ(Replace("a---b", "-", "+", {4, 100}), "a+++b");
}

TEST(Replace, StopsATextThatGrowsWithoutEnd) {
  // Under the real bound through the macro; here with a small one.
  EXPECT_EQ(Replace("xaab", "ab", "bbaa", {1000}), kRunaway + "xaab");
}

TEST(Replace, BoundIsOnTheSizeOfAGrowingText) {
  struct Case {
    std::string text, find, with;
    ReplaceLimits limits;
    bool stops;
  };
  const std::string chain = std::string(100, 'a') + "b";  // 100 replacements, each rescanned
  const Case kCases[] = {
      {"a-b", "-", "+++", {5}, false},  // grows to exactly the bound
      {"a-b", "-", "+++", {4}, true},
      {"a-b-", "-", "+++", {7}, true},              // the second replacement passes it
      {"aaaaaaaaaab", "ab", "bba", {1034}, false},  // ends at exactly the bound
      {"aaaaaaaaaab", "ab", "bba", {1033}, true},
      // A text that never grows is never stopped, however long it is and however often a
      // replacement has to be looked at again.
      {chain, "ab", "b", {10}, false},
      {chain, "ab", "ba", {10}, false},
      {std::string(1000, 'x'), "x", "y", {10}, false},
  };
  for (const auto& c : kCases) {
    const std::string result = Replace(c.text, c.find, c.with, c.limits);
    EXPECT_EQ(result.rfind(kRunaway, 0) == 0, c.stops) << c.text << " / " << c.with;
  }
}

// A run that keeps the text's length ends, but «ab» → «ba» on a…ab…b needs a step for every pair
// of an «a» and a «b»: past the rescan bound it answers with its own error, not the runaway one.
TEST(Replace, ARunOfTooManyStepsEndsWithItsOwnError) {
  const std::string kTooManySteps(QVX_TEXT("Ошибка! Замена требует слишком много шагов!\r\n"));
  const std::string text = std::string(300, 'a') + std::string(300, 'b');
  const std::string swapped = std::string(300, 'b') + std::string(300, 'a');
  bool runaway = false;
  ASSERT_EQ(DirectReplace(text, "ab", "ba", kMaxTextBytes, runaway), swapped);
  EXPECT_EQ(Replace(text, "ab", "ba"), swapped);
  EXPECT_EQ(Replace(text, "ab", "ba", {kMaxTextBytes, 1000}), kTooManySteps + text);
  // A growing run that passes the size bound first still reports the runaway.
  EXPECT_EQ(Replace("xaab", "ab", "bbaa", {1000, 1000}), kRunaway + "xaab");
}

// Chains that end within the result limit give their result, though every replacement in them
// forms the next one: millions of replacements, more than the limit's bytes looked at again.
TEST(Replace, LongChainsThatEndGiveTheirResult) {
  struct Case {
    std::string text, find, with, expected;
  };
  // Trailing blanks stripped one at a time: 60 replacements on every line.
  auto padded_lines = [](size_t bytes, int blanks) {
    std::string text, stripped;
    for (int i = 0; text.size() < bytes; ++i) {
      const std::string line = "line " + std::to_string(i);
      text += line + std::string(blanks, ' ') + "\r\n";
      stripped += line + "\r\n";
    }
    return std::pair<std::string, std::string>(text, stripped);
  };
  // «ab» → «bba» doubles the «b» once for every «a» it passes; «ab» → «b» eats them.
  auto doubling = [](int n) { return std::string(size_t{1} << n, 'b') + std::string(n, 'a'); };
  const auto small_lines = padded_lines(4000, 60);
  const auto large_lines = padded_lines(size_t{6} << 20, 60);
  const Case kSmall[] = {
      {small_lines.first, " \r\n", "\r\n", small_lines.second},
      {std::string(10, 'a') + "b", "ab", "bba", doubling(10)},
      {std::string(300, 'a') + "b", "ab", "b", "b"},
  };
  for (const auto& c : kSmall) {
    bool runaway = false;
    EXPECT_EQ(DirectReplace(c.text, c.find, c.with, kMaxTextBytes, runaway), c.expected);
    EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected) << c.find << " / " << c.with;
  }
  const Case kLarge[] = {
      {large_lines.first, " \r\n", "\r\n", large_lines.second},
      {std::string(23, 'a') + "b", "ab", "bba", doubling(23)},
      {std::string((size_t{1} << 23) + 2, 'a') + "b", "ab", "b", "b"},
  };
  for (const auto& c : kLarge) {
    const std::string result = Replace(c.text, c.find, c.with);
    EXPECT_EQ(result.size(), c.expected.size()) << c.find << " / " << c.with;
    EXPECT_TRUE(result == c.expected) << c.find << " / " << c.with;
  }
  EXPECT_EQ(doubling(23).size(), 8388631u);
}

TEST(ReplaceChar, WritesTheTextInPlaceOfEachCharacter) {
  struct Case {
    std::string text;
    char c;
    std::string with, expected;
  };
  const Case kCases[] = {
      {"a.b.c", '.', " dot ", "a dot b dot c"},
      {"a.b.c", ',', "x", "a.b.c"},
      {"a.b.c", '\0', "x", "a.b.c"},  // the empty character never occurs
      {"a.b.c", '.', "", "abc"},
      {"a.b", '.', "..", "a..b"},  // not searched again
      {"...", '.', "ab", "ababab"},
      {"", '.', "x", ""},
      {std::string(QVX_TEXT("мама")), std::string(QVX_TEXT("м"))[0], std::string(QVX_TEXT("п")),
       std::string(QVX_TEXT("папа"))},
      {"line\r\nline", '\n', "\n> ", "line\r\n> line"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReplaceChar(c.text, c.c, c.with), c.expected) << c.text;
}

TEST(ReplaceChar, AgreesWithAByteByByteRewriteOnLongTexts) {
  // Long enough for the eight-byte pieces, with hits in runs, at the ends and nowhere, and
  // replacements around eight bytes long.
  std::mt19937 rng(11);
  const std::string kWith[] = {"", "+", "<>", "1234567", "12345678", "123456789", "ab\0cd"};
  for (int round = 0; round < 300; ++round) {
    std::string text(rng() % 90, 'x');
    const int density = static_cast<int>(rng() % 4);
    for (char& b : text) {
      const unsigned r = rng() % 8;
      if (density == 3 || static_cast<int>(r) < density * 2)
        b = '.';
      else if (r == 7)
        b = static_cast<char>(QVX_TEXT("яа\0 ")[rng() % 4]);
    }
    const std::string& with = kWith[round % 7];
    std::string expected;
    for (char b : text) expected += b == '.' ? with : std::string(1, b);
    EXPECT_EQ(ReplaceChar(text, '.', with), expected) << text << " / " << with;
  }
}

TEST(ReplaceChar, FailsARequestTooLargeToHandBack) {
  EXPECT_THROW(ReplaceChar(std::string(4096, '.'), '.', std::string(1 << 15, 'x')), ResultTooLarge);
}

TEST(CutOn, KeepsTheTextBeforeTheFirstDelimiter) {
  struct Case {
    std::string text, delimiter, expected;
  };
  const Case kCases[] = {
      {"one#two#three", "#", "one"},
      {"#one", "#", ""},
      {"one", "#", "one"},
      {"one", "", "one"},
      {"", "#", ""},
      {"text\r\n-- \r\nsignature", "\r\n-- \r\n", "text"},
      {"abc", "abcd", "abc"},
      {"Abc", "a", "Abc"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CutOn(c.text, c.delimiter), c.expected) << c.text;
}

TEST(LineWalk, AgreesWithTheModel) {
  std::mt19937 rng(5);
  const char kBytes[] = {'a', 'b', '\r', '\n', '\0'};
  for (int i = 0; i < 5000; ++i) {
    // Short texts for the edges, longer ones for the sixteen-byte search of the breaks.
    std::string text(rng() % (i % 2 ? 10 : 80), ' ');
    for (char& c : text) c = kBytes[rng() % 5];
    std::vector<std::string_view> walked;
    ForEachLine(text, [&](std::string_view line) { walked.push_back(line); });
    EXPECT_EQ(walked, ModelLines(text));
  }
}

TEST(PrefixSuffix, FramesEveryLineEmptyOnesIncluded) {
  struct Case {
    std::string text, prefix, suffix, expected;
  };
  const Case kCases[] = {
      {"a\r\n\r\nb", "> ", "", "> a\r\n> \r\n> b\r\n"},
      {"", "> ", "<", ""},
      {"a", "[", "]", "[a]\r\n"},
      {"a\r\n", "[", "]", "[a]\r\n"},            // a break at the end opens no line
      {"a\r\n\r\n", "[", "]", "[a]\r\n[]\r\n"},  // but a second one does
      {"a\rb\nc", "", ";", "a;\r\nb;\r\nc;\r\n"},
      {"\n\r", "-", "-", "--\r\n--\r\n"},  // LF then lone CR: two empty lines
      {std::string("a\0b", 3), "-", "", "-a\r\n"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(PrefixSuffix(c.text, c.prefix, c.suffix), c.expected) << c.text;
}

TEST(Reverse, WritesLinesAndTheirCharactersBackwards) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {std::string(QVX_TEXT("абырвалг")), std::string(QVX_TEXT("главрыба\r\n"))},
      {"ab\r\ncd", "dc\r\nba\r\n"},
      {"x\r\n", "x\r\n"},
      {"", ""},
      {"\r\n", "\r\n"},
      {"a\r\r\nbc\n", "cb\r\n\r\na\r\n"},
      {"ab\r\n\r\n", "\r\nba\r\n"},
      {std::string("ab\0cd", 5), "ba\r\n"},
      {"0123456789abcdefg\r\nABCDEFGH", "HGFEDCBA\r\ngfedcba9876543210\r\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Reverse(c.text), c.expected) << c.text;
}

TEST(RandomCase, DrawsEachCharactersCaseAndKeepsEverythingElse) {
  // Every cased letter of the code page, each many times, and characters without case.
  const std::string letters(QVX_TEXT("AzЯяЁёЎўЇїҐґЄєІіЂђЃѓЉљЊњЌќЋћЏџЈјЅѕ"));
  const std::string others(QVX_TEXT("0123456789 .,;!?-\r\n\t«»№"));
  std::string text;
  for (int i = 0; i < 64; ++i) text += letters + others;
  Generator generator;
  const std::string once = RandomCase(text, generator);
  ASSERT_EQ(once.size(), text.size());
  bool upper_seen[256] = {}, lower_seen[256] = {};
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char lower = static_cast<unsigned char>(LowerCase1251(text[i]));
    if (UpperCase1251(text[i]) == LowerCase1251(text[i])) {
      EXPECT_EQ(once[i], text[i]) << i;
      continue;
    }
    EXPECT_TRUE(once[i] == UpperCase1251(text[i]) || once[i] == LowerCase1251(text[i])) << i;
    (once[i] == UpperCase1251(text[i]) ? upper_seen : lower_seen)[lower] = true;
  }
  for (char c : letters) {
    const unsigned char lower = static_cast<unsigned char>(LowerCase1251(c));
    EXPECT_TRUE(upper_seen[lower] && lower_seen[lower]) << int(lower);
  }
  // The generator runs on: the next call differs; a fresh one repeats the first.
  EXPECT_NE(RandomCase(text, generator), once);
  Generator fresh;
  EXPECT_EQ(RandomCase(text, fresh), once);
}

TEST(RandomCase, DrawsOnceForEveryCharacter) {
  // A character without case still takes its draw, so the letters after it see the same
  // draws whatever it is.
  Generator a, b;
  const std::string with_digits = RandomCase("1abcdefgh", a);
  const std::string with_sign = RandomCase("-abcdefgh", b);
  EXPECT_EQ(with_digits.substr(1), with_sign.substr(1));
  Generator c;
  RandomCase("xyz", c);
  Generator d;
  for (int i = 0; i < 3; ++i) d.Below(2);
  EXPECT_EQ(c.Below(1000000), d.Below(1000000));
}

TEST(MakePlain, FoldsNonEmptyTrimmedLinesWithSingleSpaces) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {"  abc  ", " abc"},
      {"a\r\n\r\nb", "a b"},
      {"a\r\n   ", "a "},
      {"a\r\n   \r\nb", "a b"},
      {"", ""},
      {"\r\n\r\n\n", ""},
      {"   ", " "},
      {"  a  \r\n\t b \t\r\n c", "a b c"},
      {std::string(QVX_TEXT("Привет,\r\n  мир!\r\n")), std::string(QVX_TEXT("Привет, мир!"))},
      {"a\rb\nc", "a b c"},
      {"   \r\n   \r\na", " a"},
      {std::string("a\r\nb\0c", 6), "a b"},
  };
  for (const auto& c : kCases) EXPECT_EQ(MakePlain(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace text
}  // namespace qvx
