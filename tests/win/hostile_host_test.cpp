// A host that misbehaves: providers that report more than they fill, fill nothing, report
// absurd lengths and counts. Every macro of the list, and QVX_CPU, must come through each of
// them without a crash, with at most one text handed over and every reference given back.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"

namespace qvx {
namespace {

enum class Hostility {
  kNone,
  kLongerThanFilled,
  kFillsNothing,
  kHugeLengths,
  kHugeCount,
  kNegative
};

struct HostileProvider;

struct HostileVtbl {
  int32_t(__stdcall* QueryInterface)(HostileProvider*, const void*, void**);
  uint32_t(__stdcall* AddRef)(HostileProvider*);
  uint32_t(__stdcall* Release)(HostileProvider*);
  int32_t(__stdcall* ReadItem)(HostileProvider*, int32_t, char*, int32_t);
  int32_t(__stdcall* WriteItem)(HostileProvider*, int32_t, const char*, int32_t);
  int32_t(__stdcall* ReadNumber)(HostileProvider*, int32_t);
  int32_t(__stdcall* Unused6)(HostileProvider*);
  int32_t(__stdcall* Unused7)(HostileProvider*);
  int32_t(__stdcall* ItemCount)(HostileProvider*);
  int32_t(__stdcall* Unused9)(HostileProvider*);
};

struct HostileProvider {
  const HostileVtbl* vtbl;
  Hostility how = Hostility::kNone;
  std::string item{QVX_TEXT("Abc Где 12\r\n> цитата http://x.org/\r\n")};
  int32_t references = 0;
  int writes = 0;
  int32_t last_write_id = 0;
  std::string last_text = {};
};

int32_t __stdcall Qi(HostileProvider*, const void*, void** o) {
  if (o) *o = nullptr;
  return static_cast<int32_t>(0x80004002u);
}
uint32_t __stdcall AddRef(HostileProvider* p) { return static_cast<uint32_t>(++p->references); }
uint32_t __stdcall Release(HostileProvider* p) { return static_cast<uint32_t>(--p->references); }

int32_t __stdcall ReadItem(HostileProvider* p, int32_t, char* buffer, int32_t length) {
  const int32_t size = static_cast<int32_t>(p->item.size());
  if (buffer == nullptr || length < 0) {
    switch (p->how) {
      case Hostility::kLongerThanFilled:
        return size * 1000;
      case Hostility::kHugeLengths:
        return INT32_MAX;
      case Hostility::kNegative:
        return -7;
      default:
        return size;
    }
  }
  if (p->how == Hostility::kFillsNothing) return 0;
  const int32_t n = length < size ? length : size;
  std::memcpy(buffer, p->item.data(), static_cast<size_t>(n > 0 ? n : 0));
  return n;
}
int32_t __stdcall WriteItem(HostileProvider* p, int32_t id, const char* text, int32_t length) {
  ++p->writes;
  p->last_write_id = id;
  p->last_text.assign(text, length > 0 ? static_cast<size_t>(length) : 0);
  return 0;
}
int32_t __stdcall ReadNumber(HostileProvider* p, int32_t index) {
  if (p->how == Hostility::kHugeLengths || p->how == Hostility::kHugeCount)
    return index % 2 ? INT32_MIN : INT32_MAX;
  return p->how == Hostility::kNegative ? -1 : 3;
}
int32_t __stdcall Unused(HostileProvider*) { return 0; }
int32_t __stdcall ItemCount(HostileProvider* p) {
  if (p->how == Hostility::kHugeCount || p->how == Hostility::kHugeLengths) return INT32_MAX;
  return p->how == Hostility::kNegative ? -3 : 4;
}

const HostileVtbl kHostileVtbl = {&Qi,         &AddRef, &Release, &ReadItem,  &WriteItem,
                                  &ReadNumber, &Unused, &Unused,  &ItemCount, &Unused};

std::vector<std::string> AllNames(const host::Plugin& plugin) {
  std::vector<std::string> names;
  const std::string list = plugin.MacroList();
  size_t start = 0;
  for (size_t end; (end = list.find("\r\n", start)) != std::string::npos; start = end + 2)
    names.push_back(list.substr(start, end - start));
  names.push_back("QVX_CPU");
  return names;
}

const Hostility kKinds[] = {Hostility::kNone,         Hostility::kLongerThanFilled,
                            Hostility::kFillsNothing, Hostility::kHugeLengths,
                            Hostility::kHugeCount,    Hostility::kNegative};

// Runs one macro against one misbehaviour; what went wrong, or the empty text. Kept apart from
// the test's assertions, which are not safe to make from several threads in this build.
std::string HostileCall(const host::Plugin& plugin, const std::string& name, Hostility how) {
  HostileProvider data{&kHostileVtbl}, params{&kHostileVtbl};
  data.how = params.how = how;
  const int32_t r =
      plugin.exports().ExecMacro(name.data(), static_cast<int32_t>(name.size()), &data, &params);
  const std::string where = name + " hostility " + std::to_string(static_cast<int>(how)) + ": ";
  if (data.references != 0 || params.references != 0) return where + "a reference kept";
  if (params.writes != 0) return where + "written to the parameters";
  if (r == -2) return data.writes == 0 ? "" : where + "-2 after handing a text over";
  if (r != 118999 && r != 213218) return where + "returned " + std::to_string(r);
  if (data.writes != 1) return where + std::to_string(data.writes) + " texts handed over";
  if (data.last_write_id != r) return where + "handed over under another id";
  return "";
}

TEST(HostileHost, EveryMacroSurvivesEveryMisbehaviour) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();
  double slowest = 0;
  std::string slowest_call;
  for (const std::string& name : AllNames(*plugin)) {
    for (Hostility how : kKinds) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(HostileCall(*plugin, name, how), "");
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (seconds > slowest) {
        slowest = seconds;
        slowest_call = name + " hostility " + std::to_string(static_cast<int>(how));
      }
    }
  }
  plugin->exports().Finalize();
  // Shown, not asserted: a hang would end the run at CTest's time-out instead.
  std::printf("slowest hostile call: %s, %.3f s\n", slowest_call.c_str(), slowest);
}

