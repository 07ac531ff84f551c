// The memory macros: the load in percent and six sizes in megabytes.
#include "common/number_format.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

std::string MegabytesText(uint64_t bytes, char separator) {
  return FormatFixed(static_cast<double>(bytes) / 1048576, 2, separator, 4) + "M";
}

std::string MemLoad(MacroCall&, Services& s) {
  return std::to_string(s.system->Memory().load) + "%";
}

std::string MemTotalPhys(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_phys, s.locale->decimal_separator);
}
std::string MemAvailPhys(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_phys, s.locale->decimal_separator);
}
std::string MemTotalPage(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_page, s.locale->decimal_separator);
}
std::string MemAvailPage(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_page, s.locale->decimal_separator);
}
std::string MemTotalVirtual(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_virtual, s.locale->decimal_separator);
}
std::string MemAvailVirtual(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_virtual, s.locale->decimal_separator);
}

}  // namespace sysinfo
}  // namespace qvx
