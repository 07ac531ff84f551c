// Windows itself: the boot mode and the version, named from its numbers and product type.
#include "sysinfo/system_values.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// The true version numbers: the plain version call reports what the host's manifest allows.
bool TrueVersion(OSVERSIONINFOEXW& info) {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return false;
  auto get = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (!get) return false;
  info = OSVERSIONINFOEXW{};
  info.dwOSVersionInfoSize = sizeof info;
  return get(&info) == 0;
}

}  // namespace

int32_t Win32System::BootMode() { return GetSystemMetrics(SM_CLEANBOOT); }

WindowsVersion Win32System::Version() {
  OSVERSIONINFOEXW info;
  if (!TrueVersion(info)) {
    info = OSVERSIONINFOEXW{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return WindowsVersion{};
  }
  VersionNumbers v;
  v.platform = info.dwPlatformId;
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  v.build = info.dwBuildNumber & 0xFFFFu;
  v.workstation = info.wProductType == VER_NT_WORKSTATION;
  v.suite = info.wSuiteMask;
  v.service_pack = info.wServicePackMajor;
  DWORD product = 0;
  if (v.major >= 6 &&
      GetProductInfo(v.major, v.minor, info.wServicePackMajor, info.wServicePackMinor, &product))
    v.product_type = product;
  return NameWindowsVersion(v);
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
