// The shipped plug-in measured as a mail client meets it: every text and message macro of the
// workload list (bench/workloads.hpp) through TBP_ExecMacro of quorvel.tbp, on 1 KiB, 1 MiB and
// 16 MiB of its texts. Each call is held against two floors sized by its own parameter (P) and
// result (R) bytes:
//   the copy floor      one memcpy of R bytes into a freshly allocated buffer;
//   the contract floor  what the host contract forces on any plug-in: the host writes the P
//                       bytes of the parameter into fresh memory of that size, the plug-in
//                       writes a fresh result of R bytes, and the host copies it;
// and against memcpy of R bytes into a warm buffer. The four are timed in every repetition,
// their order rotated from one repetition to the next, so that each meets every state of the
// machine in turn; the figures are medians, with the spread of the contract floor's share.
// Then the DLL's size and its load time, warmed up and rotated with a trivial DLL's.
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
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/workloads.hpp"
#include "qvxhost/host_provider.hpp"
#include "win/pe_file.hpp"

namespace {

using qvx::bench::Corpus;
using qvx::bench::Input;
using qvx::bench::Workload;
using qvx::host::HostProvider;
using Exec = int32_t(__stdcall*)(const char*, int32_t, void*, void*);

constexpr int32_t kResultId = 118999;
// At 1 KiB a call may cost at most this many times the contract floor's call.
constexpr double kPerCallGoal = 3.0;
constexpr double kLoadGoal = 1.3;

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

struct Size {
  size_t bytes;
  const char* label;
};
constexpr size_t kKiB = 1 << 10, kMiB16 = 16 << 20;
const Size kSizes[] = {{kKiB, "1KiB"}, {1 << 20, "1MiB"}, {kMiB16, "16MiB"}};

// One macro call as the benchmark makes it: the host's two providers filled and the bytes it
// reads and writes.
struct Call {
  std::string name;
  HostProvider data, params;
  size_t param_bytes = 0;   // every parameter and message datum the call is given
  size_t result_bytes = 0;  // of its result, from a first call
};

int32_t Run(Exec exec, Call& call) {
  const int32_t r = exec(call.name.data(), static_cast<int32_t>(call.name.size()),
                         call.data.Interface(), call.params.Interface());
  call.result_bytes = call.data.writes.empty() ? 0 : call.data.writes[0].text.size();
  call.data.writes.clear();
  return r;
}

void KeepWritten(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

// The least any plug-in does for the call: the parameter of `source` read into fresh memory of
// its size, a fresh result of `result_bytes` written and handed over, which the host copies.
void ContractFloor(HostProvider& source, HostProvider& sink, size_t result_bytes) {
  const int32_t n = source.vtbl->ReadItem(&source, 0, nullptr, -1);
  const size_t p = n > 0 ? static_cast<size_t>(n) : 0;
  std::unique_ptr<char[]> in(new char[std::max<size_t>(p, 1)]);
  source.vtbl->ReadItem(&source, 0, in.get(), n);
  std::unique_ptr<char[]> out(new char[std::max<size_t>(result_bytes, 1)]);
  const size_t copied = std::min(p, result_bytes);
  std::memcpy(out.get(), in.get(), copied);
  std::memset(out.get() + copied, ' ', result_bytes - copied);
  sink.vtbl->WriteItem(&sink, kResultId, out.get(), static_cast<int32_t>(result_bytes));
  sink.writes.clear();
}

// Seconds per call of `f`, over `calls` calls.
double PerCall(const std::function<void()>& f, int calls) {
  const double start = Seconds();
  for (int i = 0; i < calls; ++i) f();
  return (Seconds() - start) / calls;
}

// Enough calls of `f` to take about 5 ms.
int CallsFor(const std::function<void()>& f) {
  f();  // the first call pays for what later calls find ready
  const double once = PerCall(f, 1);
  return static_cast<int>(std::min(20000.0, std::max(1.0, 0.005 / std::max(once, 1e-9))));
}

struct Figures {
  double to_contract, to_contract_min, to_contract_max;
  double to_copy, to_memcpy;
  double per_call, contract_per_call;
};

Figures Measure(Exec exec, Call& call, int reps) {
  Run(exec, call);  // the result's size, and the macro warmed up
  const size_t r = call.result_bytes, n = std::max<size_t>(r, 1);
  std::vector<char> from(n, 'x'), to(n, 1);
  auto memcpy_warm = [&] {
    std::memcpy(to.data(), from.data(), r);
    KeepWritten(to.data());
  };
  auto copy_floor = [&] {
    std::unique_ptr<char[]> fresh(new char[n]);
    std::memcpy(fresh.get(), from.data(), r);
    KeepWritten(fresh.get());
  };
  HostProvider source, sink;
  source.items.push_back(std::string(call.param_bytes, 'x'));
  auto contract_floor = [&] { ContractFloor(source, sink, r); };
  auto macro = [&] { Run(exec, call); };
  const std::function<void()> timed[] = {memcpy_warm, copy_floor, contract_floor, macro};
  int calls[4];
  for (int k = 0; k < 4; ++k) calls[k] = CallsFor(timed[k]);
  std::vector<double> to_contract, to_copy, to_memcpy, per_call, contract_per_call;
  for (int rep = 0; rep < reps; ++rep) {
    double t[4];
    for (int i = 0; i < 4; ++i) {
      const int k = (rep + i) % 4;
      t[k] = PerCall(timed[k], calls[k]);
    }
    to_memcpy.push_back(t[0] / t[3]);
    to_copy.push_back(t[1] / t[3]);
    to_contract.push_back(t[2] / t[3]);
    per_call.push_back(t[3]);
    contract_per_call.push_back(t[2]);
  }
  return {Median(to_contract),
          *std::min_element(to_contract.begin(), to_contract.end()),
          *std::max_element(to_contract.begin(), to_contract.end()),
          Median(to_copy),
          Median(to_memcpy),
          Median(per_call),
          Median(contract_per_call)};
}

// Decimals enough for microseconds: two below 10 µs, one above.
int Digits(double seconds) { return seconds < 1e-5 ? 2 : 1; }

struct Verdicts {
  std::vector<std::string> met, missed;
};

// "; goal 0.50 of the contract floor: met by 0.21", or "" where no goal applies; the verdict is
// also kept for the summary.
std::string GoalText(const std::string& label, const Workload& w, const Size& size,
                     const Figures& f, Verdicts& verdicts) {
  char buffer[160] = "";
  bool met = true;
  if (size.bytes == kKiB) {
    const double times = f.per_call / f.contract_per_call;
    met = times <= kPerCallGoal;
    std::snprintf(buffer, sizeof buffer, "; goal per call %.0f x the floor's: %s by %.1f x",
                  kPerCallGoal, met ? "met" : "missed",
                  met ? kPerCallGoal - times : times - kPerCallGoal);
  } else if (size.bytes == kMiB16 && w.goal > 0) {
    met = f.to_contract >= w.goal;
    std::snprintf(buffer, sizeof buffer, "; goal %.2f of the contract floor: %s by %.2f", w.goal,
                  met ? "met" : "missed", met ? f.to_contract - w.goal : w.goal - f.to_contract);
  } else {
    return buffer;
  }
  (met ? verdicts.met : verdicts.missed).push_back(label + buffer);
  return buffer;
}

uint64_t Digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603u;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211u;
  return h;
}

// The texts of the size being run; the 16 MiB ones would crowd a 32-bit address space, so only
// one size is kept.
struct Texts {
  size_t bytes = 0;
  std::vector<std::pair<Corpus, std::string>> cache;
  const std::string& Get(Corpus corpus, size_t size) {
    if (size != bytes) cache.clear();
    bytes = size;
    for (const auto& [c, text] : cache)
      if (c == corpus) return text;
    cache.emplace_back(corpus, qvx::bench::CorpusText(corpus, size));
    return cache.back().second;
  }
};

// The image base the DLL's file asks for, or 0.
uintptr_t PreferredBase(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> b(4096);
  f.read(b.data(), static_cast<std::streamsize>(b.size()));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(b.data());
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
      static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS) > b.size())
    return 0;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(b.data() + dos->e_lfanew);
  return static_cast<uintptr_t>(nt->OptionalHeader.ImageBase);
}

