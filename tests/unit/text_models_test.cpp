// The text macros checked a second way: edge cases through the dispatcher, and
// each macro against a plain model built from its letter tables and line rules, on generated
// cases. The models split lines by the tests' own model, so that they share no code with the
// macros.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "common/generator.hpp"
#include "fakes/macro_runner.hpp"
#include "contract/host_contract.hpp"
#include "text/string_editing.hpp"
#include "line_model.hpp"

namespace qvx {
namespace text {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

using testing::Call;
using testing::RunCall;

// The runner lives for one call, so a generator starts afresh each time and no state passes
// between calls. Tests that follow the generator over many calls keep one runner instead.
std::string RunMacro(const Call& call) {
  MacroRunner runner;
  return RunCall(runner, call).Text();
}

// The lines are copied into strings of their own: ModelFill edits them in place and also splits
// temporaries, which are gone once the call ends.
std::vector<std::string> ModelSplit(const std::string& text) {
  const auto lines = ModelLines(text);
  return {lines.begin(), lines.end()};
}

// The last line gets a break too, so joining is not the exact reverse of splitting: {"a", "b"}
// becomes "a\r\nb\r\n", and an empty list becomes "".
std::string ModelJoin(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// Blank here means byte values 0 to 32, so NULs, tabs and breaks go as well as spaces. Cyrillic
// bytes lie above 127 and would be negative in a signed char, hence the casts below. In an
// all-blank string the first loop runs to the end, the second stops at once and the result is
// empty.
std::string ModelTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// The length is drawn first, from 0 to max inclusive, then one draw per character. A character
// repeated in the alphabet comes up more often: "aab" gives an 'a' two times in three. The
// alphabet must not be empty, as its size is the divisor. Plain remainders of mt19937, unlike the
// standard distributions, give the same cases with every library.
std::string RandomText(std::mt19937& rng, const std::string& alphabet, size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

// A Call lists its string parameters by position from id 0 and its numbers by id. For QVXFILL the
// width is number 2, the fill lines above and below are 5 and 6, and the side is 7; an empty
// string holds the place where a number has to be skipped.
TEST(TextModels, EdgeCasesThroughTheDispatcher) {
  struct Case {
    Call call;
    std::string expected;
    int32_t id;
  };
  // Built by count, because a literal "\0" converted to a string would end at its first byte and
  // be empty.
  const std::string nul(1, '\0');
  // Some expected texts follow from repeated steps. "aaab" with "ab" replaced by "b" goes aaab,
  // aab, ab, b, since the search meets occurrences a replacement has just completed. "ab" filled
  // to 5 goes ab-, -ab-, -ab--, the side changing with the current length.
  const Case kCases[] = {
      {{"QVXREPLACE", {"aaab", "ab", "b"}}, "b", kResultId},
      {{"QVXREPLACE", {"ABC", "b", "x"}}, "ABC", kResultId},
      {{"QVXREPLACE", {"abc", "", "x"}}, "abc", kResultId},
      {{"QVXREPLACE", {"ab", "ab", "xaby"}},
       std::string(std::string(
           QVX_TEXT("Ошибка! Строка замены не может содержать в себе строку поиска!\r\nab"))),
       kResultId},
      {{"QVXREPLACECHAR", {"a.b.c", ",", "x"}}, "a.b.c", kSecondResultId},
      {{"QVXREPLACECHAR", {"a.b.c", "."}}, "abc", kSecondResultId},
      {{"QVXCUTON", {"#abc", "#"}}, "", kResultId},
      {{"QVXCUTON", {"abc", "#"}}, "abc", kResultId},
      {{"QVXCUTON", {"abc"}}, "abc", kResultId},
      {{"QVXPS", {""}}, "", kResultId},
      {{"QVXPS", {"a\r\nb", "[", "]"}}, "[a]\r\n[b]\r\n", kResultId},
      {{"QVXREVERSE", {"ab\r\ncd"}}, "dc\r\nba\r\n", kResultId},
      {{"QVXREVERSE", {std::string(QVX_TEXT("я\r\n"))}}, std::string(QVX_TEXT("я\r\n")), kResultId},
      {{"QVXREVERSE", {}}, "", kResultId},
      {{"QVXMKPLAIN", {"a\r\n\r\nb"}}, "a b", kResultId},
      {{"QVXMKPLAIN", {"a\r\n   "}}, "a ", kResultId},
      {{"QVXMKPLAIN", {"a\r\n   \r\nb"}}, "a b", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("ЩИ"))}}, "SchI", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Ёж"))}}, "Yozh", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Красный"))}}, "Krasny", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("ый"))}}, "y", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Ыр"))}}, "Yr", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("йод"))}}, "yod", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Yй"))}}, "Y", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("яй"))}}, "yay", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("ъьЪЬ"))}}, "''''", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Hi 42\r\nії"))}},
       std::string(QVX_TEXT("Hi 42\r\nії")),
       kResultId},
      {{"QVXTRANSLIT2", {std::string(QVX_TEXT("Жук"))}}, ">|<yk", kResultId},
      {{"QVXTRANSLIT2", {std::string(QVX_TEXT("жук"))}}, "*yk", kResultId},
      {{"QVXTRANSLIT2", {std::string(QVX_TEXT("Hi 42\r\nії"))}},
       std::string(QVX_TEXT("Hi 42\r\nії")),
       kResultId},
      {{"QVXTRANSLIT2", {}}, "", kResultId},
      {{"QVXFILL", {"abc", "-"}, {{2, 9}}}, "---abc---\r\n", kResultId},
      {{"QVXFILL", {"ab", "-"}, {{2, 5}}}, "-ab--\r\n", kResultId},
      {{"QVXFILL", {"abc", "-"}, {{2, 6}}}, "--abc-\r\n", kResultId},
      {{"QVXFILL", {"abc", "-"}, {{2, 6}, {7, 1}}}, "abc---\r\n", kResultId},
      {{"QVXFILL", {"abc", "-"}, {{2, 6}, {7, 2}}}, "---abc\r\n", kResultId},
      {{"QVXFILL", {"abc", "-"}, {{2, 6}, {7, 3}}}, "--abc-\r\n", kResultId},
      {{"QVXFILL", {"a\r\n\r\nb", "=", "", "<", ">"}, {{2, 3}}},
       "<a>\r\n===\r\n<b>\r\n",
       kResultId},
      {{"QVXFILL", {"a\r\n\r\nb", "="}, {{2, 3}}}, "=a=\r\n===\r\n=b=\r\n", kResultId},
      {{"QVXFILL", {"abcdef", "-"}, {{2, 3}}}, "abcdef\r\n", kResultId},
      {{"QVXFILL", {"x", "="}, {{2, 3}, {5, 1}, {6, 2}}},
       "===\r\n=x=\r\n===\r\n===\r\n",
       kResultId},
      {{"QVXFILL", {"x", "="}, {{2, 0}, {5, 2}, {6, 2}}}, "\r\n\r\nx\r\n\r\n", kResultId},
      {{"QVXFILL", {"x", "="}, {{2, -3}}}, "x\r\n", kResultId},
      {{"QVXFILL", {"one#two", "-", "", "", "", "", "", "", "#"}, {{2, 3}}}, "one\r\n", kResultId},
      {{"QVXFILL", {"one", "-", "", "", "", "", "", "", "#"}, {{2, 3}}}, "", kResultId},
      {{"QVXFILL", {"", "="}, {{2, 3}, {5, 1}, {6, 1}}}, "===\r\n===\r\n", kResultId},
      {{"QVXFILL", {"ab", ""}, {{2, 4}, {5, 1}}}, "", kResultId},
      {{"QVXFILL", {"ab", ""}, {{2, 4}}}, nul + "ab" + nul + "\r\n", kResultId},
      {{"QVXFILL", {"abc"}}, "abc\r\n", kResultId},  // no width: the lines as they are
      {{"QVXXOR", {"Abc"}, {{1, 256}}}, "Abc", kSecondResultId},
      {{"QVXXOR", {"\x01\xFE"}, {{1, -1}}}, "\xFE\x01", kSecondResultId},
      {{"QVXXOR", {""}, {{1, 5}}}, "", kSecondResultId},
      {{"QVXMKLINK", {"\r\n"}}, "%0D%0A", kSecondResultId},
      {{"QVXMKLINK", {"a-b.c"}}, "a%2Db%2Ec", kSecondResultId},
      {{"QVXMKLINK", {"Ok09"}}, "Ok09", kSecondResultId},
      {{"QVXMKLINK", {""}}, "", kSecondResultId},
  };
  for (const auto& c : kCases) {
    MacroRunner runner;
    const auto run = RunCall(runner, c.call);
    EXPECT_EQ(run.result, c.id) << c.call.name << " " << c.expected;
    // The checks below index the first write, so the test must stop here if there is none.
    ASSERT_EQ(run.writes.size(), 1u) << c.call.name;
    EXPECT_EQ(run.writes[0].id, c.id) << c.call.name;
    EXPECT_EQ(run.writes[0].text, c.expected) << c.call.name << " " << c.expected;
    // The length handed over counts embedded NULs too: "\0ab\0\r\n" must be reported as 6.
    EXPECT_EQ(run.writes[0].length, c.expected.size()) << c.call.name;
  }
}

