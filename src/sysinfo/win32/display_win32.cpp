// Memory, screen, mouse, keyboard, printer, power, boot mode, the Windows version and the BIOS
// as Windows reports them. Texts are read in UTF-16 and converted to code page 1251.
#include <cwchar>

#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/system_values.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// Answers the system interface's questions about memory, screen, input, printer, power, boot mode,
// Windows version and BIOS by asking Windows afresh on each call. Most methods copy the results of
// one call into the program's own types. Version and BiosValues instead gather raw data through
// the helpers above them and leave the decoding to NameWindowsVersion, ParseSmbios and
// BiosFromSmbios. A failed query gives zero, an empty text, a default value or nullopt, depending
// on the method.
int32_t ScreenCaps(int index) {
  HDC dc = GetDC(nullptr);
  // The 0 returned here looks the same to the caller as a capability whose value is 0.
  if (!dc) return 0;
  const int value = GetDeviceCaps(dc, index);
  ReleaseDC(nullptr, dc);
  return value;
}

// The true version numbers: the plain version call reports what the host's manifest allows.
bool TrueVersion(OSVERSIONINFOEXW& info) {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  // ntdll is already loaded in every Windows process, so the handle is only looked up and needs no
  // release.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return false;
  auto get = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (!get) return false;
  info = OSVERSIONINFOEXW{};
  // The structure's size tells the call which form of it to fill, so it must be set first.
  info.dwOSVersionInfoSize = sizeof info;
  return get(&info) == 0;
}

constexpr DWORD kRawSmbiosProvider = 0x52534D42;  // 'RSMB'

std::string FirmwareTable() {
  const UINT size = GetSystemFirmwareTable(kRawSmbiosProvider, 0, nullptr, 0);
  if (size == 0) return std::string();
  std::string raw(size, '\0');
  const UINT got = GetSystemFirmwareTable(kRawSmbiosProvider, 0, &raw[0], size);
  // The first call gave only the size. Should the table have grown since, the second reports a
  // size larger than the buffer, and the result is dropped as a failure.
  if (got == 0 || got > size) return std::string();
  raw.resize(got);
  return raw;
}

void FillFromRegistry(SmbiosValues& v) {
  const std::string key = "HARDWARE\\DESCRIPTION\\System\\BIOS";
  auto fill = [&](std::string& field, const char* name) {
    // Only gaps are filled, field by field, so the firmware's own text wins and one result may mix
    // both sources. A missing registry value leaves the field empty.
    if (field.empty()) field = RegistryString(HKEY_LOCAL_MACHINE, key, name).value_or("");
  };
  fill(v.bios_vendor, "BIOSVendor");
  fill(v.bios_version, "BIOSVersion");
  fill(v.bios_date, "BIOSReleaseDate");
  fill(v.system_maker, "SystemManufacturer");
  fill(v.system_product, "SystemProductName");
}

}  // namespace

MemoryStatus Win32System::Memory() {
  MEMORYSTATUSEX m{};
  // The call fails unless the length is set beforehand.
  m.dwLength = sizeof m;
  MemoryStatus out;
  if (!GlobalMemoryStatusEx(&m)) return out;
  out.load = m.dwMemoryLoad;
  out.total_phys = m.ullTotalPhys;
  out.avail_phys = m.ullAvailPhys;
  out.total_page = m.ullTotalPageFile;
  out.avail_page = m.ullAvailPageFile;
  out.total_virtual = m.ullTotalVirtual;
  out.avail_virtual = m.ullAvailVirtual;
  return out;
}

Size Win32System::VirtualScreen() {
  // The size of the rectangle around all monitors, not of the primary one alone.
  return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int32_t Win32System::ColorResolution() { return ScreenCaps(COLORRES); }
int32_t Win32System::RefreshRate() { return ScreenCaps(VREFRESH); }
int32_t Win32System::MouseButtons() { return GetSystemMetrics(SM_CMOUSEBUTTONS); }
bool Win32System::WheelPresent() { return GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0; }

std::optional<Point> Win32System::CursorPosition() {
  POINT p;
  if (!GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

std::string Win32System::KeyboardLayoutName() {
  wchar_t buf[KL_NAMELENGTH] = {};
  if (!GetKeyboardLayoutNameW(buf)) return std::string();
  return Cp1251FromWide(std::wstring_view(buf, wcsnlen(buf, KL_NAMELENGTH)));
}

// 255 characters of room, as the value's 255-byte buffer has: each is one byte in code page
// 1251, so a long value is cut where it always was.
std::string Win32System::DefaultPrinter() {
  wchar_t buf[255];
  const DWORD n = GetProfileStringW(L"Windows", L"device", L"", buf, 255);
  // The count excludes the NUL and is at most 254 for a cut value; only that many characters of
  // the uninitialised buffer are read.
  return Cp1251FromWide(std::wstring_view(buf, n < 255 ? n : 0));
}

std::optional<PowerStatus> Win32System::Power() {
  SYSTEM_POWER_STATUS s;
  if (!GetSystemPowerStatus(&s)) return std::nullopt;
  PowerStatus p;
  p.ac_line = s.ACLineStatus;
  p.battery_flag = s.BatteryFlag;
  p.battery_percent = s.BatteryLifePercent;
  p.battery_seconds = s.BatteryLifeTime;
  return p;
}

int32_t Win32System::BootMode() { return GetSystemMetrics(SM_CLEANBOOT); }

WindowsVersion Win32System::Version() {
  OSVERSIONINFOEXW info;
  if (!TrueVersion(info)) {
    // Cleared again because TrueVersion can fail before it has touched the structure.
    info = OSVERSIONINFOEXW{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return WindowsVersion{};
  }
  VersionNumbers v;
  v.platform = info.dwPlatformId;
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  // Keeps the low 16 bits, so 0x040A08AE gives 0x08AE, which is 2222.
  v.build = info.dwBuildNumber & 0xFFFFu;
  // Domain controllers and plain servers both count as not a workstation and get the server names.
  v.workstation = info.wProductType == VER_NT_WORKSTATION;
  v.suite = info.wSuiteMask;
  v.service_pack = info.wServicePackMajor;
  DWORD product = 0;
  // Before version 6, or when the call fails, product_type stays 0; from version 6 on, that means
  // a name without an edition.
  if (v.major >= 6 &&
      GetProductInfo(v.major, v.minor, info.wServicePackMajor, info.wServicePackMinor, &product))
    v.product_type = product;
  return NameWindowsVersion(v);
}

Bios Win32System::BiosValues() {
  // The parsed values are strings of their own, so the raw table may go at the end of this
  // statement. The registry must fill the gaps before BiosFromSmbios joins the texts and parses
  // the date.
  SmbiosValues v = ParseSmbios(FirmwareTable());
  FillFromRegistry(v);
  return BiosFromSmbios(v);
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
