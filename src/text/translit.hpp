// Writing Russian text in Latin characters: by sound, or by look-alike characters.
#pragma once

#include <string>
#include <string_view>

namespace qvx {
namespace text {

std::string TranslitBySound(std::string_view text);
std::string TranslitByLook(std::string_view text);

}  // namespace text
}  // namespace qvx
