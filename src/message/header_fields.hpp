// The two header-field extractors: one field of a message's header block as a single line,
// its continuation lines trimmed and joined to it without a separator.
#pragma once

#include <string>
#include <string_view>

namespace qvx {
namespace message {

// The field of the first line that begins with `name` (case counts); empty when none does.
std::string FirstHeaderField(std::string_view block, std::string_view name);

// The field of the last line that holds `name` anywhere; the first line's field when no line
// holds it; empty for an empty block.
std::string LastHeaderField(std::string_view block, std::string_view name);

}  // namespace message
}  // namespace qvx
