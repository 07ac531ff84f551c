// The workload list. Throughput goals: a macro at least half the contract floor, QVXIZVRAT (two
// random draws for every letter) a quarter.
#include "bench/workloads.hpp"

#include "bench/mail_text.hpp"
#include "common/cp1251_text.hpp"
#include "contract/host_contract.hpp"

namespace qvx {
namespace bench {

// Holds the table of macro calls to measure and turns a row into the input of one call. The path
// runs from a row of Workloads() and one of its corpora, through CorpusText for the text, to
// InputOf, which puts that text and the row's other parameters where the row says they go. The
// table is built on the first call and lives until the program ends, so references into it stay
// valid.
const std::vector<Workload>& Workloads() {
  using C = Corpus;
  static const std::vector<C> kMail = {C::kRussian, C::kLatin};
  static const std::vector<Workload> kList = {
      {"QVXREPLACE",
       "",
       Input::kText,
       kMail,
       {std::string(QVX_TEXT("письмо")), std::string(QVX_TEXT("сообщение"))},
       {"message", "note"},
       0.5},
      {"QVXREPLACE", " every ten bytes", Input::kText, {C::kDense}, {"#", "+-"}, {}, 0.5},
      {"QVXREPLACE", " blanks deleted", Input::kText, kMail, {" ", ""}, {}, 0.5},
      {"QVXREPLACECHAR", "", Input::kText, kMail, {" ", "  "}, {}, 0.5},
      {"QVXCUTON", "", Input::kText, kMail, {"\r\n-- \r\n"}, {}, 0.5},
      {"QVXSTRINGS", "", Input::kQuarters, kMail, {}, {}, 0.5},
      {"QVXPS", "", Input::kText, kMail, {"> ", " <"}, {}, 0.5},
      {"QVXREVERSE", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXRCASE", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXMKPLAIN", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXTRANSLIT", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXTRANSLIT2", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXIZVRAT", "", Input::kText, kMail, {"50"}, {}, 0.25},
      {"QVXFILL", "", Input::kText, kMail, {".", "80", "| ", " |", "1", "1", "0", ""}, {}, 0.5},
      {"QVXXOR", "", Input::kText, kMail, {"32"}, {}, 0.5},
      {"QVXMKLINK", "", Input::kText, kMail, {}, {}, 0.5},
      {"QVXCITE", "", Input::kBody, kMail, {"", "[...]", "20"}, {}, 0.5},
      {"QVXKILLCITE", "", Input::kText, kMail, {"1"}, {}, 0.5},
      {"QVXGETLINKS", "", Input::kBody, kMail, {}, {}, 0.5},
      {"QVXGETHEADER", "", Input::kHeader, {C::kHeader}, {"Subject"}, {}, 0.5},
      {"QVXDELIVERYTIME", "", Input::kHeader, {C::kHeader}, {}, {}, 0.5},
      {"QVXDELIVERYTIME",
       " (Received fields only)",
       Input::kHeader,
       {C::kReceivedOnly},
       {},
       {},
       0.5},
      {"QVXCUTHERE", "", Input::kNone, {}, {}, {}, 0},
      // No text: the cost of a call itself.
      {"QVXSVER", "", Input::kNone, {}, {}, {}, 0},
  };
  return kList;
}

std::string CorpusText(Corpus corpus, size_t bytes) {
  switch (corpus) {
    case Corpus::kRussian:
      return RussianMailText(bytes);
    case Corpus::kLatin:
      return LatinMailText(bytes);
    case Corpus::kHeader:
      return MessageHeaderBlock(bytes);
    case Corpus::kReceivedOnly:
      return ReceivedHeaderBlock(bytes);
    case Corpus::kDense:
      return DenseText(bytes);
  }
  // Reached only by a value outside the enum; with no default label above, a compiler's switch
  // warning can point to a corpus added without a case.
  return {};
}

std::string_view CorpusLabel(Corpus corpus) {
  switch (corpus) {
    case Corpus::kRussian:
      return "Russian";
    case Corpus::kLatin:
      return "Latin";
    default:
      return "";
  }
}

CallInput InputOf(const Workload& workload, Corpus corpus, const std::string& text) {
  CallInput in;
  // latin_more replaces the whole list, not single entries. Only kLatin selects it: kDense, though
  // Latin text too, takes more.
  const std::vector<std::string>& more = corpus == Corpus::kLatin && !workload.latin_more.empty()
                                             ? workload.latin_more
                                             : workload.more;
  switch (workload.input) {
    case Input::kText:
      in.params.push_back(text);
      break;
    case Input::kQuarters:
      // Start and length round down separately: 10 bytes give starts 0, 2, 5 and 7 with length 2,
      // so bytes 4 and 9 are left out. A size divisible by 4 is covered completely.
      for (size_t i = 0; i < 4; ++i)
        in.params.push_back(text.substr(i * text.size() / 4, text.size() / 4));
      break;
    case Input::kBody:
      in.data[kBodyTextId] = text;
      break;
    case Input::kHeader:
      in.data[kHeaderBlockId] = text;
      break;
    case Input::kNone:
      break;
  }
  // Runs after the switch so that the text comes first: for QVXREPLACE on Latin text the
  // parameters are the text, "message", "note". With kBody or kHeader nothing was pushed, so these
  // start at index 0.
  in.params.insert(in.params.end(), more.begin(), more.end());
  return in;
}

}  // namespace bench
}  // namespace qvx
