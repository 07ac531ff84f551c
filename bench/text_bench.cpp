// The text macros through the dispatcher on Russian and Latin mail text of 1 MiB and 16 MiB;
// replacement also on a text dense with occurrences, and beside the direct rebuild-and-search
// loop on 256 KiB.
#include <map>
#include <string>

#include "bench/bench_support.hpp"
#include "common/cp1251_text.hpp"

namespace qvx {
namespace bench {
namespace {

// Builds each text on first request and keeps it until the program ends, so repeated runs of a
// benchmark don't pay for generating it again. The reference stays valid as other texts are added,
// because a map doesn't move its elements. There is no lock, so calls must not overlap.
const std::string& Text(bool russian, size_t bytes) {
  static std::map<std::pair<bool, size_t>, std::string> texts;
  auto it = texts.find({russian, bytes});
  if (it == texts.end())
    it = texts
             .emplace(std::make_pair(russian, bytes),
                      russian ? RussianMailText(bytes) : LatinMailText(bytes))
             .first;
  return it->second;
}

struct MacroCase {
  const char* name;
  // Parameters around the text, which goes in at index 0 (QVXSTRINGS: in four parts).
  std::vector<std::string> more;
  // Keyed by parameter index, counting the text as 0.
  std::map<int32_t, int32_t> numbers;
  // When set, the one for the text's language replaces parameter 1, so `more` must then hold a
  // placeholder first.
  std::string russian_find, latin_find;
};

void Run(benchmark::State& state, const MacroCase& c, bool russian, size_t bytes) {
  const std::string& text = Text(russian, bytes);
  std::vector<std::string> params;
  if (std::string(c.name) == "QVXSTRINGS") {
    // Both sizes in use divide by four, so the parts cover the whole text: for 1 MiB they start at
    // 0, 262144, 524288 and 786432.
    for (size_t i = 0; i < 4; ++i) params.push_back(text.substr(i * bytes / 4, bytes / 4));
  } else {
    params.push_back(text);
    params.insert(params.end(), c.more.begin(), c.more.end());
    if (!c.russian_find.empty()) params[1] = russian ? c.russian_find : c.latin_find;
  }
  RunMacro(state, c.name, params, {}, bytes, c.numbers);
}

// The words searched for by the first case come from the word lists of the two mail texts, so the
// search does find matches. The table must stay above the registration below, which runs during
// static initialization and keeps references to its entries.
const MacroCase kCases[] = {
    {"QVXREPLACE",
     {"", std::string(QVX_TEXT("сообщение"))},
     {},
     std::string(QVX_TEXT("письмо")),
     "message"},
    {"QVXREPLACECHAR", {" ", "  "}, {}, "", ""},
    {"QVXCUTON", {"\r\n-- \r\n"}, {}, "", ""},
    {"QVXSTRINGS", {}, {}, "", ""},
    {"QVXPS", {"> ", " <"}, {}, "", ""},
    {"QVXREVERSE", {}, {}, "", ""},
    {"QVXRCASE", {}, {}, "", ""},
    {"QVXMKPLAIN", {}, {}, "", ""},
    {"QVXTRANSLIT", {}, {}, "", ""},
    {"QVXTRANSLIT2", {}, {}, "", ""},
    {"QVXIZVRAT", {""}, {{1, 50}}, "", ""},
    {"QVXFILL", {".", "", "| ", " |", "", "", "", ""}, {{2, 80}, {5, 1}, {6, 1}}, "", ""},
    {"QVXXOR", {}, {{1, 32}}, "", ""},
    {"QVXMKLINK", {}, {}, "", ""},
};

const int kRegistered = [] {
  for (const MacroCase& c : kCases) {
    for (bool russian : {true, false}) {
      for (size_t mib : {size_t{1}, size_t{16}}) {
        // The part after the slash must equal a label of kBenchSizes, since the closing table uses
        // it to find the memcpy rate of the same size.
        const std::string label =
            std::string(c.name) + (russian ? " Russian/" : " Latin/") + std::to_string(mib) + "MiB";
        benchmark::RegisterBenchmark(label.c_str(), [&c, russian, mib](benchmark::State& s) {
          Run(s, c, russian, mib * kMiB);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
  return 0;
}();

void ReplaceDenseText(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXREPLACE", {DenseText(bytes), "#", "+-"}, {}, bytes);
}
QVX_BENCH_SIZES("QVXREPLACE every ten bytes", ReplaceDense);

// The loop by its definition: rebuild the whole text around the leftmost occurrence and search
// again from the start.
std::string DirectReplace(std::string text, const std::string& find, const std::string& with) {
  // Ends only if replacing never brings back the searched text: "#" to "+-" finishes, while "#" to
  // "##" or an empty search would loop forever. Searching from the start also catches matches
  // formed at a join: in "aab", turning "ab" into "b" gives "ab", then "b".
  for (;;) {
    const size_t at = text.find(find);
    if (at == std::string::npos) return text;
    // Copies the whole text for each occurrence, so the time grows with the square of the size;
    // this is why the loop is run on 256 KiB only.
    text = text.substr(0, at) + with + text.substr(at + find.size());
  }
}

void DirectDenseText(benchmark::State& state) {
  const std::string text = DenseText(256 << 10);
  // The text is passed by value, so each iteration starts from an unreplaced copy, and making that
  // copy is part of the time.
  for (auto _ : state) benchmark::DoNotOptimize(DirectReplace(text, "#", "+-"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

const int kDirect = [] {
  // Uses the same text, search and replacement as the direct loop, so their times compare
  // directly. With no slash in the name, the closing ratio table leaves it out.
  benchmark::RegisterBenchmark("QVXREPLACE 256KiB every ten bytes", [](benchmark::State& s) {
    RunMacro(s, "QVXREPLACE", {DenseText(256 << 10), "#", "+-"}, {}, 256 << 10);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("direct replacement loop 256KiB every ten bytes", DirectDense)
      ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
}  // namespace bench
}  // namespace qvx