// Transliteration rebuilt from the two alphabets and their look-alikes, as written out in
// order, and the rule of the vanishing y, on generated texts through the dispatcher.
TEST(TextModels, TransliterationAgreesWithTheAlphabetsOnGeneratedTexts) {
  struct Table {
    std::string macro;
    // Letters with an output of their own, looked up before the paired lists. Just the first byte
    // of the key is used, which is the whole letter in the one-byte code page.
    std::vector<std::pair<std::string, std::string>> groups;
    // Paired by position: the letter at index n turns into the single character at index n of
    // outputs.
    std::string letters, outputs;
    // Whether a y or Y coming from the paired lists is dropped when the output so far already ends
    // in either of them.
    bool y_vanishes;
  };
  const Table kTables[] = {
      {"QVXTRANSLIT",
       {{std::string(QVX_TEXT("ё")), "yo"},
        {std::string(QVX_TEXT("Ё")), "Yo"},
        {std::string(QVX_TEXT("ж")), "zh"},
        {std::string(QVX_TEXT("Ж")), "Zh"},
        {std::string(QVX_TEXT("х")), "kh"},
        {std::string(QVX_TEXT("Х")), "Kh"},
        {std::string(QVX_TEXT("ц")), "ts"},
        {std::string(QVX_TEXT("Ц")), "Ts"},
        {std::string(QVX_TEXT("ч")), "ch"},
        {std::string(QVX_TEXT("Ч")), "Ch"},
        {std::string(QVX_TEXT("ш")), "sh"},
        {std::string(QVX_TEXT("Ш")), "Sh"},
        {std::string(QVX_TEXT("щ")), "sch"},
        {std::string(QVX_TEXT("Щ")), "Sch"},
        {std::string(QVX_TEXT("ю")), "yu"},
        {std::string(QVX_TEXT("Ю")), "Yu"},
        {std::string(QVX_TEXT("я")), "ya"},
        {std::string(QVX_TEXT("Я")), "Ya"}},
       std::string(QVX_TEXT("йукенгзфывапролдэсмитьбъЙУКЕНГЗФЫВАПРОЛДЭСМИТЬБЪ")),
       "yukengzfyvaproldesmit'b'YUKENGZFYVAPROLDESMIT'B'",
       true},
      {"QVXTRANSLIT2",
       {{std::string(QVX_TEXT("Ж")), ">|<"},
        {std::string(QVX_TEXT("Л")), "/|"},
        {std::string(QVX_TEXT("л")), "/|"},
        {std::string(QVX_TEXT("Ы")), "b|"},
        {std::string(QVX_TEXT("ы")), "b|"},
        {std::string(QVX_TEXT("Ю")), "|O"},
        {std::string(QVX_TEXT("ю")), "|O"},
        {std::string(QVX_TEXT("Я")), "R"},
        {std::string(QVX_TEXT("я")), "R"}},
       std::string(QVX_TEXT("йукеёнгшщзхъфвароджэчсмитьбЙУКЕНГШЩЗХЪФВАРОДЭЧСМИТЬБЁПпЦц")),
       "jykeeHGww3xbfBapog*e4cmutb6JYKEHGWW3XbFBAPODE4CMUTb6EnnUu",
       false},
  };
  // Besides the Russian letters it holds Latin letters, digits, breaks and two letters found in no
  // table, which have to come through unchanged.
  const std::string alphabet(
      QVX_TEXT("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯyYa 1.\r\nіЇ"));
  std::mt19937 rng(866);
  for (const auto& t : kTables) {
    // A letter missing from one list would shift the pairs after it, or index past the end of
    // outputs.
    ASSERT_EQ(t.letters.size(), t.outputs.size()) << t.macro;
    std::map<char, std::string> own;
    for (const auto& g : t.groups) own[g.first[0]] = g.second;
    for (int i = 0; i < 3000; ++i) {
      // Mostly the y letters and y itself, so that the rule is met in every combination.
      const std::string text =
          RandomText(rng, i % 2 ? alphabet : std::string(QVX_TEXT("йыЙЫyYяa")), 10);
      std::string expected;
      for (char c : text) {
        // These outputs are added whole and skip the vanishing rule, even when they begin with a y
        // after another y.
        if (own.count(c)) {
          expected += own[c];
          continue;
        }
        const size_t at = t.letters.find(c);
        // Characters in no table are copied, a Latin y included. Such a y still counts as the end
        // of the output, so "Yй" gives "Y".
        if (at == std::string::npos) {
          expected += c;
          continue;
        }
        const char out = t.outputs[at];
        const bool y = out == 'y' || out == 'Y';
        // The rule looks at the last output byte, not at the last input letter, and ignores case.
        // "ый" gives y, then drops the second one; "яй" keeps it, because "ya" ends in a.
        if (t.y_vanishes && y && !expected.empty() &&
            (expected.back() == 'y' || expected.back() == 'Y'))
          continue;
        expected += out;
      }
      ASSERT_EQ(RunMacro({t.macro, {text}}), expected) << t.macro << " " << text;
    }
  }
}

