// The Unicode encoding forms the stand-in host meets in templates and messages: UTF-8 checked,
// UTF-16 and UTF-32 turned into UTF-8 for the system's converter, which reads no wide charset
// (Windows' MultiByteToWideChar knows no code page for them).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qvx {
namespace host {

// The offset of the first byte that is no part of a well-formed UTF-8 sequence (an overlong
// form, a surrogate, a code past U+10FFFF, a sequence cut short); npos when all of it is UTF-8.
size_t FirstInvalidUtf8(std::string_view text);

// `text` in a UTF-16 or UTF-32 charset ("utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le",
// "utf-32be", any letter case) as UTF-8; nothing for any other charset. "utf-16" and "utf-32"
// take the byte order of a byte-order mark and are big-endian without one; the mark itself is
// kept, as U+FEFF, for the converter to drop. A unit that is no character (a lone surrogate, a
// code past U+10FFFF, bytes left over at the end) becomes U+FFFD.
std::optional<std::string> WideUnicodeToUtf8(std::string_view text, std::string_view charset);

}  // namespace host
}  // namespace qvx
