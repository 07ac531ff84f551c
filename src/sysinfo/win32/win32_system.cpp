// The system the plug-in queries on Windows, and what its area files share: the text before a
// NUL and the registry's strings, converted from UTF-16 to code page 1251.
#include <vector>

#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {

// Half a second of counting for the clock.
std::unique_ptr<System> MakeSystem() { return std::make_unique<win32::Win32System>(500); }

namespace win32 {

// The text before the first NUL of `count` units, or all of them.
std::string UpToNul(const wchar_t* text, size_t count) {
  std::wstring_view view(text, count);
  return Cp1251FromWide(view.substr(0, view.find(L'\0')));
}

std::optional<std::string> RegistryString(HKEY root, const std::string& key,
                                          const std::string& value) {
  HKEY handle;
  if (RegOpenKeyExW(root, WideFromCp1251(key).c_str(), 0, KEY_QUERY_VALUE, &handle) !=
      ERROR_SUCCESS)
    return std::nullopt;
  const std::wstring name = WideFromCp1251(value);
  std::optional<std::string> out;
  for (int attempt = 0; attempt < 4 && !out; ++attempt) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      break;
    if (type != REG_SZ && type != REG_EXPAND_SZ) break;
    // The size is in bytes; an odd last byte is no whole character.
    std::vector<wchar_t> buf(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    const LONG r = RegQueryValueExW(handle, name.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(buf.data()), &got);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS || got > size) break;
    // A stored string need not end with its NUL.
    out = UpToNul(buf.data(), got / sizeof(wchar_t));
  }
  RegCloseKey(handle);
  return out;
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