// Every draw replayed on a fresh generator of the same start: the rate drawn from 0 to 99 for
// every byte, first one included, then a position in the letter's table when it is below the
// rate.
TEST(TextModels, GarblingAgreesWithTheTablesDrawForDraw) {
  // Vowels and consonants, small and capital, are kept apart, so a garbled letter stays in its own
  // group. Repeats are weights: у fills 3 of the 23 places in the first table. A letter may also
  // be drawn to replace itself.
  const std::string kTables[] = {
      std::string(QVX_TEXT("уууеееыааааооооэяяиииюё")),
      std::string(QVX_TEXT("УУУЕЕЕЫААААООООЭЯЯИИИЮЁ")),
      std::string(QVX_TEXT("йцккнннггшщззххфвввпппрррлллдджчсссмммтттбб")),
      std::string(QVX_TEXT("ЙЦККНННГГШЩЗЗХХФВВВПППРРРЛЛЛДДЖЧСССМММТТТББ")),
  };
  std::string alphabet(QVX_TEXT("ъьЪЬ aZ9.\r\nїЎ"));
  for (const auto& t : kTables) alphabet += t;
  std::mt19937 rng(2023);
  // Draws run from 0 to 99, so 0 and -1 change nothing, 100 and 101 hit every letter that has a
  // table, and 1 and 99 sit one step inside those ends.
  const int32_t kRates[] = {0, 1, 50, 99, 100, 101, -1};
  // One runner serves the whole loop, beside one replaying generator. Both must take the same
  // number of draws in the same order; a single draw too many or too few puts all later cases out
  // of step.
  MacroRunner runner;
  Generator replay;
  for (int i = 0; i < 2000; ++i) {
    std::string text = RandomText(rng, alphabet, 12);
    if (i % 7 == 0 && !text.empty()) text[rng() % text.size()] = '\0';  // NULs are kept
    const int32_t rate = kRates[rng() % 7];
    FakeProvider params, data;
    params.params = {text, ""};
    params.numbers = {{1, rate}};
    const std::string got = runner.Run("QVXIZVRAT", params, data).Text();
    std::string expected = text;
    for (char& c : expected) {
      // This draw is spent on every byte, also on one that no table holds. The comparison is made
      // signed so that a rate of -1 stays below every draw instead of turning into a huge unsigned
      // number.
      if (static_cast<int32_t>(replay.Below(100)) >= rate) continue;
      for (const auto& t : kTables) {
        if (t.find(c) == std::string::npos) continue;
        // The second draw is taken only for a letter that passed the rate and was found in a
        // table.
        c = t[replay.Below(static_cast<uint32_t>(t.size()))];
        break;
      }
    }
    ASSERT_EQ(got, expected) << i << " rate " << rate;
  }
}

