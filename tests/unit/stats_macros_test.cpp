// The statistics macros through the dispatcher: letter tables, suffix rules, rounding, the
// elapsed-time forms and the empty periods; and the dialog's six lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "fakes/macro_runner.hpp"
#include "stats/record.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

using testing::MacroRunner;

const LocalTime kStart{2026, 3, 2, 17, 9, 0, 0, 0};

// A runner whose record started at kStart and whose clock stands `elapsed` seconds later.
struct StatsRunner : MacroRunner {
  Record record;
  explicit StatsRunner(int64_t elapsed = 0) {
    SetStart(record, kStart);
    services.stats = &record;
    Later(elapsed);
  }
  void Later(int64_t elapsed) {
    const int64_t days = DaysFromCivil(2026, 3, 17) + (9 * 3600 + elapsed) / 86400;
    const int64_t second_of_day = (9 * 3600 + elapsed) % 86400;
    int64_t year;
    clock.now = LocalTime{};
    CivilFromDays(days, year, clock.now.month, clock.now.day);
    clock.now.year = static_cast<int>(year);
    clock.now.hour = static_cast<int>(second_of_day / 3600);
    clock.now.minute = static_cast<int>(second_of_day / 60 % 60);
    clock.now.second = static_cast<int>(second_of_day % 60);
    clock.now.millisecond = 500;
  }
};

TEST(StatsMacros, TotalsAndAveragesFollowTheLetterTablesAndSuffixRule) {
  struct Case {
    const char* name;
    std::vector<std::string> params;
    std::string expected;
  };
  // header 1536, text 5, attachments 3072, total 3000, over 2 letters
  const Case kCases[] = {
      {"STATS", {"A", "K"}, "3K"},     {"STATS", {"A", "B"}, "3072"}, {"STATS", {"A", "b"}, "3072"},
      {"STATS", {"A", "k"}, "3072k"},  // no divisor, but the letter asked for is shown
      {"STATS", {"H", "K"}, "2K"},     // 1.5 goes to the even neighbour
      {"STATS", {"B", "B"}, "5"},      {"STATS", {"T", "M"}, "0M"},   {"STATS", {"T", "G"}, "0G"},
      {"STATS", {"a", "K"}, "0K"},  // lower-case part letters select nothing
      {"STATS", {"Z", "B"}, "0"},      {"STATS", {}, "0X"},  // both letters stay at their preset
      {"STATS", {"AK", "Kilo"}, "3K"},                       // only the first character counts
      {"STATMS", {"T", "B"}, "1500"},  {"STATMS", {"B", "B"}, "2"},  // 2.5 goes down to the even 2
      {"STATMS", {"H", "K"}, "1K"},                                  // 0.75
      {"STATMS", {"A", "x"}, "1536x"}, {"STATMS", {"Q", "M"}, "0M"},  {"STATCOUNT", {}, "2"},
  };
  StatsRunner runner;
  runner.record.letter_count = 2;
  runner.record.header_size = 1536;
  runner.record.text_size = 5;
  runner.record.attachment_size = 3072;
  runner.record.total_size = 3000;
  for (const auto& c : kCases) {
    auto run = runner.Run(c.name, c.params);
    EXPECT_EQ(run.Text(), c.expected) << c.name << "(" << (c.params.empty() ? "" : c.params[0])
                                      << (c.params.size() > 1 ? "," + c.params[1] : "") << ")";
    EXPECT_EQ(run.result, kResultId) << c.name;
    EXPECT_TRUE(run.balanced) << c.name;
  }
  // 7 bytes over 2 letters: 3.5 goes up to the even 4.
  runner.record.text_size = 7;
  EXPECT_EQ(runner.Run("STATMS", {"B", "B"}).Text(), "4");
  // Large totals keep every byte.
  runner.record.total_size = 5000000001;
  EXPECT_EQ(runner.Run("STATS", {"T", "B"}).Text(), "5000000001");
}

