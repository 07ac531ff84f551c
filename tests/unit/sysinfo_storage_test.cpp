// The drive, volume, file and folder macros over a fake machine.
#include <gtest/gtest.h>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "fakes/fake_system.hpp"
#include "fakes/macro_runner.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;
using testing::FakeSystem;
using testing::MacroRunner;

using Machine = testing::FakeMachine;

TEST(DriveMacros, TheFirstCharacterNamesTheDrive) {
  struct Case {
    std::vector<std::string> params;
    std::vector<std::string> queried;  // the root paths asked for
    std::string_view expected;
  };
  // After lower case is raised, the accepted characters run from '@' to 'Z'. The rows '?' and '['
  // are the direct neighbours of that range, and '@', one below 'A', asks with an empty root path.
  // Drives Z and A are asked about and not found, while '?' is refused without asking; both answer
  // -1, so only the list of queries tells them apart.
  const Case kCases[] = {
      {{"c"}, {"C:\\"}, "1000"},
      {{"C"}, {"C:\\"}, "1000"},
      {{"C:\\"}, {"C:\\"}, "1000"},
      {{"z"}, {"Z:\\"}, "-1"},
      {{"A"}, {"A:\\"}, "-1"},
      {{"@"}, {""}, "77"},
      // Characters that name no drive are not asked about.
      {{"?"}, {}, "-1"},
      {{"["}, {}, "-1"},
      {{"1"}, {}, "-1"},
      {{"\xC0"}, {}, "-1"},
      {{""}, {}, "-1"},
      {{}, {}, QVX_TEXT("задайте диск!")},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.disks["C:\\"] = {1000, 4000};
    m.system.disks[""] = {77, 100};
    EXPECT_EQ(m.Run("QVXDRVFREE", c.params), c.expected) << (c.params.empty() ? "-" : c.params[0]);
    // Comparing the whole list also proves that a drive is asked about just once, and that only
    // the first character of "C:\" is used.
    EXPECT_EQ(m.system.disk_queries, c.queried);
  }
}

TEST(DriveMacros, NoParameterCountAsksForADriveWhateverTheHostHolds) {
  for (const char* name : {"QVXDRVFREE", "QVXDRVFREEK", "QVXDRVFREEM", "QVXDRVFREEP"}) {
    Machine m;
    m.system.disks["C:\\"] = {1000, 4000};
    FakeProvider params, data;
    params.params = {"C"};
    // The parameter "C" is present and its drive exists, but the count says zero. The count
    // decides, so the macros must ask for a drive and must not query the disk.
    params.item_count = 0;
    EXPECT_EQ(m.runner.Run(name, params, data).Text(), QVX_TEXT("задайте диск!")) << name;
    EXPECT_TRUE(m.system.disk_queries.empty());
  }
}

TEST(DriveMacros, KilobytesAndMegabytesRoundHalvesToEven) {
  struct Case {
    std::optional<int64_t> free;
    const char *k, *m;
  };
  // 1536 bytes are 1.5K and round to 2, and 2560 bytes are 2.5K and also round to 2, as ties go to
  // the even number. INT64_MAX divided by 1024 lies just below 9007199254740992 and rounds up to
  // it. A drive that cannot be read gives "0K" and "0M" here, unlike QVXDRVFREE with its -1.
  const Case kCases[] = {
      {1536, "2K", "0M"},
      {2560, "2K", "0M"},
      {1048575, "1024K", "1M"},
      {1572864, "1536K", "2M"},
      {2621440, "2560K", "2M"},
      {0, "0K", "0M"},
      {INT64_MAX, "9007199254740992K", "8796093022208M"},
      {std::nullopt, "0K", "0M"},
  };
  for (const Case& c : kCases) {
    Machine m;
    // The total of 1 is deliberately useless: these two macros depend on the free bytes alone.
    if (c.free) m.system.disks["D:\\"] = {*c.free, 1};
    EXPECT_EQ(m.Run("QVXDRVFREEK", {"d"}), c.k);
    EXPECT_EQ(m.Run("QVXDRVFREEM", {"d"}), c.m);
  }
}

