// The header-field extractors: folding, empty lines ending a field, missing fields, and the
// different ways the two find their line.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251_text.hpp"
#include "common/trim.hpp"
#include "message/header_fields.hpp"

namespace qvx {
namespace message {
namespace {

// Pins what FirstHeaderField and LastHeaderField return: through a table of small blocks, on one
// block of some ten thousand lines, and on generated blocks. For the generated ones PlainLines
// splits the block, PlainFirst or PlainLast picks a line, and PlainField joins it with its
// continuations. These helpers restate the rules and lean on the library only for Trim, so a
// changed rule has to change both in the table and in the helpers.
struct Case {
  const char* what;
  std::string block;
  std::string name;
  std::string first;
  std::string last;
};

// Pieces are trimmed one by one and joined with nothing between, so one, two and three become
// onetwothree. When the name is nowhere in the block the two answers part: first is empty, last is
// the field at the block's first line. The NUL case passes its length, 13, because a string built
// from the bare literal would stop at the NUL and never hold the B: line.
const Case kCases[] = {
    {"folded with a TAB", "Received: from a\r\n\tby b; Fri, 21 Nov 2003 09:55:06 +0300\r\n",
     "Received:", "Received: from aby b; Fri, 21 Nov 2003 09:55:06 +0300",
     "Received: from aby b; Fri, 21 Nov 2003 09:55:06 +0300"},
    {"folded with blanks, lone LF and lone CR", "Subject: one \n   two\r  three  \nTo: x\n",
     "Subject:", "Subject: onetwothree", "Subject: onetwothree"},
    {"a control character also continues", std::string("A: 1\r\n\x01 2\r\nB: 3"), "A:", "A: 12",
     "A: 12"},
    {"an empty line ends a field", "A: 1\r\n\r\n 2\r\n", "A:", "A: 1", "A: 1"},
    {"a field of its own ends a field", "A: 1\r\nB: 2\r\n 3\r\n", "A:", "A: 1", "A: 1"},
    {"a Cyrillic first byte ends a field", std::string(QVX_TEXT("A: 1\r\nЯ 2\r\n")), "A:", "A: 1",
     "A: 1"},
    {"first and last differ", "Received: top\r\nX: y\r\nReceived: mid\r\nReceived: bottom\r\n",
     "Received:", "Received: top", "Received: bottom"},
    {"the last holds the name anywhere", "Received: a\r\nX-Received: b\r\n",
     "Received:", "Received: a", "X-Received: b"},
    {"the first must begin with it", "X-Received: b\r\n", "Received:", "", "X-Received: b"},
    {"case counts", "subject: x\r\n", "Subject:", "", "subject: x"},
    {"missing: the last falls back on the first line", "From: a\r\n b\r\nTo: c\r\n", "Subject:", "",
     "From: ab"},
    {"empty block", "", "Subject:", "", ""},
    {"a NUL ends the block", std::string("A: 1\r\n\0B: 2\r\n", 13), "B:", "", "A: 1"},
    {"trimmed at both ends", "A:   spaced \t \r\n", "A:", "A:   spaced", "A:   spaced"},
};

TEST(HeaderFields, FirstAndLastField) {
  for (const auto& c : kCases) {
    EXPECT_EQ(FirstHeaderField(c.block, c.name), c.first) << c.what;
    EXPECT_EQ(LastHeaderField(c.block, c.name), c.last) << c.what;
  }
}

TEST(HeaderFields, LongBlocksStayWhole) {
  // A field folded over many lines and a block of many fields keep every piece.
  std::string block = "Received: start\r\n";
  std::string expected = "Received: start";
  // The TAB makes each number a continuation and is trimmed away, so the expected text grows by
  // digits alone: start, 0, 1, 2 run together as start012.
  for (int i = 0; i < 5000; ++i) {
    block += "\t" + std::to_string(i) + "\r\n";
    expected += std::to_string(i);
  }
  // The first of these lines begins with a letter and so closes the folded field above.
  for (int i = 0; i < 5000; ++i) block += "Received: r" + std::to_string(i) + "\r\n";
  EXPECT_EQ(FirstHeaderField(block, "Received:"), expected);
  EXPECT_EQ(LastHeaderField(block, "Received:"), "Received: r4999");
}

// The fields found the plain way, a byte at a time: the block split into lines, the first line
// that begins with the name, and the line of the name's last occurrence found by rfind.
struct PlainLine {
  // Offset of the line in the block; PlainLast needs it to turn a byte position into a line index.
  size_t start;
  std::string_view text;
};

// A break at the very end opens no further line: a\r\n gives one line and an empty block gives
// none, so callers test for an empty result before indexing.
std::vector<PlainLine> PlainLines(std::string_view block) {
  std::vector<PlainLine> lines;
  size_t i = 0;
  while (i < block.size()) {
    size_t j = i;
    while (j < block.size() && block[j] != '\r' && block[j] != '\n') ++j;
    lines.push_back({i, block.substr(i, j - i)});
    // Steps onto the \n of a pair so that the pair counts as one break. Otherwise a\r\nb would
    // gain an empty line in the middle, and an empty line ends a field.
    if (j < block.size() && block[j] == '\r' && j + 1 < block.size() && block[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return lines;
}

// Needs k to be a valid index.
std::string PlainField(const std::vector<PlainLine>& lines, size_t k) {
  std::string field(Trim(lines[k].text));
  for (++k; k < lines.size(); ++k) {
    const std::string_view line = lines[k].text;
    // The cast matters where char is signed: a Cyrillic byte would be negative, compare below 32
    // and pass for a continuation.
    if (line.empty() || static_cast<unsigned char>(line[0]) > 32) break;
    field.append(Trim(line));
  }
  return field;
}

std::string PlainFirst(std::string_view block, std::string_view name) {
  block = block.substr(0, block.find('\0'));
  const std::vector<PlainLine> lines = PlainLines(block);
  if (lines.empty()) return {};
  if (name.empty()) return PlainField(lines, 0);
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].text.substr(0, name.size()) == name) return PlainField(lines, k);
  return {};
}

std::string PlainLast(std::string_view block, std::string_view name) {
  block = block.substr(0, block.find('\0'));
  const std::vector<PlainLine> lines = PlainLines(block);
  if (lines.empty()) return {};
  if (name.empty()) return PlainField(lines, lines.size() - 1);
  // An occurrence at byte 9 of A: 1\r\nB: 2 belongs to the line starting at 6, since that is the
  // last start not above 9. A name holding a break can lie in no single line, so it counts as
  // missing and k stays 0, the first line.
  const size_t at = block.rfind(name);
  size_t k = 0;
  if (at != std::string_view::npos && name.find_first_of("\r\n") == std::string_view::npos)
    while (k + 1 < lines.size() && lines[k + 1].start <= at) ++k;
  return PlainField(lines, k);
}

// Blocks long enough for the sixteen-byte search, built of pieces that hold the name, parts of
// it and breaks in every arrangement, against the plain extractors.
TEST(HeaderFields, AgreeWithAPlainSearchOnGeneratedBlocks) {
  // The fixed seed and plain remainders of rng() give the same blocks on each run, so a failure
  // can be repeated.
  std::mt19937 rng(4711);
  const std::string names[] = {"Received:", "Re", "R", "X-Received: ", "ived:", ""};
  const std::string pieces[] = {"Received:",
                                "Received: x",
                                "Re",
                                "ceived:",
                                "\r\n",
                                "\n",
                                "\r",
                                "\t",
                                " ",
                                "X-",
                                "abc",
                                "\r\n\t",
                                std::string(1, '\0'),
                                ":"};
  int found = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string block;
    const size_t count = rng() % 40;
    for (size_t k = 0; k < count; ++k) {
      // NULs are rare, so that most blocks are searched whole.
      const size_t piece = rng() % std::size(pieces);
      // Only the NUL piece begins with a NUL byte. Seven of eight such draws are dropped without a
      // replacement, so a block may hold fewer than count pieces.
      if (pieces[piece][0] == '\0' && rng() % 8 != 0) continue;
      block += pieces[piece];
    }
    const std::string& name = names[i % std::size(names)];
    const std::string first = PlainFirst(block, name);
    found += !first.empty();
    ASSERT_EQ(FirstHeaderField(block, name), first) << block << " / " << name;
    ASSERT_EQ(LastHeaderField(block, name), PlainLast(block, name)) << block << " / " << name;
  }
  // Guards against a hollow pass: if most expected fields came out empty, the comparisons above
  // would prove little.
  EXPECT_GT(found, 5000);
}

}  // namespace
}  // namespace message
}  // namespace qvx
