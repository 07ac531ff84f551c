// Replacing, cutting, listing, prefixing, reversing, case-scrambling and folding texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/generator.hpp"
#include "text/text_limits.hpp"

namespace qvx {
namespace text {

// How far a replacement run may go before it is taken for one that never ends: the size of the
// text being rebuilt, and the bytes that have to be looked at again because a replacement
// could combine with them. Ordinary texts rescan next to nothing, a runaway one at every step.
struct ReplaceLimits {
  uint64_t max_bytes = kMaxResultBytes;
  uint64_t max_rescan = kMaxResultBytes / 4;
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
