// Texts in code page 1251, written in the sources as UTF-8: QVX_TEXT("Ошибка") is a
// std::string_view of the code page 1251 bytes, converted while compiling. Every C++17 compiler
// gives the same bytes whatever its execution character set, as long as it reads the source as
// UTF-8 (GCC and Clang do; MSVC needs /utf-8). A character the code page lacks, or a literal that
// is not UTF-8, stops the build.
//
// The view's text is followed by a NUL, so data() may go where Windows wants a C string. The
// expression is a constant expression: a table at namespace scope that holds such texts is
// initialised as a constant, before any code runs, and costs the DLL no start-up code.
#pragma once

#include <cstddef>
#include <string_view>

namespace qvx {
namespace cp1251_text {

// The Unicode characters of bytes 0x80..0xBF. Byte 0x98 has none; it stands for U+0098, as
// Windows reads it.
inline constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Never defined: reaching a call while compiling a text is the error the compiler reports.
void TextIsNotUtf8();
void CharacterMissingFromCodePage1251();

struct Decoded {
  char32_t code;
  std::size_t length;
};

constexpr Decoded DecodeUtf8(const char* s, std::size_t size, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF8   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  if (length == 0 || at + length > size) TextIsNotUtf8();
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[at + k]);
    if ((next & 0xC0) != 0x80) TextIsNotUtf8();
    code = code << 6 | (next & 0x3F);
  }
  return {code, length};
}

constexpr char ToCp1251(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  if (code >= 0x0410 && code <= 0x044F) return static_cast<char>(code - 0x0410 + 0xC0);  // А..я
  for (std::size_t i = 0; i < 64; ++i)
    if (kUpperHalf[i] == code) return static_cast<char>(0x80 + i);
  CharacterMissingFromCodePage1251();
  return '?';
}

// The number of characters of a UTF-8 literal: the length of its code page 1251 text.
template <std::size_t N>
constexpr std::size_t Length(const char (&literal)[N]) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < N - 1; at += DecodeUtf8(literal, N - 1, at).length) ++count;
  return count;
}

template <std::size_t Size>
struct Bytes {
  char text[Size + 1];
};

template <std::size_t Size, std::size_t N>
constexpr Bytes<Size> Convert(const char (&literal)[N]) {
  Bytes<Size> out{};
  std::size_t to = 0;
  for (std::size_t at = 0; at < N - 1;) {
    const Decoded d = DecodeUtf8(literal, N - 1, at);
    out.text[to++] = ToCp1251(d.code);
    at += d.length;
  }
  return out;
}

// The converted bytes of the literal that `Literal::Get()` returns, as constants of their own.
template <typename Literal>
struct Converted {
  static constexpr std::size_t kSize = Length(Literal::Get());
  static constexpr Bytes<kSize> kBytes = Convert<kSize>(Literal::Get());
};

}  // namespace cp1251_text
}  // namespace qvx

// The literal may be several adjacent literals, as one literal may be. The bytes are static
// members of a class named for the literal, not statics of the lambda, which a constant
// expression could not call.
#define QVX_TEXT(literal)                                         \
  ([]() -> std::string_view {                                     \
    struct Literal {                                              \
      static constexpr decltype(auto) Get() { return (literal); } \
    };                                                            \
    using Text = ::qvx::cp1251_text::Converted<Literal>;          \
    return {Text::kBytes.text, Text::kSize};                      \
  }())
