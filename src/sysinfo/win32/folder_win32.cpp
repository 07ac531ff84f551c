// The standard folders as Windows reports them: the temporary, current, Windows and system
// directories, the shell's folders and the folders named in the machine's registry. Every path
// comes through the UTF-16 calls and is converted to code page 1251 here, so that a Cyrillic
// folder reads right whatever the system's ANSI code page.
#include <shlobj.h>

#include <vector>

#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// A directory call that reports the size it needs when the buffer is too small.
template <typename Call>
std::optional<std::string> GrowingCall(Call call) {
  std::vector<wchar_t> buf(MAX_PATH + 1);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const UINT n = call(buf.data(), static_cast<UINT>(buf.size()));
    if (n == 0) return std::nullopt;
    if (n < buf.size()) return Cp1251FromWide(std::wstring_view(buf.data(), n));
    buf.assign(n + 1, L'\0');
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Win32System::TempPath() {
  std::vector<wchar_t> buf(10000, L'\0');
  const DWORD n = GetTempPathW(static_cast<DWORD>(buf.size()), buf.data());
  if (n == 0 || n >= buf.size()) return std::nullopt;
  return Cp1251FromWide(std::wstring_view(buf.data(), n));
}

std::optional<std::string> Win32System::CurrentDirectory() {
  return GrowingCall([](wchar_t* b, UINT n) { return GetCurrentDirectoryW(n, b); });
}

std::optional<std::string> Win32System::WindowsDirectory() {
  return GrowingCall([](wchar_t* b, UINT n) { return GetWindowsDirectoryW(b, n); });
}

std::optional<std::string> Win32System::SystemDirectory() {
  return GrowingCall([](wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); });
}

std::optional<std::string> Win32System::ShellFolder(int csidl) {
  wchar_t path[MAX_PATH + 1] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return std::nullopt;
  return UpToNul(path, MAX_PATH + 1);
}

std::optional<std::string> Win32System::MachineValue(const std::string& key,
                                                     const std::string& value) {
  return RegistryString(HKEY_LOCAL_MACHINE, key, value);
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
