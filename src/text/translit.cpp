// The two transliterations: a table of outputs per cp1251 byte, written as byte values, turned
// once into a lookup of up to three output bytes; runs of bytes below 128 are copied whole.
#include "text/translit.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/text_limits.hpp"

namespace qvx {
namespace text {
namespace {

struct Entry {
  unsigned char letter;
  const char* output;
};

// By sound. The groups come first; a letter not in this table passes through unchanged.
constexpr Entry kSound[] = {
    {184, "yo"},  {168, "Yo"},                                                   // ё Ё
    {230, "zh"},  {198, "Zh"},                                                   // ж Ж
    {245, "kh"},  {213, "Kh"},                                                   // х Х
    {246, "ts"},  {214, "Ts"},                                                   // ц Ц
    {247, "ch"},  {215, "Ch"},                                                   // ч Ч
    {248, "sh"},  {216, "Sh"},                                                   // ш Ш
    {249, "sch"}, {217, "Sch"},                                                  // щ Щ
    {254, "yu"},  {222, "Yu"},                                                   // ю Ю
    {255, "ya"},  {223, "Ya"},                                                   // я Я
    {224, "a"},   {192, "A"},   {225, "b"}, {193, "B"}, {226, "v"}, {194, "V"},  // а б в
    {227, "g"},   {195, "G"},   {228, "d"}, {196, "D"}, {229, "e"}, {197, "E"},  // г д е
    {231, "z"},   {199, "Z"},   {232, "i"}, {200, "I"}, {233, "y"}, {201, "Y"},  // з и й
    {234, "k"},   {202, "K"},   {235, "l"}, {203, "L"}, {236, "m"}, {204, "M"},  // к л м
    {237, "n"},   {205, "N"},   {238, "o"}, {206, "O"}, {239, "p"}, {207, "P"},  // н о п
    {240, "r"},   {208, "R"},   {241, "s"}, {209, "S"}, {242, "t"}, {210, "T"},  // р с т
    {243, "u"},   {211, "U"},   {244, "f"}, {212, "F"}, {250, "'"}, {218, "'"},  // у ф ъ
    {251, "y"},   {219, "Y"},   {252, "'"}, {220, "'"}, {253, "e"}, {221, "E"},  // ы ь э
};

// The letters of kSound that give a lone "y" or "Y" (й, ы, Й, Ы): after an output ending in
// y or Y they give nothing, so "ый" is not written "yy".
constexpr unsigned char kSoundY[] = {233, 251, 201, 219};

// By look. Only the capital Ж has a group of its own; the small ж is "*".
constexpr Entry kLook[] = {
    {198, ">|<"},                                                                 // Ж
    {203, "/|"},  {235, "/|"}, {219, "b|"}, {251, "b|"},                          // Л л Ы ы
    {222, "|O"},  {254, "|O"}, {223, "R"},  {255, "R"},                           // Ю ю Я я
    {224, "a"},   {192, "A"},  {225, "6"},  {193, "6"},  {226, "B"}, {194, "B"},  // а б в
    {227, "G"},   {195, "G"},  {228, "g"},  {196, "D"},  {229, "e"}, {197, "E"},  // г д е
    {184, "e"},   {168, "E"},  {230, "*"},                                        // ё ж
    {231, "3"},   {199, "3"},  {232, "u"},  {200, "U"},  {233, "j"}, {201, "J"},  // з и й
    {234, "k"},   {202, "K"},  {236, "m"},  {204, "M"},                           // к м
    {237, "H"},   {205, "H"},  {238, "o"},  {206, "O"},  {239, "n"}, {207, "n"},  // н о п
    {240, "p"},   {208, "P"},  {241, "c"},  {209, "C"},  {242, "t"}, {210, "T"},  // р с т
    {243, "y"},   {211, "Y"},  {244, "f"},  {212, "F"},  {245, "x"}, {213, "X"},  // у ф х
    {246, "u"},   {214, "U"},  {247, "4"},  {215, "4"},  {248, "w"}, {216, "W"},  // ц ч ш
    {249, "w"},   {217, "W"},  {250, "b"},  {218, "b"},  {252, "b"}, {220, "b"},  // щ ъ ь
    {253, "e"},   {221, "E"},                                                     // э
};

// Each byte's output padded to four bytes, written whole; `size` of them stay. `ends_in_y`
// marks an output whose last byte is y or Y, `lone_y` a letter that gives nothing after one.
struct Output {
  char bytes[4];
  unsigned char size;
  bool ends_in_y;
  bool lone_y;
  bool unused;  // eight bytes, so that an entry's place is a shift of its byte
};
using Lookup = std::array<Output, 256>;

template <size_t N>
constexpr Lookup MakeLookup(const Entry (&entries)[N]) {
  Lookup lookup{};
  for (int b = 0; b < 256; ++b)
    lookup[b] = {{static_cast<char>(b), 0, 0, 0}, 1, false, false, false};
  for (const Entry& e : entries) {
    Output& o = lookup[e.letter];
    o.size = 0;
    while (e.output[o.size] != '\0') {
      o.bytes[o.size] = e.output[o.size];
      ++o.size;
    }
  }
  for (Output& o : lookup) o.ends_in_y = o.bytes[o.size - 1] == 'y' || o.bytes[o.size - 1] == 'Y';
  return lookup;
}

constexpr Lookup MakeSoundLookup() {
  Lookup lookup = MakeLookup(kSound);
  for (unsigned char b : kSoundY) lookup[b].lone_y = true;
  return lookup;
}

constexpr Lookup kSoundLookup = MakeSoundLookup();
constexpr Lookup kLookLookup = MakeLookup(kLook);

// How many bytes more than one each byte's output takes, by comparisons a compiler can run on
// many bytes at once; checked against the tables below. Clearing bit 5 folds a small letter
// onto its capital.
constexpr size_t SoundExtra(unsigned char b) {
  const unsigned char capital = b & 0xDF;
  return size_t{b == 168} + (b == 184)                      // Ё ё
         + (capital == 198)                                 // Ж
         + (static_cast<unsigned char>(capital - 213) < 5)  // Х Ц Ч Ш Щ
         + (capital == 217)                                 // Щ once more
         + (capital >= 222);                                // Ю Я
}

constexpr size_t LookExtra(unsigned char b) {
  const unsigned char capital = b & 0xDF;
  return 2 * size_t{b == 198}                                       // Ж alone
         + (capital == 203) + (capital == 219) + (capital == 222);  // Л Ы Ю
}

template <typename Extra>
constexpr bool SizesAgree(const Lookup& lookup, Extra extra) {
  for (int b = 0; b < 256; ++b)
    if (lookup[b].size != 1 + extra(static_cast<unsigned char>(b))) return false;
  return true;
}
static_assert(SizesAgree(kSoundLookup, SoundExtra), "sizes by sound");
static_assert(SizesAgree(kLookLookup, LookExtra), "sizes by look");

#if defined(__SSE2__)
// The same counts for sixteen bytes at once, as byte lanes of 0 to 2. Masks of equal bytes are
// -1 each, so they are subtracted.
inline __m128i SoundExtra16(__m128i b) {
  const __m128i capital = _mm_and_si128(b, _mm_set1_epi8(static_cast<char>(0xDF)));
  const __m128i from_213 = _mm_sub_epi8(capital, _mm_set1_epi8(static_cast<char>(213)));
  const __m128i below_5 =
      _mm_cmpeq_epi8(_mm_subs_epu8(from_213, _mm_set1_epi8(4)), _mm_setzero_si128());
  const __m128i from_222 = _mm_set1_epi8(static_cast<char>(222));
  const __m128i at_least_222 = _mm_cmpeq_epi8(_mm_max_epu8(capital, from_222), capital);
  __m128i n = _mm_setzero_si128();
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(168))));
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(184))));
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(capital, _mm_set1_epi8(static_cast<char>(198))));
  n = _mm_sub_epi8(n, below_5);
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(capital, _mm_set1_epi8(static_cast<char>(217))));
  return _mm_sub_epi8(n, at_least_222);
}

