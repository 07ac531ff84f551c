// The sixteen-at-a-time byte searches and the short copies against the standard library's on
// generated texts long enough to take the wide loop and its byte-by-byte end, from every starting
// place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "common/byte_scan.hpp"

namespace qvx {
namespace {

// Builds random texts from small alphabets, so that matches and near matches are frequent, and
// compares each search with the matching std::string_view call. Lengths run from 0 to max
// inclusive, so empty texts and empty needles occur too. The copy test needs no random input: it
// goes through each length from 0 to 300.
std::string Generated(std::mt19937& rng, std::string_view alphabet, size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

TEST(ByteScan, FindsWhatTheStandardSearchesFind) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 rng(14);
  // The third alphabet needs its explicit length: without it the view would stop at the NUL and
  // hold only "a".
  const std::string_view kAlphabets[] = {"ab", "abc\r\n", std::string_view("a\0\xFF\x80", 4)};
  for (int i = 0; i < 3000; ++i) {
    const std::string_view alphabet = kAlphabets[i % 3];
    const std::string text = Generated(rng, alphabet, 70);
    const std::string needle = Generated(rng, alphabet, 6);
    const std::string_view view(text);
    const char c = alphabet[rng() % alphabet.size()];
    // Goes one past the end on purpose. An empty needle is found at from == size, but at size + 1
    // the answer is npos.
    for (size_t from = 0; from <= text.size() + 1; ++from) {
      const std::string where = text + " from " + std::to_string(from) + " needle " + needle;
      EXPECT_EQ(FindText(view, needle, from), view.find(needle, from)) << where;
      EXPECT_EQ(FindByteIn(view, c, from), view.find(c, from)) << where;
    }
    const char* const end = text.data() + text.size();
    const size_t line_break = view.find_first_of("\r\n");
    // Without a line break FindLineBreak returns end, while the standard search returns npos, so
    // npos is turned into the text's size before comparing.
    EXPECT_EQ(FindLineBreak(text.data(), end) - text.data(),
              static_cast<std::ptrdiff_t>(line_break == view.npos ? text.size() : line_break));
  }
}

TEST(ByteScan, CopiesEveryLengthWhole) {
  std::string from(300, ' ');
  // Two hundred different byte values in a row, none of them '.', so a shifted, short or overlong
  // copy differs from the expected text.
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('A' + i % 200);
  for (size_t n = 0; n <= from.size(); ++n) {
    std::string to(from.size(), '.');
    CopyBytes(&to[0], from.data(), n);
    EXPECT_EQ(to, from.substr(0, n) + std::string(from.size() - n, '.')) << n;
  }
}

}  // namespace
}  // namespace qvx