// Random case replayed the same way: one coin per character, 1 the capital, 0 the small form.
TEST(TextModels, RandomCaseAgreesWithTheCasePairsDrawForDraw) {
  // Paired by position with the small letters below; the size check guards the indexing.
  const std::string capitals(QVX_TEXT("ABCXYZАБВЁЮЯЂЃЉЊЌЋЏЎЈҐЄІЇЅ"));
  const std::string smalls(QVX_TEXT("abcxyzабвёюяђѓљњќћџўјґєіїѕ"));
  ASSERT_EQ(capitals.size(), smalls.size());
  // The digits, marks, breaks and the two bytes given by value are in neither list, so they must
  // come back as they were, yet each still costs a coin.
  const std::string alphabet = capitals + smalls + "09 .,!\r\n\xB5\xA7";
  std::mt19937 rng(1251);
  MacroRunner runner;
  Generator replay;
  for (int i = 0; i < 2000; ++i) {
    const std::string text = RandomText(rng, alphabet, 12);
    std::string expected = text;
    for (char& c : expected) {
      // Tossed before it is known whether the character has a case at all, to stay in step with
      // the macro over all the calls of the one runner.
      const bool upper = replay.Below(2) == 1;
      // The second lookup sees the character as the first may have left it. That does no harm, as
      // the coin lets just one of the two assignments happen.
      size_t at = smalls.find(c);
      if (upper && at != std::string::npos) c = capitals[at];
      at = capitals.find(c);
      if (!upper && at != std::string::npos) c = smalls[at];
    }
    ASSERT_EQ(RunCall(runner, {"QVXRCASE", {text}}).Text(), expected) << text;
  }
}

