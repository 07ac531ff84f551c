// Every row's example, written as a template author writes it, expanded by the stand-in host's
// template syntax and run through the dispatcher on a fake machine; a row whose result is fixed
// must give its example's exact result.
#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_system.hpp"
#include "qvxhost/host_provider.hpp"
#include "plugin/info_document.hpp"
#include "plugin/registry.hpp"
#include "qvxhost/signatures.hpp"
#include "qvxhost/template.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_shared_record.hpp"
#include "common/cp1251_text.hpp"
#include "common/locale_settings.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;

TEST(MacroExamples, EveryRowsExampleRunsAndAFixedOneGivesItsResult) {
  // The example also passes qvxhost --strict: its parameters are as many as the row's
  // signature allows.
  const auto signatures = host::ReadSignatures(StoredInfoDocument());
  for (const MacroRow& row : AllMacros()) {
    SCOPED_TRACE(std::string(row.name));
    const MacroExample& example = row.example;
    ASSERT_FALSE(example.call.empty()) << "the row has no example";
    EXPECT_EQ(example.call.substr(0, row.name.size() + 1), "%" + std::string(row.name));
    testing::FakeMachine machine;
    stats::Record since;  // counting since the first of December 2026
    since.day = 1;
    since.month = 12;
    since.year = 2026;
    stats::SharedRecord record(since);
    machine.runner.services.stats = &record;
    int calls = 0;
    const std::string expanded = host::ExpandTemplate(
        example.call, [&](const host::Node& macro, const std::vector<std::string>& args) {
          ++calls;
          const auto signature = signatures.find(std::string(row.name));
          if (signature != signatures.end()) {
            EXPECT_GE(args.size(), signature->second.least) << signature->second.written;
            EXPECT_LE(args.size(), signature->second.most) << signature->second.written;
          }
          FakeProvider params, data;
          params.params = args;
          for (size_t i = 0; i < args.size(); ++i)
            params.numbers[static_cast<int32_t>(i)] = host::ParseNumber(args[i]);
          const testing::MacroRun run = machine.runner.Run(macro.name, params, data);
          EXPECT_EQ(run.result, row.result_id);
          EXPECT_EQ(run.writes.size(), 1u);
          EXPECT_TRUE(run.balanced);
          return host::MacroAnswer{run.result >= 0, run.Text()};
        });
    EXPECT_EQ(calls, 1) << "the example is one call of the row's macro";
    if (example.fixed) {
      EXPECT_EQ(expanded, example.result);
    }
  }
}

// The example's result on a fake machine that reports a value to every macro whose text the
// locale could shape, under `locale`.
std::string ExampleUnder(const MacroRow& row, const LocaleSettings& locale) {
  testing::FakeMachine machine;
  machine.runner.locale = locale;
  machine.runner.clock.now = {2019, 11, 4, 7, 13, 5, 9, 250};
  machine.system.power = sysinfo::PowerStatus{0, 0, 80, 5400};
  machine.system.bios.date = sysinfo::CivilDate{2004, 3, 15};
  machine.system.uptime_ms = 3600000;
  machine.system.megahertz = 2394.5;
  stats::Record since;  // counting since the first of the month
  since.day = 1;
  since.month = 11;
  since.year = 2019;
  stats::SharedRecord record(since);
  machine.runner.services.stats = &record;
  return host::ExpandTemplate(
      row.example.call, [&](const host::Node& macro, const std::vector<std::string>& args) {
        FakeProvider params, data;
        params.params = args;
        for (size_t i = 0; i < args.size(); ++i)
          params.numbers[static_cast<int32_t>(i)] = host::ParseNumber(args[i]);
        const testing::MacroRun run = machine.runner.Run(macro.name, params, data);
        return host::MacroAnswer{run.result >= 0, run.Text()};
      });
}

// A reader learns from a macro's entry whether its result follows the regional settings: every
// entry whose result changes with them says so, and no other entry does.
TEST(MacroExamples, EntriesSayWhichResultsFollowTheRegionalSettings) {
  LocaleSettings other;
  other.decimal_separator = ',';
  other.short_date = "yyyy-MM-dd dddd MMMM";
  other.long_time = "hh.mm.ss tt";
  const LocaleSettings russian;
  const std::string_view kSaid = QVX_TEXT("из региональных настроек Windows");
  for (const MacroRow& row : AllMacros()) {
    const bool follows = ExampleUnder(row, russian) != ExampleUnder(row, other);
    EXPECT_EQ(row.sentence.find(kSaid) != std::string_view::npos, follows)
        << row.name
        << (follows ? " follows the regional settings but its entry does not say so"
                    : " does not follow the regional settings its entry names");
  }
}

}  // namespace
}  // namespace qvx
