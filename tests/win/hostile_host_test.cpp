// A host that misbehaves: providers that report more than they fill, fill nothing, report
// absurd lengths and counts. Every macro of the list, and QVX_CPU, must come through each of
// them without a crash, with at most one text handed over and every reference given back.
// Then the answers a host may give within the contract (whatever its fill call returns, fewer
// bytes written than reported): each macro must give what it gives for the bytes written.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "contract/host_contract.hpp"
#include "plugin/registry.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/plugin.hpp"
#include "qvxhost/template.hpp"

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

// What a host's fill call returns: the contract says only that the call fills the buffer.
enum class Answer { kZero, kOne, kLength, kWritten, kMinusOne, kHuge };
// How much of an item the host writes: all of it; half of it, with nothing or a zero after it,
// though it reported the whole length; or all of it, having reported three bytes more.
enum class Writing { kWhole, kHalf, kHalfAndZero, kReportsThreeMore };

const Answer kAnswers[] = {Answer::kZero,    Answer::kOne,      Answer::kLength,
                           Answer::kWritten, Answer::kMinusOne, Answer::kHuge};
const Writing kWritings[] = {Writing::kWhole, Writing::kHalf, Writing::kHalfAndZero,
                             Writing::kReportsThreeMore};

// The bytes a host of this writing puts into the buffer for `item`.
std::string Written(const std::string& item, Writing writing) {
  switch (writing) {
    case Writing::kHalf:
      return item.substr(0, item.size() / 2);
    case Writing::kHalfAndZero:
      return item.substr(0, item.size() / 2) + '\0';
    default:
      return item;
  }
}

// What an exact host must hand over to give the same text: the written bytes before the first
// zero.
std::string Exactly(const std::string& item, Writing writing) {
  const std::string written = Written(item, writing);
  return written.substr(0, written.find('\0'));
}

struct AnsweringProvider;

struct AnsweringVtbl {
  int32_t(__stdcall* QueryInterface)(AnsweringProvider*, const void*, void**);
  uint32_t(__stdcall* AddRef)(AnsweringProvider*);
  uint32_t(__stdcall* Release)(AnsweringProvider*);
  int32_t(__stdcall* ReadItem)(AnsweringProvider*, int32_t, char*, int32_t);
  int32_t(__stdcall* WriteItem)(AnsweringProvider*, int32_t, const char*, int32_t);
  int32_t(__stdcall* ReadNumber)(AnsweringProvider*, int32_t);
  int32_t(__stdcall* Unused6)(AnsweringProvider*);
  int32_t(__stdcall* Unused7)(AnsweringProvider*);
  int32_t(__stdcall* ItemCount)(AnsweringProvider*);
  int32_t(__stdcall* Unused9)(AnsweringProvider*);
};

// Parameters by index (with the numbers of the call as written) or message data by id, served
// with one answer and one writing. An exact host is the same with Writing::kWhole and
// Answer::kWritten.
struct AnsweringProvider {
  const AnsweringVtbl* vtbl;
  std::vector<std::string> items = {};
  std::map<int32_t, std::string> data = {};
  std::vector<int32_t> numbers = {};
  Answer answer = Answer::kWritten;
  Writing writing = Writing::kWhole;
  std::set<int32_t> asked = {};  // ids whose length was asked and whose fill has not come yet
  int32_t references = 0;
  std::vector<host::HostWrite> writes = {};

  const std::string* Find(int32_t id) const {
    auto it = data.find(id);
    if (it != data.end()) return &it->second;
    if (id >= 0 && static_cast<size_t>(id) < items.size()) return &items[static_cast<size_t>(id)];
    return nullptr;
  }
};

int32_t __stdcall Qi(AnsweringProvider*, const void*, void** o) {
  if (o) *o = nullptr;
  return static_cast<int32_t>(0x80004002u);
}
uint32_t __stdcall AddRef(AnsweringProvider* p) { return static_cast<uint32_t>(++p->references); }
uint32_t __stdcall Release(AnsweringProvider* p) { return static_cast<uint32_t>(--p->references); }

