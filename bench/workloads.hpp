// The macro workloads both benchmarks run, the shipped DLL's under Wine and the native one: for
// each text and message macro, what text it gets, where, with which other parameters, and the
// share of the contract floor it is held to at 16 MiB. A test holds the list against the macro
// rows, so that a new text or message macro without a workload fails it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {
namespace bench {

// The texts a workload runs on.
enum class Corpus {
  kRussian,       // Russian mail text
  kLatin,         // Latin mail text
  kHeader,        // a header block as mail has it: Received fields on top, ordinary ones below
  kReceivedOnly,  // a header block of Received fields alone
  kDense,         // Latin mail text with every tenth byte a "#"
};

// Where the text goes: the first parameter, four parameters of a quarter each, the body or the
// header block of the message being answered; or nowhere, for the macros that read no text.
enum class Input { kText, kQuarters, kBody, kHeader, kNone };

struct Workload {
  std::string_view macro;
  std::string_view note;  // after the name in the label, "" for none
  Input input;
  std::vector<Corpus> corpora;  // empty for Input::kNone
  // The parameters after the text (for the message data inputs: all the parameters); numbers
  // are written as the host has them, as text.
  std::vector<std::string> more;
  std::vector<std::string> latin_more;  // for Latin text where they differ; else empty
  // At 16 MiB, the least share of the contract floor; 0 for none.
  double goal;
};

const std::vector<Workload>& Workloads();

// The corpus's text of about `bytes` bytes (mail texts exactly), the same on every run.
std::string CorpusText(Corpus corpus, size_t bytes);
// "Russian", "Latin", or "" for the corpora that need no word in the label.
std::string_view CorpusLabel(Corpus corpus);

// One call's host side: the parameters by index and the message data by id.
struct CallInput {
  std::vector<std::string> params;
  std::map<int32_t, std::string> data;
};
CallInput InputOf(const Workload& workload, Corpus corpus, const std::string& text);

}  // namespace bench
}  // namespace qvx