inline __m128i LookExtra16(__m128i b) {
  const __m128i capital = _mm_and_si128(b, _mm_set1_epi8(static_cast<char>(0xDF)));
  const __m128i zhe = _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(198)));
  __m128i n = _mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(zhe, zhe));
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(capital, _mm_set1_epi8(static_cast<char>(203))));
  n = _mm_sub_epi8(n, _mm_cmpeq_epi8(capital, _mm_set1_epi8(static_cast<char>(219))));
  return _mm_sub_epi8(n, _mm_cmpeq_epi8(capital, _mm_set1_epi8(static_cast<char>(222))));
}

// The extra bytes of the whole text: sixteen bytes at a time, summed in byte lanes for up to
// 127 rounds (no byte takes more than two extra).
template <typename Extra, typename Extra16>
size_t TextExtra(std::string_view text, Extra extra, Extra16 extra16) {
  const char* p = text.data();
  const char* const end = p + text.size();
  size_t more = 0;
  while (end - p >= 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 127 && end - p >= 16; ++round, p += 16)
      lanes = _mm_add_epi8(lanes, extra16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    more += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
            static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  for (; p < end; ++p) more += extra(static_cast<unsigned char>(*p));
  return more;
}

size_t SoundExtraOf(std::string_view text) {
  return TextExtra(text, SoundExtra, [](__m128i b) { return SoundExtra16(b); });
}
size_t LookExtraOf(std::string_view text) {
  return TextExtra(text, LookExtra, [](__m128i b) { return LookExtra16(b); });
}
#else
template <typename Extra>
size_t TextExtra(std::string_view text, Extra extra) {
  // Counted in blocks small enough for an 8-bit sum (no byte takes more than two extra),
  // which a compiler keeps in byte lanes.
  size_t more = 0;
  for (size_t at = 0; at < text.size(); at += 112) {
    const size_t n = std::min<size_t>(112, text.size() - at);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(text.data()) + at;
    unsigned char block = 0;
    for (size_t i = 0; i < n; ++i) block = static_cast<unsigned char>(block + extra(q[i]));
    more += block;
  }
  return more;
}

size_t SoundExtraOf(std::string_view text) { return TextExtra(text, SoundExtra); }
size_t LookExtraOf(std::string_view text) { return TextExtra(text, LookExtra); }
#endif

// Eight bytes below 128, which every lookup here passes through unchanged.
inline bool Plain8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return (w & 0x8080808080808080u) == 0;
}

