// The datetime family's macro table; its rows arrive with the family's macros.
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"

namespace qvx {
namespace datetime {

void RegisterMacros(MacroRows&) {}

std::string_view InfoEntries() { return {}; }

}  // namespace datetime
}  // namespace qvx
