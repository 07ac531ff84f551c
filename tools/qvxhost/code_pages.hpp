// The Windows code page a MIME charset name stands for, so that the host can convert a message
// through the system's own code pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {
namespace host {

// The code page of `charset` (any letter case, the IANA names and their common aliases, such as
// "koi8-u", "cp866", "ISO_8859-1", "x-cp1251", "windows-1252"); 0 for a name it does not know.
uint32_t CodePageOf(std::string_view charset);

// The text of a charset the system cannot convert: its ASCII characters kept, every other byte
// "?".
std::string AsciiOnly(std::string_view text);

}  // namespace host
}  // namespace qvx
