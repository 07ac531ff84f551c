// Calls whose result would pass 64 MiB, or whose host reports lengths or counts the plug-in
// cannot take, end as failures: -2, nothing handed over, both references given back.
#include <gtest/gtest.h>

#include <climits>

#include "fakes/fake_host.hpp"
#include "plugin/exports.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;

// Each table row describes one macro call and the false sizes its host reports, and the test
// drives it through the exported TBP_ExecMacro. Both providers are built anew for each row, so no
// length, count or reference carries over. The return code is checked first, then the absence of
// writes, then the reference counts.
struct Case {
  const char* what;
  const char* macro;
  std::vector<std::string> params;
  std::map<int32_t, int32_t> numbers;
  std::map<int32_t, int32_t> reported;  // parameter lengths as the host reports them
  // Left empty, the provider reports the true number of params; INT_MAX claims that many while a
  // single text exists.
  std::optional<int32_t> count;
  std::map<int32_t, int32_t> data_reported;
};

TEST(AbsurdSizes, FailInsteadOfExhaustingMemory) {
  // In the "both ways" row each number is a modest 2^20, yet 2^20 lines of 2^20 characters make
  // 2^40. Limiting each number by itself would let that row through.
  const Case kCases[] = {
      {"fill width near 2^31", "QVXFILL", {"abc", "."}, {{2, INT_MAX}}, {}, {}, {}},
      {"fill lines above near 2^31", "QVXFILL", {"abc", "."}, {{2, 40}, {5, INT_MAX}}, {}, {}, {}},
      {"fill lines below near 2^31", "QVXFILL", {"abc", "."}, {{2, 40}, {6, INT_MAX}}, {}, {}, {}},
      {"fill lines both ways",
       "QVXFILL",
       {"abc", "."},
       {{2, 1 << 20}, {5, 1 << 20}, {6, 1 << 20}},
       {},
       {},
       {}},
      {"strings from 2^31-1 parameters", "QVXSTRINGS", {"a"}, {}, {}, INT_MAX, {}},
      {"a parameter of 2^31-1 bytes", "QVXREVERSE", {"abc"}, {}, {{0, INT_MAX}}, {}, {}},
      {"a raw parameter of 2^31-1 bytes", "QVXIZVRAT", {"abc", "50"}, {}, {{0, INT_MAX}}, {}, {}},
      {"a body of 2^31-1 bytes", "QVXCITE", {""}, {}, {}, {}, {{kBodyTextId, INT_MAX}}},
      {"a header block of 2^31-1 bytes",
       "QVXDELIVERYTIME",
       {},
       {},
       {},
       {},
       {{kHeaderBlockId, INT_MAX}}},
  };
  for (const Case& c : kCases) {
    FakeProvider params, data;
    params.params = c.params;
    params.numbers = c.numbers;
    params.reported_length = c.reported;
    params.item_count = c.count;
    // The texts themselves are tiny, so a failure in the last two rows can come only from the
    // reported length.
    data.data = {{kBodyTextId, "> x"}, {kHeaderBlockId, "Received: x"}};
    data.reported_length = c.data_reported;
    const std::string name = c.macro;
    EXPECT_EQ(TBP_ExecMacro(name.data(), static_cast<int32_t>(name.size()), &data, &params),
              kNoMacro)
        << c.what;
    EXPECT_TRUE(data.writes.empty()) << c.what;
    // Balanced alone would also hold at zero taken and zero released; add_refs == 1 proves that
    // the call did take its reference to data.
    EXPECT_TRUE(data.Balanced() && params.Balanced() && data.add_refs == 1) << c.what;
  }
}

}  // namespace
}  // namespace qvx
