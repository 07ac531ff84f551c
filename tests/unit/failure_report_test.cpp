// A macro that fails leaves one line naming it and the reason, and never its parameters' text;
// the call fails as it did without the report.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "fakes/macro_runner.hpp"
#include "contract/macro_call.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_shared_record.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

std::vector<std::string> reported;
void Record(const std::string& line) { reported.push_back(line); }

// A host whose every read runs out of memory.
class StarvedProvider : public FakeProvider {
 public:
  int32_t QVX_STDCALL ReadItem(int32_t, char*, int32_t) override { throw std::bad_alloc(); }
};

TEST(FailureReport, OneLineNamesTheMacroAndTheReason) {
  const std::string secret = "secret-parameter-text";
  struct Case {
    std::string name;
    FakeProvider params;
    std::string line;
  };
  std::vector<Case> cases(3);
  cases[0] = {"qvxfill", {}, "quorvel: %QVXFILL failed: result too large"};
  cases[0].params.params = {secret, "-"};
  cases[0].params.numbers = {{2, INT32_MAX}};
  cases[1] = {"QVXREVERSE", {}, "quorvel: %QVXREVERSE failed: host read failed"};
  cases[1].params.params = {secret};
  cases[1].params.reported_length[0] = static_cast<int32_t>(kMaxTextBytes) + 1;
  cases[2] = {"STATCOUNT", {}, ""};  // a call that works reports nothing
  for (auto& c : cases) {
    reported.clear();
    MacroRunner runner;
    runner.services.report_failure = &Record;
    FakeProvider data;
    if (c.line.empty()) {
      stats::SharedRecord record;
      runner.services.stats = &record;
      EXPECT_EQ(runner.Run(c.name, c.params, data).result, kResultId);
      EXPECT_TRUE(reported.empty());
      continue;
    }
    EXPECT_ANY_THROW(runner.Run(c.name, c.params, data)) << c.name;
    ASSERT_EQ(reported.size(), 1u) << c.name;
    EXPECT_EQ(reported[0], c.line);
    EXPECT_EQ(reported[0].find(secret), std::string::npos);
    EXPECT_TRUE(data.writes.empty());
  }

  reported.clear();
  MacroRunner runner;
  runner.services.report_failure = &Record;
  StarvedProvider params;
  FakeProvider data;
  EXPECT_THROW(runner.Run("QVXTRANSLIT", params, data), std::bad_alloc);
  EXPECT_EQ(reported, std::vector<std::string>{"quorvel: %QVXTRANSLIT failed: out of memory"});
  EXPECT_TRUE(params.Balanced() && data.Balanced());
}

}  // namespace
}  // namespace qvx
