// UTF-8 validation and UTF-16/UTF-32 decoding, by the encoding forms' own rules.
#include "qvxhost/unicode_forms.hpp"

#include <cstdint>

namespace qvx {
namespace host {
namespace {

// Plain char may be signed, and a byte such as 0xE9 would then compare as negative, below 0x80.
uint8_t Byte(std::string_view text, size_t at) { return static_cast<uint8_t>(text[at]); }

// Expects a code no higher than U+10FFFF and does not check it; surrogates are replaced before the
// call. U+20AC takes the three-byte branch: 0xE2, 0x82, 0xAC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

size_t FirstInvalidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t b = Byte(text, i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 could begin only overlong forms, so they fall through to the rejection with
    // stray continuation bytes and 0xF5 and above.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;   // overlong
      if (b == 0xED) high = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;   // overlong
      if (b == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
      return i;
    }
    // A faulty sequence is reported at its lead byte, not where it breaks off: "a" followed by
    // 0xE2 0x82 gives 1.
    if (i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t c = Byte(text, i + k);
      if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

std::optional<std::string> WideUnicodeToUtf8(std::string_view text, std::string_view charset) {
  const std::string name = LowerAscii(charset);
  size_t unit = 0;
  // Big-endian is the default, so only a little-endian mark has to be looked for below.
  bool big = true;
  bool marked = false;  // the byte order comes from the mark
  if (name == "utf-16" || name == "utf16") {
    unit = 2, marked = true;
  } else if (name == "utf-16le" || name == "utf-16be") {
    unit = 2, big = name.compare(name.size() - 2, 2, "be") == 0;
  } else if (name == "utf-32" || name == "utf32") {
    unit = 4, marked = true;
  } else if (name == "utf-32le" || name == "utf-32be") {
    unit = 4, big = name.compare(name.size() - 2, 2, "be") == 0;
  } else {
    return std::nullopt;
  }
  if (marked && text.size() >= unit) {
    // The four-byte mark needs its explicit length, as the literal contains zero bytes that would
    // otherwise end it.
    const bool le_mark = unit == 2 ? Byte(text, 0) == 0xFF && Byte(text, 1) == 0xFE
                                   : text.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4);
    if (le_mark) big = false;
  }
  // The caller makes sure that a whole unit is left. Big-endian 0x20 0xAC is 0x20 << 8 | 0xAC =
  // 0x20AC; little-endian shifts the first byte by 0.
  auto read = [&](size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < unit; ++k)
      v |= static_cast<uint32_t>(Byte(text, at + k)) << 8 * (big ? unit - 1 - k : k);
    return v;
  };
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (; at + unit <= text.size(); at += unit) {
    uint32_t c = read(at);
    // Only UTF-16 joins surrogates: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. If no
    // low half follows, at stays put and the next unit is read on its own.
    if (unit == 2 && c >= 0xD800 && c <= 0xDBFF && at + 2 * unit <= text.size()) {
      const uint32_t low = read(at + unit);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at += unit;
      }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    AppendUtf8(out, c);
  }
  // One to three leftover bytes give a single replacement character together.
  if (at < text.size()) AppendUtf8(out, kReplacement);
  return out;
}

}  // namespace host
}  // namespace qvx
