// The two transliterations: a table of outputs per cp1251 byte, written as byte values, turned
// once into a lookup of up to three output bytes.
#include "text/translit.hpp"

#include <array>
#include <cstring>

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
    {184, "yo"}, {168, "Yo"},  // ё Ё
    {230, "zh"}, {198, "Zh"},  // ж Ж
    {245, "kh"}, {213, "Kh"},  // х Х
    {246, "ts"}, {214, "Ts"},  // ц Ц
    {247, "ch"}, {215, "Ch"},  // ч Ч
    {248, "sh"}, {216, "Sh"},  // ш Ш
    {249, "sch"}, {217, "Sch"},  // щ Щ
    {254, "yu"}, {222, "Yu"},  // ю Ю
    {255, "ya"}, {223, "Ya"},  // я Я
    {224, "a"}, {192, "A"}, {225, "b"}, {193, "B"}, {226, "v"}, {194, "V"},  // а б в
    {227, "g"}, {195, "G"}, {228, "d"}, {196, "D"}, {229, "e"}, {197, "E"},  // г д е
    {231, "z"}, {199, "Z"}, {232, "i"}, {200, "I"}, {233, "y"}, {201, "Y"},  // з и й
    {234, "k"}, {202, "K"}, {235, "l"}, {203, "L"}, {236, "m"}, {204, "M"},  // к л м
    {237, "n"}, {205, "N"}, {238, "o"}, {206, "O"}, {239, "p"}, {207, "P"},  // н о п
    {240, "r"}, {208, "R"}, {241, "s"}, {209, "S"}, {242, "t"}, {210, "T"},  // р с т
    {243, "u"}, {211, "U"}, {244, "f"}, {212, "F"}, {250, "'"}, {218, "'"},  // у ф ъ
    {251, "y"}, {219, "Y"}, {252, "'"}, {220, "'"}, {253, "e"}, {221, "E"},  // ы ь э
};

// The letters of kSound that give a lone "y" or "Y" (й, ы, Й, Ы): after an output ending in
// y or Y they give nothing, so "ый" is not written "yy".
constexpr unsigned char kSoundY[] = {233, 251, 201, 219};

// By look. Only the capital Ж has a group of its own; the small ж is "*".
constexpr Entry kLook[] = {
    {198, ">|<"},                                                            // Ж
    {203, "/|"}, {235, "/|"}, {219, "b|"}, {251, "b|"},                      // Л л Ы ы
    {222, "|O"}, {254, "|O"}, {223, "R"}, {255, "R"},                        // Ю ю Я я
    {224, "a"}, {192, "A"}, {225, "6"}, {193, "6"}, {226, "B"}, {194, "B"},  // а б в
    {227, "G"}, {195, "G"}, {228, "g"}, {196, "D"}, {229, "e"}, {197, "E"},  // г д е
    {184, "e"}, {168, "E"}, {230, "*"},                                      // ё ж
    {231, "3"}, {199, "3"}, {232, "u"}, {200, "U"}, {233, "j"}, {201, "J"},  // з и й
    {234, "k"}, {202, "K"}, {236, "m"}, {204, "M"},                          // к м
    {237, "H"}, {205, "H"}, {238, "o"}, {206, "O"}, {239, "n"}, {207, "n"},  // н о п
    {240, "p"}, {208, "P"}, {241, "c"}, {209, "C"}, {242, "t"}, {210, "T"},  // р с т
    {243, "y"}, {211, "Y"}, {244, "f"}, {212, "F"}, {245, "x"}, {213, "X"},  // у ф х
    {246, "u"}, {214, "U"}, {247, "4"}, {215, "4"}, {248, "w"}, {216, "W"},  // ц ч ш
    {249, "w"}, {217, "W"}, {250, "b"}, {218, "b"}, {252, "b"}, {220, "b"},  // щ ъ ь
    {253, "e"}, {221, "E"},                                                  // э
};

struct Output {
  unsigned char size;
  char bytes[3];
};
using Lookup = std::array<Output, 256>;

template <size_t N>
Lookup MakeLookup(const Entry (&entries)[N]) {
  Lookup lookup;
  for (int b = 0; b < 256; ++b) lookup[b] = {1, {static_cast<char>(b), 0, 0}};
  for (const Entry& e : entries) {
    Output& o = lookup[e.letter];
    o.size = static_cast<unsigned char>(std::strlen(e.output));
    std::memcpy(o.bytes, e.output, o.size);
  }
  return lookup;
}

// Sizes the result for every letter's full output and cuts it to what was written.
template <typename Write>
std::string Transliterate(std::string_view text, const Lookup& lookup, Write write) {
  uint64_t size = 0;
  for (char c : text) size += lookup[static_cast<unsigned char>(c)].size;
  if (size > kMaxResultBytes) throw ResultTooLarge();
  // Every output is written as three bytes; the two spare ones at the end keep that in bounds.
  std::string out(static_cast<size_t>(size) + 2, '\0');
  char* const begin = &out[0];
  char* end = write(begin);
  out.resize(static_cast<size_t>(end - begin));
  return out;
}

}  // namespace

std::string TranslitBySound(std::string_view text) {
  static const Lookup kLookup = MakeLookup(kSound);
  static const std::array<bool, 256> kIsY = [] {
    std::array<bool, 256> is_y{};
    for (unsigned char b : kSoundY) is_y[b] = true;
    return is_y;
  }();
  return Transliterate(text, kLookup, [&](char* begin) {
    char* p = begin;
    for (char c : text) {
      const unsigned char b = static_cast<unsigned char>(c);
      if (kIsY[b] && p != begin && (p[-1] == 'y' || p[-1] == 'Y')) continue;
      const Output& o = kLookup[b];
      std::memcpy(p, o.bytes, 3);  // the spare bytes are overwritten by what follows
      p += o.size;
    }
    return p;
  });
}

std::string TranslitByLook(std::string_view text) {
  static const Lookup kLookup = MakeLookup(kLook);
  return Transliterate(text, kLookup, [&](char* begin) {
    char* p = begin;
    for (char c : text) {
      const Output& o = kLookup[static_cast<unsigned char>(c)];
      std::memcpy(p, o.bytes, 3);
      p += o.size;
    }
    return p;
  });
}

}  // namespace text
}  // namespace qvx
