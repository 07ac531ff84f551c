// Conversions between the plug-in's code page 1251 and the console's UTF-8 or the system's
// UTF-16; characters code page 1251 lacks become "?", one for each character (a character
// outside the Basic Multilingual Plane too).
#pragma once

#include <string>
#include <string_view>

namespace qvx {
namespace host {

std::string WideToCp1251(std::wstring_view text);
std::string Utf8ToCp1251(std::string_view text);
std::string Cp1251ToUtf8(std::string_view text);
std::wstring Cp1251ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

}  // namespace host
}  // namespace qvx
