// Case tables for code page 1251, built once from the list of letter pairs.
#include "common/cp1251_case.hpp"

#include <array>

namespace qvx {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper;
  std::array<unsigned char, 256> lower;
};

CaseTables MakeTables() {
  CaseTables t;
  for (int i = 0; i < 256; ++i) t.upper[i] = t.lower[i] = static_cast<unsigned char>(i);
  auto pair = [&t](int big, int small) {
    t.upper[small] = static_cast<unsigned char>(big);
    t.lower[big] = static_cast<unsigned char>(small);
  };
  for (int i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
  for (int i = 0; i < 32; ++i) pair(0xC0 + i, 0xE0 + i);  // А-Я, а-я
  // Ё Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Є І Ї Ѕ and their small forms.
  static const int kPairs[][2] = {{0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A},
                                  {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
                                  {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xAA, 0xBA},
                                  {0xB2, 0xB3}, {0xAF, 0xBF}, {0xBD, 0xBE}};
  for (auto& p : kPairs) pair(p[0], p[1]);
  return t;
}

const CaseTables& Tables() {
  static const CaseTables tables = MakeTables();
  return tables;
}

template <typename F>
std::string MapBytes(std::string_view text, F f) {
  std::string out(text);
  for (char& c : out) c = f(c);
  return out;
}

}  // namespace

char UpperCase1251(char c) {
  return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]);
}
char LowerCase1251(char c) {
  return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]);
}
std::string UpperCase1251(std::string_view text) {
  return MapBytes(text, [](char c) { return UpperCase1251(c); });
}
std::string LowerCase1251(std::string_view text) {
  return MapBytes(text, [](char c) { return LowerCase1251(c); });
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
std::string UpperAscii(std::string_view text) {
  return MapBytes(text, [](char c) { return UpperAscii(c); });
}
std::string LowerAscii(std::string_view text) {
  return MapBytes(text, [](char c) { return LowerAscii(c); });
}

}  // namespace qvx
