// The names, paths and texts the system macros take from Windows, with Cyrillic in each, through
// the plug-in's exports: each held against the same value read here in UTF-16 and converted to
// code page 1251, and against the Cyrillic text the fixture put there. Right whatever the ANSI
// code page of the process: besides the edition's own prefix, these suites run in a prefix made
// for a user named in Cyrillic, with a Cyrillic label on drive C (QVX_PROFILE_USER and
// QVX_VOLUME_LABEL name them), under code pages 1252, 65001 and 1251.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "qvxhost/plugin.hpp"
#include "sysinfo/system_values.hpp"
#include "win/child_process.hpp"

namespace qvx {
namespace {

// The test's own conversion, as a Russian Windows' ANSI calls make it.
std::string Cp1251(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(1251, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(1251, 0, text.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

// Cyrillic wide texts are written as their code page 1251 bytes, as every text of the sources.
std::wstring Wide(std::string_view cp1251) {
  const int length = static_cast<int>(cp1251.size());
  const int n = MultiByteToWideChar(1251, 0, cp1251.data(), length, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(1251, 0, cp1251.data(), length, &out[0], n);
  return out;
}

const std::wstring kFolder = Wide(QVX_TEXT("C:\\Тест Папка Ёж"));

std::wstring Environment(const wchar_t* name) {
  wchar_t buf[32768];
  const DWORD n = GetEnvironmentVariableW(name, buf, 32768);
  return n > 0 && n < 32768 ? std::wstring(buf, n) : std::wstring();
}

// The user the prefix was made for, when it was made for a Cyrillic one.
std::wstring ProfileUser() { return Environment(L"QVX_PROFILE_USER"); }

// A registry value set for one test and put back as it was (or removed) afterwards.
class ValueSetting {
 public:
  ValueSetting(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
               const std::wstring& text)
      : root_(root), key_(key), name_(name) {
    HKEY h;
    if (RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &h, nullptr) != ERROR_SUCCESS)
      return;
    DWORD size = 0;
    if (RegQueryValueExW(h, name_.c_str(), nullptr, &old_type_, nullptr, &size) == ERROR_SUCCESS) {
      old_.emplace(size, '\0');
      RegQueryValueExW(h, name_.c_str(), nullptr, &old_type_, reinterpret_cast<BYTE*>(old_->data()),
                       &size);
      old_->resize(size);
    }
    set_ = RegSetValueExW(h, name_.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(h);
  }
  ~ValueSetting() {
    HKEY h;
    if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS) return;
    if (old_)
      RegSetValueExW(h, name_.c_str(), 0, old_type_, reinterpret_cast<const BYTE*>(old_->data()),
                     static_cast<DWORD>(old_->size()));
    else
      RegDeleteValueW(h, name_.c_str());
    RegCloseKey(h);
  }
  ValueSetting(const ValueSetting&) = delete;
  ValueSetting& operator=(const ValueSetting&) = delete;
  bool set() const { return set_; }

 private:
  HKEY root_;
  std::wstring key_, name_;
  DWORD old_type_ = REG_NONE;
  std::optional<std::string> old_;
  bool set_ = false;
};

bool WriteFileOf(const std::wstring& path, size_t bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const std::string content(bytes, 'x');
  DWORD put = 0;
  const bool ok =
      WriteFile(f, content.data(), static_cast<DWORD>(bytes), &put, nullptr) && put == bytes;
  CloseHandle(f);
  return ok;
}

// The Cyrillic folder with a few files, made once for the suites and removed after them.
class CodePage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CreateDirectoryW(kFolder.c_str(), nullptr);
    CreateDirectoryW((kFolder + Wide(QVX_TEXT("\\Подпапка"))).c_str(), nullptr);
    ASSERT_TRUE(WriteFileOf(kFolder + Wide(QVX_TEXT("\\Файл один.txt")), 1000));
    ASSERT_TRUE(WriteFileOf(kFolder + Wide(QVX_TEXT("\\Ёжик.dat")), 500));
    ASSERT_TRUE(WriteFileOf(kFolder + L"\\plain.txt", 36));
  }
  static void TearDownTestSuite() {
    for (std::string_view file :
         {QVX_TEXT("\\Файл один.txt"), QVX_TEXT("\\Ёжик.dat"), std::string_view("\\plain.txt")})
      DeleteFileW((kFolder + Wide(file)).c_str());
    RemoveDirectoryW((kFolder + Wide(QVX_TEXT("\\Подпапка"))).c_str());
    RemoveDirectoryW(kFolder.c_str());
  }
  void SetUp() override {
    std::string error;
    plugin_ = host::Plugin::Load(L"quorvel.tbp", error);
    ASSERT_TRUE(plugin_) << error;
  }
  std::string Run(const std::string& name, const std::vector<std::string>& params = {}) {
    return plugin_->Exec(name, params, {}).text;
  }

  std::unique_ptr<host::Plugin> plugin_;
};

using CodePageNames = CodePage;
using CodePageFolders = CodePage;
using CodePageFiles = CodePage;
using CodePageProcesses = CodePage;
using CodePageTexts = CodePage;

std::string WideComputerName() {
  wchar_t name[64];
  DWORD size = 64;
  return GetComputerNameW(name, &size) ? Cp1251(std::wstring_view(name, size)) : "?";
}

// The computer's name as the system keeps it while it runs: the prefix's server restarts with
// the Linux host's name.
TEST_F(CodePageNames, ComputerNameUpToFifteenCharacters) {
  struct Case {
    std::wstring name;
    std::string_view expected;
    bool fits;
  };
  const Case kCases[] = {
      {Wide(QVX_TEXT("КОМПЬЮТЕР-ЁЖ")), QVX_TEXT("КОМПЬЮТЕР-ЁЖ"), true},
      {Wide(QVX_TEXT("ПЯТНАДЦАТЬБУКВЫ")), QVX_TEXT("ПЯТНАДЦАТЬБУКВЫ"), true},
      // Sixteen characters do not fit the name's sixteen bytes with its NUL.
      {Wide(QVX_TEXT("ШЕСТНАДЦАТЬБУКВЫ")), QVX_TEXT("Имя компьютера неизвестно"), false},
      {L"PC-\x4E2D", "PC-?", true},  // a character code page 1251 lacks
  };
  for (const Case& c : kCases) {
    ValueSetting active(HKEY_LOCAL_MACHINE,
                        L"System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName",
                        L"ComputerName", REG_SZ, c.name);
    ASSERT_TRUE(active.set());
    const std::string got = Run("QVXCOMPNAME");
    EXPECT_EQ(got, c.expected) << Cp1251(c.name);
    if (c.fits) {
      EXPECT_EQ(got, WideComputerName());
    }
  }
}

TEST_F(CodePageNames, UserName) {
  wchar_t name[257];
  DWORD size = 257;
  ASSERT_TRUE(GetUserNameW(name, &size));
  const std::string expected = Cp1251(name);
  EXPECT_EQ(Run("QVXUSERNAME"), expected);
  if (!ProfileUser().empty()) {
    EXPECT_EQ(expected, Cp1251(ProfileUser()));
  }
}

// A run under an extra locale that fell back to another code page would test nothing new.
TEST_F(CodePageNames, TheProcessRunsUnderTheCodePageAsked) {
  const std::wstring asked = Environment(L"QVX_CODE_PAGE");
  if (asked.empty()) GTEST_SKIP() << "no code page asked for";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::stoul(asked)));
}

// Where the ANSI code page is 1251 the ANSI calls give what the plug-in gave before it read in
// UTF-16: the results must be those bytes.
TEST_F(CodePageNames, OnCodePage1251TheAnsiCallsAgree) {
  if (GetACP() != 1251) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  char buf[MAX_PATH + 1];
  DWORD size = 16;
  ASSERT_TRUE(GetComputerNameA(buf, &size));
  EXPECT_EQ(Run("QVXCOMPNAME"), std::string(buf, size));
  size = sizeof buf;
  ASSERT_TRUE(GetUserNameA(buf, &size));
  EXPECT_EQ(Run("QVXUSERNAME"), std::string(buf));
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf), S_OK);
  EXPECT_EQ(Run("QVXGFAPPDATA"), std::string(buf));
  const DWORD n = GetTempPathA(sizeof buf, buf);
  EXPECT_EQ(Run("QVXTEMPPATH"), std::string(buf, n));
  char label[MAX_PATH + 1] = {};
  ASSERT_TRUE(
      GetVolumeInformationA("C:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(Run("QVXVOLNAME", {"C", "-"}), label[0] ? std::string(label) : "-");
  WIN32_FIND_DATAA found;
  const std::string pattern = Cp1251(kFolder) + std::string(QVX_TEXT("\\Ё*"));
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_EQ(Run("QVXFILESSIZE", {Cp1251(kFolder), std::string(QVX_TEXT("Ё*"))}),
            std::to_string(found.nFileSizeLow));
}

struct ShellFolder {
  const char* macro;
  int csidl;
  const wchar_t* value;  // its name under User Shell Folders
  bool common;           // under HKEY_LOCAL_MACHINE
  bool in_profile;       // below the user's profile folder
};

const ShellFolder kShellFolders[] = {
    {"QVXGFDESKTOP", CSIDL_DESKTOP, L"Desktop", false, true},
    {"QVXGFPROGRAMS", CSIDL_PROGRAMS, L"Programs", false, true},
    {"QVXGFPERSONAL", CSIDL_PERSONAL, L"Personal", false, true},
    {"QVXGFFAVORITES", CSIDL_FAVORITES, L"Favorites", false, true},
    {"QVXGFSTARTUP", CSIDL_STARTUP, L"Startup", false, true},
    {"QVXGFRECENT", CSIDL_RECENT, L"Recent", false, true},
    {"QVXGFSENDTO", CSIDL_SENDTO, L"SendTo", false, true},
    {"QVXGFMENU", CSIDL_STARTMENU, L"Start Menu", false, true},
    {"QVXGFDESKTOPD", CSIDL_DESKTOPDIRECTORY, L"Desktop", false, true},
    {"QVXGFNETHOOD", CSIDL_NETHOOD, L"NetHood", false, true},
    {"QVXGFFONTS", CSIDL_FONTS, L"Fonts", false, false},
    {"QVXGFTEMPLATES", CSIDL_TEMPLATES, L"Templates", false, true},
    {"QVXGFCMENU", CSIDL_COMMON_STARTMENU, L"Common Start Menu", true, false},
    {"QVXGFCPROGRAMS", CSIDL_COMMON_PROGRAMS, L"Common Programs", true, false},
    {"QVXGFCSTARTUP", CSIDL_COMMON_STARTUP, L"Common Startup", true, false},
    {"QVXGFCDESKTOP", CSIDL_COMMON_DESKTOPDIRECTORY, L"Common Desktop", true, false},
    {"QVXGFAPPDATA", CSIDL_APPDATA, L"AppData", false, true},
    {"QVXGFPRINTHOOD", CSIDL_PRINTHOOD, L"PrintHood", false, true},
    {"QVXGFCFAVORITES", CSIDL_COMMON_FAVORITES, L"Common Favorites", true, false},
    {"QVXGFICACHE", CSIDL_INTERNET_CACHE, L"Cache", false, true},
    {"QVXGFCOOKIES", CSIDL_COOKIES, L"Cookies", false, true},
    {"QVXGFHISTORY", CSIDL_HISTORY, L"History", false, true},
    {"QVXGFCAPPDATA", CSIDL_COMMON_APPDATA, L"Common AppData", true, false},
};

std::string WideShellFolder(int csidl) {
  wchar_t path[MAX_PATH + 1] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return "";
  return Cp1251(path);
}

// As the prefix gives them: below a Cyrillic profile folder when it was made for such a user.
TEST_F(CodePageFolders, ShellFoldersOfTheProfile) {
  const std::wstring user = ProfileUser();
  for (const ShellFolder& f : kShellFolders) {
    const std::string expected = WideShellFolder(f.csidl);
    EXPECT_EQ(Run(f.macro), expected) << f.macro;
    if (!user.empty() && f.in_profile) {
      EXPECT_NE(expected.find(Cp1251(L"\\" + user + L"\\")), std::string::npos)
          << f.macro << ": " << expected;
    }
  }
}

// Every folder the registry lets the user move, moved into a Cyrillic folder of its own.
TEST_F(CodePageFolders, RedirectedShellFolders) {
  const std::wstring kUserKey =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  std::vector<std::unique_ptr<ValueSetting>> settings;
  std::vector<std::wstring> made;
  for (const ShellFolder& f : kShellFolders) {
    // The desktop and its folder share one value.
    if (f.csidl == CSIDL_DESKTOPDIRECTORY) continue;
    const std::wstring target = kFolder + Wide(QVX_TEXT("\\Папка ")) + std::to_wstring(f.csidl);
    if (CreateDirectoryW(target.c_str(), nullptr)) made.push_back(target);
    settings.push_back(
        std::make_unique<ValueSetting>(f.common ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kUserKey,
                                       f.value, REG_EXPAND_SZ, target));
  }
  int moved = 0;
  for (const ShellFolder& f : kShellFolders) {
    const std::string expected = WideShellFolder(f.csidl);
    EXPECT_EQ(Run(f.macro), expected) << f.macro;
    if (expected.find(Cp1251(kFolder)) == 0) ++moved;
  }
  while (!settings.empty()) settings.pop_back();  // the last set first back
  for (const std::wstring& folder : made) RemoveDirectoryW(folder.c_str());
  // The fonts folder is the Windows folder's; the user's and the common folders follow the
  // registry.
  EXPECT_GE(moved, 20);
}

TEST_F(CodePageFolders, TemporaryCurrentWindowsAndProgramFolders) {
  wchar_t buf[32768];
  auto wide_call = [&](DWORD n) { return n > 0 && n < 32768 ? Cp1251({buf, n}) : "?"; };
  const std::string temp = wide_call(GetTempPathW(32768, buf));
  EXPECT_EQ(Run("QVXTEMPPATH"), temp);
  EXPECT_EQ(Run("QVXGFTEMP"), temp.substr(0, temp.size() - 1));
  if (!ProfileUser().empty()) {
    EXPECT_NE(temp.find(Cp1251(L"\\" + ProfileUser() + L"\\")), std::string::npos) << temp;
  }
  EXPECT_EQ(Run("QVXGFWIN"), wide_call(GetWindowsDirectoryW(buf, 32768)));
  EXPECT_EQ(Run("QVXGFSYS"), wide_call(GetSystemDirectoryW(buf, 32768)));

  // The temporary folder and the current directory moved into the Cyrillic folder.
  const std::wstring old_tmp = Environment(L"TMP");
  ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", (kFolder + Wide(QVX_TEXT("\\Подпапка"))).c_str()));
  EXPECT_EQ(Run("QVXTEMPPATH"), QVX_TEXT("C:\\Тест Папка Ёж\\Подпапка\\"));
  EXPECT_EQ(Run("QVXGFTEMP"), QVX_TEXT("C:\\Тест Папка Ёж\\Подпапка"));
  SetEnvironmentVariableW(L"TMP", old_tmp.empty() ? nullptr : old_tmp.c_str());
  const DWORD n = GetCurrentDirectoryW(32768, buf);
  const std::wstring old_current(buf, n);
  ASSERT_TRUE(SetCurrentDirectoryW(kFolder.c_str()));
  EXPECT_EQ(Run("QVXGFCURRENT"), QVX_TEXT("C:\\Тест Папка Ёж"));
  SetCurrentDirectoryW(old_current.c_str());

  // The two folders named in the registry, of the edition's own view.
  const std::wstring kKey = L"Software\\Microsoft\\Windows\\CurrentVersion";
  ValueSetting program_files(HKEY_LOCAL_MACHINE, kKey, L"ProgramFilesDir", REG_SZ,
                             Wide(QVX_TEXT("C:\\Программы")));
  ValueSetting common_files(HKEY_LOCAL_MACHINE, kKey, L"CommonFilesDir", REG_SZ,
                            Wide(QVX_TEXT("C:\\Программы\\Общие файлы")));
  ASSERT_TRUE(program_files.set() && common_files.set());
  EXPECT_EQ(Run("QVXGFPROGRAMFILES"), QVX_TEXT("C:\\Программы"));
  EXPECT_EQ(Run("QVXGFCOMMON"), QVX_TEXT("C:\\Программы\\Общие файлы"));
}

TEST_F(CodePageFiles, CountAndSizeInACyrillicFolder) {
  struct Case {
    std::string folder, mask;
    int count;
    int size;
  };
  const std::string folder = Cp1251(kFolder);
  // Every entry counts: ".", "..", the subfolder and the three files.
  const Case kCases[] = {
      {folder, "", 6, 1536},
      {folder + "\\", "*.txt", 2, 1036},
      {folder, std::string(QVX_TEXT("Ё*")), 1, 500},
      {folder, std::string(QVX_TEXT("Файл один.txt")), 1, 1000},
      {folder, std::string(QVX_TEXT("Под*")), 1, 0},
      {folder + std::string(QVX_TEXT("\\Нет такой")), "", 0, 0},
  };
  wchar_t separator[8] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  for (const Case& c : kCases) {
    const std::vector<std::string> params = {c.folder, c.mask};
    EXPECT_EQ(Run("QVXFILESCOUNT", params), std::to_string(c.count)) << c.folder << c.mask;
    EXPECT_EQ(Run("QVXFILESSIZE", params), std::to_string(c.size)) << c.folder << c.mask;
    char k[32];
    std::snprintf(k, sizeof k, "%.2fK", c.size / 1024.0);
    std::string kilo = k;
    kilo.replace(kilo.find('.'), 1, Cp1251(separator));
    EXPECT_EQ(Run("QVXFILESSIZEK", params), kilo) << c.folder << c.mask;
  }
  EXPECT_EQ(Run("QVXFILESSIZEM", {folder, ""}), "0" + Cp1251(separator) + "00M");
}

// Wine reads a label when its server starts, so the prefix brings its own (QVX_VOLUME_LABEL).
TEST_F(CodePageFiles, VolumeLabel) {
  wchar_t label[MAX_PATH + 1] = {};
  ASSERT_TRUE(
      GetVolumeInformationW(L"C:\\", label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0));
  const std::string expected = label[0] ? Cp1251(label) : "-";
  EXPECT_EQ(Run("QVXVOLNAME", {"C", "-"}), expected);
  const std::wstring fixture = Environment(L"QVX_VOLUME_LABEL");
  if (!fixture.empty()) {
    EXPECT_EQ(expected, Cp1251(fixture));
  }
}

// Every running program's full path, as the system gives it in UTF-16.
std::vector<std::string> WideProcessPaths() {
  std::vector<std::string> paths;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    wchar_t path[32768];
    DWORD size = 32768;
    if (process && QueryFullProcessImageNameW(process, 0, path, &size))
      paths.push_back(Cp1251({path, size}));
    if (process) CloseHandle(process);
  }
  CloseHandle(snapshot);
  return paths;
}

