// Finding bytes in long texts sixteen at a time. The C library's memchr is no help here: the
// shipped DLL imports it from msvcrt, and Wine's tests a byte at a time, six times slower than a
// copy. Loads stay inside [p, end): the last few bytes are tested one by one.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qvx {

#if defined(__SSE2__)

// Bit i is set where byte i of the sixteen at p equals a byte of `wanted`.
inline int MatchMask(const char* p, __m128i wanted) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
}

inline int MatchMask(const char* p, __m128i a, __m128i b) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, a), _mm_cmpeq_epi8(bytes, b)));
}

// The first byte equal to `c` in [p, end), or end.
inline const char* FindByte(const char* p, const char* end, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  for (; end - p >= 16; p += 16)
    if (const int m = MatchMask(p, wanted)) return p + __builtin_ctz(static_cast<unsigned>(m));
  while (p < end && *p != c) ++p;
  return p;
}

// The first byte equal to `a` or to `b` in [p, end), or end.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
  const __m128i wa = _mm_set1_epi8(a), wb = _mm_set1_epi8(b);
  for (; end - p >= 16; p += 16)
    if (const int m = MatchMask(p, wa, wb)) return p + __builtin_ctz(static_cast<unsigned>(m));
  while (p < end && *p != a && *p != b) ++p;
  return p;
}

// The first occurrence of `needle` (two bytes or more, no longer than [p, end)) in [p, end), or
// null.
// Sixteen places are tested at once on the needle's first and last byte, and only those that
// pass both are compared whole.
inline const char* FindSeveral(const char* p, const char* end, std::string_view needle) {
  const size_t m = needle.size();
  const __m128i first = _mm_set1_epi8(needle[0]), last = _mm_set1_epi8(needle[m - 1]);
  const char* const stop = end - static_cast<std::ptrdiff_t>(m);  // last place that can begin one
  for (; stop - p >= 15; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m - 1));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    while (mask != 0) {
      const char* const at = p + __builtin_ctz(mask);
      if (std::memcmp(at + 1, needle.data() + 1, m - 2) == 0) return at;
      mask &= mask - 1;
    }
  }
  for (; p <= stop; ++p)
    if (*p == needle[0] && std::memcmp(p + 1, needle.data() + 1, m - 1) == 0) return p;
  return nullptr;
}

// How many bytes of [p, end) equal `c`: sixteen compared at once, counted in byte lanes for up
// to 255 rounds and then summed.
inline size_t CountByte(const char* p, const char* end, char c) {
  const __m128i wanted = _mm_set1_epi8(c), zero = _mm_setzero_si128();
  size_t count = 0;
  while (end - p >= 16) {
    __m128i lanes = zero;
    for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, wanted));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  for (; p < end; ++p) count += *p == c;
  return count;
}

#else

inline size_t CountByte(const char* p, const char* end, char c) {
  size_t count = 0;
  for (; p < end; ++p) count += *p == c;
  return count;
}

inline const char* FindSeveral(const char* p, const char* end, std::string_view needle) {
  const size_t m = needle.size();
  for (; end - p >= static_cast<std::ptrdiff_t>(m); ++p)
    if (std::memcmp(p, needle.data(), m) == 0) return p;
  return nullptr;
}

inline const char* FindByte(const char* p, const char* end, char c) {
  while (p < end && *p != c) ++p;
  return p;
}

inline const char* FindEither(const char* p, const char* end, char a, char b) {
  while (p < end && *p != a && *p != b) ++p;
  return p;
}

#endif

// Copies n bytes; pieces of up to a long line's length by fixed-size moves, the last of which
// overlaps the one before it, since a call of msvcrt's memcpy costs more than a line's copy.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n > 128) {
    std::memcpy(to, from, n);
  } else if (n > 16) {
    for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The first CR or LF in [p, end), or end.
inline const char* FindLineBreak(const char* p, const char* end) {
  return FindEither(p, end, '\r', '\n');
}

// The offset of the first `c` in `text` at or after `from`, or npos.
inline size_t FindByteIn(std::string_view text, char c, size_t from = 0) {
  if (from >= text.size()) return std::string_view::npos;
  const char* const end = text.data() + text.size();
  const char* const hit = FindByte(text.data() + from, end, c);
  return hit == end ? std::string_view::npos : static_cast<size_t>(hit - text.data());
}

// The offset of the first occurrence of `needle` in `text` at or after `from`, or npos; an
// empty needle is found at `from`, as std::string_view::find has it.
inline size_t FindText(std::string_view text, std::string_view needle, size_t from = 0) {
  if (from > text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  if (needle.empty()) return from;
  if (needle.size() == 1) return FindByteIn(text, needle[0], from);
  const char* const hit = FindSeveral(text.data() + from, text.data() + text.size(), needle);
  return hit == nullptr ? std::string_view::npos : static_cast<size_t>(hit - text.data());
}

}  // namespace qvx
