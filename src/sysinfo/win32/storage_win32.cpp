// Drives, volumes, directory searches, the standard folders and registry strings as Windows
// reports them.
#include <shlobj.h>

#include <vector>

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
  std::vector<char> buf(MAX_PATH + 1);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const UINT n = call(buf.data(), static_cast<UINT>(buf.size()));
    if (n == 0) return std::nullopt;
    if (n < buf.size()) return std::string(buf.data(), n);
    buf.assign(n + 1, '\0');
  }
  return std::nullopt;
}

}  // namespace

std::optional<DiskSpace> Win32System::FreeSpace(const std::string& root) {
  QuietErrors quiet;
  ULARGE_INTEGER available, total, free;
  if (!GetDiskFreeSpaceExA(root.empty() ? nullptr : root.c_str(), &available, &total, &free))
    return std::nullopt;
  DiskSpace d;
  d.free_to_caller = available.QuadPart > static_cast<ULONGLONG>(INT64_MAX)
                         ? INT64_MAX
                         : static_cast<int64_t>(available.QuadPart);
  d.total = total.QuadPart;
  return d;
}

std::optional<std::string> Win32System::LogicalDriveStrings() {
  std::vector<char> buf(10000, '\0');
  const DWORD n = GetLogicalDriveStringsA(static_cast<DWORD>(buf.size()), buf.data());
  if (n == 0 || n >= buf.size()) return std::nullopt;
  return std::string(buf.data(), n + 1);
}

std::optional<Volume> Win32System::VolumeOf(const std::string& root) {
  QuietErrors quiet;
  char label[MAX_PATH + 1] = {};
  char file_system[MAX_PATH + 1] = {};
  DWORD serial = 0, max_component = 0, flags = 0;
  if (!GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &max_component, &flags,
                             file_system, sizeof file_system))
    return std::nullopt;
  return Volume{label, serial, file_system};
}

std::vector<uint64_t> Win32System::MatchingEntrySizes(const std::string& pattern) {
  std::vector<uint64_t> sizes;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return sizes;
  do {
    sizes.push_back((static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return sizes;
}

std::optional<std::string> Win32System::TempPath() {
  std::vector<char> buf(10000, '\0');
  const DWORD n = GetTempPathA(static_cast<DWORD>(buf.size()), buf.data());
  if (n == 0 || n >= buf.size()) return std::nullopt;
  return std::string(buf.data(), n);
}

std::optional<std::string> Win32System::CurrentDirectory() {
  return GrowingCall([](char* b, UINT n) { return GetCurrentDirectoryA(n, b); });
}

std::optional<std::string> Win32System::WindowsDirectory() {
  return GrowingCall([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
}

std::optional<std::string> Win32System::SystemDirectory() {
  return GrowingCall([](char* b, UINT n) { return GetSystemDirectoryA(b, n); });
}

std::optional<std::string> Win32System::ShellFolder(int csidl) {
  char path[MAX_PATH + 1] = {};
  if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return std::nullopt;
  return std::string(path);
}

std::optional<std::string> RegistryString(HKEY root, const std::string& key,
                                          const std::string& value) {
  HKEY handle;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
    return std::nullopt;
  std::optional<std::string> out;
  for (int attempt = 0; attempt < 4 && !out; ++attempt) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(handle, value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      break;
    if (type != REG_SZ && type != REG_EXPAND_SZ) break;
    std::vector<char> buf(size + 1, '\0');
    DWORD got = size;
    const LONG r = RegQueryValueExA(handle, value.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(buf.data()), &got);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS || got > size) break;
    // A stored string need not end with its NUL.
    out = std::string(buf.data(), got);
    out->resize(out->find('\0') == std::string::npos ? out->size() : out->find('\0'));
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