TEST_F(CodePageProcesses, ProgramInACyrillicFolder) {
  const std::wstring program = kFolder + Wide(QVX_TEXT("\\Процесс.exe"));
  const wchar_t* child = sizeof(void*) == 8 ? L"qvx_child64.exe" : L"qvx_child32.exe";
  ASSERT_TRUE(CopyFileW(child, program.c_str(), FALSE)) << GetLastError();
  std::string list, tasks;
  std::vector<std::string> wide;
  {
    testing::RunningProgram running(L"\"" + program + L"\"");
    ASSERT_TRUE(running.started());
    list = Run("QVXPROCLIST");
    tasks = Run("QVXTASKLIST");
    wide = WideProcessPaths();
  }
  DeleteFileW(program.c_str());
  const std::string expected(QVX_TEXT("C:\\Тест Папка Ёж\\Процесс.exe"));
  EXPECT_NE(list.find(expected + "\r\n"), std::string::npos) << list;
  EXPECT_NE(tasks.find(expected + "\r\n"), std::string::npos) << tasks;
  EXPECT_NE(std::find(wide.begin(), wide.end(), expected), wide.end());
  for (const std::string& path : wide)
    EXPECT_NE(list.find(path + "\r\n"), std::string::npos) << path << " not in " << list;
}

