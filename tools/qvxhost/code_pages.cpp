// MIME charset names to Windows code page numbers: the names Windows' own mail and web
// components register, with the aliases mail programs write.
#include "qvxhost/code_pages.hpp"

#include <string>

namespace qvx {
namespace host {
namespace {

struct Named {
  const char* name;
  uint32_t code_page;
};

// Searched before the patterns in CodePageOf, so an exact name wins over the number in it: "cp367"
// gives 20127 here, where the "cp" prefix would give 367. Names must be in lower case, because
// CodePageOf compares them with the lowered charset.
constexpr Named kNames[] = {
    {"us-ascii", 20127},
    {"ascii", 20127},
    {"ansi_x3.4-1968", 20127},
    {"utf-8", 65001},
    {"utf8", 65001},
    {"utf-7", 65000},
    {"koi8-r", 20866},
    {"koi8r", 20866},
    {"cskoi8r", 20866},
    {"koi8-u", 21866},
    {"koi8-ru", 21866},
    {"koi8u", 21866},
    {"latin1", 28591},
    {"l1", 28591},
    {"latin2", 28592},
    {"latin-9", 28605},
    {"latin9", 28605},
    {"x-mac-cyrillic", 10007},
    {"x-mac-ukrainian", 10017},
    {"macintosh", 10000},
    {"mac", 10000},
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"x-sjis", 932},
    {"ms_kanji", 932},
    {"euc-jp", 51932},
    {"iso-2022-jp", 50220},
    {"csiso2022jp", 50220},
    {"gb2312", 936},
    {"gbk", 936},
    {"x-gbk", 936},
    {"gb18030", 54936},
    {"euc-cn", 51936},
    {"hz-gb-2312", 52936},
    {"big5", 950},
    {"big5-hkscs", 950},
    {"euc-kr", 51949},
    {"ks_c_5601-1987", 949},
    {"iso-2022-kr", 50225},
    {"johab", 1361},
    {"tis-620", 874},
    {"asmo-708", 708},
    {"dos-720", 720},
    {"dos-862", 862},
    {"iso-8859-8-i", 38598},
    {"iso-ir-111", 28595},
    {"cp367", 20127},
};

// Changes A to Z alone, whatever the locale, so bytes of other characters pass unaltered.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The number after `prefix`, or 0 when the rest is not all digits.
uint32_t NumberAfter(std::string_view name, std::string_view prefix) {
  // At least one character must follow the prefix, so "cp" alone gives 0; with the empty prefix
  // the whole name must be digits.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  uint32_t value = 0;
  for (char c : name.substr(prefix.size())) {
    // The limit is tested before the next digit is added, so value stays at or below 1000009 and
    // cannot overflow 32 bits.
    if (c < '0' || c > '9' || value > 100000) return 0;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

uint32_t CodePageOf(std::string_view charset) {
  const std::string name = Lower(charset);
  for (const Named& n : kNames)
    if (name == n.name) return n.code_page;
  // windows-1251, cp1251, x-cp1251, ibm866, cp866, 866 ...
  for (std::string_view prefix : {"windows-", "x-cp", "cp-", "cp", "ibm", "ms", ""})
    if (uint32_t number = NumberAfter(name, prefix)) return number;
  // iso-8859-5, iso8859-5, iso_8859-5, iso_8859-5:1988, iso8859_5 ...
  for (std::string_view prefix : {"iso-8859-", "iso8859-", "iso_8859-", "iso8859_", "iso-8859_"}) {
    // A year after a colon is cut off; without a colon, find gives npos and the whole name stays.
    const std::string_view rest = std::string_view(name).substr(0, name.find(':'));
    const uint32_t part = NumberAfter(rest, prefix);
    // Part 5 gives 28595 and part 15 gives 28605; a part such as 10 or 14 falls through to 0.
    if ((part >= 1 && part <= 9) || part == 13 || part == 15) return 28590 + part;
  }
  return 0;
}

std::string AsciiOnly(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return out;
}

}  // namespace host
}  // namespace qvx