// Sizes the result for every letter's full output and cuts it to what was written.
template <typename Write>
std::string Transliterate(std::string_view text, size_t more, Write write) {
  const uint64_t size = uint64_t{text.size()} + more;
  if (size > kMaxTextBytes) throw ResultTooLarge();
  // Every output is written as four bytes, and plain runs as eight; the spare ones at the end
  // keep that in bounds.
  std::string out(static_cast<size_t>(size) + 8, '\0');
  char* const begin = &out[0];
  char* end_written = write(begin);
  out.resize(static_cast<size_t>(end_written - begin));
  return out;
}

}  // namespace

std::string TranslitBySound(std::string_view text) {
  const Lookup& kLookup = kSoundLookup;
  return Transliterate(text, SoundExtraOf(text), [&](char* p) {
    const char* q = text.data();
    const char* const end = q + text.size();
    // Whether the last byte written is y or Y; nothing is written between a skipped lone y
    // and the y before it, so this follows each byte's own output.
    bool after_y = false;
    auto one = [&](unsigned char b) {
      const Output& o = kLookup[b];
      std::memcpy(p, o.bytes, 4);  // the spare bytes are overwritten by what follows
      p += (o.lone_y && after_y) ? 0 : o.size;
      after_y = o.ends_in_y;
    };
    for (; end - q >= 8; q += 8) {
      if (Plain8(q)) {
        std::memcpy(p, q, 8);
        p += 8;
        after_y = kLookup[static_cast<unsigned char>(q[7])].ends_in_y;
        continue;
      }
      for (int k = 0; k < 8; ++k) one(static_cast<unsigned char>(q[k]));
    }
    for (; q < end; ++q) one(static_cast<unsigned char>(*q));
    return p;
  });
}

std::string TranslitByLook(std::string_view text) {
  const Lookup& kLookup = kLookLookup;
  return Transliterate(text, LookExtraOf(text), [&](char* p) {
    const char* q = text.data();
    const char* const end = q + text.size();
    auto one = [&](unsigned char b) {
      const Output& o = kLookup[b];
      std::memcpy(p, o.bytes, 4);
      p += o.size;
    };
    for (; end - q >= 8; q += 8) {
      if (Plain8(q)) {
        std::memcpy(p, q, 8);
        p += 8;
        continue;
      }
      for (int k = 0; k < 8; ++k) one(static_cast<unsigned char>(q[k]));
    }
    for (; q < end; ++q) one(static_cast<unsigned char>(*q));
    return p;
  });
}

}  // namespace text
}  // namespace qvx
