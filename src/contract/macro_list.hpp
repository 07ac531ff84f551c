// The macro list the host learns: every name in a fixed order, each followed by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvx {

const std::vector<std::string_view>& MacroListNames();
const std::string& MacroListText();

}  // namespace qvx
