// Drives, volumes and directory searches as Windows reports them. Every path and text goes
// through the UTF-16 calls and is converted from and to code page 1251 here, so that a Cyrillic
// file or label reads right whatever the system's ANSI code page.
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

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