int32_t __stdcall ReadItem(AnsweringProvider* p, int32_t id, char* buffer, int32_t length) {
  static const std::string kAbsent;
  const std::string* found = p->Find(id);
  const std::string& item = found ? *found : kAbsent;
  if (buffer == nullptr || length < 0) {
    p->asked.insert(id);
    const int32_t size = static_cast<int32_t>(item.size());
    return p->writing == Writing::kReportsThreeMore ? size + 3 : size;
  }
  // A fill after the length question reads a text; one without it is the one-character read,
  // which has no length to fall short of: it gets what an exact host gives for the text.
  const std::string written =
      p->asked.erase(id) ? Written(item, p->writing) : Exactly(item, p->writing).substr(0, 1);
  const int32_t n = std::min(length, static_cast<int32_t>(written.size()));
  if (n > 0) std::memcpy(buffer, written.data(), static_cast<size_t>(n));
  switch (p->answer) {
    case Answer::kZero:
      return 0;
    case Answer::kOne:
      return 1;
    case Answer::kLength:
      return length;
    case Answer::kWritten:
      return n;
    case Answer::kMinusOne:
      return -1;
    case Answer::kHuge:
      return INT32_MAX;
  }
  return 0;
}
int32_t __stdcall WriteItem(AnsweringProvider* p, int32_t id, const char* text, int32_t length) {
  p->writes.push_back({id, std::string(text, length > 0 ? static_cast<size_t>(length) : 0)});
  return length;
}
int32_t __stdcall ReadNumber(AnsweringProvider* p, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < p->numbers.size()
             ? p->numbers[static_cast<size_t>(index)]
             : 0;
}
int32_t __stdcall Unused(AnsweringProvider*) { return 0; }
int32_t __stdcall ItemCount(AnsweringProvider* p) { return static_cast<int32_t>(p->items.size()); }

const AnsweringVtbl kAnsweringVtbl = {&Qi,         &AddRef, &Release, &ReadItem,  &WriteItem,
                                      &ReadNumber, &Unused, &Unused,  &ItemCount, &Unused};

// One macro call: its name, its parameters as written, and the message being answered.
struct MatrixCall {
  std::string name;
  std::vector<std::string> args;
  std::map<int32_t, std::string> message = {};
  std::string_view fixed_result = {};  // what an exact host gets, when the row fixes it
  bool fixed = false;
};

// Every row whose example has a fixed result, so that a macro added to a family is covered
// with its row.
std::vector<MatrixCall> RowCalls() {
  std::vector<MatrixCall> calls;
  for (const MacroRow& row : AllMacros()) {
    if (!row.example.fixed) continue;
    MatrixCall call;
    host::ExpandTemplate(row.example.call,
                         [&](const host::Node& macro, const std::vector<std::string>& args) {
                           call.name = macro.name;
                           call.args = args;
                           return host::MacroAnswer{true, ""};
                         });
    call.fixed_result = row.example.result;
    call.fixed = true;
    calls.push_back(std::move(call));
  }
  return calls;
}

// No row's example reads the message (their results would then vary with it): these calls
// read its header block and its body.
std::vector<MatrixCall> MessageCalls() {
  const std::map<int32_t, std::string> message = {
      {kHeaderBlockId,
       "Received: from relay.example.org; Tue, 5 Nov 2019 10:01:12 +0300\r\n"
       "Received: from sender.example.com; Tue, 5 Nov 2019 09:00:00 +0200\r\n"
       "Subject: Re: the offer\r\nFrom: Anna <anna@example.com>\r\n"},
      {kBodyTextId,
       std::string(QVX_TEXT("Анна, добрый день!\r\n> see http://example.com/a\r\n>> old\r\n"
                            "ftp://example.org/b thanks\r\n"))}};
  return {{"QVXGETHEADER", {"Subject"}, message},
          {"QVXDELIVERYTIME", {}, message},
          {"QVXCITE", {"", "[...]", "2"}, message},
          {"QVXGETLINKS", {}, message}};
}

