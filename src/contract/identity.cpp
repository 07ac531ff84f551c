// The version record and the version text.
#include "contract/identity.hpp"

#include <algorithm>

#include "contract/macro_list.hpp"

namespace qvx {

VersionRecord ParseFileVersion(const std::optional<std::string>& file_version) {
  VersionRecord record;
  if (!file_version) return record;
  const std::string& fv = *file_version;
  // Positions of the first three dots, each found after the one before; a missing dot leaves
  // the position where the previous one stood.
  size_t p1 = fv.find('.');
  p1 = p1 == std::string::npos ? 0 : p1 + 1;
  size_t p2 = fv.find('.', p1);
  p2 = p2 == std::string::npos || p1 == 0 ? p1 : p2 + 1;
  size_t p3 = fv.find('.', p2);
  p3 = p3 == std::string::npos || p2 == 0 ? p2 : p3 + 1;
  record.short_version = p2 > 0 ? fv.substr(0, p2 - 1) : std::string();
  record.build = fv.substr(p3);
  return record;
}

int MacroCount(std::string_view macro_list) {
  return 1 + static_cast<int>(std::count(macro_list.begin(), macro_list.end(), '\r'));
}

std::string VersionText(const VersionRecord& version) {
  // The list is fixed when the DLL is built: counted once, not on every call.
  static const std::string kCount = std::to_string(MacroCount(MacroListText()));
  return version.short_version + "." + kCount + "." + version.build;
}

}  // namespace qvx
