// The built plug-in as a host sees it: loaded from its file under Wine, its export and import
// tables, every export called as the host calls it, through a host side of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"
#include "win/pe_file.hpp"

namespace qvx {
namespace {

using host::HostProvider;
using host::Plugin;

std::unique_ptr<Plugin> LoadPlugin(const wchar_t* path = L"quorvel.tbp") {
  std::string error;
  auto plugin = Plugin::Load(path, error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

TEST(PluginFile, ExportsExactlyTheThirteenUndecoratedNames) {
  testing::PeTables pe = testing::ReadPeTables("quorvel.tbp");
  ASSERT_TRUE(pe.ok);
  std::set<std::string> expected(std::begin(host::kExportNames), std::end(host::kExportNames));
  std::set<std::string> actual(pe.exports.begin(), pe.exports.end());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(pe.exports.size(), 13u);
}

TEST(PluginFile, ImportsSystemDllsOnly) {
  const std::set<std::string> kSystem = {
      "kernel32.dll", "user32.dll",   "gdi32.dll",  "advapi32.dll", "shell32.dll",  "version.dll",
      "ws2_32.dll",   "comctl32.dll", "msvcrt.dll", "ole32.dll",    "oleaut32.dll", "shlwapi.dll",
      "psapi.dll",    "iphlpapi.dll", "ntdll.dll",  "uxtheme.dll"};
  testing::PeTables pe = testing::ReadPeTables("quorvel.tbp");
  ASSERT_TRUE(pe.ok);
  EXPECT_FALSE(pe.imports.empty());
  for (std::string name : pe.imports) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
      return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    EXPECT_TRUE(kSystem.count(name)) << name << " is not a system DLL";
  }
}

TEST(PluginExports, IdentityAndStatusAsTheHostAsks) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const auto& e = plugin->exports();
  EXPECT_EQ(plugin->Name(), "Quorvel Macro Collection");
  EXPECT_EQ(plugin->Version(), "1.0.112.1");
  const std::string list = plugin->MacroList();
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 111);
  EXPECT_EQ(list.substr(0, 5), "QVX\r\n");
  EXPECT_EQ(e.GetStatus(), 0);
  EXPECT_EQ(e.NeedConfig(), 1);
  EXPECT_EQ(e.NeedCOM(), 0);
  EXPECT_EQ(e.FeedSpam(1, 2, 3), 0);
  char buf[12];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(e.GetName(nullptr, 100), 24);
  EXPECT_EQ(e.GetName(buf, -1), 24);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(e.GetName(buf, 0), 0);
  EXPECT_EQ(e.GetName(buf, 10), 10);
  EXPECT_EQ(std::string(buf, 12), "Quorvel Ma##");
}

TEST(PluginExports, InfoDocumentCarriesTheVersion) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const std::string info = plugin->Info();
  EXPECT_NE(info.find(QVX_TEXT("Версия 1.0.112.1 <")), std::string::npos);
  EXPECT_EQ(info.substr(info.size() - 7), "</html>");
  EXPECT_NE(info.find("charset=windows-1251"), std::string::npos);
}

TEST(PluginExports, VersionComesFromTheLoadedFileItself) {
  // Loaded from a folder of its own while another quorvel.tbp lies beside the program.
  auto other = LoadPlugin(L"other\\quorvel.tbp");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Version(), "9.8.112.6");
  auto bare = LoadPlugin(L"bare\\quorvel.tbp");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Version(), ".112.0");
  EXPECT_EQ(bare->Exec("QVXVER", {}, {}).text, "Quorvel Macro Collection .112.0");
}

TEST(PluginExports, HandOverToBuffersThatCannotBeWritten) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const auto& e = plugin->exports();
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  char* page = static_cast<char*>(
      VirtualAlloc(nullptr, si.dwPageSize * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(page, nullptr);
  DWORD old;
  ASSERT_TRUE(VirtualProtect(page, si.dwPageSize * 2, PAGE_READONLY, &old));
  EXPECT_EQ(e.GetName(page, 24), 0);
  EXPECT_EQ(e.GetMacroList(page, 100), 0);
  // Writable first page, read-only second: a copy that would cross into it is refused whole.
  ASSERT_TRUE(VirtualProtect(page, si.dwPageSize, PAGE_READWRITE, &old));
  EXPECT_EQ(e.GetName(page + si.dwPageSize - 4, 24), 0);
  EXPECT_EQ(e.GetName(page + si.dwPageSize - 24, 24), 24);
  VirtualFree(page, 0, MEM_RELEASE);
  // Freed memory and an address nothing is mapped at.
  EXPECT_EQ(e.GetName(page, 24), 0);
  EXPECT_EQ(e.GetVersion(reinterpret_cast<char*>(16), 24), 0);
}

TEST(PluginExports, ExecMacroThroughTheHostsOwnVtable) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  struct Case {
    std::string name;
    int32_t result;
    std::string text;
  };
  const Case kCases[] = {
      {"QVXVER", 118999, "Quorvel Macro Collection 1.0.112.1"},
      {"qvxsver", 118999, "1.0.112.1"},
      {"QVXSVER ", -2, ""},
      {"QVXSYSPATH", -2, ""},
      {"NOSUCH", -2, ""},
  };
  for (const auto& c : kCases) {
    HostProvider data, params;
    params.items = {"unused"};
    const int32_t r = plugin->exports().ExecMacro(
        c.name.data(), static_cast<int32_t>(c.name.size()), data.Interface(), params.Interface());
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_EQ(data.references, 0) << c.name;
    EXPECT_EQ(params.references, 0) << c.name;
    EXPECT_EQ(data.add_refs, 1) << c.name;
    EXPECT_EQ(data.unused_calls + params.unused_calls, 0) << c.name;
    if (c.result == -2) {
      EXPECT_TRUE(data.writes.empty()) << c.name;
    } else {
      ASSERT_EQ(data.writes.size(), 1u) << c.name;
      EXPECT_EQ(data.writes[0].id, c.result);
      EXPECT_EQ(data.writes[0].text, c.text);
    }
  }
  HostProvider data, params;
  EXPECT_EQ(plugin->exports().ExecMacro("QVX", 0, data.Interface(), params.Interface()), -2);
  EXPECT_EQ(data.references, 0);
  const std::string qvx = plugin->Exec("QVX", {}, {}).text;
  EXPECT_EQ(qvx, "Quorvel Macro Collection 1.0.112.1\r\n" + plugin->MacroList());
}

int32_t __stdcall SizeCallback(int32_t message, int32_t id, char* buffer, int32_t length) {
  return buffer == nullptr && length == -1 ? message + id % 10 : 0;
}

TEST(PluginExports, LifecycleCallsReturnNormally) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  plugin->exports().Initialize();
  plugin->exports().Initialize();
  EXPECT_EQ(plugin->exports().GetSpamScore(100, &SizeCallback), -1);
  plugin->exports().Finalize();
  plugin->exports().Finalize();
}

}  // namespace
}  // namespace qvx