struct MatrixAnswer {
  int32_t result = 0;
  std::vector<host::HostWrite> writes;
  bool balanced = false;
};

MatrixAnswer RunAnswering(const host::Plugin& plugin, const MatrixCall& call, Answer answer,
                          Writing writing, bool exact) {
  AnsweringProvider data{&kAnsweringVtbl}, params{&kAnsweringVtbl};
  for (const std::string& arg : call.args) {
    params.items.push_back(exact ? Exactly(arg, writing) : arg);
    params.numbers.push_back(host::ParseNumber(arg));
  }
  for (const auto& datum : call.message)
    data.data[datum.first] = exact ? Exactly(datum.second, writing) : datum.second;
  if (!exact) {
    data.answer = params.answer = answer;
    data.writing = params.writing = writing;
    // Room of the sizes the plug-in will ask for, marked and given back to the heap, so that
    // bytes the host did not write would show if they were not zero.
    for (size_t size = 1; size < 512; size *= 2) {
      char* volatile marked = static_cast<char*>(std::malloc(size));
      if (marked) std::memset(marked, 0x7F, size);
      std::free(marked);
    }
  }
  MatrixAnswer out;
  out.result = plugin.exports().ExecMacro(call.name.data(), static_cast<int32_t>(call.name.size()),
                                          &data, &params);
  out.writes = data.writes;
  out.balanced = data.references == 0 && params.references == 0 && params.writes.empty();
  return out;
}

TEST(HostAnswers, EveryMacroGivesWhatTheWrittenBytesDefine) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();
  std::vector<MatrixCall> calls = RowCalls();
  ASSERT_FALSE(calls.empty());
  for (MatrixCall& call : MessageCalls()) calls.push_back(std::move(call));
  for (const MatrixCall& call : calls) {
    for (Writing writing : kWritings) {
      const MatrixAnswer exact = RunAnswering(*plugin, call, Answer::kWritten, writing, true);
      ASSERT_EQ(exact.writes.size(), 1u) << call.name;
      if (call.fixed && writing == Writing::kWhole) {
        EXPECT_EQ(exact.writes[0].text, call.fixed_result) << call.name;
      }
      for (Answer answer : kAnswers) {
        const MatrixAnswer got = RunAnswering(*plugin, call, answer, writing, false);
        const std::string where = call.name + " writing " +
                                  std::to_string(static_cast<int>(writing)) + " answer " +
                                  std::to_string(static_cast<int>(answer));
        EXPECT_TRUE(got.balanced) << where;
        EXPECT_EQ(got.result, exact.result) << where;
        ASSERT_EQ(got.writes.size(), 1u) << where;
        EXPECT_EQ(got.writes[0].id, exact.writes[0].id) << where;
        EXPECT_EQ(got.writes[0].text, exact.writes[0].text) << where;
      }
    }
  }
  plugin->exports().Finalize();
}

// QVXIZVRAT hands back every byte of the length the host reported: those the host did not
// write come back as zeros. At rate 0 nothing is redrawn, so the bytes are the written ones.
TEST(HostAnswers, GarblingHandsBackTheWrittenBytesAndZerosForTheRest) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  const MatrixCall call{"QVXIZVRAT", {std::string(QVX_TEXT("Черенок и ёж")), "0"}, {}};
  const size_t size = call.args[0].size();
  for (Writing writing : kWritings) {
    std::string expected = Written(call.args[0], writing);
    expected.resize(writing == Writing::kReportsThreeMore ? size + 3 : size, '\0');
    for (Answer answer : kAnswers) {
      const MatrixAnswer got = RunAnswering(*plugin, call, answer, writing, false);
      const std::string where = "writing " + std::to_string(static_cast<int>(writing)) +
                                " answer " + std::to_string(static_cast<int>(answer));
      EXPECT_TRUE(got.balanced) << where;
      ASSERT_EQ(got.writes.size(), 1u) << where;
      EXPECT_EQ(got.writes[0].text, expected) << where;
    }
  }
}

}  // namespace
}  // namespace qvx
