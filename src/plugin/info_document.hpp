// The info document the host shows for the plug-in, made from every family's rows.
#pragma once

#include <string>
#include <string_view>

#include "contract/identity.hpp"

namespace qvx {

// The stored info document with the version text spliced in after its first "Версия".
std::string InfoDocument(const VersionRecord& version);
std::string SpliceVersion(std::string_view document, std::string_view version_text);

// The stored document as it is, one line of cp1251 HTML.
const std::string& StoredInfoDocument();

}  // namespace qvx
