// Whole-text case forms over the tables of the header.
#include "common/cp1251_case.hpp"

namespace qvx {
namespace {

// Works on a copy, one byte to one byte, so the result keeps the input's length and embedded NULs.
template <typename F>
std::string MapBytes(std::string_view text, F f) {
  std::string out(text);
  for (char& c : out) c = f(c);
  return out;
}

}  // namespace

std::string UpperCase1251(std::string_view text) {
  // The lambda selects the char overload; the bare overloaded name would leave F undeducible.
  return MapBytes(text, [](char c) { return UpperCase1251(c); });
}
std::string LowerCase1251(std::string_view text) {
  return MapBytes(text, [](char c) { return LowerCase1251(c); });
}

// Byte 0xE0 stays 0xE0 here, whereas UpperCase1251 turns it into 0xC0.
std::string UpperAscii(std::string_view text) {
  return MapBytes(text, [](char c) { return UpperAscii(c); });
}
std::string LowerAscii(std::string_view text) {
  return MapBytes(text, [](char c) { return LowerAscii(c); });
}

}  // namespace qvx
