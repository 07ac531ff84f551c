// The Windows drive, volume, file and folder queries under Wine, held against the Linux folder
// behind C: and against what the environment and other Windows calls tell.
#include <direct.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <regex>

#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"
#include "win/sysinfo_linux.hpp"

namespace qvx {
namespace {

using testing::Lower;
using testing::RealMachine;

// Gives an empty string for a variable that is unset, empty or too long. For a buffer that is too
// small the call returns the size it needs, so n must be checked against the buffer before buf is
// read.
std::string Environment(const char* name) {
  char buf[32768];
  const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
  return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

TEST(Win32Drives, FreeSpaceOfCIsThatOfTheLinuxFolderBehindIt) {
  RealMachine m;
  const auto c = m.system->FreeSpace("C:\\");
  ASSERT_TRUE(c);
  EXPECT_GT(c->total, 0u);
  EXPECT_LE(static_cast<uint64_t>(c->free_to_caller), c->total);
  // Wine's prefix keeps drive C in its folder drive_c; Z: reaches that folder as a plain Linux
  // directory, without the drive mapping.
  const std::string prefix = Environment("WINEPREFIX");
  if (prefix.empty()) GTEST_SKIP() << "the Linux folder behind C: is not known";
  std::string behind = "Z:" + prefix + "/drive_c/";
  std::replace(behind.begin(), behind.end(), '/', '\\');
  ULARGE_INTEGER available, total, free;
  ASSERT_TRUE(GetDiskFreeSpaceExA(behind.c_str(), &available, &total, &free)) << behind;
  EXPECT_EQ(c->total, total.QuadPart);
  // The total must agree exactly, but free space moves while other programs write between the two
  // queries, so it may differ by up to 256 MiB.
  EXPECT_NEAR(static_cast<double>(c->free_to_caller), static_cast<double>(available.QuadPart),
              256.0 * 1048576);
  // The whole-string match comes first, so std::stod below gets digits and stops at the suffix.
  const std::string k = m.Run("QVXDRVFREEK", {"c"});
  ASSERT_TRUE(std::regex_match(k, std::regex("[0-9]+K"))) << k;
  EXPECT_NEAR(std::stod(k) * 1024, static_cast<double>(available.QuadPart), 256.0 * 1048576);
  const std::string p = m.Run("QVXDRVFREEP", {"C"});
  ASSERT_TRUE(std::regex_match(p, std::regex("[0-9]+%"))) << p;
  // One point of tolerance covers the rounding to a whole percent and small changes in free space.
  EXPECT_NEAR(std::stod(p),
              static_cast<double>(available.QuadPart) / static_cast<double>(total.QuadPart) * 100,
              1);
}

TEST(Win32Drives, ListNamesEveryLogicalDrive) {
  RealMachine m;
  std::string expected;
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) expected += std::string(1, static_cast<char>('A' + i)) + ":\\ ";
  EXPECT_EQ(Lower(m.Run("QVXDRVLIST")), Lower(expected));
}

TEST(Win32Drives, MissingDrivesFailQuietlyAndLeaveTheErrorModeAsItWas) {
  RealMachine m;
  const DWORD mask = GetLogicalDrives();
  int missing = -1;
  // Takes the highest free letter. With all 26 in use missing stays -1, and the assertion ends the
  // test before the error mode is touched.
  for (int i = 25; i >= 0 && missing < 0; --i)
    if (!(mask & (1u << i))) missing = i;
  ASSERT_GE(missing, 0);
  const std::string letter(1, static_cast<char>('A' + missing));
  // The old mode is kept for the last line. The checks in between are EXPECT, not ASSERT, so that
  // a failed one still reaches the restore.
  const UINT before = SetErrorMode(SEM_NOGPFAULTERRORBOX);
  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  // The answer for a missing drive differs by macro: "-1" for plain bytes, "0M" with a unit, empty
  // for the percentage and the serial number, and the caller's second parameter for the volume
  // name.
  EXPECT_EQ(m.Run("QVXDRVFREE", {letter}), "-1");
  EXPECT_EQ(m.Run("QVXDRVFREEM", {letter}), "0M");
  EXPECT_EQ(m.Run("QVXDRVFREEP", {letter}), "");
  EXPECT_EQ(m.Run("QVXVOLNAME", {letter, std::string(QVX_TEXT("нет"))}), QVX_TEXT("нет"));
  EXPECT_EQ(m.Run("QVXVOLSNUM", {letter}), "");
  EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX));
  SetErrorMode(before);
}

TEST(Win32Volumes, CurrentDriveAndTheAtSign) {
  RealMachine m;
  EXPECT_TRUE(std::regex_match(m.Run("QVXVOLSNUM", {"C"}), std::regex("[0-9A-F]{4}-[0-9A-F]{4}")));
  EXPECT_FALSE(m.Run("QVXVOLFS", {"C"}).empty());
  // A failed query becomes an empty string, which the size check below stops before the drive is
  // cut out.
  const std::string current = m.system->CurrentDirectory().value_or("");
  ASSERT_GE(current.size(), 2u);
  // From "C:\work" this makes "C:\", to be compared with the empty argument, which must mean the
  // current drive. Only the totals are compared, since free space can change between the calls.
  const auto here = m.system->FreeSpace(current.substr(0, 2) + "\\");
  const auto at = m.system->FreeSpace("");
  ASSERT_TRUE(here && at);
  EXPECT_EQ(here->total, at->total);
}

