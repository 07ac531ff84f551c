// The stand-in host's reading of UTF-8, UTF-16 and UTF-32: where a template stops being UTF-8,
// and the wide charsets of messages turned into UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "qvxhost/unicode_forms.hpp"
#include "shared/charset_cases.hpp"

namespace qvx {
namespace host {
namespace {

TEST(HostUnicodeForms, FindsTheFirstByteThatIsNotUtf8) {
  constexpr size_t kNone = std::string_view::npos;
  struct Case {
    std::string_view text;
    size_t at;
  };
  const Case kCases[] = {
      {Bytes(""), kNone},
      {Bytes("plain ASCII\r\n"), kNone},
      {Bytes("\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x80\x94 \xF0\x9F\x98\x80"), kNone},
      {Bytes("\x00\x7F\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"), kNone},  // each form's ends
      {Bytes("ab\xCF\xF0\xE8"), 2},                                            // cp1251 "При"
      {Bytes("\xD0\x9F\xD0"), 2},      // cut short at the end
      {Bytes("\xD0z"), 0},             // a lead byte without its follower
      {Bytes("a\x80"), 1},             // a follower without its lead
      {Bytes("\xC0\xAF"), 0},          // overlong "/"
      {Bytes("\xE0\x9F\xBF"), 0},      // overlong in three bytes
      {Bytes("\xF0\x8F\xBF\xBF"), 0},  // overlong in four
      {Bytes("x\xED\xA0\x80"), 1},     // a surrogate
      {Bytes("\xF4\x90\x80\x80"), 0},  // past U+10FFFF
      {Bytes("\xF5\x80\x80\x80"), 0},
      {Bytes("\xE2\x80\x94\xFF"), 3},
  };
  for (const auto& c : kCases) EXPECT_EQ(FirstInvalidUtf8(c.text), c.at) << c.text;
}

TEST(HostUnicodeForms, WideCharsetsBecomeUtf8) {
  struct Case {
    const char* charset;
    std::string_view text;
    std::string_view utf8;
  };
  const Case kCases[] = {
      {"utf-16", Bytes("\xFF\xFE\x1F\x04"), Bytes("\xEF\xBB\xBF\xD0\x9F")},  // the mark kept
      {"utf-16", Bytes("\x04\x1F"), Bytes("\xD0\x9F")},                      // big-endian
      {"UTF-16LE", Bytes("\x3D\xD8\x00\xDE"), Bytes("\xF0\x9F\x98\x80")},    // a surrogate pair
      {"utf-16be", Bytes("\xDE\x00\x00\x41"),
       Bytes("\xEF\xBF\xBD"
             "A")},                                            // a lone low half
      {"utf-16be", Bytes("\xD8\x3D"), Bytes("\xEF\xBF\xBD")},  // a lone high half
      {"utf-16le", Bytes("A\x00Z"), Bytes("A\xEF\xBF\xBD")},   // a byte left over
      {"utf-32", Bytes("\x00\x01\xF6\x00"), Bytes("\xF0\x9F\x98\x80")},
      {"utf-32",
       Bytes("\xFF\xFE\x00\x00"
             "A\x00\x00\x00"),
       Bytes("\xEF\xBB\xBF"
             "A")},
      {"utf-32le", Bytes("\x00\xD8\x00\x00"), Bytes("\xEF\xBF\xBD")},  // a surrogate
      {"utf-32be", Bytes("\x00\x11\x00\x00"), Bytes("\xEF\xBF\xBD")},  // past U+10FFFF
      {"utf-16le", Bytes(""), Bytes("")},
  };
  for (const auto& c : kCases) {
    const std::optional<std::string> got = WideUnicodeToUtf8(c.text, c.charset);
    ASSERT_TRUE(got.has_value()) << c.charset;
    EXPECT_EQ(*got, c.utf8) << c.charset << " " << c.text;
  }
  for (const char* other : {"utf-8", "utf-7", "ucs-2", "koi8-r", ""})
    EXPECT_FALSE(WideUnicodeToUtf8("ab", other).has_value()) << other;
}

}  // namespace
}  // namespace host
}  // namespace qvx
