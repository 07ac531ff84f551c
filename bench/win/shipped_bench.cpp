// The shipped plug-in measured as a mail client meets it: every text and message macro through
// TBP_ExecMacro of quorvel.tbp on Russian and Latin mail text of 1 KiB, 1 MiB and 16 MiB. Each
// repetition times, in turn, memcpy of the same bytes into a warm buffer, the copy floor (what
// any macro must do at least: the host's parameter copied into a fresh buffer, a fresh result
// of the same size written and handed over) and the macro, so that all three meet the same
// state of the machine. Then the DLL's size and its load time in a process that has the
// imported system DLLs loaded already, against a trivial DLL with the same imports.
//
//   qvx_winbench [--plugin PATH] [--trivial PATH] [--reps N] [--filter TEXT] [--digests]
//
// --digests prints a digest of every result instead of timing: two builds that print the same
// lines give the same bytes.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/mail_text.hpp"
#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "win/pe_file.hpp"

namespace {

using qvx::host::HostProvider;
using Exec = int32_t(__stdcall*)(const char*, int32_t, void*, void*);

constexpr int32_t kResultId = 118999;
constexpr int32_t kBodyTextId = 241;
constexpr int32_t kHeaderBlockId = 243;

const char* Arch() { return sizeof(void*) == 8 ? "x64" : "i686"; }

double Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What a macro's figures are held against, at 16 MiB for the throughput goals.
enum class Goal { kNone, kByteMapping, kHeavy };
constexpr double kByteMappingGoal = 0.5;
constexpr double kHeavyGoal = 0.25;
// At 1 KiB a call may cost at most this many times the floor's call.
constexpr double kPerCallGoal = 3.0;

// Where the generated text goes: the first parameter, four parameters of a quarter each, the
// body or the header block of the message being answered; or nowhere, for the macros that read
// no text.
enum class Input { kText, kQuarters, kBody, kHeader, kDense, kNone };

struct MacroCase {
  const char* name;
  const char* note;  // after the name in the label, "" for none
  Input input;
  Goal goal;
  std::vector<std::string> russian_more;  // the parameters after the text
  std::vector<std::string> latin_more;    // the same for Latin text when they differ
  bool russian = true;
  bool latin = true;
};

std::vector<MacroCase> MacroCases() {
  return {
      {"QVXREPLACE",
       "",
       Input::kText,
       Goal::kNone,
       {std::string(QVX_TEXT("письмо")), std::string(QVX_TEXT("сообщение"))},
       {"message", "note"}},
      {"QVXREPLACE", " every ten bytes", Input::kDense, Goal::kHeavy, {"#", "+-"}, {}, false},
      {"QVXREPLACECHAR", "", Input::kText, Goal::kByteMapping, {" ", "  "}, {}},
      {"QVXCUTON", "", Input::kText, Goal::kByteMapping, {"\r\n-- \r\n"}, {}},
      {"QVXSTRINGS", "", Input::kQuarters, Goal::kNone, {}, {}},
      {"QVXPS", "", Input::kText, Goal::kByteMapping, {"> ", " <"}, {}},
      {"QVXREVERSE", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXRCASE", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXMKPLAIN", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXTRANSLIT", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXTRANSLIT2", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXIZVRAT", "", Input::kText, Goal::kHeavy, {"50"}, {}},
      {"QVXFILL",
       "",
       Input::kText,
       Goal::kByteMapping,
       {".", "80", "| ", " |", "1", "1", "0", ""},
       {}},
      {"QVXXOR", "", Input::kText, Goal::kByteMapping, {"32"}, {}},
      {"QVXMKLINK", "", Input::kText, Goal::kByteMapping, {}, {}},
      {"QVXCITE", "", Input::kBody, Goal::kNone, {"", "[...]", "20"}, {}},
      {"QVXKILLCITE", "", Input::kText, Goal::kNone, {"1"}, {}},
      {"QVXGETLINKS", "", Input::kBody, Goal::kNone, {}, {}},
      {"QVXGETHEADER", " (Received lines)", Input::kHeader, Goal::kNone, {"Subject"}, {}, false},
      {"QVXDELIVERYTIME", " (Received lines)", Input::kHeader, Goal::kNone, {}, {}, false},
      {"QVXCUTHERE", "", Input::kNone, Goal::kNone, {}, {}, false},
      {"QVXSVER", "", Input::kNone, Goal::kNone, {}, {}, false},
  };
}

struct Size {
  size_t bytes;
  const char* label;
};
const Size kSizes[] = {{1 << 10, "1KiB"}, {1 << 20, "1MiB"}, {16 << 20, "16MiB"}};

// One macro call as the benchmark makes it: the host's two providers filled, the text the
// call reads, and the label it is reported under.
struct Call {
  std::string label;
  std::string name;
  Goal goal = Goal::kNone;
  HostProvider data, params;
  const std::string* text = nullptr;  // the bytes the floor and memcpy move
  size_t result_size = 0;             // of the last call
};

void Fill(Call& call, const MacroCase& macro_case, bool russian, const std::string& text) {
  call.name = macro_case.name;
  call.goal = macro_case.goal;
  call.label = std::string(macro_case.name) + macro_case.note;
  if (macro_case.input != Input::kNone && macro_case.input != Input::kHeader &&
      macro_case.input != Input::kDense)
    call.label += russian ? " Russian" : " Latin";
  const std::vector<std::string>& more =
      russian || macro_case.latin_more.empty() ? macro_case.russian_more : macro_case.latin_more;
  std::vector<std::string>& items = call.params.items;
  switch (macro_case.input) {
    case Input::kText:
    case Input::kDense:
      items.push_back(text);
      break;
    case Input::kQuarters:
      for (size_t i = 0; i < 4; ++i)
        items.push_back(text.substr(i * text.size() / 4, text.size() / 4));
      break;
    case Input::kBody:
      call.data.data[kBodyTextId] = text;
      break;
    case Input::kHeader:
      call.data.data[kHeaderBlockId] = text;
      break;
    case Input::kNone:
      break;
  }
  items.insert(items.end(), more.begin(), more.end());
  call.text = &text;
}

int32_t Run(Exec exec, Call& call) {
  const int32_t r = exec(call.name.data(), static_cast<int32_t>(call.name.size()),
                         call.data.Interface(), call.params.Interface());
  call.result_size = call.data.writes.empty() ? 0 : call.data.writes[0].text.size();
  call.data.writes.clear();
  return r;
}

// The least a macro does: the host's text read into a fresh buffer, a fresh result of the same
// size written from it and handed over, which the host copies.
void CopyFloor(HostProvider& source, HostProvider& sink) {
  const int32_t n = source.vtbl->ReadItem(&source, 0, nullptr, -1);
  std::unique_ptr<char[]> in(new char[static_cast<size_t>(n)]);
  source.vtbl->ReadItem(&source, 0, in.get(), n);
  std::unique_ptr<char[]> out(new char[static_cast<size_t>(n)]);
  std::memcpy(out.get(), in.get(), static_cast<size_t>(n));
  sink.vtbl->WriteItem(&sink, kResultId, out.get(), n);
  sink.writes.clear();
}

// Seconds per call of `f`, over enough calls to take about 5 ms.
template <typename F>
double PerCall(F&& f, int calls) {
  const double start = Seconds();
  for (int i = 0; i < calls; ++i) f();
  return (Seconds() - start) / calls;
}

template <typename F>
int CallsFor(F&& f) {
  f();  // the first call pays for what later calls find ready
  const double once = PerCall(f, 1);
  return static_cast<int>(std::min(20000.0, std::max(1.0, 0.005 / std::max(once, 1e-9))));
}

struct Figures {
  double to_memcpy, to_floor, per_call, floor_per_call;
};

Figures Measure(Exec exec, Call& call, int reps) {
  const std::string& text = *call.text;
  const size_t n = std::max<size_t>(text.size(), 1);
  std::vector<char> from(text.begin(), text.end()), to(n, 1);
  from.resize(n);
  auto copy = [&] {
    std::memcpy(to.data(), from.data(), n);
    asm volatile("" : : "r"(to.data()) : "memory");
  };
  HostProvider source, sink;
  source.items.push_back(text.empty() ? std::string(1, 'x') : text);
  auto floor = [&] { CopyFloor(source, sink); };
  auto macro = [&] { Run(exec, call); };
  const int copy_calls = CallsFor(copy), floor_calls = CallsFor(floor),
            macro_calls = CallsFor(macro);
  std::vector<double> to_memcpy, to_floor, per_call, floor_per_call;
  for (int rep = 0; rep < reps; ++rep) {
    const double c = PerCall(copy, copy_calls);
    const double f = PerCall(floor, floor_calls);
    const double m = PerCall(macro, macro_calls);
    to_memcpy.push_back(c / m);
    to_floor.push_back(f / m);
    per_call.push_back(m);
    floor_per_call.push_back(f);
  }
  return {Median(to_memcpy), Median(to_floor), Median(per_call), Median(floor_per_call)};
}

// "; goal 0.50 of the floor missed by 0.12", or "" where no goal applies.
std::string GoalText(const Call& call, const Size& size, const Figures& f) {
  char buffer[128] = "";
  if (size.bytes == (1 << 10)) {
    const double times = f.per_call / f.floor_per_call;
    if (times > kPerCallGoal)
      std::snprintf(buffer, sizeof buffer,
                    "; per call %.1f x the floor's (%.2f \xC2\xB5s), goal %.0f x: missed", times,
                    1e6 * f.floor_per_call, kPerCallGoal);
    return buffer;
  }
  if (size.bytes != (16 << 20) || call.goal == Goal::kNone) return buffer;
  const double goal = call.goal == Goal::kByteMapping ? kByteMappingGoal : kHeavyGoal;
  if (f.to_floor >= goal) {
    std::snprintf(buffer, sizeof buffer, "; goal %.2f of the floor: met", goal);
  } else {
    // The floor hands over a result of the parameter's size; a larger one costs its own fresh
    // memory twice over (the plug-in's and the host's copy).
    std::snprintf(buffer, sizeof buffer,
                  "; goal %.2f of the floor: missed by %.2f (the result is %.2f times the text)",
                  goal, goal - f.to_floor,
                  static_cast<double>(call.result_size) / static_cast<double>(size.bytes));
  }
  return buffer;
}

uint64_t Digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603u;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211u;
  return h;
}

struct Texts {
  std::map<std::pair<int, size_t>, std::string> cache;
  const std::string& Get(Input input, bool russian, size_t bytes) {
    const int kind = input == Input::kHeader ? 2 : input == Input::kDense ? 3 : russian ? 0 : 1;
    auto it = cache.find({kind, bytes});
    if (it != cache.end()) return it->second;
    // Only one size is kept: the 16 MiB texts would crowd a 32-bit address space.
    for (auto i = cache.begin(); i != cache.end();)
      i = i->first.second != bytes ? cache.erase(i) : ++i;
    std::string text = kind == 0   ? qvx::bench::RussianMailText(bytes)
                       : kind == 1 ? qvx::bench::LatinMailText(bytes)
                       : kind == 2 ? qvx::bench::ReceivedHeaderBlock(bytes)
                                   : qvx::bench::DenseText(bytes);
    return cache.emplace(std::make_pair(kind, bytes), std::move(text)).first->second;
  }
};

// Seconds from LoadLibrary to the first answered call, and of that the LoadLibrary alone; -1 on
// failure.
struct Load {
  double total, library;
};

Load LoadTime(const char* path) {
  const double start = Seconds();
  HMODULE m = LoadLibraryA(path);
  if (m == nullptr) return {-1, -1};
  const double loaded = Seconds();
  auto exec = reinterpret_cast<Exec>(reinterpret_cast<void*>(GetProcAddress(m, "TBP_ExecMacro")));
  HostProvider data, params;
  const int32_t r = exec ? exec("QVXSVER", 7, data.Interface(), params.Interface()) : 0;
  const double seconds = Seconds() - start;
  FreeLibrary(m);
  if (r != kResultId) return {-1, -1};
  return {seconds, loaded - start};
}

int Footprint(const char* plugin, const char* trivial) {
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(plugin, GetFileExInfoStandard, &fa)) return 1;
  const double kib = fa.nFileSizeLow / 1024.0;
  std::printf("quorvel.tbp %s: %lu bytes, %.1f KiB; goal 400 KiB: %s\n", Arch(),
              static_cast<unsigned long>(fa.nFileSizeLow), kib, kib <= 400 ? "met" : "missed");
  const qvx::testing::PeTables pe = qvx::testing::ReadPeTables(plugin);
  const qvx::testing::PeTables yardstick = qvx::testing::ReadPeTables(trivial);
  std::string imports;
  for (const std::string& name : pe.imports) {
    imports += (imports.empty() ? "" : ", ") + name;
    // A host has its system DLLs loaded long before it loads a plug-in.
    LoadLibraryA(name.c_str());
  }
  std::printf("imports %s: %s\n", Arch(), imports.c_str());
  auto lower = [](std::vector<std::string> v) {
    for (std::string& s : v) CharLowerA(&s[0]);
    std::sort(v.begin(), v.end());
    return v;
  };
  if (lower(pe.imports) != lower(yardstick.imports))
    std::printf("note: the trivial DLL's imports differ from the plug-in's\n");
  std::vector<double> real, plain, real_library, plain_library;
  for (int i = 0; i < 31; ++i) {
    const Load a = LoadTime(plugin), b = LoadTime(trivial);
    if (a.total < 0 || b.total < 0) return 1;
    real.push_back(a.total);
    plain.push_back(b.total);
    real_library.push_back(a.library);
    plain_library.push_back(b.library);
  }
  const double ratio = Median(real) / Median(plain);
  char goal[64];
  if (ratio <= 1.3)
    std::snprintf(goal, sizeof goal, "met");
  else
    std::snprintf(goal, sizeof goal, "missed by %.2f", ratio - 1.3);
  std::printf(
      "load %s (LoadLibrary to the first answered TBP_ExecMacro, imports loaded already): "
      "%.2f ms, trivial DLL with the same imports %.2f ms, ratio %.2f; goal 1.3: %s "
      "(LoadLibrary alone %.2f ms against %.2f ms)\n",
      Arch(), 1000 * Median(real), 1000 * Median(plain), ratio, goal, 1000 * Median(real_library),
      1000 * Median(plain_library));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* plugin = "quorvel.tbp";
  const char* trivial = "trivial_plugin.dll";
  const char* filter = "";
  int reps = 5;
  bool digests = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--plugin" && i + 1 < argc)
      plugin = argv[++i];
    else if (a == "--trivial" && i + 1 < argc)
      trivial = argv[++i];
    else if (a == "--filter" && i + 1 < argc)
      filter = argv[++i];
    else if (a == "--reps" && i + 1 < argc)
      reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--digests")
      digests = true;
    else {
      std::fprintf(stderr, "qvx_winbench: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  HMODULE module = LoadLibraryA(plugin);
  if (module == nullptr) {
    std::fprintf(stderr, "qvx_winbench: cannot load %s\n", plugin);
    return 1;
  }
  auto exec =
      reinterpret_cast<Exec>(reinterpret_cast<void*>(GetProcAddress(module, "TBP_ExecMacro")));
  if (exec == nullptr) return 1;
  Texts texts;
  int misses = 0;
  for (const Size& size : kSizes) {
    for (const MacroCase& macro_case : MacroCases()) {
      if (macro_case.input == Input::kNone && size.bytes != (1 << 10)) continue;
      for (bool russian : {true, false}) {
        if (!(russian ? macro_case.russian : macro_case.latin)) continue;
        static const std::string kNoText;
        const std::string& text = macro_case.input == Input::kNone
                                      ? kNoText
                                      : texts.Get(macro_case.input, russian, size.bytes);
        Call call;
        Fill(call, macro_case, russian, text);
        const std::string label = call.label + " " + size.label + " " + Arch();
        if (label.find(filter) == std::string::npos) continue;
        if (digests) {
          const int32_t r = exec(call.name.data(), static_cast<int32_t>(call.name.size()),
                                 call.data.Interface(), call.params.Interface());
          const std::string out = call.data.writes.empty() ? "" : call.data.writes[0].text;
          std::printf("%s: %d %zu %016llx\n", label.c_str(), r, out.size(),
                      static_cast<unsigned long long>(Digest(out)));
          continue;
        }
        const Figures f = Measure(exec, call, reps);
        const std::string goal = GoalText(call, size, f);
        misses += goal.find("missed") != std::string::npos;
        std::printf("%s: ratio to memcpy %.3f, to the copy floor %.2f, per call %.1f \xC2\xB5s%s\n",
                    label.c_str(), f.to_memcpy, f.to_floor, 1e6 * f.per_call, goal.c_str());
        std::fflush(stdout);
      }
    }
  }
  FreeLibrary(module);
  if (digests) return 0;
  if (Footprint(plugin, trivial) != 0) {
    std::fprintf(stderr, "qvx_winbench: cannot measure the load of %s\n", plugin);
    return 1;
  }
  std::printf("throughput and per-call goals missed: %d\n", misses);
  return 0;
}
