// A host may load and free the plug-in many times in one run (a settings page that lists the
// plug-ins, a reload after an update): each cycle must give back everything the DLL and its
// static runtime took, handles and committed memory alike.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "win/process_usage.hpp"

namespace qvx {
namespace {

using ExecMacro = int32_t(__stdcall*)(const char*, int32_t, void*, void*);

// With `use` set, each load also runs a macro, so that the plug-in's state (made by the first
// export called) is made and given back every time.
void LoadAndFree(int times, bool use = false) {
  for (int i = 0; i < times; ++i) {
    HMODULE dll = LoadLibraryW(L"quorvel.tbp");
    ASSERT_NE(dll, nullptr) << "load " << i << " failed: " << GetLastError();
    if (use) {
      auto exec = reinterpret_cast<ExecMacro>(
          reinterpret_cast<void*>(GetProcAddress(dll, "TBP_ExecMacro")));
      ASSERT_NE(exec, nullptr);
      host::HostProvider data, params;
      params.items = {std::string(QVX_TEXT("Черенок"))};
      ASSERT_EQ(exec("QVXTRANSLIT", 11, data.Interface(), params.Interface()), 118999);
    }
    ASSERT_TRUE(FreeLibrary(dll));
    // Still loaded would mean that a cycle did not reach the DLL's unload at all.
    ASSERT_EQ(GetModuleHandleW(L"quorvel.tbp"), nullptr);
  }
}

void ExpectFlat(bool use) {
  // The first loads map the system DLLs the plug-in imports; they stay.
  LoadAndFree(20, use);
  const uintptr_t next_handle = testing::NextHandle();
  const size_t bytes = testing::PrivateBytes();
  LoadAndFree(1000, use);
  const long long grown =
      static_cast<long long>(testing::PrivateBytes()) - static_cast<long long>(bytes);
  std::printf("1000 loads: next handle %#llx -> %#llx, private bytes grew by %lld\n",
              static_cast<unsigned long long>(next_handle),
              static_cast<unsigned long long>(testing::NextHandle()), grown);
  EXPECT_EQ(testing::NextHandle(), next_handle) << "a handle stays behind per load";
  // A leak of one heap page per load would be 4 MB here; the heap itself may keep some slack.
  EXPECT_LT(grown, 512 << 10);
}

TEST(LoadCycle, ThousandLoadsAndFreesLeaveHandlesAndMemoryFlat) { ExpectFlat(false); }

TEST(LoadCycle, ThousandLoadsEachRunningAMacroLeaveHandlesAndMemoryFlat) { ExpectFlat(true); }

}  // namespace
}  // namespace qvx