// The line macros against their steps, on texts full of breaks of every kind and blanks.
TEST(TextModels, LineMacrosAgreeWithTheirStepsOnGeneratedTexts) {
  std::mt19937 rng(77);
  // The NUL is added as a character because a literal would end at it. Repeated spaces and break
  // bytes make blank lines and odd break sequences frequent.
  const std::string alphabet = std::string(QVX_TEXT("ab  \t\r\n\r\nя")) + '\0';
  for (int i = 0; i < 3000; ++i) {
    const std::string text = RandomText(rng, alphabet, 12);
    // Prefix and suffix may hold breaks themselves; the model copies them as they are and does not
    // split the result again.
    const std::string prefix = RandomText(rng, "> \r\n", 2);
    const std::string suffix = RandomText(rng, "< \r\n", 2);
    const auto lines = ModelSplit(text);

    std::string ps, reversed, plain;
    for (const auto& line : lines) ps += prefix + line + suffix + "\r\n";
    // Lines go last to first and the bytes within each backwards, while the breaks are written
    // anew: "ab\r\ncd" gives "dc\r\nba\r\n".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      reversed += std::string(it->rbegin(), it->rend()) + "\r\n";
    // What is gathered so far is trimmed before each join, not after the last one. A single line
    // therefore keeps a leading space, " abc", and a blank last line leaves a trailing one: "a\r\n
    // " goes " a", then "a ". Empty lines are skipped, but lines of blanks are not.
    for (const auto& line : lines)
      if (!line.empty()) plain = ModelTrim(plain) + " " + ModelTrim(line);

    EXPECT_EQ(RunMacro({"QVXPS", {text, prefix, suffix}}), ps) << text;
    EXPECT_EQ(RunMacro({"QVXREVERSE", {text}}), reversed) << text;
    EXPECT_EQ(RunMacro({"QVXMKPLAIN", {text}}), plain) << text;
  }
}

