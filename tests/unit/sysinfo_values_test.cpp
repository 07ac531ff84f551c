// Decoding what the system reports in coded form: the firmware's SMBIOS tables, the BIOS date
// text and the Windows version numbers.
#include <gtest/gtest.h>

#include "sysinfo/system_values.hpp"

namespace qvx {
namespace {

using sysinfo::VersionNumbers;

// One SMBIOS structure: its formatted area (type, length and handle filled in) and strings.
std::string Structure(uint8_t type, std::string formatted, std::vector<std::string> strings) {
  std::string s;
  s += static_cast<char>(type);
  // The length byte covers the four header bytes and the formatted area but not the strings, so
  // the BIOS structure with six formatted bytes has length 10. A reader has to find the end of the
  // strings by itself.
  s += static_cast<char>(formatted.size() + 4);
  s += std::string("\x01\x00", 2);
  s += formatted;
  for (const std::string& text : strings) {
    s += text;
    s += '\0';
  }
  // Two NULs end the structure in either case. After strings, the last one's own NUL is the first
  // of the two; without strings it has to be added here.
  if (strings.empty()) s += '\0';
  s += '\0';
  return s;
}

std::string Raw(const std::string& table, int32_t declared = -1) {
  const uint32_t length =
      declared < 0 ? static_cast<uint32_t>(table.size()) : static_cast<uint32_t>(declared);
  // The explicit length keeps the zero bytes in the prefix. Four bytes of prefix and four of
  // length make the eight that stand before the table.
  std::string raw("\x00\x03\x04\x00", 4);
  // The length is written lowest byte first. It can be declared different from the table's real
  // size, which is how the cases imitate a wrong length.
  for (int i = 0; i < 4; ++i) raw += static_cast<char>((length >> (8 * i)) & 0xFF);
  return raw + table;
}

// Type 0 with vendor 1, version 2, date 3: offsets 4, 5 and 8 of the structure.
const std::string kBios = Structure(0, std::string("\x01\x02\x00\x00\x03\x00", 6),
                                    {"SeaBIOS", " 1.16.2-debian ", "04/01/2014"});
const std::string kSystem =
    Structure(1, std::string("\x01\x02\x00\x00", 4), {"QEMU", "Standard PC"});
// Type 127 marks the end of the table; whatever follows it must not be read.
const std::string kEnd = Structure(127, "", {});

TEST(Smbios, BiosAndSystemTextsFromTheirStructures) {
  struct Case {
    const char* label;
    std::string raw;
    const char *vendor, *version, *date, *maker, *product;
  };
  // The cut at eight bytes past the BIOS structure leaves the second structure's header and
  // formatted area but none of its strings, so maker and product are empty. A declared length of
  // 100000 is limited to the bytes present. With only two formatted bytes the structure's length
  // is 6, so the date's index at offset 8 is outside it. A length of 2 is less than the header,
  // and the walk ends there without reaching the valid structure behind it.
  const Case kCases[] = {
      {"whole", Raw(Structure(4, "\x01", {"CPU"}) + kBios + kSystem + kEnd), "SeaBIOS",
       "1.16.2-debian", "04/01/2014", "QEMU", "Standard PC"},
      {"first of each only",
       Raw(kBios + kSystem + Structure(1, std::string("\x01\x00", 2), {"Other"}) + kEnd), "SeaBIOS",
       "1.16.2-debian", "04/01/2014", "QEMU", "Standard PC"},
      {"nothing after the end", Raw(kEnd + kBios), "", "", "", "", ""},
      {"cut in the strings", Raw((kBios + kSystem).substr(0, kBios.size() + 8)), "SeaBIOS",
       "1.16.2-debian", "04/01/2014", "", ""},
      {"declared shorter", Raw(kBios + kSystem, static_cast<int32_t>(kBios.size())), "SeaBIOS",
       "1.16.2-debian", "04/01/2014", "", ""},
      {"declared longer", Raw(kBios, 100000), "SeaBIOS", "1.16.2-debian", "04/01/2014", "", ""},
      {"string index past the strings",
       Raw(Structure(0, std::string("\x01\x07\x00\x00\x00\x00", 6), {"V"})), "V", "", "", "", ""},
      {"formatted area too short for the date",
       Raw(Structure(0, std::string("\x01\x02", 2), {"V", "1.0"})), "V", "1.0", "", "", ""},
      {"length below the header", Raw(std::string("\x00\x02\x00\x00", 4) + kBios), "", "", "", "",
       ""},
      {"empty", "", "", "", "", "", ""},
      {"header only", Raw(""), "", "", "", "", ""},
  };
  for (const Case& c : kCases) {
    const sysinfo::SmbiosValues v = sysinfo::ParseSmbios(c.raw);
    EXPECT_EQ(v.bios_vendor, c.vendor) << c.label;
    EXPECT_EQ(v.bios_version, c.version) << c.label;
    EXPECT_EQ(v.bios_date, c.date) << c.label;
    EXPECT_EQ(v.system_maker, c.maker) << c.label;
    EXPECT_EQ(v.system_product, c.product) << c.label;
  }
}

TEST(Smbios, BiosValuesByRole) {
  sysinfo::SmbiosValues v{"SeaBIOS", "1.16.2", "04/01/2014", "QEMU", "Standard PC"};
  sysinfo::Bios bios = sysinfo::BiosFromSmbios(v);
  EXPECT_EQ(bios.name, "1.16.2");
  EXPECT_EQ(bios.copyright, "SeaBIOS");
  EXPECT_EQ(bios.info, "QEMU Standard PC");
  ASSERT_TRUE(bios.date);
  EXPECT_EQ(bios.date->year, 2014);
  EXPECT_EQ(bios.date->month, 4);
  EXPECT_EQ(bios.date->day, 1);
  // With the maker gone, the information must be the product alone, without the blank that would
  // join the two.
  v.system_maker.clear();
  // A text that is no date leaves the date unset and does not disturb the other values.
  v.bios_date = "never";
  bios = sysinfo::BiosFromSmbios(v);
  EXPECT_EQ(bios.info, "Standard PC");
  EXPECT_FALSE(bios.date);
}

TEST(BiosDate, MonthDayYear) {
  struct Case {
    const char* text;
    int year, month, day;  // year 0: no date
  };
  // A year of two digits counts from 1900, so 99 is 1999, and a year of three digits is refused.
  // February 29 is accepted for 2000 but not for 1900, because a century is a leap year only when
  // 400 divides it. Signs, other separators and a third slash are refused as well.
  const Case kCases[] = {
      {"03/15/2004", 2004, 3, 15},   {"3/5/2004", 2004, 3, 5}, {"12/31/99", 1999, 12, 31},
      {" 02/29/2000 ", 2000, 2, 29}, {"02/29/1900", 0, 0, 0},  {"13/01/2004", 0, 0, 0},
      {"00/10/2004", 0, 0, 0},       {"01/32/2004", 0, 0, 0},  {"01/00/2004", 0, 0, 0},
      {"01/01/200", 0, 0, 0},        {"2004-03-15", 0, 0, 0},  {"", 0, 0, 0},
      {"01/01/", 0, 0, 0},           {"1/1/2004/", 0, 0, 0},   {"+1/01/2004", 0, 0, 0},
  };
  for (const Case& c : kCases) {
    const auto date = sysinfo::ParseBiosDate(c.text);
    if (c.year == 0) {
      EXPECT_FALSE(date) << c.text;
      continue;
    }
    // The next lines dereference the date, so the test has to stop here if there is none.
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->year, c.year) << c.text;
    EXPECT_EQ(date->month, c.month) << c.text;
    EXPECT_EQ(date->day, c.day) << c.text;
  }
}

TEST(WindowsVersionName, NameEditionAndServicePack) {
  struct Case {
    VersionNumbers v;
    const char *name, *edition, *pack;
  };
  // The platform is not set here and keeps its initial value; only the Windows 98 case changes it.
  auto nt = [](uint32_t major, uint32_t minor, uint32_t build, bool ws, uint16_t suite,
               uint32_t product, uint16_t sp) {
    VersionNumbers v;
    v.major = major;
    v.minor = minor;
    v.build = build;
    v.workstation = ws;
    v.suite = suite;
    v.product_type = product;
    v.service_pack = sp;
    return v;
  };
  VersionNumbers w98;
  w98.platform = 1;
  w98.major = 4;
  w98.minor = 10;
  // For major version 5 the edition comes from the workstation flag and the suite bits: 0x0200
  // gives "Home Edition", and 0x0002 on a server "Advanced Server". For 6 and later it comes from
  // the product type, and an unknown one such as 0x9999 leaves just the edition empty. Windows 10
  // and 11 share version 10.0, so only the build tells them apart, 19045 against 22631. A service
  // pack of zero gives no text.
  const Case kCases[] = {
      {w98, "Windows 98", "", ""},
      {nt(5, 1, 2600, true, 0, 0, 2), "Windows XP", "Professional", "SP2"},
      {nt(5, 1, 2600, true, 0x0200, 0, 3), "Windows XP", "Home Edition", "SP3"},
      {nt(5, 0, 2195, false, 0x0002, 0, 4), "Windows 2000", "Advanced Server", "SP4"},
      {nt(5, 2, 3790, false, 0, 0, 0), "Windows Server 2003", "Server", ""},
      {nt(6, 1, 7601, true, 0, 0x1C, 1), "Windows 7", "Ultimate", "SP1"},
      {nt(6, 1, 7601, true, 0, 0x30, 1), "Windows 7", "Professional", "SP1"},
      {nt(10, 0, 19045, true, 0, 0x30, 0), "Windows 10", "Professional", ""},
      {nt(10, 0, 22631, true, 0, 0x65, 0), "Windows 11", "Home", ""},
      {nt(10, 0, 20348, false, 0, 0x08, 0), "Windows Server 2022", "Datacenter", ""},
      {nt(10, 0, 17763, false, 0, 0x07, 0), "Windows Server 2019", "Server", ""},
      {nt(6, 1, 7601, true, 0, 0x9999, 0), "Windows 7", "", ""},
      {nt(11, 0, 1, true, 0, 0, 0), "", "", ""},
  };
  for (const Case& c : kCases) {
    const sysinfo::WindowsVersion w = sysinfo::NameWindowsVersion(c.v);
    EXPECT_EQ(w.name, c.name) << c.v.major << "." << c.v.minor << "." << c.v.build;
    EXPECT_EQ(w.edition, c.edition) << c.v.major << "." << c.v.minor << "." << c.v.build;
    EXPECT_EQ(w.service_pack, c.pack);
  }
}

}  // namespace
}  // namespace qvx
