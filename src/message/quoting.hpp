// Shortening and pruning of quotations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {
namespace message {

// The text cut to its first n div 2 and last n - n div 2 lines with the slogan between them;
// the text as it stands when it has no more than n lines.
std::string CiteText(std::string_view text, std::string_view slogan, int32_t n);

// The lines without `level` or more ">" in a row, each followed by CR LF; level 0 means 2,
// a negative level keeps the text as it stands.
std::string KillCiteText(std::string_view text, int32_t level);

}  // namespace message
}  // namespace qvx