// The block built exactly as its steps go, including the join-and-split rounds for the fill
// lines, on generated parameters through the dispatcher.
std::string ModelFill(const std::string& text, char fill, int32_t width, const std::string& in,
                      const std::string& out, int32_t above, int32_t below, int32_t justify,
                      const std::string& delimiter) {
  // The test on the width also keeps a negative one from becoming an enormous size in the cast.
  const std::string fill_line = width > 0 ? std::string(static_cast<size_t>(width), fill) : "";
  std::string chosen = text;
  // An empty delimiter selects the whole text. One that is given but not found selects nothing, so
  // "one" with "#" yields no lines of text.
  if (!delimiter.empty()) {
    const size_t at = text.find(delimiter);
    chosen = at == std::string::npos ? "" : text.substr(0, at);
  }
  auto lines = ModelSplit(chosen);
  for (auto& line : lines) {
    // An empty line becomes a fill line without the two side pieces. Its added break is taken off
    // again by the cutting step below.
    if (line.empty()) {
      line = fill_line + "\r\n";
      continue;
    }
    line = in + line + out;
    // The pieces on both sides count towards the width. Unless justify is 1 (fill at the end) or 2
    // (fill in front), an even length adds at the end and an odd one in front, so "abc" at 6 goes
    // -abc, -abc-, --abc-. The signed cast makes a negative width mean no filling.
    while (static_cast<int64_t>(line.size()) < width) {
      bool at_end = line.size() % 2 == 0;
      if (justify == 1) at_end = true;
      if (justify == 2) at_end = false;
      line = at_end ? line + fill : fill + line;
    }
  }
  for (auto& line : lines) {
    // A line too long is cut only if it ends in a break, and then down to the width, not just by
    // the break. At width 3 "===\r\n" becomes "===", at width 2 "ab]\r\n" becomes "ab", and at
    // width 0 or less nothing is left. "abcdef" at width 3 stays whole.
    if (static_cast<int64_t>(line.size()) > width && line.size() >= 2 &&
        line.substr(line.size() - 2) == "\r\n")
      line = line.substr(0, width > 0 ? static_cast<size_t>(width) : 0);
  }
  // Splitting again in each round matters when the fill or the side pieces hold break bytes, as
  // these then turn into lines of their own. Counts of zero or less run no round.
  for (int32_t k = 0; k < above; ++k) lines = ModelSplit(fill_line + "\r\n" + ModelJoin(lines));
  // The last round adds its fill line without a break, so an empty one vanishes in the split. With
  // width 0 and two lines below "x", the first round adds an empty line and the second adds
  // nothing.
  for (int32_t k = 1; k <= below; ++k)
    lines = ModelSplit(ModelJoin(lines) + fill_line + (k < below ? "\r\n" : ""));
  return ModelJoin(lines);
}

// The ranges reach past the useful values on purpose of coverage: width from -3 to 10, both line
// counts and justify from -1 to 3.
TEST(QVXFILL, AgreesWithItsStepsOnGeneratedParameters) {
  std::mt19937 rng(4321);
  // An empty fill stands for a NUL byte, and the two break bytes give fill lines that split into
  // further lines.
  const std::string kFills[] = {"-", "", "\r", "\n", "a", " ", std::string(QVX_TEXT("я"))};
  const std::string kPieces[] = {"", "[", "]\r\n", "\r", "\n", "\r\n[", "ab"};
  const std::string kDelimiters[] = {"", "#", "\r\n#"};
  for (int i = 0; i < 4000; ++i) {
    const std::string text = RandomText(rng, std::string(QVX_TEXT("ab#\r\n я")), 14);
    const std::string fill = kFills[rng() % 7];
    const int32_t width = static_cast<int32_t>(rng() % 14) - 3;
    const std::string in = kPieces[rng() % 7], out = kPieces[rng() % 7];
    const int32_t above = static_cast<int32_t>(rng() % 5) - 1;
    const int32_t below = static_cast<int32_t>(rng() % 5) - 1;
    const int32_t justify = static_cast<int32_t>(rng() % 5) - 1;
    const std::string delimiter = kDelimiters[rng() % 3];
    const std::string expected = ModelFill(text, fill.empty() ? '\0' : fill[0], width, in, out,
                                           above, below, justify, delimiter);
    // The empty strings at positions 2, 5, 6 and 7 keep the side pieces and the delimiter at their
    // ids; those four parameters are passed as numbers.
    const std::string got = RunMacro({"QVXFILL",
                                      {text, fill, "", in, out, "", "", "", delimiter},
                                      {{2, width}, {5, above}, {6, below}, {7, justify}}});
    ASSERT_EQ(got, expected) << i << ": width " << width << " fill " << int(fill[0]) << " above "
                             << above << " below " << below << " justify " << justify;
  }
}

