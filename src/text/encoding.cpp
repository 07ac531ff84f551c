// Exclusive or, in place, and percent-escaping, one pass into an exactly sized result.
#include "text/encoding.hpp"

#include <array>
#include <cstring>

#include "text/text_limits.hpp"

namespace qvx {
namespace text {

std::string XorBytes(std::string text, int32_t mask) {
  const uint8_t low = static_cast<uint8_t>(static_cast<uint32_t>(mask) & 0xFFu);
  // Eight bytes at a time, the mask spread over a word.
  const uint64_t spread = 0x0101010101010101u * low;
  char* p = &text[0];
  char* const end = p + text.size();
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    w ^= spread;
    std::memcpy(p, &w, 8);
  }
  for (; p < end; ++p) *p = static_cast<char>(*p ^ low);
  return text;
}

namespace {

// Each byte as it goes into a link, padded to four bytes and written whole; `size` stay.
struct LinkByte {
  char bytes[4];
  unsigned char size;
};

// Digits and Latin letters, by comparisons a compiler can run on many bytes at once.
constexpr bool Kept(unsigned char b) {
  return static_cast<unsigned char>(b - '0') < 10 ||
         static_cast<unsigned char>((b | 0x20) - 'a') < 26;
}

constexpr std::array<LinkByte, 256> MakeLinkBytes() {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::array<LinkByte, 256> table{};
  for (int b = 0; b < 256; ++b) {
    if (Kept(static_cast<unsigned char>(b)))
      table[b] = {{static_cast<char>(b), 0, 0, 0}, 1};
    else
      table[b] = {{'%', kHex[b >> 4], kHex[b & 15], 0}, 3};
  }
  return table;
}

constexpr std::array<LinkByte, 256> kLinkBytes = MakeLinkBytes();

}  // namespace

std::string MakeLink(std::string_view text) {
  size_t kept = 0;
  for (char c : text) kept += Kept(static_cast<unsigned char>(c));
  const uint64_t size = uint64_t{text.size()} + 2 * (uint64_t{text.size()} - kept);
  if (size > kMaxResultBytes) throw ResultTooLarge();
  // Three spare bytes at the end keep the last four-byte write in bounds.
  std::string out(static_cast<size_t>(size) + 3, '\0');
  char* p = &out[0];
  for (char c : text) {
    const LinkByte& l = kLinkBytes[static_cast<unsigned char>(c)];
    std::memcpy(p, l.bytes, 4);
    p += l.size;
  }
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace text
}  // namespace qvx
