// The header-field extractors: folding, empty lines ending a field, missing fields, and the
// different ways the two find their line.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251_text.hpp"
#include "message/header_fields.hpp"

namespace qvx {
namespace message {
namespace {

struct Case {
  const char* what;
  std::string block;
  std::string name;
  std::string first;
  std::string last;
};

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
  for (int i = 0; i < 5000; ++i) {
    block += "\t" + std::to_string(i) + "\r\n";
    expected += std::to_string(i);
  }
  for (int i = 0; i < 5000; ++i) block += "Received: r" + std::to_string(i) + "\r\n";
  EXPECT_EQ(FirstHeaderField(block, "Received:"), expected);
  EXPECT_EQ(LastHeaderField(block, "Received:"), "Received: r4999");
}

}  // namespace
}  // namespace message
}  // namespace qvx
