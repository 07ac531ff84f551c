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

constexpr size_t kMiB = size_t{1} << 20;

// Runs `name` through the dispatcher once per iteration with the given parameters and message
// data, and counts `bytes` as processed per iteration.
void RunMacro(benchmark::State& state, const std::string& name,
              const std::vector<std::string>& params, const std::map<int32_t, std::string>& data,
              size_t bytes, const std::map<int32_t, int32_t>& numbers = {});

}  // namespace bench
}  // namespace qvx

// Registers a benchmark named "<label>/1MiB" and "<label>/16MiB"; `body` is called as
// body(state, bytes). The report after the run prints each one's ratio to memcpy of the same size.
#define QVX_BENCH_SIZES(label, body)                                        \
  static const int qvx_bench_##body = [] {                                  \
    for (size_t mib : {size_t{1}, size_t{16}})                              \
      benchmark::RegisterBenchmark(                                         \
          (std::string(label) + "/" + std::to_string(mib) + "MiB").c_str(), \
          [mib](benchmark::State& s) { body(s, mib* qvx::bench::kMiB); })   \
          ->Unit(benchmark::kMillisecond);                                  \
    return 0;                                                               \
  }()