// One load: seconds from LoadLibrary to the first answered call, and of that the LoadLibrary
// alone; whether the image went elsewhere than its preferred base. total < 0 on failure.
struct Load {
  double total, library;
  bool relocated;
};

Load LoadOnce(const char* path, uintptr_t preferred) {
  const double start = Seconds();
  HMODULE m = LoadLibraryA(path);
  if (m == nullptr) return {-1, -1, false};
  const double loaded = Seconds();
  auto exec = reinterpret_cast<Exec>(reinterpret_cast<void*>(GetProcAddress(m, "TBP_ExecMacro")));
  HostProvider data, params;
  const int32_t r = exec ? exec("QVXSVER", 7, data.Interface(), params.Interface()) : 0;
  const double seconds = Seconds() - start;
  const bool relocated = reinterpret_cast<uintptr_t>(m) != preferred;
  FreeLibrary(m);
  if (r != kResultId) return {-1, -1, false};
  return {seconds, loaded - start, relocated};
}

struct LoadFigures {
  double total, total_min, total_max, library;
  int relocated;
};

bool Footprint(const char* plugin, const char* trivial, Verdicts& verdicts) {
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(plugin, GetFileExInfoStandard, &fa)) return false;
  const double kib = fa.nFileSizeLow / 1024.0;
  const bool small = kib <= 400;
  char size_goal[64];
  std::snprintf(size_goal, sizeof size_goal, "goal 400 KiB: %s by %.1f KiB",
                small ? "met" : "missed", small ? 400 - kib : kib - 400);
  std::printf("quorvel.tbp %s: %lu bytes, %.1f KiB; %s\n", Arch(),
              static_cast<unsigned long>(fa.nFileSizeLow), kib, size_goal);
  (small ? verdicts.met : verdicts.missed)
      .push_back(std::string("size ") + Arch() + ": " + size_goal);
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
  const char* paths[] = {plugin, trivial};
  const uintptr_t bases[] = {PreferredBase(plugin), PreferredBase(trivial)};
  // Warm-up: the first loads pay for the file cache and the loader's own first use.
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 2; ++k)
      if (LoadOnce(paths[k], bases[k]).total < 0) return false;
  std::vector<double> total[2], library[2];
  int relocated[2] = {0, 0};
  constexpr int kRounds = 31;
  for (int i = 0; i < kRounds; ++i) {
    for (int j = 0; j < 2; ++j) {
      const int k = (i + j) % 2;  // each DLL first in every other round
      const Load l = LoadOnce(paths[k], bases[k]);
      if (l.total < 0) return false;
      total[k].push_back(l.total);
      library[k].push_back(l.library);
      relocated[k] += l.relocated;
    }
  }
  LoadFigures f[2];
  for (int k = 0; k < 2; ++k)
    f[k] = {Median(total[k]), *std::min_element(total[k].begin(), total[k].end()),
            *std::max_element(total[k].begin(), total[k].end()), Median(library[k]), relocated[k]};
  const double ratio = f[0].total / f[1].total;
  const bool met = ratio <= kLoadGoal;
  char goal[96];
  std::snprintf(goal, sizeof goal, "goal %.1f: %s by %.2f", kLoadGoal, met ? "met" : "missed",
                met ? kLoadGoal - ratio : ratio - kLoadGoal);
  std::printf(
      "load %s (LoadLibrary to the first answered TBP_ExecMacro, imports loaded already, %d "
      "rounds after 5 of warm-up, each DLL first in every other one): %.2f ms (%.2f-%.2f), "
      "trivial DLL %.2f ms (%.2f-%.2f), ratio %.2f; %s\n",
      Arch(), kRounds, 1000 * f[0].total, 1000 * f[0].total_min, 1000 * f[0].total_max,
      1000 * f[1].total, 1000 * f[1].total_min, 1000 * f[1].total_max, ratio, goal);
  // Where the time goes: what any DLL of these compilers costs (the trivial one carries the same
  // static runtime and imports), and what is the plug-in's own, its relocation among it.
  std::printf(
      "  where it goes %s: %.2f ms is what a DLL of the same compilers, static runtime and "
      "imports costs (the trivial one: Wine's mapping and the runtime's start-up); the plug-in's "
      "own %.2f ms: LoadLibrary %.2f ms against %.2f ms (its larger image, its own start-up), "
      "the first call %.2f ms; image relocated in %d of %d loads (preferred base 0x%llx)\n",
      Arch(), 1000 * f[1].total, 1000 * (f[0].total - f[1].total), 1000 * f[0].library,
      1000 * f[1].library, 1000 * (f[0].total - f[0].library), f[0].relocated, kRounds,
      static_cast<unsigned long long>(bases[0]));
  (met ? verdicts.met : verdicts.missed).push_back(std::string("load ") + Arch() + ": " + goal);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* plugin = "quorvel.tbp";
  const char* trivial = "trivial_plugin.dll";
  const char* filter = "";
  int reps = 9;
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
  if (!digests)
    std::printf(
        "Ratios are the floor's or memcpy's time over the macro's (above 1: the macro is faster); "
        "P and R are the call's parameter and result bytes; medians of %d repetitions, the "
        "contract floor's share with its spread (lowest-highest).\n",
        reps);
  Texts texts;
  Verdicts verdicts;
  for (const Size& size : kSizes) {
    for (const Workload& w : qvx::bench::Workloads()) {
      if (w.input == Input::kNone && size.bytes != kKiB) continue;
      std::vector<Corpus> corpora = w.corpora;
      const bool textless = corpora.empty();
      if (textless) corpora.push_back(Corpus::kLatin);  // a stand-in: nothing is read
      for (Corpus corpus : corpora) {
        static const std::string kNoText;
        const std::string& text = textless ? kNoText : texts.Get(corpus, size.bytes);
        std::string label = std::string(w.macro) + std::string(w.note);
        if (!textless && !qvx::bench::CorpusLabel(corpus).empty())
          label += " " + std::string(qvx::bench::CorpusLabel(corpus));
        label += std::string(" ") + size.label + " " + Arch();
        if (label.find(filter) == std::string::npos) continue;
        const qvx::bench::CallInput in = qvx::bench::InputOf(w, corpus, text);
        Call call;
        call.name = std::string(w.macro);
        call.params.items = in.params;
        call.data.data = in.data;
        for (const std::string& p : in.params) call.param_bytes += p.size();
        for (const auto& [id, datum] : in.data) call.param_bytes += datum.size();
        if (digests) {
          const int32_t r = exec(call.name.data(), static_cast<int32_t>(call.name.size()),
                                 call.data.Interface(), call.params.Interface());
          const std::string out = call.data.writes.empty() ? "" : call.data.writes[0].text;
          std::printf("%s: %d %zu %016llx\n", label.c_str(), r, out.size(),
                      static_cast<unsigned long long>(Digest(out)));
          continue;
        }
        const Figures f = Measure(exec, call, reps);
        const std::string goal = GoalText(label, w, size, f, verdicts);
        std::printf(
            "%s: P %zu, R %zu; contract floor %.2f (%.2f-%.2f), copy floor %.2f, memcpy %.3f; "
            "per call %.*f \xC2\xB5s, the contract floor's %.*f \xC2\xB5s%s\n",
            label.c_str(), call.param_bytes, call.result_bytes, f.to_contract, f.to_contract_min,
            f.to_contract_max, f.to_copy, f.to_memcpy, Digits(f.per_call), 1e6 * f.per_call,
            Digits(f.contract_per_call), 1e6 * f.contract_per_call, goal.c_str());
        std::fflush(stdout);
      }
    }
  }
  FreeLibrary(module);
  if (digests) return 0;
  if (!Footprint(plugin, trivial, verdicts)) {
    std::fprintf(stderr, "qvx_winbench: cannot measure the load of %s\n", plugin);
    return 1;
  }
  std::printf("goals met %s: %zu; missed: %zu\n", Arch(), verdicts.met.size(),
              verdicts.missed.size());
  for (const std::string& line : verdicts.missed) std::printf("  missed: %s\n", line.c_str());
  return 0;
}
