// The fast line walk, extractors, quoting and links against plain models that follow the
// rules step by step over the model of the line rule, on tricky and on random texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/cp1251_case.hpp"
#include "common/cp1251_text.hpp"
#include "common/lines.hpp"
#include "common/trim.hpp"
#include "message/header_fields.hpp"
#include "common/lines.hpp"
#include "message/links.hpp"
#include "message/quoting.hpp"
#include "line_model.hpp"

namespace qvx {
namespace message {
namespace {

// Compares the line walker, the header extractors, quoting and link search with slow models that
// apply each rule literally. RandomText makes the inputs; the models split them with ModelLines,
// and both sides must return equal strings. LineWalker is itself checked against ModelLines, so a
// mismatch there points at the line rule rather than at one of the features built on it.
std::string ModelField(const std::vector<std::string_view>& lines, size_t first) {
  std::string field(Trim(lines[first]));
  for (size_t i = first + 1; i < lines.size(); ++i) {
    if (lines[i].empty() || !IsTrimmed(lines[i][0])) break;
    field.append(Trim(lines[i]));
  }
  return field;
}

std::string ModelFirst(std::string_view block, std::string_view name) {
  const auto lines = ModelLines(block);
  // An empty name matches at once, since an empty prefix equals an empty name, and gives the first
  // field.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].substr(0, name.size()) == name) return ModelField(lines, i);
  return {};
}

std::string ModelLast(std::string_view block, std::string_view name) {
  const auto lines = ModelLines(block);
  if (lines.empty()) return {};
  // Testing before the decrement lets the unsigned index reach 0 without wrapping round. Searching
  // line by line means a name such as \r\n is never found and falls through to the first line.
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].find(name) != std::string_view::npos) return ModelField(lines, i);
  return ModelField(lines, 0);
}

std::string ModelCite(std::string_view text, std::string_view slogan, int32_t n) {
  const auto lines = ModelLines(text);
  // The arithmetic is done in 64 bits because n may be the smallest int32_t.
  const int64_t c = static_cast<int64_t>(lines.size());
  if (c <= n) return std::string(text);
  std::string out;
  const int64_t half = n / 2;
  for (int64_t i = 0; i < half; ++i) AppendLine(out, lines[static_cast<size_t>(i)]);
  if (!slogan.empty()) AppendLine(out, slogan);
  for (int64_t i = c - (n - half); i < c; ++i)
    if (i >= 0 && i >= half) AppendLine(out, lines[static_cast<size_t>(i)]);
  return out;
}

std::string ModelKillCite(std::string_view text, int32_t level) {
  // Has to come before the marker is built: an empty marker would be found in every line and drop
  // them all.
  if (level == 0) level = 2;
  if (level < 0) return std::string(text);
  const std::string marker(static_cast<size_t>(level), '>');
  std::string out;
  for (auto line : ModelLines(text))
    if (line.find(marker) == std::string_view::npos) AppendLine(out, line);
  return out;
}

bool ModelLinkCharacter(unsigned char c) {
  // 33 to 58 runs from the exclamation mark through the digits to the colon, so the semicolon,
  // equals sign and question mark just above it end a link.
  return (c >= 33 && c <= 58) || c == '@' || c == '_' || c == '~' || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z');
}

// The link rule as written: a lower-cased copy of the rest, searched afresh each time.
std::string ModelLinks(std::string_view text) {
  std::string rest(text);
  rest += "     ";
  for (char& c : rest)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  std::string result;
  for (;;) {
    const std::string lower = LowerAscii(rest);
    size_t best = std::string::npos;
    // A missing prefix gives npos, the largest size_t, so min ignores it. https: needs its own
    // entry because it doesn't contain http: with the colon. Lowering keeps the length, so the
    // position found in lower also fits rest.
    for (const char* p : {"http:", "https:", "ftp:"}) best = std::min(best, lower.find(p));
    if (best == std::string::npos) break;
    rest.erase(0, best);
    size_t end = 0;
    while (end < rest.size() && ModelLinkCharacter(static_cast<unsigned char>(rest[end]))) ++end;
    if (!result.empty()) result += "\r\n";
    result += rest.substr(0, end);
    // The prefix itself consists of link characters, so each round removes at least the four bytes
    // of ftp: and the loop must end. In x HTTP:/a?b the first round takes HTTP:/a, leaves ?b, and
    // the second finds nothing.
    rest.erase(0, end);
  }
  return result;
}

// Texts built from pieces that meet every rule at its edges.
std::string RandomText(std::mt19937& rng, size_t pieces) {
  static const std::string_view kPieces[] = {
      "\r\n",  "\r",        "\n",           "\n\r",    " ",
      "\t",    "Received:", "X-Received: ", "Subject", ":",
      ">",     ">>",        "> >",          "a",       QVX_TEXT("Я"),
      "http:", "HTTPS:",    "ftp:",         "sftp://", "/x.",
      "?",     "<",         "\x01",         "name",    "; 1 Jan 2020 10:00:00 +0000"};
  std::string text;
  for (size_t i = 0; i < pieces; ++i) {
    // One value more than there are pieces; the extra one stands for a NUL, which a string_view
    // made from a literal would leave out.
    const size_t k = rng() % (sizeof kPieces / sizeof kPieces[0] + 1);
    text += k < sizeof kPieces / sizeof kPieces[0] ? kPieces[k] : std::string(1, '\0');
  }
  return text;
}

TEST(LineWalker, AgreesWithTheModelAndTellsCrLf) {
  std::vector<std::string> texts = {
      "",     "a",     "\r",        "\n",           "\r\n",     "\r\r", "\n\n",
      "\n\r", "a\r\n", "a\r\n\r\n", "a\rb\nc\r\nd", "\r\n\n\r", "ab\r"};
  std::mt19937 rng(5);
  for (int i = 0; i < 3000; ++i) texts.push_back(RandomText(rng, rng() % 40));
  for (const auto& full : texts) {
    const std::string_view text = UpToNul(full);
    std::vector<std::string_view> scanned;
    std::vector<bool> crlfs;
    LineWalker lines(text);
    std::string_view line;
    bool crlf;
    while (lines.Next(line, crlf)) {
      scanned.push_back(line);
      crlfs.push_back(crlf);
    }
    const auto expected = ModelLines(text);
    ASSERT_EQ(scanned, expected) << full;
    for (size_t k = 0; k < scanned.size(); ++k) {
      // Works only because the walker's lines are views into text: the pointer difference is the
      // line's offset, and adding its size gives the place of its break. At the end of the text
      // substr is empty, so crlf must be false.
      const size_t after = static_cast<size_t>(scanned[k].data() - text.data()) + scanned[k].size();
      EXPECT_EQ(crlfs[k], text.substr(after, 2) == "\r\n") << full;
    }
  }
}

TEST(MessageModels, RandomTextsAgree) {
  std::mt19937 rng(11);
  // The explicit length keeps the NUL in the name; the break and the empty name try the paths
  // where no ordinary match exists.
  const std::string kNames[] = {"Received:",           "Subject", "", ":", " ", "\r\n", "name",
                                std::string("a\0", 2), ">"};
  const int32_t kCounts[] = {-2147483647 - 1, -3, -1, 0, 1, 2, 3, 4, 7, 50};
  const int32_t kLevels[] = {-1, 0, 1, 2, 3, 4};  // the model builds its marker
  for (int i = 0; i < 3000; ++i) {
    const std::string raw = RandomText(rng, rng() % 60);  // NULs included
    for (const auto& name : kNames) {
      ASSERT_EQ(FirstHeaderField(raw, name), ModelFirst(raw, name)) << raw << "|" << name;
      ASSERT_EQ(LastHeaderField(raw, name), ModelLast(raw, name)) << raw << "|" << name;
    }
    const std::string text(UpToNul(raw));  // as the macros read their texts
    // The 10, like the 6 for the levels, is the array's length and must follow it when values are
    // added.
    const int32_t n = kCounts[rng() % 10];
    for (const char* slogan : {"", "--"})
      ASSERT_EQ(CiteText(text, slogan, n), ModelCite(text, slogan, n)) << text << "|" << n;
    const int32_t level = kLevels[rng() % 6];
    ASSERT_EQ(KillCiteText(text, level), ModelKillCite(text, level)) << text << "|" << level;
    ASSERT_EQ(LinksText(text), ModelLinks(text)) << text;
  }
}

}  // namespace
}  // namespace message
}  // namespace qvx
