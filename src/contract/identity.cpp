// The version record and version text, and the splice of the version into the info document.
#include "contract/identity.hpp"

#include <algorithm>

#include "common/cp1251_text.hpp"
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

std::string SpliceVersion(std::string_view document, std::string_view version_text) {
  const std::string_view kMarker = QVX_TEXT("Версия");
  const size_t p = document.find(kMarker);
  if (p == std::string_view::npos) return std::string(document);
  const size_t after = p + kMarker.size();
  size_t q = document.find('<', after);
  if (q == std::string_view::npos) q = document.size();
  std::string out;
  out.reserve(document.size() + version_text.size() + 2);
  out.append(document.substr(0, after));
  out += ' ';
  out.append(version_text);
  out += ' ';
  out.append(document.substr(q));
  return out;
}

std::string InfoDocument(const VersionRecord& version) {
  return SpliceVersion(StoredInfoDocument(), VersionText(version));
}

}  // namespace qvx
