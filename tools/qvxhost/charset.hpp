// Message text in its own charset to the plug-in's code page 1251, converted by the system:
// the Windows code pages in the Windows build (win32/), the C library's iconv natively (posix/).
#pragma once

#include <string>
#include <string_view>

namespace qvx {
namespace host {

// `text` in `charset` as cp1251. A character cp1251 lacks, and a byte the charset does not
// define, becomes "?" (no nearest look-alike is chosen); a byte-order mark at the start shows
// nothing. A charset the system does not know keeps the ASCII characters and makes every other
// byte "?". cp1251 text comes back byte for byte.
std::string ToCp1251(std::string_view text, std::string_view charset);

}  // namespace host
}  // namespace qvx
