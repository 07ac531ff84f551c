// The texts the system reports in coded form, decoded without Windows: the BIOS values of the
// firmware's SMBIOS tables, the BIOS date text, and the names of Windows versions and editions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/system.hpp"

namespace qvx {
namespace sysinfo {

struct SmbiosValues {
  std::string bios_vendor;
  std::string bios_version;
  std::string bios_date;  // as stored, "MM/DD/YYYY"
  std::string system_maker;
  std::string system_product;
};

// The raw SMBIOS data as Windows hands it out: a header of eight bytes (calling method,
// major and minor version, revision, the table length) and then the structures. A table that
// ends early or lies about its lengths gives what could be read before the fault.
SmbiosValues ParseSmbios(std::string_view raw);

// "MM/DD/YYYY", or "MM/DD/YY" meaning 19YY; nullopt for anything that is not a real date.
std::optional<CivilDate> ParseBiosDate(std::string_view text);

// The BIOS values from the firmware's texts: its version names it, its maker signs it, and the
// computer it serves is its information text.
Bios BiosFromSmbios(const SmbiosValues& values);

struct VersionNumbers {
  uint32_t platform = 2;  // 1 for Windows 95, 98 and ME, 2 for the NT family
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  bool workstation = true;
  uint16_t suite = 0;         // the suite mask
  uint32_t product_type = 0;  // what the product information gives from version 6 on; 0 if none
  uint16_t service_pack = 0;
};

WindowsVersion NameWindowsVersion(const VersionNumbers& v);

}  // namespace sysinfo
}  // namespace qvx
