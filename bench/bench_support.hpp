// Helpers for the macro benchmarks: running one macro through the dispatcher on a prepared
// input, and sample mail texts of a given size.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/mail_text.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace bench {

constexpr size_t kKiB = size_t{1} << 10;
constexpr size_t kMiB = size_t{1} << 20;

// The sizes every benchmark runs on: 1 KiB shows what a call costs, the others the throughput.
struct BenchSize {
  size_t bytes;
  const char* label;
};
constexpr BenchSize kBenchSizes[] = {{kKiB, "1KiB"}, {kMiB, "1MiB"}, {16 * kMiB, "16MiB"}};

// Runs `name` through the dispatcher once per iteration with the given parameters and message
// data, and counts `bytes` as processed per iteration.
void RunMacro(benchmark::State& state, const std::string& name,
              const std::vector<std::string>& params, const std::map<int32_t, std::string>& data,
              size_t bytes, const std::map<int32_t, int32_t>& numbers = {});

}  // namespace bench
}  // namespace qvx

// Registers a benchmark named "<name>/<size>" for each of kBenchSizes; `body` is called as
// body(state, bytes). The report after the run prints each one's ratio to memcpy of the same size.
#define QVX_BENCH_SIZES(name, body)                                                      \
  static const int qvx_bench_##body = [] {                                               \
    for (const qvx::bench::BenchSize& size : qvx::bench::kBenchSizes)                    \
      benchmark::RegisterBenchmark((std::string(name) + "/" + size.label).c_str(),       \
                                   [size](benchmark::State& s) { body(s, size.bytes); }) \
          ->Unit(size.bytes < qvx::bench::kMiB ? benchmark::kMicrosecond                 \
                                               : benchmark::kMillisecond);               \
    return 0;                                                                            \
  }()
