// The BIOS as the firmware's SMBIOS table records it, with the registry's copy of its strings
// where the table has none.
#include "sysinfo/system_values.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

constexpr DWORD kRawSmbiosProvider = 0x52534D42;  // 'RSMB'

std::string FirmwareTable() {
  const UINT size = GetSystemFirmwareTable(kRawSmbiosProvider, 0, nullptr, 0);
  if (size == 0) return std::string();
  std::string raw(size, '\0');
  const UINT got = GetSystemFirmwareTable(kRawSmbiosProvider, 0, &raw[0], size);
  if (got == 0 || got > size) return std::string();
  raw.resize(got);
  return raw;
}

void FillFromRegistry(SmbiosValues& v) {
  const std::string key = "HARDWARE\\DESCRIPTION\\System\\BIOS";
  auto fill = [&](std::string& field, const char* name) {
    if (field.empty()) field = RegistryString(HKEY_LOCAL_MACHINE, key, name).value_or("");
  };
  fill(v.bios_vendor, "BIOSVendor");
  fill(v.bios_version, "BIOSVersion");
  fill(v.bios_date, "BIOSReleaseDate");
  fill(v.system_maker, "SystemManufacturer");
  fill(v.system_product, "SystemProductName");
}

}  // namespace

Bios Win32System::BiosValues() {
  SmbiosValues v = ParseSmbios(FirmwareTable());
  FillFromRegistry(v);
  return BiosFromSmbios(v);
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
