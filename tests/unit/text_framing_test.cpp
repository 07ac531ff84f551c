// Framing: padding and justification, the lead-in and lead-out, the cut of step-by-step
// layouts, the fill lines above and below, and the direct join-and-split rounds compared on
// generated cases.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "common/lines.hpp"
#include "text/framing.hpp"
#include "text/text_limits.hpp"
#include "line_model.hpp"

namespace qvx {
namespace text {
namespace {

struct Case {
  std::string text;
  char fill;
  int32_t width;
  std::string lead_in, lead_out;
  int32_t above, below, justify;
  std::string delimiter, expected;
};

FillLayout SpecOf(const Case& c) {
  return {c.text, c.fill, c.width, c.lead_in, c.lead_out, c.above, c.below, c.justify, c.delimiter};
}

TEST(Fill, PadsAndJustifiesEachLine) {
  const Case kCases[] = {
      {"abc", '-', 9, "", "", 0, 0, 0, "", "---abc---\r\n"},
      {"ab", '-', 5, "", "", 0, 0, 0, "", "-ab--\r\n"},    // even: the odd one at the end
      {"abc", '-', 6, "", "", 0, 0, 0, "", "--abc-\r\n"},  // odd: at the start
      {"abc", '-', 6, "", "", 0, 0, 1, "", "abc---\r\n"},
      {"abc", '-', 6, "", "", 0, 0, 2, "", "---abc\r\n"},
      {"abc", '-', 6, "", "", 0, 0, 3, "", "--abc-\r\n"},
      {"abc", '-', 6, "", "", 0, 0, -1, "", "--abc-\r\n"},
      {"abc", '-', 11, "< ", " >", 0, 0, 0, "", "--< abc >--\r\n"},
      {"a\r\n\r\nb", '=', 3, "", "", 0, 0, 0, "", "=a=\r\n===\r\n=b=\r\n"},
      {"a\r\n\r\nb", '=', 5, "<", ">", 0, 0, 0, "", "=<a>=\r\n=====\r\n=<b>=\r\n"},
      {"abcdef", '-', 3, "", "", 0, 0, 0, "", "abcdef\r\n"},
      {"abc", '-', 3, "", "", 0, 0, 0, "", "abc\r\n"},
      {"x", '-', 0, "", "", 0, 0, 0, "", "x\r\n"},
      {"x", '-', -4, "", "", 0, 0, 0, "", "x\r\n"},
      {"a\r\n\r\nb", '=', 0, "", "", 0, 0, 0, "", "a\r\n\r\nb\r\n"},
      {std::string(QVX_TEXT("Щи\rда")), '.', 4, "", "", 0, 0, 0, "",
       std::string(QVX_TEXT(".Щи.\r\n.да.\r\n"))},
      {"", '=', 3, "", "", 0, 0, 0, "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(SpecOf(c)), c.expected) << c.text << " " << c.width;
}

TEST(Fill, CutsOnlyOverlongLinesEndingInALineBreak) {
  const Case kCases[] = {
      {"abcdef", '-', 3, "", "\r\n", 0, 0, 0, "", "abc\r\n"},
      {"abcdef", '-', 0, "", "\r\n", 0, 0, 0, "", "\r\n"},
      {"abcdef", '-', 3, "", "\n", 0, 0, 0, "", "abcdef\n\r\n"},  // no CR LF at its end
      {"ab", '-', 4, "", "\r\n", 0, 0, 0, "", "ab\r\n\r\n"},      // exactly the width
      // Padded lines reach the width and are never cut; the breaks stand as they are.
      {"abc", '-', 10, "", "\r\n", 0, 0, 0, "", "---abc\r\n--\r\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(SpecOf(c)), c.expected) << c.text << " " << c.width;
}

TEST(Fill, AddsFillLinesAboveAndBelow) {
  const Case kCases[] = {
      {"x", '=', 3, "", "", 1, 2, 0, "", "===\r\n=x=\r\n===\r\n===\r\n"},
      {"x", '=', 0, "", "", 2, 2, 0, "", "\r\n\r\nx\r\n\r\n"},  // one fewer below
      {"", '=', 3, "", "", 1, 1, 0, "", "===\r\n===\r\n"},
      {"x", '=', 3, "", "", -1, 1, 0, "", "=x=\r\n===\r\n"},
      // The rounds of joining and splitting turn breaks inside a line into line ends.
      {"ab", '-', 0, "\n", "", 1, 0, 0, "", "\r\n\r\nab\r\n"},
      {"ab", '-', 0, "\n", "", 0, 0, 0, "", "\nab\r\n"},
      {"a", '\r', 3, "", "", 0, 1, 0, "", "\r\na\r\n\r\n\r\n\r\n\r\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(SpecOf(c)), c.expected) << c.text << " " << c.width;
}

TEST(Fill, DelimiterChoosesTheText) {
  const Case kCases[] = {
      {"one#two", '-', 5, "", "", 0, 0, 0, "#", "-one-\r\n"},
      {"one", '-', 5, "", "", 0, 0, 0, "#", ""},  // not found: nothing at all is laid out
      {"one", '-', 5, "", "", 1, 1, 0, "#", "-----\r\n-----\r\n"},
      {"#one", '-', 5, "", "", 0, 0, 0, "#", ""},
      {"a\r\nb##c", '-', 3, "", "", 0, 0, 0, "##", "-a-\r\n-b-\r\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(SpecOf(c)), c.expected) << c.text;
}

TEST(Fill, NulFillEndsTheTextWhereItIsSplit) {
  const std::string nul(1, '\0');
  const Case kCases[] = {
      {"ab", '\0', 4, "", "", 0, 0, 0, "", nul + "ab" + nul + "\r\n"},
      {"ab", '\0', 4, "", "", 1, 0, 0, "", ""},
      {"ab", '\0', 4, "", "", 1, 3, 0, "", ""},
      {"ab", '\0', 4, "", "", 0, 1, 0, "", ""},
      {"abcd", '\0', 2, "", "", 0, 2, 0, "", "abcd\r\n"},  // no fill in the text: only the lines go
      {"abcd\r\nx", '\0', 4, "", "", 0, 2, 2, "", "abcd\r\n"},
      {"ab", '\0', 0, "", "", 2, 2, 0, "", "\r\n\r\nab\r\n\r\n"},  // no fill line, no NUL
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(SpecOf(c)), c.expected) << c.text;
}

// The layout exactly as its steps go: frame and pad each line, cut, then add every fill line
// above and below by joining the lines and splitting them again.
std::string DirectFill(const Case& c) {
  const std::string fill_line = c.width > 0 ? std::string(c.width, c.fill) : "";
  std::string chosen = c.text;
  if (!c.delimiter.empty()) {
    const size_t at = c.text.find(c.delimiter);
    chosen = at == std::string::npos ? "" : c.text.substr(0, at);
  }
  std::vector<std::string> lines;
  for (auto v : ModelLines(chosen)) lines.emplace_back(v);
  for (auto& line : lines) {
    if (line.empty()) {
      line = fill_line + "\r\n";
      continue;
    }
    line = c.lead_in + line + c.lead_out;
    while (static_cast<int64_t>(line.size()) < c.width) {
      const bool at_end = c.justify == 1 || (c.justify != 2 && line.size() % 2 == 0);
      line = at_end ? line + c.fill : c.fill + line;
    }
  }
  for (auto& line : lines) {
    if (static_cast<int64_t>(line.size()) > c.width && line.size() >= 2 &&
        line.compare(line.size() - 2, 2, "\r\n") == 0)
      line = line.substr(0, c.width > 0 ? c.width : 0);
  }
  auto join = [&] {
    std::string t;
    for (auto& line : lines) t += line + "\r\n";
    return t;
  };
  auto split = [&](const std::string& t) {
    lines.clear();
    for (auto v : ModelLines(t)) lines.emplace_back(v);
  };
  for (int i = 0; i < c.above; ++i) split(fill_line + "\r\n" + join());
  for (int i = 1; i <= c.below; ++i) split(join() + fill_line + (i < c.below ? "\r\n" : ""));
  return join();
}

TEST(Fill, AgreesWithTheStepByStepLayoutOnGeneratedCases) {
  std::mt19937 rng(1251);
  const char kFills[] = {'-', '\0', '\r', '\n', 'a'};
  const std::string kLeads[] = {"", "<", "\r\n", "\n", "a\r", "[ "};
  const std::string kDelimiters[] = {"", "#", "b#"};
  const char kTextBytes[] = {'a', 'b', '#', '\r', '\n'};
  for (int i = 0; i < 20000; ++i) {
    Case c;
    c.text.resize(rng() % 9);
    for (char& b : c.text) b = kTextBytes[rng() % 5];
    c.fill = kFills[rng() % 5];
    c.width = static_cast<int32_t>(rng() % 10) - 2;
    c.lead_in = kLeads[rng() % 6];
    c.lead_out = kLeads[rng() % 6];
    c.above = static_cast<int32_t>(rng() % 5) - 1;
    c.below = static_cast<int32_t>(rng() % 5) - 1;
    c.justify = static_cast<int32_t>(rng() % 4);
    c.delimiter = kDelimiters[rng() % 3];
    ASSERT_EQ(Fill(SpecOf(c)), DirectFill(c))
        << "case " << i << ": width " << c.width << " fill " << int(c.fill) << " above " << c.above
        << " below " << c.below << " justify " << c.justify;
  }
}

TEST(Fill, FailsABlockTooLargeToHandBack) {
  Case c{"x", '-', INT32_MAX, "", "", 0, 0, 0, "", ""};
  EXPECT_THROW(Fill(SpecOf(c)), ResultTooLarge);
  c = {"x", '-', 1000, "", "", INT32_MAX, 0, 0, "", ""};
  EXPECT_THROW(Fill(SpecOf(c)), ResultTooLarge);
  // A NUL fill leaves nothing to build, however wide and however many lines.
  c = {"x", '\0', INT32_MAX, "", "", INT32_MAX, INT32_MAX, 0, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)), "");
  // Nor does a block of NULs with fill lines below: what stands before its first NUL is all
  // that splitting leaves.
  c = {"x", '\0', INT32_MAX, "", "", 0, 1, 1, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)), "x\r\n");
  c = {"abc\r\nd", '\0', INT32_MAX, "<", "", -1, INT32_MAX, 1, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)), "<abc\r\n");
  c = {"abc", '\0', INT32_MAX, "<", "", 0, 2, 0, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)), "");  // centred: a NUL goes first
  // Many fill lines are written in time linear in the result.
  c = {"", '=', 3, "", "", 1000000, 1000000, 0, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)).size(), 2000000u * 5);
}

// Every count, width and justification the host can pass, extremes included: small layouts
// agree with the steps, the others answer or are too large to hand back, with no overflow on
// the way (the sanitizers end the run on one). Fill lines below are added only for counts above
// zero, so the most negative count answers like any other negative one.
TEST(Fill, AnswersEveryParameterExtreme) {
  const int32_t kCounts[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, 2, INT32_MAX};
  const int32_t kWidths[] = {INT32_MIN, -1, 0, 1, 4, INT32_MAX};
  const int32_t kJustify[] = {INT32_MIN, 0, 1, 2, INT32_MAX};
  const char kFills[] = {'-', '\0', '\n'};
  for (int32_t above : kCounts)
    for (int32_t below : kCounts)
      for (int32_t width : kWidths)
        for (int32_t justify : kJustify)
          for (char fill : kFills)
            for (const char* text : {"ab\r\nc", ""}) {
              const Case c{text, fill, width, "<", "\r\n", above, below, justify, "", ""};
              if (above <= 2 && below <= 2 && width <= 4) {
                ASSERT_EQ(Fill(SpecOf(c)), DirectFill(c))
                    << above << " " << below << " " << width << " " << justify;
                continue;
              }
              try {
                Fill(SpecOf(c));
              } catch (const ResultTooLarge&) {
              }
            }
  Case c{"x", '=', 3, "", "", 1, INT32_MIN, 0, "", ""};
  EXPECT_EQ(Fill(SpecOf(c)), "===\r\n=x=\r\n");
  const std::string most_negative = Fill(SpecOf(c));
  c.below = INT32_MIN + 1;
  EXPECT_EQ(Fill(SpecOf(c)), most_negative);
}

}  // namespace
}  // namespace text
}  // namespace qvx