// The plain loop on longer texts and search texts than the generated cases next to the
// replacement's own tests, where a replacement completes several occurrences in a row.
TEST(TextModels, ReplaceAgreesWithThePlainLoopOnLongerCases) {
  std::mt19937 rng(99);
  int replaced = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string alphabet = i % 3 == 0 ? "ab" : (i % 3 == 1 ? "aab" : "abc");
    std::string text = RandomText(rng, alphabet, 40);
    std::string find = RandomText(rng, alphabet, 7);
    // An empty search text would be found in any replacement and send the model into the error
    // branch, whereas the macro hands the text back unchanged.
    if (find.empty()) find = "a";
    // One to four a's and a b, so that a replacement ending in b can complete the next occurrence
    // with the a's before it.
    if (i % 4 == 0) find = std::string(1 + rng() % 4, 'a') + "b";  // runs that chain
    const std::string with = RandomText(rng, alphabet, 9);
    std::string expected;
    if (with.find(find) != std::string::npos) {
      expected = std::string(QVX_TEXT(
                     "Ошибка! Строка замены не может содержать в себе строку поиска!\r\n")) +
                 text;
    } else {
      expected = text;
      bool grows = false;
      // The search restarts at the beginning after each replacement, to catch occurrences formed
      // across its edges. Replacements no longer than the search text come to an end by
      // themselves; longer ones may not, as "aab" with "ab" replaced by "bbaa" shows, so the size
      // bound ends the loop.
      for (size_t at; !grows && (at = expected.find(find)) != std::string::npos;) {
        expected = expected.substr(0, at) + with + expected.substr(at + find.size());
        grows = expected.size() > 400;  // one that grows without end
      }
      if (grows) continue;
      // Counts the cases whose text really changed; error results are not among them. The check
      // after the loop uses it to make sure the comparison was not mostly about untouched texts.
      replaced += expected != text;
    }
    ASSERT_EQ(Replace(text, find, with), expected) << text << " / " << find << " / " << with;
  }
  EXPECT_GT(replaced, 5000);
}

// A long text whose replacements keep it well inside the limit is replaced, whatever the length
// of the replacement against the search text.
TEST(TextModels, ReplaceOnALongTextThatStaysInsideTheLimit) {
  const size_t size = kMaxTextBytes - 1024;
  struct Case {
    std::string find, with;
  };
  // A longer, an equally long and an empty replacement for the single '#', then a search text that
  // does not occur.
  const Case kCases[] = {{"#", "++"}, {"#", "+"}, {"#", ""}, {"none", "longer"}};
  for (const auto& c : kCases) {
    std::string text(size, 'x');
    text[size / 2] = '#';
    std::string result = Replace(text, c.find, c.with);
    // When the search text is not found, the '#' must still stand in the middle.
    const std::string expected_middle = c.find == "#" ? c.with : "#";
    ASSERT_EQ(result.size(), size - 1 + expected_middle.size()) << c.with;
    // Compares the replaced spot with one neighbour on either side; for the empty replacement that
    // is "xx", the two halves closed up.
    EXPECT_EQ(result.substr(size / 2 - 1, expected_middle.size() + 2), "x" + expected_middle + "x")
        << c.with;
  }
}

}  // namespace
}  // namespace text
}  // namespace qvx