// A scratch folder that lives as long as the object. The process id in its name keeps test
// processes running at the same time apart.
struct TempFolder {
  std::string path;
  TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    // GetTempPathA ends its result with a backslash, so no separator is added.
    path = std::string(base) + "qvx_sysinfo_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
  }
  // Clears one level only: a subfolder must be empty to be removed, and one with content would
  // keep the whole folder on disk.
  ~TempFolder() {
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = path + "\\" + f.cFileName;
        // DeleteFileA refuses a read-only file, such as the c.dat of the test below, until the
        // attribute is cleared.
        SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveDirectoryA(name.c_str());
        else
          DeleteFileA(name.c_str());
      } while (FindNextFileA(h, &f));
      // The search handle has to be closed first, as an open one keeps the folder in use.
      FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
  }
  // Gives the file its length by moving the end-of-file mark, without writing data. The attributes
  // come last, after the handle is closed, and a failure in any step returns false.
  bool File(const std::string& name, uint64_t size, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE h = CreateFileA((path + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok && SetFileAttributesA((path + "\\" + name).c_str(), attributes);
  }
};

TEST(Win32Files, CountAndSizeOfEveryMatchingEntry) {
  TempFolder dir;
  ASSERT_TRUE(dir.File("a.txt", 1024));
  ASSERT_TRUE(dir.File("b.txt", 512, FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(dir.File("c.dat", 7, FILE_ATTRIBUTE_READONLY));
  // A folder whose name fits "*.txt", to show that the mask picks folders as well as files.
  ASSERT_TRUE(CreateDirectoryA((dir.path + "\\sub.txt").c_str(), nullptr));
  // Files of 2 GiB and more count whole; a sparse file costs no disk.
  const bool big = dir.File("big.bin", (uint64_t{3} << 30) + 5);
  RealMachine m;
  struct Case {
    std::vector<std::string> params;
    const char* count;
    uint64_t bytes;
  };
  // "*.txt" finds a.txt, the hidden b.txt and the folder sub.txt: three entries and 1024 + 512 + 0
  // = 1536 bytes. A trailing backslash on the folder changes nothing, and a folder that does not
  // exist counts as empty.
  const Case kCases[] = {
      {{dir.path, "*.txt"}, "3", 1536},       {{dir.path + "\\", "*.txt"}, "3", 1536},
      {{dir.path, "*.dat"}, "1", 7},          {{dir.path, "*.none"}, "0", 0},
      {{dir.path + "\\nowhere", ""}, "0", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(m.Run("QVXFILESCOUNT", c.params), c.count) << c.params[1];
    EXPECT_EQ(m.Run("QVXFILESSIZE", c.params), std::to_string(c.bytes)) << c.params[1];
  }
  EXPECT_EQ(m.Run("QVXFILESSIZEK", {dir.path, "*.txt"}), "1.50K");
  // The whole folder: ".", "..", four files (or three) and the folder.
  EXPECT_EQ(m.Run("QVXFILESCOUNT", {dir.path}), big ? "7" : "6");
  if (big) {
    // 3 * 2^30 + 5 is above 2147483647, so a size kept in a signed 32-bit number would come out
    // wrong.
    EXPECT_EQ(m.Run("QVXFILESSIZE", {dir.path, "*.bin"}), "3221225477");
    // The 5 extra bytes vanish in the two decimals: 3221225477 / 1048576 is just over 3072.
    EXPECT_EQ(m.Run("QVXFILESSIZEM", {dir.path, "big.bin"}), "3072.00M");
  }
}

TEST(Win32Folders, AgreeWithTheEnvironment) {
  RealMachine m;
  const std::string temp = m.Run("QVXTEMPPATH");
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  // The two macros name the same folder, one without and one with the closing backslash.
  EXPECT_EQ(m.Run("QVXGFTEMP") + "\\", temp);
  // Windows paths ignore case, so both sides are lowered before they are compared.
  EXPECT_EQ(Lower(temp), Lower(Environment("TEMP") + "\\"));
  struct Case {
    const char* name;
    const char* variable;
    const char* tail;
  };
  const Case kCases[] = {
      {"QVXGFWIN", "windir", ""},
      {"QVXGFSYS", "windir", "\\system32"},
      {"QVXGFAPPDATA", "APPDATA", ""},
      {"QVXGFCAPPDATA", "ProgramData", ""},
      {"QVXGFPROGRAMFILES", "ProgramFiles", ""},
      {"QVXGFCOMMON", "CommonProgramFiles", ""},
  };
  for (const Case& c : kCases) {
    const std::string value = Environment(c.variable);
    // Without the variable there is nothing to compare with, so the case is passed over.
    if (value.empty()) continue;
    EXPECT_EQ(Lower(m.Run(c.name)), Lower(value + c.tail)) << c.name;
  }
  char cwd[MAX_PATH];
  ASSERT_TRUE(_getcwd(cwd, sizeof cwd));
  EXPECT_EQ(m.Run("QVXGFCURRENT"), cwd);
  // Every shell folder is a folder that exists, or empty.
  for (const char* name :
       {"QVXGFDESKTOP", "QVXGFPERSONAL", "QVXGFFONTS", "QVXGFMENU", "QVXGFCOOKIES"}) {
    const std::string path = m.Run(name);
    if (path.empty()) continue;
    const DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would also accept a
    // path that does not exist.
    EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
        << name << " " << path;
  }
  // Unlike in the loop above, an empty answer fails here.
  EXPECT_EQ(Lower(m.Run("QVXGFFONTS")), Lower(Environment("windir") + "\\fonts"));
}

}  // namespace
}  // namespace qvx
