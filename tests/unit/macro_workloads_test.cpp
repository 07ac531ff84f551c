// The benchmarks' workload list against the macro rows: every text and message macro has a
// workload, so that a new one is measured by both benchmarks from the day it is added, and
// every workload runs a macro that exists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bench/workloads.hpp"
#include "plugin/registry.hpp"

namespace qvx {
namespace {

TEST(MacroWorkloads, EveryTextAndMessageMacroHasOne) {
  std::set<std::string_view> measured;
  for (const bench::Workload& w : bench::Workloads()) {
    const MacroRow* row = FindMacro(w.macro);
    ASSERT_NE(row, nullptr) << w.macro << " names no macro";
    EXPECT_EQ(row->name, w.macro) << "a workload names its macro as the row does";
    EXPECT_EQ(w.corpora.empty(), w.input == bench::Input::kNone) << w.macro << w.note;
    measured.insert(w.macro);
  }
  for (const MacroRow& row : AllMacros()) {
    if (row.section == InfoSection::kText || row.section == InfoSection::kMessage) {
      EXPECT_EQ(measured.count(row.name), 1u) << row.name << " has no benchmark workload";
    }
  }
}

// Each workload's call gives its text where the macro reads it and the parameters after it.
TEST(MacroWorkloads, CallInputsPlaceTheText) {
  for (const bench::Workload& w : bench::Workloads()) {
    for (bench::Corpus corpus : w.corpora) {
      const bench::CallInput in = bench::InputOf(w, corpus, "t");
      const size_t more = corpus == bench::Corpus::kLatin && !w.latin_more.empty()
                              ? w.latin_more.size()
                              : w.more.size();
      switch (w.input) {
        case bench::Input::kText:
          ASSERT_EQ(in.params.size(), 1 + more) << w.macro;
          EXPECT_EQ(in.params[0], "t") << w.macro;
          break;
        case bench::Input::kQuarters:
          EXPECT_EQ(in.params.size(), 4 + more) << w.macro;
          break;
        case bench::Input::kBody:
          EXPECT_EQ(in.data.at(kBodyTextId), "t") << w.macro;
          EXPECT_EQ(in.params.size(), more) << w.macro;
          break;
        case bench::Input::kHeader:
          EXPECT_EQ(in.data.at(kHeaderBlockId), "t") << w.macro;
          EXPECT_EQ(in.params.size(), more) << w.macro;
          break;
        case bench::Input::kNone:
          break;
      }
    }
  }
}

}  // namespace
}  // namespace qvx
