// Counting through the DLL's exports on several threads at once, as a client that fetches
// several accounts does, while the statistics macros run on another: every message counted,
// every size added, the stored record the sum of them, and the lock's waits leave nothing behind
// once the plug-in is freed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qvxhost/plugin.hpp"
#include "win/process_usage.hpp"

namespace qvx {
namespace {

constexpr int kThreads = 8;
constexpr int kEach = 100000;

// Every message the same: header 1, total 10, text 4, attachments 5.
int32_t __stdcall SameSizes(intptr_t, int32_t id, char*, int32_t) {
  return id == 100000 ? 1 : id == 100005 ? 10 : id == 100001 ? 4 : 5;
}

std::string Stored(const char* name) {
  char buffer[64] = {};
  DWORD size = sizeof buffer - 1;
  if (RegGetValueA(HKEY_CURRENT_USER, "QVX", name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return "<absent>";
  return buffer;
}

struct Counting {
  const host::Plugin* plugin;
  HANDLE start;
};

DWORD WINAPI CountOnThread(void* argument) {
  const Counting& c = *static_cast<const Counting*>(argument);
  WaitForSingleObject(c.start, INFINITE);
  for (int i = 0; i < kEach; ++i) c.plugin->exports().GetSpamScore(i, &SameSizes);
  return 0;
}

TEST(StatsThreads, CountingOnEightThreadsLosesNoMessage) {
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
  const testing::HandleCounts handles = testing::HandlesByType();
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();

  // One thread alone first: the figure the lock must not noticeably change.
  LARGE_INTEGER frequency, t0, t1;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < kEach; ++i) plugin->exports().GetSpamScore(i, &SameSizes);
  QueryPerformanceCounter(&t1);
  std::printf("one thread: %.1f ns per counted message\n",
              static_cast<double>(t1.QuadPart - t0.QuadPart) * 1e9 / frequency.QuadPart / kEach);

  const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Counting counting{plugin.get(), start};
  std::vector<HANDLE> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.push_back(CreateThread(nullptr, 0, &CountOnThread, &counting, 0, nullptr));
  SetEvent(start);
  // The macros read meanwhile: an average of exactly 10 bytes a message, or 0 before the first.
  int reads = 0;
  std::vector<std::string> odd;
  while (WaitForMultipleObjects(kThreads, threads.data(), TRUE, 0) == WAIT_TIMEOUT) {
    const std::string average = plugin->Exec("STATMS", {"T", "B"}, {}).text;
    if (average != "10" && odd.size() < 5) odd.push_back(average);
    ++reads;
  }
  for (HANDLE t : threads) CloseHandle(t);
  CloseHandle(start);
  EXPECT_TRUE(odd.empty()) << odd[0] << " among " << reads << " reads";

  const long long n = static_cast<long long>(kThreads + 1) * kEach;
  EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, std::to_string(n));
  EXPECT_EQ(plugin->Exec("STATS", {"H", "B"}, {}).text, std::to_string(n));
  EXPECT_EQ(plugin->Exec("STATS", {"T", "B"}, {}).text, std::to_string(10 * n));
  EXPECT_EQ(plugin->Exec("STATS", {"B", "B"}, {}).text, std::to_string(4 * n));
  EXPECT_EQ(plugin->Exec("STATS", {"A", "B"}, {}).text, std::to_string(5 * n));
  plugin->exports().Finalize();
  EXPECT_EQ(Stored("stLetterCount"), std::to_string(n));
  EXPECT_EQ(Stored("stTotalSize"), std::to_string(10 * n));
  EXPECT_EQ(Stored("stAttSize"), std::to_string(5 * n));
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
  plugin.reset();
  EXPECT_EQ(testing::HandleChange(handles, testing::HandlesByType()), "");
}

}  // namespace
}  // namespace qvx