TEST(DriveMacros, PercentSetsTheCallersFreeBytesAgainstTheTotal) {
  struct Case {
    std::vector<std::string> params;
    std::optional<sysinfo::DiskSpace> disk;
    std::string_view expected;
  };
  // One eighth is 12.5 and goes to 12, three eighths are 37.5 and go to 38. A total of zero gives
  // the empty text instead of a division by zero, and so do an unreadable disk and a character
  // that names no drive. Only a missing parameter brings the request for a drive.
  const Case kCases[] = {
      {{"C"}, sysinfo::DiskSpace{37, 100}, "37%"},
      {{"C"}, sysinfo::DiskSpace{1, 8}, "12%"},
      {{"C"}, sysinfo::DiskSpace{3, 8}, "38%"},
      {{"C"}, sysinfo::DiskSpace{0, 8}, "0%"},
      {{"C"}, sysinfo::DiskSpace{100, 100}, "100%"},
      {{"C"}, sysinfo::DiskSpace{80424202240, 270553174016}, "30%"},
      {{"C"}, sysinfo::DiskSpace{5, 0}, ""},
      {{"C"}, std::nullopt, ""},
      {{"!"}, sysinfo::DiskSpace{37, 100}, ""},
      {{""}, sysinfo::DiskSpace{37, 100}, ""},
      {{}, sysinfo::DiskSpace{37, 100}, QVX_TEXT("задайте диск!")},
  };
  for (const Case& c : kCases) {
    Machine m;
    // The disk is present in the rows with "!" and with the empty parameter as well, so their
    // empty result can come only from the parameter.
    if (c.disk) m.system.disks["C:\\"] = *c.disk;
    EXPECT_EQ(m.Run("QVXDRVFREEP", c.params), c.expected);
  }
}

TEST(DriveMacros, DriveListEndsEveryRootWithABlank) {
  struct Case {
    std::optional<std::string> buffer;
    std::string_view expected;
  };
  // Each root ends with a NUL, which becomes a blank, and an empty entry ends the list. The length
  // 13 covers three roots of four bytes plus the closing NUL. In the third row "junk" stands
  // behind that empty entry and is not reached; in the fourth there is no NUL, so no blank is
  // added.
  const Case kCases[] = {
      {std::string("A:\\\0C:\\\0D:\\\0", 13), "A:\\ C:\\ D:\\ "},
      {std::string("C:\\\0", 4), "C:\\ "},
      {std::string("C:\\\0\0junk", 9), "C:\\ "},
      {std::string("C:\\", 3), "C:\\"},
      {std::nullopt, ""},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.drive_strings = c.buffer;
    EXPECT_EQ(m.Run("QVXDRVLIST"), c.expected);
  }
  // The walk stops after 9999 bytes, as the buffer it reads from ends there.
  std::string big(10000, 'x');
  // Bytes 0 to 2 are the first entry and bytes 4 to 9998 the second, 9995 characters long. The NUL
  // at 9999 lies outside the part that is read, so no blank follows the second entry.
  big[3] = '\0';
  big[9999] = '\0';
  EXPECT_EQ(sysinfo::DriveListText(big), "xxx " + std::string(9995, 'x'));
}

TEST(VolumeMacros, TheWholeParameterMakesTheRootPath) {
  struct Case {
    std::vector<std::string> params;
    std::string_view name, serial, fs;
  };
  // The second parameter replaces a label that is empty or cannot be read, and touches only
  // QVXVOLNAME. A volume with serial number zero still shows "0000-0000", whereas a volume that is
  // not found shows nothing.
  const Case kCases[] = {
      {{"C"}, "SYSTEM", "1C2A-09F3", "NTFS"},
      {{"C", std::string(QVX_TEXT("нет метки"))}, "SYSTEM", "1C2A-09F3", "NTFS"},
      {{"D", std::string(QVX_TEXT("нет метки"))}, QVX_TEXT("нет метки"), "0000-0000", "FAT32"},
      {{"D"}, "", "0000-0000", "FAT32"},
      {{"E"}, "", "00AB-CDEF", "CDFS"},
      // "C:" makes "C::\", which no volume has.
      {{"C:", std::string(QVX_TEXT("нет метки"))}, QVX_TEXT("нет метки"), "", ""},
      {{"", "x"}, "x", "", ""},
      {{}, "", "", ""},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.volumes["C:\\"] = {"SYSTEM", 0x1C2A09F3u, "NTFS"};
    m.system.volumes["D:\\"] = {"", 0, "FAT32"};
    // The number has only six hexadecimal digits and must be padded to eight before it is split in
    // the middle: 00AB-CDEF.
    m.system.volumes["E:\\"] = {"", 0xABCDEFu, "CDFS"};
    EXPECT_EQ(m.Run("QVXVOLNAME", c.params), c.name);
    EXPECT_EQ(m.Run("QVXVOLSNUM", c.params), c.serial);
    EXPECT_EQ(m.Run("QVXVOLFS", c.params), c.fs);
  }
  // A fresh machine is used so that the list of queries holds this one call. It shows that "C:" is
  // passed on whole as "C::\", where the drive macros would have taken only the letter.
  Machine m;
  m.Run("QVXVOLFS", {"C:"});
  EXPECT_EQ(m.system.volume_queries, std::vector<std::string>{"C::\\"});
  EXPECT_EQ(sysinfo::VolumeSerialText(0xFFFFFFFFu), "FFFF-FFFF");
}

