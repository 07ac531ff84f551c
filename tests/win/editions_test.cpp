// What the two editions share or see of each other in one Windows: the registry view that the
// folder macros read, the statistics key, and the processes of either width. The x64 suite also
// runs the x86 edition's host in its 64-bit prefix, where both kinds of program run (a 32-bit
// prefix runs no 64-bit program, so the x86 suite checks its own edition only).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "qvxhost/plugin.hpp"
#include "win/child_process.hpp"

namespace qvx {
namespace {

constexpr bool kIs64Bit = sizeof(void*) == 8;
const char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";

std::unique_ptr<host::Plugin> LoadPlugin() {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

// The x86 edition's build folder as a Windows path (Wine maps the Unix root to Z:), or empty
// where this suite is not the x64 one or the x86 build is not there.
std::wstring X86Build() {
  const char* dir = std::getenv("QVX_X86_BUILD");
  if (!kIs64Bit || dir == nullptr || *dir != '/') return std::wstring();
  std::wstring path = L"Z:";
  for (const char* p = dir; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  if (GetFileAttributesW((path + L"\\qvxhost.exe").c_str()) == INVALID_FILE_ATTRIBUTES)
    return std::wstring();
  return path;
}

// The x86 host's expansion of a template, without the newline it adds.
std::string RunX86Host(const std::wstring& x86, const std::wstring& arguments) {
  testing::Outcome o = testing::RunProgram(L"\"" + x86 + L"\\qvxhost.exe\" " + arguments);
  EXPECT_EQ(o.exit_code, 0u) << o.err;
  while (!o.out.empty() && (o.out.back() == '\n' || o.out.back() == '\r')) o.out.pop_back();
  return o.out;
}

std::string MachineValue(const char* value, REGSAM view) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentVersion, 0, KEY_QUERY_VALUE | view, &key) != 0)
    return std::string();
  char buf[MAX_PATH] = {};
  DWORD size = sizeof buf - 1;
  RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return buf;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return s;
}

TEST(Editions, FolderMacrosReadTheRegistryViewOfTheirOwnWidth) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const REGSAM own = kIs64Bit ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
  const std::string program_files = MachineValue("ProgramFilesDir", own);
  ASSERT_FALSE(program_files.empty());
  EXPECT_EQ(plugin->Exec("QVXGFPROGRAMFILES", {}, {}).text, program_files);
  EXPECT_EQ(plugin->Exec("QVXGFCOMMON", {}, {}).text, MachineValue("CommonFilesDir", own));
  if (!kIs64Bit) return;
  // In a 64-bit Windows the two views differ: the x86 edition names the 32-bit folders.
  const std::string x86_program_files = MachineValue("ProgramFilesDir", KEY_WOW64_32KEY);
  EXPECT_NE(x86_program_files, program_files);
  const std::wstring x86 = X86Build();
  if (x86.empty()) GTEST_SKIP() << "no x86 build beside this one";
  EXPECT_EQ(RunX86Host(x86, L"--cp1251 %QVXGFPROGRAMFILES"), x86_program_files);
}

// One key, HKEY_CURRENT_USER\QVX, outside the part of the registry that Windows keeps apart for
// 32-bit programs: a user who moves from one edition of the client to the other keeps the
// figures.
TEST(Editions, StatisticsStoredByOneEditionAreReadByTheOther) {
  const std::wstring x86 = X86Build();
  if (x86.empty()) GTEST_SKIP() << "only the x64 suite runs both editions";
  RegDeleteKeyA(HKEY_CURRENT_USER, "QVX");
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring message = std::wstring(temp) + L"qvx-edition-message.eml";
  std::ofstream(message.c_str(), std::ios::binary)
      << "Subject: a\r\nFrom: b@example.org\r\n\r\nbody\r\n";
  const std::wstring quoted = L" \"" + message + L"\"";
  // Three messages counted and stored by the 32-bit plug-in.
  EXPECT_EQ(RunX86Host(x86, L"--count" + quoted + quoted + quoted), "counted 3 messages");
  {
    auto plugin = LoadPlugin();
    ASSERT_TRUE(plugin);
    plugin->exports().Initialize();
    EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, "3");
    plugin->exports().Finalize();
  }
  // Two more, stored by the 64-bit one.
  EXPECT_EQ(testing::RunProgram(L"qvxhost.exe --count" + quoted + quoted).exit_code, 0u);
  EXPECT_EQ(RunX86Host(x86, L"%STATCOUNT"), "5");
  DeleteFileW(message.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "QVX");
}

TEST(Editions, ProcessListsShowProgramsOfBothWidths) {
  const std::wstring x86 = X86Build();
  const std::wstring own_child = kIs64Bit ? L"qvx_child64.exe" : L"qvx_child32.exe";
  testing::RunningProgram own(own_child);
  ASSERT_TRUE(own.started());
  std::unique_ptr<testing::RunningProgram> narrow;
  if (!x86.empty()) {
    narrow = std::make_unique<testing::RunningProgram>(L"\"" + x86 + L"\\qvx_child32.exe\"");
    ASSERT_TRUE(narrow->started());
  }
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  for (const char* macro : {"QVXPROCLIST", "QVXTASKLIST"}) {
    const std::string list = Lower(plugin->Exec(macro, {}, {}).text);
    EXPECT_NE(list.find(kIs64Bit ? "qvx_child64.exe\r\n" : "qvx_child32.exe\r\n"),
              std::string::npos)
        << macro << ": " << list;
    if (narrow) {
      EXPECT_NE(list.find("qvx_child32.exe\r\n"), std::string::npos) << macro << ": " << list;
      // And the 32-bit plug-in sees the 64-bit program.
      const std::string seen =
          Lower(RunX86Host(x86, L"--cp1251 %" + std::wstring(macro, macro + 11)));
      EXPECT_NE(seen.find("qvx_child64.exe"), std::string::npos) << seen;
      EXPECT_NE(seen.find("qvx_child32.exe"), std::string::npos) << seen;
    }
  }
  if (x86.empty() && kIs64Bit) GTEST_SKIP() << "no x86 build beside this one: own width only";
}

}  // namespace
}  // namespace qvx
