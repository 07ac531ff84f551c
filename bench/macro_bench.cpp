// Every macro of the workload list (bench/workloads.hpp) through the dispatcher on 1 KiB, 1 MiB
// and 16 MiB of its texts; and replacement on a text dense with occurrences beside the direct
// rebuild-and-search loop on 256 KiB.
#include <map>
#include <string>

#include "bench/bench_support.hpp"
#include "bench/workloads.hpp"
#include "qvxhost/host_provider.hpp"

namespace qvx {
namespace bench {
namespace {

const std::string& Text(Corpus corpus, size_t bytes) {
  static std::map<std::pair<Corpus, size_t>, std::string> texts;
  auto it = texts.find({corpus, bytes});
  if (it == texts.end())
    it = texts.emplace(std::make_pair(corpus, bytes), CorpusText(corpus, bytes)).first;
  return it->second;
}

void Run(benchmark::State& state, const Workload& w, Corpus corpus, size_t bytes) {
  const CallInput in = InputOf(w, corpus, Text(corpus, bytes));
  // The fake host reads numbers from its own table, the real one from the parameter's text.
  std::map<int32_t, int32_t> numbers;
  for (size_t i = 0; i < in.params.size(); ++i)
    numbers[static_cast<int32_t>(i)] = host::ParseNumber(in.params[i]);
  RunMacro(state, std::string(w.macro), in.params, in.data, bytes, numbers);
}

const int kRegistered = [] {
  for (const Workload& w : Workloads()) {
    for (Corpus corpus : w.corpora) {
      for (const BenchSize& size : kBenchSizes) {
        std::string label = std::string(w.macro) + std::string(w.note);
        if (!CorpusLabel(corpus).empty()) label += " " + std::string(CorpusLabel(corpus));
        label += "/" + std::string(size.label);
        benchmark::RegisterBenchmark(label.c_str(), [&w, corpus, size](benchmark::State& s) {
          Run(s, w, corpus, size.bytes);
        })->Unit(size.bytes < kMiB ? benchmark::kMicrosecond : benchmark::kMillisecond);
      }
    }
  }
  return 0;
}();

// The loop by its definition: rebuild the whole text around the leftmost occurrence and search
// again from the start.
std::string DirectReplace(std::string text, const std::string& find, const std::string& with) {
  for (;;) {
    const size_t at = text.find(find);
    if (at == std::string::npos) return text;
    text = text.substr(0, at) + with + text.substr(at + find.size());
  }
}

const int kDirect = [] {
  benchmark::RegisterBenchmark("QVXREPLACE 256KiB every ten bytes", [](benchmark::State& s) {
    RunMacro(s, "QVXREPLACE", {DenseText(256 << 10), "#", "+-"}, {}, 256 << 10);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(
      "direct replacement loop 256KiB every ten bytes",
      [](benchmark::State& s) {
        const std::string text = DenseText(256 << 10);
        for (auto _ : s) benchmark::DoNotOptimize(DirectReplace(text, "#", "+-"));
        s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * text.size()));
      })
      ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
}  // namespace bench
}  // namespace qvx