TEST(FileMacros, PatternJoinsFolderAndMask) {
  struct Case {
    std::vector<std::string> params;
    const char* pattern;
  };
  // A backslash is put between folder and mask unless the folder already ends in one, and a
  // missing or empty mask becomes "*.*". Nothing is trimmed: in the last row the folder ends in a
  // blank, so it gets a backslash after that blank.
  const Case kCases[] = {
      {{"C:\\Mail", "*.msg"}, "C:\\Mail\\*.msg"},
      {{"C:\\Mail\\", "*.msg"}, "C:\\Mail\\*.msg"},
      {{"C:\\Mail"}, "C:\\Mail\\*.*"},
      {{"C:\\Mail", ""}, "C:\\Mail\\*.*"},
      {{"", ""}, "\\*.*"},
      {{}, "\\*.*"},
      {{"C:\\", "a?.txt"}, "C:\\a?.txt"},
      {{" C:\\x ", " *.txt"}, " C:\\x \\ *.txt"},
  };
  for (const Case& c : kCases) {
    Machine m;
    // The macro is run only for the search it makes; its result does not matter here.
    m.Run("QVXFILESCOUNT", c.params);
    EXPECT_EQ(m.system.pattern_queries, std::vector<std::string>{c.pattern});
  }
}

TEST(FileMacros, CountAndSizesOfTheMatchingEntries) {
  struct Case {
    std::vector<uint64_t> sizes;
    char separator;
    const char *count, *bytes, *k, *m;
  };
  // Entries of size zero count too, so the second row has 4 entries and 1536 bytes, which is 1.50K
  // but only 0.0015M and therefore "0.00M". Dividing INT64_MAX by 1024 or 1048576 leaves a value
  // just under a whole number, which two decimals round up.
  const Case kCases[] = {
      {{}, '.', "0", "0", "0.00K", "0.00M"},
      {{0, 0, 1024, 512}, '.', "4", "1536", "1.50K", "0.00M"},
      {{1048576, 524288}, ',', "2", "1572864", "1536,00K", "1,50M"},
      // Files of 2 GiB and more count at their full size.
      {{3221225472ull, 1}, '.', "2", "3221225473", "3145728.00K", "3072.00M"},
      {{INT64_MAX}, '.', "1", "9223372036854775807", "9007199254740992.00K", "8796093022208.00M"},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.runner.locale.decimal_separator = c.separator;
    // The key is the finished pattern, so the sizes are found only if the macro joins folder and
    // default mask as tested above.
    m.system.entries["C:\\Mail\\*.*"] = c.sizes;
    const std::vector<std::string> params = {"C:\\Mail"};
    EXPECT_EQ(m.Run("QVXFILESCOUNT", params), c.count);
    EXPECT_EQ(m.Run("QVXFILESSIZE", params), c.bytes);
    EXPECT_EQ(m.Run("QVXFILESSIZEK", params), c.k);
    EXPECT_EQ(m.Run("QVXFILESSIZEM", params), c.m);
  }
}

TEST(FileMacros, ASumBeyondSixtyFourBitsFails) {
  for (const char* name : {"QVXFILESSIZE", "QVXFILESSIZEK", "QVXFILESSIZEM"}) {
    Machine m;
    // The sum is one more than the largest signed 64-bit number. It would still fit in an unsigned
    // one, so the limit that counts is the signed one. Without parameters the macros search for
    // this very pattern.
    m.system.entries["\\*.*"] = {uint64_t{INT64_MAX}, 1};
    EXPECT_THROW(m.Run(name), ArithmeticError) << name;
    // This replaces the earlier entries with one size that is too large by itself, so the check
    // must cover the first value and not only the additions.
    m.system.entries["\\*.*"] = {uint64_t{1} << 63};
    EXPECT_THROW(m.Run(name), ArithmeticError) << name;
  }
}

