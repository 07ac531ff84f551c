// The one conversion pair between the plug-in's code page 1251 texts and Windows' UTF-16, so
// that what the plug-in reads from and shows to Windows reads right whatever the system's ANSI
// code page.
#pragma once

#include <string>
#include <string_view>

namespace qvx {

std::string Cp1251FromWide(std::wstring_view text);
std::wstring WideFromCp1251(std::string_view text);

}  // namespace qvx
