// Trimming: the blank and every control character (codes 0 to 32) leave both ends of a text.
#pragma once

#include <string_view>

namespace qvx {

inline bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

}  // namespace qvx
