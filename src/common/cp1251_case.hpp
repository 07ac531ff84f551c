// Upper- and lower-case forms of code page 1251 characters, as Unicode's case mapping pairs
// the code page's Latin and Cyrillic letters; a character without a pair keeps its form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {

namespace detail {

struct CaseTables {
  std::array<std::array<unsigned char, 256>, 2> forms{};  // [0] lower-case, [1] upper-case
};

constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int i = 0; i < 256; ++i) t.forms[0][i] = t.forms[1][i] = static_cast<unsigned char>(i);
  auto pair = [&t](int big, int small) {
    t.forms[1][small] = static_cast<unsigned char>(big);
    t.forms[0][big] = static_cast<unsigned char>(small);
  };
  for (int i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
  for (int i = 0; i < 32; ++i) pair(0xC0 + i, 0xE0 + i);  // А-Я, а-я
  // Ё Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Є І Ї Ѕ and their small forms.
  constexpr int kPairs[][2] = {{0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A},
                               {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
                               {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xAA, 0xBA},
                               {0xB2, 0xB3}, {0xAF, 0xBF}, {0xBD, 0xBE}};
  for (const auto& p : kPairs) pair(p[0], p[1]);
  return t;
}

// Built by the compiler, so that the per-character forms are one table load.
inline constexpr CaseTables kCaseTables = MakeCaseTables();

}  // namespace detail

// The upper-case form when `upper` is 1, the lower-case form when it is 0; chosen by index, not
// by a branch, for callers that decide at random per character.
inline char CaseForm1251(char c, uint32_t upper) {
  return static_cast<char>(detail::kCaseTables.forms[upper & 1][static_cast<unsigned char>(c)]);
}
inline char UpperCase1251(char c) { return CaseForm1251(c, 1); }
inline char LowerCase1251(char c) { return CaseForm1251(c, 0); }
std::string UpperCase1251(std::string_view text);
std::string LowerCase1251(std::string_view text);

// Only the ASCII letters a-z change; the dispatcher's key and the mail-date tokens use this.
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

}  // namespace qvx