TEST(StatsMacros, EmptyPeriodsGiveZeroWithTheSuffix) {
  struct Case {
    const char* name;
    std::vector<std::string> params;
    std::string expected;
  };
  const Case kCases[] = {
      {"STATMS", {"T", "K"}, "0K"},
      {"STATMS", {"T", "B"}, "0"},
      {"STATTRAFFIC", {"T", "K", "D"}, "0K"},
      {"STATTRAFFIC", {"T", "B", "D"}, "0"},
      {"STATTIME", {}, std::string(QVX_TEXT("0 с"))},
      {"STATTIMES", {}, "0"},
      {"STATCOUNT", {}, "0"},
  };
  StatsRunner runner(0);  // no letters, and less than a second since the start
  runner.record.total_size = 2048;
  for (const auto& c : kCases) {
    auto run = runner.Run(c.name, c.params);
    EXPECT_EQ(run.Text(), c.expected) << c.name;
    EXPECT_TRUE(run.balanced) << c.name;
  }
}

TEST(StatsMacros, TrafficIsAPerPeriodRateWithASuffixOnlyForARealDivisor) {
  struct Case {
    int64_t elapsed;
    int64_t total;
    std::vector<std::string> params;
    std::string expected;
  };
  const Case kCases[] = {
      {86400, 2048, {"T", "K", "D"}, "2K"},
      {86400, 2048, {"T", "B", "D"}, "2048"},
      {86400, 2048, {"T", "X", "D"}, "2048"},
      {86400, 2048, {"T", "k", "D"}, "2048"},  // selects no divisor, so no suffix either
      {86400, 2048, {"T", "K", "W"}, "14K"},
      {86400, 2048, {"T", "B", "H"}, "85"},  // 85.33
      {86400, 2048, {"T", "B", "M"}, "1"},   // 1.42
      {86400, 2048, {"T", "B", "S"}, "0"},
      {86400, 2048, {"T", "B", "x"}, "0"},  // unknown period: per second
      {86400, 2048, {"T", "B", "Y"}, "748032"},
      {86400, 2048, {"H", "K", "D"}, "0K"},
      {100, 250, {"T", "B", "S"}, "2"},  // 2.5 goes to the even 2
      {100, 350, {"T", "B", "S"}, "4"},  // 3.5 goes to the even 4
      {3600, 1073741824, {"T", "G", "H"}, "1G"},
      {3600, 1073741824, {"T", "M", "H"}, "1024M"},
      // Rates that are exact halves, which a per-second rate taken first in doubles misses by
      // one unit in the last place and then rounds the wrong way.
      {24, 25, {"T", "B", "M"}, "62"},        // 62.5
      {24, 49, {"T", "B", "M"}, "122"},       // 122.5
      {96, 13, {"T", "B", "H"}, "488"},       // 487.5
      {3, 416, {"T", "K", "H"}, "488K"},      // 487.5
      {1280, 11, {"T", "B", "D"}, "742"},     // 742.5
      {5, 44, {"T", "K", "D"}, "742K"},       // 742.5
      {2304, 11, {"T", "B", "W"}, "2888"},    // 2887.5
      {2304, 23, {"T", "B", "W"}, "6038"},    // 6037.5
      {192, 25, {"T", "B", "Y"}, "4109062"},  // 4109062.5
      {3, 784, {"T", "K", "Y"}, "8053762K"},  // 8053762.5
  };
  for (const auto& c : kCases) {
    StatsRunner runner(c.elapsed);
    runner.record.total_size = c.total;
    auto run = runner.Run("STATTRAFFIC", c.params);
    EXPECT_EQ(run.Text(), c.expected)
        << c.elapsed << " s, " << c.total << " B, " << c.params[1] << "/" << c.params[2];
    EXPECT_TRUE(run.balanced);
  }
}