TEST(FolderMacros, TemporaryFolderWithAndWithoutItsSeparator) {
  struct Case {
    std::optional<std::string> temp;
    const char *path, *folder;
  };
  // QVXTEMPPATH hands the path on unchanged, while QVXGFTEMP removes a closing backslash if there
  // is one. The root is no exception: "C:\" becomes "C:".
  const Case kCases[] = {
      {std::string("C:\\Temp\\"), "C:\\Temp\\", "C:\\Temp"},
      {std::string("C:\\"), "C:\\", "C:"},
      {std::string("C:\\Temp"), "C:\\Temp", "C:\\Temp"},
      {std::nullopt, "", ""},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.temp_path = c.temp;
    EXPECT_EQ(m.Run("QVXTEMPPATH"), c.path);
    EXPECT_EQ(m.Run("QVXGFTEMP"), c.folder);
  }
}

TEST(FolderMacros, EachFolderComesFromItsOwnSource) {
  Machine m;
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion";
  m.system.machine_values[{key, "CommonFilesDir"}] = "C:\\Program Files\\Common Files";
  // The variable in this value is expected back as it stands: the macro does not expand it.
  m.system.machine_values[{key, "ProgramFilesDir"}] = "%SystemDrive%\\Program Files";
  m.system.current_directory = "D:\\Mail";
  m.system.windows_directory = "C:\\WINDOWS";
  m.system.system_directory = "C:\\WINDOWS\\system32";
  struct Case {
    const char* name;
    int csidl;  // -1 for the folders that are not the shell's
    const char* expected = "";
  };
  const Case kCases[] = {
      {"QVXGFCOMMON", -1, "C:\\Program Files\\Common Files"},
      {"QVXGFPROGRAMFILES", -1, "%SystemDrive%\\Program Files"},
      {"QVXGFCURRENT", -1, "D:\\Mail"},
      {"QVXGFWIN", -1, "C:\\WINDOWS"},
      {"QVXGFSYS", -1, "C:\\WINDOWS\\system32"},
      {"QVXGFDESKTOP", 0},
      {"QVXGFPROGRAMS", 2},
      {"QVXGFPERSONAL", 5},
      {"QVXGFFAVORITES", 6},
      {"QVXGFSTARTUP", 7},
      {"QVXGFRECENT", 8},
      {"QVXGFSENDTO", 9},
      {"QVXGFMENU", 11},
      {"QVXGFDESKTOPD", 16},
      {"QVXGFNETHOOD", 19},
      {"QVXGFFONTS", 20},
      {"QVXGFTEMPLATES", 21},
      {"QVXGFCMENU", 22},
      {"QVXGFCPROGRAMS", 23},
      {"QVXGFCSTARTUP", 24},
      {"QVXGFCDESKTOP", 25},
      {"QVXGFAPPDATA", 26},
      {"QVXGFPRINTHOOD", 27},
      {"QVXGFCFAVORITES", 31},
      {"QVXGFICACHE", 32},
      {"QVXGFCOOKIES", 33},
      {"QVXGFHISTORY", 34},
      {"QVXGFCAPPDATA", 35},
  };
  // Each shell folder holds a text with its own number, and all of them are in place before the
  // first macro runs. A macro that asks for a neighbouring number therefore returns a wrong text
  // instead of an empty one.
  for (const Case& c : kCases)
    if (c.csidl >= 0) m.system.shell_folders[c.csidl] = "shell folder " + std::to_string(c.csidl);
  for (const Case& c : kCases) {
    const std::string expected =
        c.csidl >= 0 ? "shell folder " + std::to_string(c.csidl) : std::string(c.expected);
    EXPECT_EQ(m.Run(c.name), expected) << c.name;
  }
  // A folder that cannot be found, or has no place in the file system, gives the empty text.
  Machine empty;
  for (const Case& c : kCases) EXPECT_EQ(empty.Run(c.name), "") << c.name;
}

TEST(FolderMacros, PathIsNotAnswered) {
  Machine m;
  const auto run = m.runner.Run("QVXSYSPATH");
  // An unanswered macro is more than an empty result: the code is -2 and nothing at all is
  // written, whereas a folder that is not found still answers with the empty text.
  EXPECT_EQ(run.result, -2);
  EXPECT_TRUE(run.writes.empty());
}

}  // namespace
}  // namespace qvx
