// Byte-wise encodings: exclusive or with a mask, and percent-escaping for links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {
namespace text {

// Only the mask's low eight bits act, so -1 inverts every bit. Works in the text it is given.
std::string XorBytes(std::string text, int32_t mask);
// Digits and Latin letters stay; every other byte becomes "%" and two capital hex digits.
std::string MakeLink(std::string_view text);

}  // namespace text
}  // namespace qvx
