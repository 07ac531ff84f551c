// Replacing, cutting, listing, prefixing, reversing, case-scrambling and folding texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/generator.hpp"
#include "text/text_limits.hpp"

namespace qvx {
namespace text {

// How far a replacement run may go: the size the text being rebuilt may grow to (only a
// replacement longer than the search text can pass it, and once past it the text can only grow
// further), and the bytes that may be looked at again because a replacement combined with them.
// Every run that no longer grows ends, but one that keeps the text's length can take a number
// of steps that grows with the square of the text («ab» to «ba» on a…ab…b): that bound keeps
// a hostile text from holding the host's thread for minutes, far above what any ordinary run
// rescans (a few bytes per byte of the result).
struct ReplaceLimits {
  uint64_t max_bytes = kMaxTextBytes;
  uint64_t max_rescan = uint64_t{16} * kMaxTextBytes;
};

// `text` with the leftmost occurrence of `find` replaced by `with` again and again until none is
// left, occurrences formed across a replacement included; or one of the two error texts.
std::string Replace(std::string_view text, std::string_view find, std::string_view with,
                    const ReplaceLimits& limits = {});
std::string ReplaceChar(std::string_view text, char c, std::string_view with);
std::string_view CutOn(std::string_view text, std::string_view delimiter);
// Appends one parameter of the list: a CR LF before every item but the first.
void AppendListItem(std::string& out, bool first, std::string_view item);
std::string PrefixSuffix(std::string_view text, std::string_view prefix, std::string_view suffix);
std::string Reverse(std::string_view text);
// Works in the text it is given.
std::string RandomCase(std::string text, Generator& generator);
std::string MakePlain(std::string_view text);

}  // namespace text
}  // namespace qvx
