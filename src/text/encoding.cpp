// Exclusive or, in place, and percent-escaping, one pass into an exactly sized result.
#include "text/encoding.hpp"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// How many bytes of the text stay as they are: sixteen tested at once, counted in byte lanes
// for up to 255 rounds. Unsigned x < n is x - (n - 1) saturating to 0.
size_t KeptCount(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const __m128i zero = _mm_setzero_si128();
  size_t kept = 0;
  while (end - p >= 16) {
    __m128i lanes = zero;
    for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i digit = _mm_sub_epi8(b, _mm_set1_epi8('0'));
      const __m128i letter = _mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
      const __m128i is_digit = _mm_cmpeq_epi8(_mm_subs_epu8(digit, _mm_set1_epi8(9)), zero);
      const __m128i is_letter = _mm_cmpeq_epi8(_mm_subs_epu8(letter, _mm_set1_epi8(25)), zero);
      lanes = _mm_sub_epi8(lanes, _mm_or_si128(is_digit, is_letter));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    kept += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
            static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  for (; p < end; ++p) kept += Kept(static_cast<unsigned char>(*p));
  return kept;
}
#else
size_t KeptCount(std::string_view text) {
  size_t kept = 0;
  for (char c : text) kept += Kept(static_cast<unsigned char>(c));
  return kept;
}
#endif

}  // namespace

std::string MakeLink(std::string_view text) {
  const size_t kept = KeptCount(text);
  const uint64_t size = uint64_t{text.size()} + 2 * (uint64_t{text.size()} - kept);
  if (size > kMaxTextBytes) throw ResultTooLarge();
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
