// A host may load and free the plug-in many times in one run (a settings page that lists the
// plug-ins, a reload after an update): each cycle must give back everything the DLL and its
// static runtime took, handles and committed memory alike.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "win/process_usage.hpp"

namespace qvx {
namespace {

void LoadAndFree(int times) {
  for (int i = 0; i < times; ++i) {
    HMODULE dll = LoadLibraryW(L"quorvel.tbp");
    ASSERT_NE(dll, nullptr) << "load " << i << " failed: " << GetLastError();
    ASSERT_TRUE(FreeLibrary(dll));
    // Still loaded would mean that a cycle did not reach the DLL's unload at all.
    ASSERT_EQ(GetModuleHandleW(L"quorvel.tbp"), nullptr);
  }
}

TEST(LoadCycle, ThousandLoadsAndFreesLeaveHandlesAndMemoryFlat) {
  // The first loads map the system DLLs the plug-in imports; they stay.
  LoadAndFree(20);
  const uintptr_t next_handle = testing::NextHandle();
  const size_t bytes = testing::PrivateBytes();
  LoadAndFree(1000);
  const long long grown =
      static_cast<long long>(testing::PrivateBytes()) - static_cast<long long>(bytes);
  std::printf("1000 loads: next handle %#llx -> %#llx, private bytes grew by %lld\n",
              static_cast<unsigned long long>(next_handle),
              static_cast<unsigned long long>(testing::NextHandle()), grown);
  EXPECT_EQ(testing::NextHandle(), next_handle) << "a handle stays behind per load";
  // A leak of one heap page per load would be 4 MB here; the heap itself may keep some slack.
  EXPECT_LT(grown, 512 << 10);
}

}  // namespace
}  // namespace qvx
