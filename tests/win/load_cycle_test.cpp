// A host may load and free the plug-in many times in one run (a settings page that lists the
// plug-ins, a reload after an update), and the mail client initialises it on every load: each
// cycle must give back everything the DLL, its state and its static runtime took, handles of
// every type and committed memory alike.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"
#include "win/process_usage.hpp"

namespace qvx {
namespace {

using Exports = host::PluginExports;

// What the host does with the plug-in between loading and freeing it.
enum class Use {
  kNothing,    // LoadLibrary and FreeLibrary alone
  kOneExport,  // one export that makes the plug-in's state: an unknown macro name
  kLifecycle,  // Initialize, identity, macros of every family, counting, Finalize
};

// A macro and its parameters; every family once, the statistics all of them.
struct Call {
  const char* name;
  std::vector<std::string> params;
};

const Call kCalls[] = {
    {"QVXTRANSLIT", {std::string(QVX_TEXT("Черенок"))}},
    {"QVXREPLACE", {"abc", "b", "B"}},
    {"QVXGETHEADER", {"Subject"}},
    {"QVXDELIVERYTIME", {}},
    {"QVXTIME", {}},
    {"QVXDAYSFROM", {"1", "1", "2020"}},
    {"QVXCPUNAME", {}},
    {"QVXMEMTPHYS", {}},
    {"QVXCOMPNAME", {}},
    {"QVXGFTEMP", {}},
    {"QVXVER", {}},
    {"STATCOUNT", {}},
    {"STATTIME", {}},
    {"STATTIMES", {}},
    {"STATS", {"T", "K"}},
    {"STATMS", {"H", "B"}},
    {"STATTRAFFIC", {"A", "K", "D"}},
};

// QVXCPUSPEED takes half a second, so it runs on every 50th cycle only: handles are counted
// exactly, and twenty measurements would leave twenty of whatever one leaves.
constexpr int kSpeedEvery = 50;

int32_t __stdcall MessageSize(intptr_t, int32_t id, char*, int32_t) { return 100 + id; }

void Exec(const Exports& e, const char* name, const std::vector<std::string>& params) {
  host::HostProvider data, parameters;
  data.data = {{243, "Subject: x\r\nReceived: from a; Mon, 21 Dec 2026 10:00:00 +0300\r\n"},
               {241, "text\r\n"}};
  parameters.items = params;
  const int32_t r = e.ExecMacro(name, static_cast<int32_t>(strlen(name)), data.Interface(),
                                parameters.Interface());
  EXPECT_NE(r, -2) << name << " was not answered";
}

std::string Text(int32_t(__stdcall* get)(char*, int32_t)) {
  std::string text(static_cast<size_t>(get(nullptr, -1)), '\0');
  get(&text[0], static_cast<int32_t>(text.size()));
  return text;
}

void RunOnce(HMODULE dll, Use use, int cycle) {
  Exports e{};
  void** slots = reinterpret_cast<void**>(&e);
  for (size_t i = 0; i < std::size(host::kExportNames); ++i) {
    slots[i] = reinterpret_cast<void*>(GetProcAddress(dll, host::kExportNames[i]));
    ASSERT_NE(slots[i], nullptr) << host::kExportNames[i];
  }
  if (use == Use::kOneExport) {
    host::HostProvider data, params;
    ASSERT_EQ(e.ExecMacro("NOSUCHMACRO", 11, data.Interface(), params.Interface()), -2);
    return;
  }
  e.Initialize();
  EXPECT_FALSE(Text(e.GetVersion).empty());
  EXPECT_FALSE(Text(e.GetMacroList).empty());
  for (int m = 1; m <= 3; ++m) e.GetSpamScore(m, &MessageSize);
  for (const Call& c : kCalls) Exec(e, c.name, c.params);
  if (cycle % kSpeedEvery == 0) Exec(e, "QVXCPUSPEED", {});
  e.Finalize();
}

void LoadAndFree(int first, int times, Use use) {
  for (int i = first; i < first + times; ++i) {
    HMODULE dll = LoadLibraryW(L"quorvel.tbp");
    ASSERT_NE(dll, nullptr) << "load " << i << " failed: " << GetLastError();
    if (use != Use::kNothing) RunOnce(dll, use, i);
    ASSERT_TRUE(FreeLibrary(dll));
    // Still loaded would mean that a cycle did not reach the DLL's unload at all.
    ASSERT_EQ(GetModuleHandleW(L"quorvel.tbp"), nullptr);
  }
}

void ExpectFlat(Use use) {
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
  // The first loads map the system DLLs the plug-in imports, and those keep what they open: the
  // system keeps the folder of named objects open once a first named mutex is made, so the
  // first of them measures the processor's speed too (cycle 0).
  LoadAndFree(0, 20, use);
  ASSERT_FALSE(::testing::Test::HasFailure());
  // Memory first: the handle count's own buffer is not the plug-in's.
  const size_t bytes = testing::PrivateBytes();
  const testing::HandleCounts handles = testing::HandlesByType();
  LoadAndFree(20, 1000, use);
  const long long grown =
      static_cast<long long>(testing::PrivateBytes()) - static_cast<long long>(bytes);
  const testing::HandleCounts after = testing::HandlesByType();
  std::printf("1000 loads: %d -> %d handles, private bytes grew by %lld\n",
              testing::HandleTotal(handles), testing::HandleTotal(after), grown);
  EXPECT_GT(testing::HandleTotal(handles), 0) << "the handle table could not be read";
  EXPECT_EQ(testing::HandleChange(handles, after), "") << "handles left behind by 1000 loads";
  // A leak of one heap page per load would be 4 MB here; the heap itself may keep some slack.
  EXPECT_LT(grown, 512 << 10);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
}

TEST(LoadCycle, ThousandLoadsAndFreesLeaveHandlesAndMemoryFlat) { ExpectFlat(Use::kNothing); }

TEST(LoadCycle, ThousandLoadsEachMakingTheStateLeaveHandlesAndMemoryFlat) {
  ExpectFlat(Use::kOneExport);
}

TEST(LoadCycle, ThousandHostLifecyclesLeaveHandlesAndMemoryFlat) { ExpectFlat(Use::kLifecycle); }

// The counter itself: a handle opened and one closed again are seen by their type.
TEST(LoadCycle, HandleCountSeesEveryType) {
  const testing::HandleCounts before = testing::HandlesByType();
  HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(testing::HandleChange(before, testing::HandlesByType()), "Event +1, Semaphore +1");
  CloseHandle(semaphore);
  CloseHandle(event);
  EXPECT_EQ(testing::HandleChange(before, testing::HandlesByType()), "");
}

}  // namespace
}  // namespace qvx
