// The macro table joined from every family's rows, looked up by name, blind to ASCII letter case.
#pragma once

#include <string_view>

#include "contract/macro_table.hpp"

namespace qvx {

const MacroRows& AllMacros();
// The row whose name equals `name` but for the letter case of ASCII letters, or null.
const MacroRow* FindMacro(std::string_view name);

}  // namespace qvx
