// The system-information family's macro table; its rows arrive with the family's macros.
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"
#include "sysinfo/system.hpp"

namespace qvx {
namespace sysinfo {

void RegisterMacros(MacroRows&) {}

std::string_view SystemInfoEntries() { return {}; }
std::string_view StorageInfoEntries() { return {}; }

bool WheelPresentAtStart(System&) { return false; }

}  // namespace sysinfo
}  // namespace qvx
