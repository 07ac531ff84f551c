// The macro table joined from every family's rows, looked up by the upper-cased key.
#pragma once

#include <string_view>

#include "plugin/macro_table.hpp"

namespace qvx {

const MacroRows& AllMacros();
// The row whose name equals `key` exactly, or null.
const MacroRow* FindMacro(std::string_view key);

}  // namespace qvx
