// The benchmark program: memcpy of the same sizes as the baseline, then every registered macro
// benchmark, and a closing table of each one's throughput as a ratio to memcpy's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <map>

#include "bench/bench_support.hpp"

// Every allocation of the program is counted, so that a benchmark can report the peak memory a
// macro call takes beyond what was allocated before it, and how many allocations it makes.
namespace {
std::atomic<size_t> g_allocated{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_allocations{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* p = std::malloc(n + kHeader);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const size_t now = g_allocated.fetch_add(n, std::memory_order_relaxed) + n;
  size_t peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(p) + kHeader;
}

void Free(void* q) {
  if (q == nullptr) return;
  void* p = static_cast<char*>(q) - kHeader;
  g_allocated.fetch_sub(*static_cast<size_t*>(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace qvx {
namespace bench {
namespace {

void Memcpy(benchmark::State& state, size_t bytes) {
  std::string from(bytes, 'x'), to(bytes, '\0');
  for (auto _ : state) {
    std::memcpy(&to[0], from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
QVX_BENCH_SIZES("memcpy", Memcpy);

// Collects every run's bytes per second for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::vector<std::pair<std::string, double>> rates;
  std::map<std::string, double> memory;
  std::map<std::string, double> allocations;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) rates.emplace_back(r.benchmark_name(), it->second.value);
      auto m = r.counters.find("peak_memory");
      if (m != r.counters.end()) memory[r.benchmark_name()] = m->second.value;
      auto a = r.counters.find("allocations");
      if (a != r.counters.end()) allocations[r.benchmark_name()] = a->second.value;
    }
  }
};

}  // namespace

void RunMacro(benchmark::State& state, const std::string& name,
              const std::vector<std::string>& params, const std::map<int32_t, std::string>& data,
              size_t bytes, const std::map<int32_t, int32_t>& numbers) {
  testing::MacroRunner runner;
  testing::FakeProvider p, d;
  p.params = params;
  p.numbers = numbers;
  d.data = data;
  d.keep_texts = false;
  for (auto _ : state) {
    d.writes.clear();
    d.reads.clear();
    p.reads.clear();
    int32_t result =
        Dispatch(runner.services, name.data(), static_cast<int32_t>(name.size()), &d, &p);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  // One more call, measured: the peak of what it allocates, against its input and output, and
  // how many allocations it makes (the fake host's own records are emptied first and keep
  // their room, so that every one counted is the plug-in's).
  d.writes.clear();
  d.reads.clear();
  p.reads.clear();
  const size_t base = g_allocated.load();
  g_peak.store(base);
  const size_t allocations = g_allocations.load();
  Dispatch(runner.services, name.data(), static_cast<int32_t>(name.size()), &d, &p);
  state.counters["allocations"] = static_cast<double>(g_allocations.load() - allocations);
  const size_t output = d.writes.empty() ? 0 : d.writes[0].length;
  state.counters["peak_memory"] =
      static_cast<double>(g_peak.load() - base) / static_cast<double>(bytes + output);
}

}  // namespace bench
}  // namespace qvx

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qvx::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> memcpy_rate;
  for (auto& [name, rate] : reporter.rates)
    if (name.rfind("memcpy/", 0) == 0) memcpy_rate[name.substr(7)] = rate;
  for (auto& [name, rate] : reporter.rates) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || name.rfind("memcpy/", 0) == 0) continue;
    auto base = memcpy_rate.find(name.substr(slash + 1));
    if (base == memcpy_rate.end() || base->second <= 0) continue;
    std::printf("%s %s: ratio to memcpy %.3f", name.substr(0, slash).c_str(),
                name.substr(slash + 1).c_str(), rate / base->second);
    auto m = reporter.memory.find(name);
    if (m != reporter.memory.end()) std::printf(", peak memory %.2f x (input + output)", m->second);
    auto a = reporter.allocations.find(name);
    if (a != reporter.allocations.end()) std::printf(", %.0f allocations per call", a->second);
    std::printf("\n");
  }
  return 0;
}
