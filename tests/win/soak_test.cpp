// A long run through the real DLL: each macro but the machine's called 100000 times must leave
// the process's private bytes and handle count where they were, and give back every reference it
// took.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "plugin/families.hpp"
#include "plugin/registry.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"
#include "win/process_usage.hpp"

namespace qvx {
namespace {

// Every row but the system information's: those ask the machine (a process list, a clock
// measured over half a second, a name lookup), too slow to call a hundred thousand times, and
// the Windows system tests hold them against the machine instead.
std::vector<std::string> SoakedMacros() {
  MacroRows machine;
  sysinfo::RegisterMacros(machine);
  std::set<std::string_view> skipped;
  for (const MacroRow& row : machine) skipped.insert(row.name);
  std::vector<std::string> names;
  for (const MacroRow& row : AllMacros())
    if (skipped.count(row.name) == 0) names.emplace_back(row.name);
  return names;
}

const std::string_view kHeader = QVX_TEXT(
    "Received: from a.example.org by b.example.org; Mon, 21 Dec 2026 10:00:00 +0300\r\n"
    "Received: from c.example.org by a.example.org; Mon, 21 Dec 2026 09:58:30 +0300\r\n"
    "Subject: =?windows-1251?B?z/Do4uXy?=\r\nFrom: Иван <ivan@example.org>\r\n");
const std::string_view kBody = QVX_TEXT(
    "Здравствуйте!\r\n> цитата http://example.org/a?b=1\r\n>> ещё\r\n\r\n-- \r\nподпись\r\n");

DWORD Handles() {
  DWORD n = 0;
  GetProcessHandleCount(GetCurrentProcess(), &n);
  return n;
}

int CallMacro(const host::Plugin& plugin, const std::string& name, host::HostProvider& data,
              host::HostProvider& params) {
  data.writes.clear();
  const int32_t r = plugin.exports().ExecMacro(name.data(), static_cast<int32_t>(name.size()),
                                               data.Interface(), params.Interface());
  return r;
}

TEST(Soak, HundredThousandCallsOfEachMacroLeaveNothingBehind) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();
  ASSERT_GT(testing::PrivateBytes(), 0u) << "the process's private bytes cannot be read";
  std::printf("private bytes %zu, handles %lu, next handle %#lx at the start\n",
              testing::PrivateBytes(), static_cast<unsigned long>(Handles()),
              static_cast<unsigned long>(testing::NextHandle()));
  host::HostProvider data, params;
  data.data = {{243, std::string(kHeader)}, {241, std::string(kBody)}};
  params.items = {std::string(QVX_TEXT("Черенок и abc, \"цитата\"\r\nвторая строка")),
                  std::string(QVX_TEXT("и")),
                  "ab",
                  "5",
                  "2",
                  "2020"};
  for (const std::string& name : SoakedMacros()) {
    for (int i = 0; i < 1000; ++i) CallMacro(*plugin, name, data, params);  // warm up the heap
    const size_t bytes_before = testing::PrivateBytes();
    const DWORD handles_before = Handles();
    const uintptr_t next_handle_before = testing::NextHandle();
    int answered = 0;
    for (int i = 0; i < 100000; ++i) {
      const int32_t r = CallMacro(*plugin, name, data, params);
      if (r != -2) {
        ++answered;
        ASSERT_EQ(data.writes.size(), 1u) << name;
      }
      ASSERT_EQ(data.references, 0) << name;
      ASSERT_EQ(params.references, 0) << name;
    }
    const long long grown =
        static_cast<long long>(testing::PrivateBytes()) - static_cast<long long>(bytes_before);
    EXPECT_LT(grown, 1 << 20) << name << " grew the private bytes by " << grown;
    EXPECT_LE(Handles(), handles_before + 2) << name;
    EXPECT_EQ(testing::NextHandle(), next_handle_before) << name << " left a handle open";
    EXPECT_TRUE(answered == 0 || answered == 100000) << name;
  }
  plugin->exports().Finalize();
}

}  // namespace
}  // namespace qvx
