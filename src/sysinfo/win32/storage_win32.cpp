// Drives, volumes, directory searches, the standard folders and registry strings as Windows
// reports them. Every path and text goes through the UTF-16 calls and is converted from and to
// code page 1251 here, so that a Cyrillic folder, file or label reads right whatever the
// system's ANSI code page.
#include <shlobj.h>

#include <vector>

#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// An empty removable drive must fail quietly, not ask the user for a disk.
class QuietErrors {
 public:
  QuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {
    SetErrorMode(old_ | SEM_FAILCRITICALERRORS);
  }
  ~QuietErrors() { SetErrorMode(old_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  UINT old_;
};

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

// The text before the first NUL of `count` units, or all of them.
std::string UpToNul(const wchar_t* text, size_t count) {
  std::wstring_view view(text, count);
  return Cp1251FromWide(view.substr(0, view.find(L'\0')));
}

}  // namespace

std::optional<DiskSpace> Win32System::FreeSpace(const std::string& root) {
  QuietErrors quiet;
  ULARGE_INTEGER available, total, free;
  const std::wstring wide = WideFromCp1251(root);
  if (!GetDiskFreeSpaceExW(root.empty() ? nullptr : wide.c_str(), &available, &total, &free))
    return std::nullopt;
  DiskSpace d;
  d.free_to_caller = available.QuadPart > static_cast<ULONGLONG>(INT64_MAX)
                         ? INT64_MAX
                         : static_cast<int64_t>(available.QuadPart);
  d.total = total.QuadPart;
  return d;
}

std::optional<std::string> Win32System::LogicalDriveStrings() {
  std::vector<wchar_t> buf(10000, L'\0');
  const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(buf.size()), buf.data());
  if (n == 0 || n >= buf.size()) return std::nullopt;
  return Cp1251FromWide(std::wstring_view(buf.data(), n + 1));
}

std::optional<Volume> Win32System::VolumeOf(const std::string& root) {
  QuietErrors quiet;
  wchar_t label[MAX_PATH + 1] = {};
  wchar_t file_system[MAX_PATH + 1] = {};
  DWORD serial = 0, max_component = 0, flags = 0;
  if (!GetVolumeInformationW(WideFromCp1251(root).c_str(), label, MAX_PATH + 1, &serial,
                             &max_component, &flags, file_system, MAX_PATH + 1))
    return std::nullopt;
  return Volume{UpToNul(label, MAX_PATH + 1), serial, UpToNul(file_system, MAX_PATH + 1)};
}

std::vector<uint64_t> Win32System::MatchingEntrySizes(const std::string& pattern) {
  std::vector<uint64_t> sizes;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WideFromCp1251(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return sizes;
  do {
    sizes.push_back((static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return sizes;
}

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

std::optional<std::string> Win32System::MachineValue(const std::string& key,
                                                     const std::string& value) {
  return RegistryString(HKEY_LOCAL_MACHINE, key, value);
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