// One of several host threads: every macro against every misbehaviour, from its own place in
// the list, so that different macros run side by side.
struct HostileThread {
  const host::Plugin* plugin;
  const std::vector<std::string>* names;
  size_t first;
  std::vector<std::string> problems;
};

DWORD WINAPI RunHostileThread(void* argument) {
  HostileThread& t = *static_cast<HostileThread*>(argument);
  const size_t count = t.names->size();
  for (size_t i = 0; i < count; ++i) {
    for (Hostility how : kKinds) {
      std::string problem = HostileCall(*t.plugin, (*t.names)[(t.first + i) % count], how);
      if (!problem.empty()) t.problems.push_back(std::move(problem));
    }
  }
  return 0;
}

TEST(HostileHost, EveryMacroSurvivesFromSeveralThreadsAtOnce) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();
  const std::vector<std::string> names = AllNames(*plugin);
  constexpr size_t kThreads = 4;
  std::vector<HostileThread> threads;
  for (size_t i = 0; i < kThreads; ++i)
    threads.push_back({plugin.get(), &names, i * names.size() / kThreads, {}});
  std::vector<HANDLE> handles;
  for (HostileThread& t : threads)
    handles.push_back(CreateThread(nullptr, 0, &RunHostileThread, &t, 0, nullptr));
  WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, INFINITE);
  for (HANDLE h : handles) CloseHandle(h);
  plugin->exports().Finalize();
  for (const HostileThread& t : threads) {
    for (const std::string& problem : t.problems) ADD_FAILURE() << problem;
  }
}

// A host that reports far more than it fills: only the bytes it says it wrote may reach a text,
// never what the room held before (the room is taken fresh and not cleared). Memory marked with
// a byte that no item holds is freed before each call, so that stale bytes would show.
TEST(HostileHost, ReportingMoreThanItFillsChangesNoText) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  const char* const kDeterministic[] = {
      "QVXREPLACE", "QVXREPLACECHAR", "QVXCUTON",     "QVXSTRINGS",  "QVXPS",  "QVXREVERSE",
      "QVXMKPLAIN", "QVXTRANSLIT",    "QVXTRANSLIT2", "QVXFILL",     "QVXXOR", "QVXMKLINK",
      "QVXCITE",    "QVXKILLCITE",    "QVXGETLINKS",  "QVXGETHEADER"};
  for (const std::string name : kDeterministic) {
    std::string answers[2];
    for (int k = 0; k < 2; ++k) {
      HostileProvider data{&kHostileVtbl}, params{&kHostileVtbl};
      // Room of the size the plug-in will ask for, marked and given back to the heap.
      const size_t room = params.item.size() * 1000;
      char* volatile marked = static_cast<char*>(std::malloc(room));
      ASSERT_NE(marked, nullptr);
      std::memset(marked, 0x7F, room);
      std::free(marked);
      data.how = params.how = k == 0 ? Hostility::kNone : Hostility::kLongerThanFilled;
      plugin->exports().ExecMacro(name.data(), static_cast<int32_t>(name.size()), &data, &params);
      answers[k] = data.last_text;
    }
    EXPECT_EQ(answers[1], answers[0]) << name;
    EXPECT_EQ(answers[1].find('\x7F'), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace qvx
