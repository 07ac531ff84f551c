// What the plug-in says it is: its display name, the version record read from its own version
// resource and the version text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contract/macro_table.hpp"

namespace qvx {

constexpr std::string_view kDisplayName = "Quorvel Macro Collection";
constexpr std::string_view kNamePrefix = "Quorvel Macro Collection ";

// From the FileVersion string of the resource's 041904E3 table; nullopt when there is none.
VersionRecord ParseFileVersion(const std::optional<std::string>& file_version);

// One more than the CR bytes of the macro list text.
int MacroCount(std::string_view macro_list);

// Short version, ".", macro count, ".", build number.
std::string VersionText(const VersionRecord& version);

}  // namespace qvx