TEST(StatsMacros, ElapsedTimeForms) {
  struct Case {
    int64_t elapsed;
    std::string time;
  };
  const Case kCases[] = {
      {0, std::string(QVX_TEXT("0 с"))},
      {1, std::string(QVX_TEXT("01 с"))},
      {59, std::string(QVX_TEXT("59 с"))},
      {60, std::string(QVX_TEXT("01 мин "))},
      {61, std::string(QVX_TEXT("01 мин 01 с"))},
      {3600, std::string(QVX_TEXT("01 ч "))},
      {3661, std::string(QVX_TEXT("01 ч 01 мин 01 с"))},
      {86400, std::string(QVX_TEXT("1 дн "))},
      {90061, std::string(QVX_TEXT("1 дн 01 ч 01 мин 01 с"))},
      {86400 + 59, std::string(QVX_TEXT("1 дн 59 с"))},
      {86400 * 12 + 3600 * 23, std::string(QVX_TEXT("12 дн 23 ч "))},
      {86400LL * 1000, std::string(QVX_TEXT("1000 дн "))},
  };
  for (const auto& c : kCases) {
    StatsRunner runner(c.elapsed);
    EXPECT_EQ(runner.Run("STATTIME").Text(), c.time) << c.elapsed;
    EXPECT_EQ(runner.Run("STATTIMES").Text(), std::to_string(c.elapsed)) << c.elapsed;
    EXPECT_EQ(ElapsedText(c.elapsed), c.time);
  }
}

// Runs a macro that is expected to fail and checks that it handed nothing over and kept no
// reference; the export turns the failure into -2.
template <typename Error>
void ExpectFailure(StatsRunner& runner, const char* name, std::vector<std::string> params) {
  testing::FakeProvider p, d;
  p.params = std::move(params);
  EXPECT_THROW(runner.Run(name, p, d), Error) << name;
  EXPECT_TRUE(d.writes.empty()) << name;
  EXPECT_TRUE(d.Balanced() && p.Balanced()) << name;
}

TEST(StatsMacros, AStartThatIsNoMomentHandsNothingOver) {
  StatsRunner runner(100);
  runner.record.month = 13;
  for (const char* name : {"STATTIME", "STATTIMES", "STATTRAFFIC"})
    ExpectFailure<ConversionError>(runner, name, {"T", "K", "D"});
  // The figures that need no time still answer.
  EXPECT_EQ(runner.Run("STATS", {"T", "B"}).Text(), "0");
}

TEST(StatsMacros, AFigureBeyondSixtyFourBitsFailsInsteadOfWrapping) {
  StatsRunner runner(1);
  runner.record.total_size = INT64_MAX;
  ExpectFailure<ArithmeticError>(runner, "STATTRAFFIC", {"T", "B", "Y"});
  // 2^63-1 becomes 2^63 as a double, one past the largest 64-bit value.
  ExpectFailure<ArithmeticError>(runner, "STATS", {"T", "B"});
  EXPECT_EQ(runner.Run("STATS", {"T", "K"}).Text(), "9007199254740992K");
}

TEST(RefrLines, SixLinesOfTheRecord) {
  struct Case {
    Record record;
    int64_t elapsed;
    std::vector<std::string> lines;
  };
  Record full;
  full.letter_count = 42;
  full.total_size = 5000000000;
  full.header_size = 1234;
  full.attachment_size = -5;
  full.text_size = 2147483647;
  SetStart(full, LocalTime{2024, 11, 2, 5, 3, 7, 9, 999});
  Record reset;
  SetStart(reset, LocalTime{987, 1, 2, 9, 23, 59, 0, 0});
  const Case kCases[] = {
      {full,
       90061,
       {std::string(QVX_TEXT("Дата начала: 05/11/2024 03:07:09 (90061с)")),
        std::string(QVX_TEXT("Всего писем получено: 42")),
        std::string(QVX_TEXT("Общий размер: 5000000000")),
        std::string(QVX_TEXT("Размер заголовков: 1234")),
        std::string(QVX_TEXT("Размер текста: 2147483647")),
        std::string(QVX_TEXT("Размер аттачей: -5"))}},
      {reset,
       0,
       {std::string(QVX_TEXT("Дата начала: 09/01/0987 23:59:00 (0с)")),
        std::string(QVX_TEXT("Всего писем получено: 0")), std::string(QVX_TEXT("Общий размер: 0")),
        std::string(QVX_TEXT("Размер заголовков: 0")), std::string(QVX_TEXT("Размер текста: 0")),
        std::string(QVX_TEXT("Размер аттачей: 0"))}},
  };
  for (const auto& c : kCases) EXPECT_EQ(RefrLines(c.record, c.elapsed), c.lines);
}

}  // namespace
}  // namespace stats
}  // namespace qvx
