// The text family's macro table; its rows arrive with the family's macros.
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"

namespace qvx {
namespace text {

void RegisterMacros(MacroRows&) {}

std::string_view InfoEntries() { return {}; }

}  // namespace text
}  // namespace qvx