TEST_F(CodePageTexts, DefaultPrinter) {
  wchar_t old[255];
  const DWORD n = GetProfileStringW(L"Windows", L"device", L"", old, 255);
  ASSERT_TRUE(WriteProfileStringW(L"Windows", L"device",
                                  Wide(QVX_TEXT("Принтер Ёж,winspool,LPT1:")).c_str()));
  wchar_t now[255];
  const DWORD m = GetProfileStringW(L"Windows", L"device", L"", now, 255);
  const std::string got = Run("QVXPRN");
  WriteProfileStringW(L"Windows", L"device", n ? old : nullptr);
  EXPECT_EQ(got, Cp1251({now, m}));
  EXPECT_EQ(got, QVX_TEXT("Принтер Ёж,winspool,LPT1:"));
}

// The BIOS texts the firmware table lacks are read from the registry.
TEST_F(CodePageTexts, BiosTextsFromTheRegistry) {
  const DWORD kRawSmbios = 0x52534D42;  // 'RSMB'
  const UINT size = GetSystemFirmwareTable(kRawSmbios, 0, nullptr, 0);
  std::string raw(size, '\0');
  if (size) GetSystemFirmwareTable(kRawSmbios, 0, &raw[0], size);
  const sysinfo::SmbiosValues firmware = sysinfo::ParseSmbios(raw);
  const std::wstring kKey = L"HARDWARE\\DESCRIPTION\\System\\BIOS";
  ValueSetting vendor(HKEY_LOCAL_MACHINE, kKey, L"BIOSVendor", REG_SZ,
                      Wide(QVX_TEXT("Фирма «Ёж»")));
  ValueSetting version(HKEY_LOCAL_MACHINE, kKey, L"BIOSVersion", REG_SZ,
                       Wide(QVX_TEXT("Версия 1.0")));
  ValueSetting maker(HKEY_LOCAL_MACHINE, kKey, L"SystemManufacturer", REG_SZ,
                     Wide(QVX_TEXT("Завод")));
  ValueSetting product(HKEY_LOCAL_MACHINE, kKey, L"SystemProductName", REG_SZ,
                       Wide(QVX_TEXT("Изделие №5")));
  ASSERT_TRUE(vendor.set() && version.set() && maker.set() && product.set());
  auto either = [](const std::string& from_firmware, std::string_view from_registry) {
    return from_firmware.empty() ? std::string(from_registry) : from_firmware;
  };
  EXPECT_EQ(Run("QVXBIOSNAME"), either(firmware.bios_version, QVX_TEXT("Версия 1.0")));
  EXPECT_EQ(Run("QVXBIOSCOPY"), either(firmware.bios_vendor, QVX_TEXT("Фирма «Ёж»")));
  const std::string info = either(firmware.system_maker, QVX_TEXT("Завод")) + " " +
                           either(firmware.system_product, QVX_TEXT("Изделие №5"));
  EXPECT_EQ(Run("QVXBIOSINFO"), info);
}

}  // namespace
}  // namespace qvx
