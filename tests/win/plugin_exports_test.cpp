// The built plug-in as a host sees it: loaded from its file under Wine, its export and import
// tables, every export called as the host calls it, through a host side of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstdint>
#include <set>
#include <vector>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"
#include "win/pe_file.hpp"
#include "win/versioned.hpp"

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
  // Each edition's suite checks its own DLL: the processor it was built for.
  EXPECT_EQ(pe.machine, sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(pe.pe32_plus, sizeof(void*) == 8);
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
  EXPECT_EQ(plugin->Version(), Versioned("1.0.#.1"));
  const std::string list = plugin->MacroList();
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'),
            static_cast<std::ptrdiff_t>(MacroListNames().size()));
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
  EXPECT_NE(info.find(std::string(QVX_TEXT("Версия ")) + Versioned("1.0.#.1 <")),
            std::string::npos);
  EXPECT_EQ(info.substr(info.size() - 7), "</html>");
  EXPECT_NE(info.find("charset=windows-1251"), std::string::npos);
}

TEST(PluginExports, VersionComesFromTheLoadedFileItself) {
  // Loaded from a folder of its own while another quorvel.tbp lies beside the program.
  auto other = LoadPlugin(L"other\\quorvel.tbp");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Version(), Versioned("9.8.#.6"));
  auto bare = LoadPlugin(L"bare\\quorvel.tbp");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Version(), Versioned(".#.0"));
  EXPECT_EQ(bare->Exec("QVXVER", {}, {}).text, Versioned("Quorvel Macro Collection .#.0"));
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

// The probe takes the buffer's whole address: on x64 a host's buffer lies anywhere in 128 TiB,
// and a probe that looked at the low 32 bits alone would ask about another address.
TEST(PluginExports, HandOverAtTheTopOfTheAddressSpace) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const auto& e = plugin->exports();
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  char* page = static_cast<char*>(VirtualAlloc(
      nullptr, si.dwPageSize * 2, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
  ASSERT_NE(page, nullptr);
  if (sizeof(void*) == 8) {
    EXPECT_GT(reinterpret_cast<uintptr_t>(page), uintptr_t{0xFFFFFFFF});
  }
  EXPECT_EQ(e.GetName(page, 24), 24);
  EXPECT_EQ(std::string(page, 24), "Quorvel Macro Collection");
  EXPECT_EQ(e.GetName(page + si.dwPageSize * 2 - 24, 24), 24);
  DWORD old;
  ASSERT_TRUE(VirtualProtect(page + si.dwPageSize, si.dwPageSize, PAGE_READONLY, &old));
  EXPECT_EQ(e.GetName(page + si.dwPageSize - 4, 24), 0);
  VirtualFree(page, 0, MEM_RELEASE);
  EXPECT_EQ(e.GetName(page, 24), 0);
  if (sizeof(void*) == 8) {
    // Writable memory and an unmapped address 256 GiB above it: the same low 32 bits.
    char* low = static_cast<char*>(
        VirtualAlloc(nullptr, si.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(low, nullptr);
    const uintptr_t above =
        static_cast<uintptr_t>(reinterpret_cast<uintptr_t>(low) + (uint64_t{1} << 38));
    MEMORY_BASIC_INFORMATION mbi;
    ASSERT_NE(VirtualQuery(reinterpret_cast<void*>(above), &mbi, sizeof mbi), 0u);
    ASSERT_EQ(mbi.State, static_cast<DWORD>(MEM_FREE));
    EXPECT_EQ(e.GetName(reinterpret_cast<char*>(above), 24), 0);
    EXPECT_EQ(e.GetName(low, 24), 24);
    VirtualFree(low, 0, MEM_RELEASE);
  }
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
      {"QVXVER", 118999, Versioned("Quorvel Macro Collection 1.0.#.1")},
      {"qvxsver", 118999, Versioned("1.0.#.1")},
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
  EXPECT_EQ(qvx, Versioned("Quorvel Macro Collection 1.0.#.1\r\n") + plugin->MacroList());
}

int32_t __stdcall SizeCallback(intptr_t message, int32_t id, char* buffer, int32_t length) {
  return buffer == nullptr && length == -1 ? static_cast<int32_t>(message) + id % 10 : 0;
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

// A host of its own, declared here and not through the plug-in's headers: the identifier it
// passes to the anti-spam hook has its top bit and bits in every byte set, so that a copy
// narrowed to 32 bits, or sign- or zero-extended from them, would differ.
using IndependentCallback = int32_t(__stdcall*)(intptr_t message, int32_t id, char* buffer,
                                                int32_t length);
using IndependentGetSpamScore = int32_t(__stdcall*)(intptr_t message, IndependentCallback callback);
std::vector<intptr_t> g_identifiers;

int32_t __stdcall RecordingCallback(intptr_t message, int32_t, char*, int32_t) {
  g_identifiers.push_back(message);
  return 10;
}

TEST(PluginExports, MessageIdentifierComesBackWholeInEveryCallback) {
  HMODULE dll = LoadLibraryW(L"quorvel.tbp");
  ASSERT_NE(dll, nullptr);
  auto get_spam_score = reinterpret_cast<IndependentGetSpamScore>(
      reinterpret_cast<void*>(GetProcAddress(dll, "TBP_GetSpamScore")));
  ASSERT_NE(get_spam_score, nullptr);
  const uintptr_t kPattern = static_cast<uintptr_t>(0x8765432112345678ull);
  for (const intptr_t message : {static_cast<intptr_t>(kPattern), static_cast<intptr_t>(~kPattern),
                                 static_cast<intptr_t>(kPattern >> 1)}) {
    g_identifiers.clear();
    EXPECT_EQ(get_spam_score(message, &RecordingCallback), -1);
    ASSERT_EQ(g_identifiers.size(), 4u);
    for (const intptr_t seen : g_identifiers)
      EXPECT_EQ(static_cast<uintptr_t>(seen), static_cast<uintptr_t>(message));
  }
  FreeLibrary(dll);
}

// On x64 a 32-bit argument travels in the low half of a 64-bit register and the upper half is
// whatever the caller left there: the plug-in must read the length as the 32-bit value it is.
TEST(PluginExports, ThirtyTwoBitArgumentsIgnoreTheUpperHalfOfTheirRegister) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "x64 only: on x86 every argument has its own slot";
  HMODULE dll = LoadLibraryW(L"quorvel.tbp");
  ASSERT_NE(dll, nullptr);
  // Declared with a 64-bit length, the register's full width, which the plug-in reads as its
  // low 32 bits.
  using WideGetName = int32_t(__stdcall*)(char*, int64_t);
  auto get_name =
      reinterpret_cast<WideGetName>(reinterpret_cast<void*>(GetProcAddress(dll, "TBP_GetName")));
  ASSERT_NE(get_name, nullptr);
  char buf[32] = {};
  EXPECT_EQ(get_name(buf, static_cast<int64_t>(0x7EADBEEF0000000Aull)), 10);
  EXPECT_EQ(std::string(buf), "Quorvel Ma");
  // Low half -1: asks for the length, whatever the upper half says.
  EXPECT_EQ(get_name(buf, static_cast<int64_t>(0x00000001FFFFFFFFull)), 24);
  FreeLibrary(dll);
}

}  // namespace
}  // namespace qvx
