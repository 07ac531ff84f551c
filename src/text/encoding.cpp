// Exclusive or and percent-escaping, one pass each into an exactly sized result.
#include "text/encoding.hpp"

#include <array>

#include "text/text_limits.hpp"

namespace qvx {
namespace text {

std::string XorBytes(std::string_view text, int32_t mask) {
  const char low = static_cast<char>(static_cast<uint32_t>(mask) & 0xFFu);
  std::string out(text);
  for (char& c : out) c ^= low;
  return out;
}

std::string MakeLink(std::string_view text) {
  static const std::array<bool, 256> kKept = [] {
    std::array<bool, 256> kept{};
    for (int c = '0'; c <= '9'; ++c) kept[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) kept[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) kept[c] = true;
    return kept;
  }();
  static constexpr char kHex[] = "0123456789ABCDEF";
  uint64_t escaped = 0;
  for (char c : text) escaped += !kKept[static_cast<unsigned char>(c)];
  std::string out;
  ReserveResult(out, text.size() + 2 * escaped);
  out.resize(text.size() + 2 * static_cast<size_t>(escaped));
  char* p = out.empty() ? nullptr : &out[0];
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (kKept[b]) {
      *p++ = c;
    } else {
      p[0] = '%';
      p[1] = kHex[b >> 4];
      p[2] = kHex[b & 15];
      p += 3;
    }
  }
  return out;
}

}  // namespace text
}  // namespace qvx
