// Decoding the firmware tables, the BIOS date and the Windows version numbers into texts.
#include "sysinfo/system_values.hpp"

#include <cstring>
#include <vector>

#include "common/date_time.hpp"
#include "common/trim.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Turns coded system data into readable texts along two separate paths. ParseSmbios walks the
// firmware table structure by structure: ReadStrings collects the texts behind each one and finds
// where the next begins, and StringAt resolves a field's string number against them.
// BiosFromSmbios then arranges these values and passes the date text through ParseBiosDate.
// NameWindowsVersion works from numbers alone, using NtName and NtEdition for the NT family. No
// state is kept between calls, and input that cannot be decoded gives empty texts or nullopt.
uint32_t Le32(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

// The strings that follow one structure's formatted area, and where the next structure starts.
struct StringSet {
  // Views into the caller's table, valid only while that data lives; StringAt copies out what is
  // kept.
  std::vector<std::string_view> strings;
  // Stays npos when the end of the set was not found, which makes ParseSmbios stop after this
  // structure.
  size_t next = std::string_view::npos;
};

StringSet ReadStrings(std::string_view table, size_t from) {
  StringSet set;
  size_t p = from;
  // A structure without strings still ends in two NULs. The loop below would find the same next
  // position but record an empty string.
  if (p + 1 < table.size() && table[p] == '\0' && table[p + 1] == '\0') {
    set.next = p + 2;
    return set;
  }
  while (p < table.size()) {
    const size_t end = table.find('\0', p);
    if (end == std::string_view::npos) return set;
    set.strings.push_back(table.substr(p, end - p));
    p = end + 1;
    // A NUL right after a string's own NUL closes the set. With "ACME" at 24 and "1.2" at 29, p
    // becomes 33, the closing NUL is there, and the next structure starts at 34.
    if (p < table.size() && table[p] == '\0') {
      set.next = p + 1;
      return set;
    }
  }
  return set;
}

std::string StringAt(std::string_view table, size_t structure, size_t length, size_t offset,
                     const StringSet& set) {
  // A structure may be too short to hold the field: with a formatted length of 8, offset 8 would
  // already read the first byte of the strings.
  if (offset >= length) return std::string();
  const unsigned index = static_cast<unsigned char>(table[structure + offset]);
  // String numbers count from 1, and 0 means the field has no text.
  if (index == 0 || index > set.strings.size()) return std::string();
  return std::string(Trim(set.strings[index - 1]));
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Needs digits only and does not check for overflow; ParseBiosDate tests both the characters and
// the length before calling it.
int Number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

SmbiosValues ParseSmbios(std::string_view raw) {
  SmbiosValues out;
  if (raw.size() < 8) return out;
  const uint32_t length = Le32(raw, 4);
  std::string_view table = raw.substr(8);
  // A stated length beyond the data is ignored, and a shorter one cuts off the bytes after the
  // table.
  if (length < table.size()) table = table.substr(0, length);
  bool have_bios = false, have_system = false;
  size_t p = 0;
  while (p + 4 <= table.size()) {
    const unsigned type = static_cast<unsigned char>(table[p]);
    const size_t formatted = static_cast<unsigned char>(table[p + 1]);
    // The header alone takes four bytes, so a smaller length is damage. Stopping here keeps the
    // values already read, and StringAt can rely on the formatted area lying inside the table.
    if (formatted < 4 || p + formatted > table.size()) break;
    // Read for every structure, wanted or not, because only the end of its strings tells where the
    // next one starts.
    const StringSet set = ReadStrings(table, p + formatted);
    // The first structure of each type wins; a later duplicate cannot overwrite its values.
    if (type == 0 && !have_bios) {
      have_bios = true;
      out.bios_vendor = StringAt(table, p, formatted, 4, set);
      out.bios_version = StringAt(table, p, formatted, 5, set);
      out.bios_date = StringAt(table, p, formatted, 8, set);
    } else if (type == 1 && !have_system) {
      have_system = true;
      out.system_maker = StringAt(table, p, formatted, 4, set);
      out.system_product = StringAt(table, p, formatted, 5, set);
    }
    // Type 127 marks the end of the table.
    if (type == 127 || set.next == std::string_view::npos) break;
    p = set.next;
  }
  return out;
}

std::optional<CivilDate> ParseBiosDate(std::string_view text) {
  text = Trim(text);
  const size_t a = text.find('/');
  if (a == std::string_view::npos) return std::nullopt;
  const size_t b = text.find('/', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const std::string_view m = text.substr(0, a), d = text.substr(a + 1, b - a - 1),
                         y = text.substr(b + 1);
  if (!AllDigits(m) || !AllDigits(d) || !AllDigits(y)) return std::nullopt;
  // Limiting the lengths before the conversion keeps Number within range.
  if (m.size() > 2 || d.size() > 2 || (y.size() != 2 && y.size() != 4)) return std::nullopt;
  CivilDate date{Number(y), Number(m), Number(d)};
  // "07/15/98" gives 98 + 1900 = 1998, and "00" gives 1900.
  if (y.size() == 2) date.year += 1900;
  // The month is tested first, so DaysInMonth is asked only about months 1 to 12.
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month) || date.year < 1)
    return std::nullopt;
  return date;
}

Bios BiosFromSmbios(const SmbiosValues& values) {
  Bios bios;
  bios.name = values.bios_version;
  bios.copyright = values.bios_vendor;
  bios.info = values.system_maker;
  // The space goes in only between two texts, so a lone maker or product gets no stray blank.
  if (!values.system_maker.empty() && !values.system_product.empty()) bios.info += " ";
  bios.info += values.system_product;
  bios.date = ParseBiosDate(values.bios_date);
  return bios;
}

namespace {

std::string NtName(const VersionNumbers& v) {
  const bool ws = v.workstation;
  switch (v.major) {
    case 3:
      return "Windows NT 3." + std::to_string(v.minor);
    case 4:
      return "Windows NT 4.0";
    case 5:
      if (v.minor == 0) return "Windows 2000";
      if (v.minor == 1) return "Windows XP";
      if (v.minor == 2) return ws ? "Windows XP" : "Windows Server 2003";
      return std::string();
    case 6:
      if (v.minor == 0) return ws ? "Windows Vista" : "Windows Server 2008";
      if (v.minor == 1) return ws ? "Windows 7" : "Windows Server 2008 R2";
      if (v.minor == 2) return ws ? "Windows 8" : "Windows Server 2012";
      if (v.minor == 3) return ws ? "Windows 8.1" : "Windows Server 2012 R2";
      return std::string();
    case 10:
      if (v.minor != 0) return std::string();
      // Both report version 10.0, so the build alone separates them: 19045 is Windows 10, 22000 is
      // Windows 11.
      if (ws) return v.build >= 22000 ? "Windows 11" : "Windows 10";
      // Highest threshold first, as each test also accepts every later build: 20348 fails the
      // first test and stops at Windows Server 2022.
      if (v.build >= 26100) return "Windows Server 2025";
      if (v.build >= 20348) return "Windows Server 2022";
      if (v.build >= 17763) return "Windows Server 2019";
      return "Windows Server 2016";
    default:
      return std::string();
  }
}

// The product types of the product information that name an edition plainly.
struct Product {
  uint32_t type;
  const char* edition;
};

constexpr Product kProducts[] = {
    {0x01, "Ultimate"},
    {0x02, "Home Basic"},
    {0x03, "Home Premium"},
    {0x04, "Enterprise"},
    {0x05, "Home Basic"},
    {0x06, "Business"},
    {0x07, "Server"},
    {0x08, "Datacenter"},
    {0x0A, "Enterprise"},
    {0x0B, "Starter"},
    {0x0C, "Datacenter"},
    {0x0D, "Server"},
    {0x0E, "Enterprise"},
    {0x10, "Business"},
    {0x11, "Web Server"},
    {0x1A, "Home Premium"},
    {0x1B, "Enterprise"},
    {0x1C, "Ultimate"},
    {0x2F, "Starter"},
    {0x30, "Professional"},
    {0x31, "Professional"},
    {0x46, "Enterprise"},
    {0x48, "Enterprise"},
    {0x62, "Home"},
    {0x63, "Home"},
    {0x64, "Home"},
    {0x65, "Home"},
    {0x79, "Education"},
    {0x7A, "Education"},
    {0x7D, "Enterprise"},
    {0x7E, "Enterprise"},
    {0xA1, "Pro for Workstations"},
    {0xA2, "Pro for Workstations"},
    {0xA4, "Pro Education"},
    {0xA5, "Pro Education"},
};

constexpr uint16_t kSuiteEnterprise = 0x0002;
constexpr uint16_t kSuiteDatacenter = 0x0080;
constexpr uint16_t kSuitePersonal = 0x0200;
constexpr uint16_t kSuiteBlade = 0x0400;

std::string NtEdition(const VersionNumbers& v) {
  // From version 6 on only the product information tells the edition.
  if (v.major >= 6) {
    for (const Product& p : kProducts)
      if (p.type == v.product_type) return p.edition;
    // A type not in the table, including 0 for none, leaves the edition empty.
    return std::string();
  }
  if (v.workstation) {
    if (v.major < 5) return "Workstation";
    return (v.suite & kSuitePersonal) ? "Home Edition" : "Professional";
  }
  // The order decides when several bits are set: a mask of 0x0082 has both the Datacenter and the
  // Enterprise bit and gives "Datacenter Server".
  if (v.suite & kSuiteDatacenter) return "Datacenter Server";
  if (v.suite & kSuiteEnterprise)
    return v.major == 5 && v.minor == 0 ? "Advanced Server" : "Enterprise Server";
  if (v.suite & kSuiteBlade) return "Web Server";
  return "Server";
}

}  // namespace

WindowsVersion NameWindowsVersion(const VersionNumbers& v) {
  WindowsVersion out;
  if (v.platform == 1) {
    if (v.major == 4 && v.minor == 0) out.name = "Windows 95";
    if (v.major == 4 && v.minor == 10) out.name = "Windows 98";
    if (v.major == 4 && v.minor == 90) out.name = "Windows ME";
  } else if (v.platform == 2) {
    out.name = NtName(v);
    out.edition = NtEdition(v);
  }
  // Applies to either platform, even when no name was found; 2 gives "SP2".
  if (v.service_pack > 0) out.service_pack = "SP" + std::to_string(v.service_pack);
  return out;
}

}  // namespace sysinfo
}  // namespace qvx
