// The statistics macros through the dispatcher: letter tables, suffix rules, rounding, the
// elapsed-time forms and the empty periods; and the dialog's six lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "fakes/macro_runner.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_shared_record.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

using testing::FakeProvider;
using testing::MacroRun;
using testing::MacroRunner;

// Runs the statistics macros by name through the dispatcher and compares the text they hand over
// with fixed strings. A test fills a record in a StatsRunner, whose clock stands a chosen number
// of seconds after the record's start, and the runner copies that record into the shared one just
// before each run. Figures are a part of the mail volume divided by a unit, a letter count or an
// elapsed time, and halves go to the even neighbour. Further tests go to the ends of the 64-bit
// range, compare random figures with a second computation in doubles, and check the dialog's lines
// by calling RefrLines directly.
const LocalTime kStart{2026, 3, 2, 17, 9, 0, 0, 0};

// A runner whose record started at kStart and whose clock stands `elapsed` seconds later. The
// cases set the fields of `record`; each run hands it to the macros as the shared record.
struct StatsRunner : MacroRunner {
  Record record;
  SharedRecord shared;
  explicit StatsRunner(int64_t elapsed = 0) {
    SetStart(record, kStart);
    // The pointer refers to this object's own member, so the runner has to stay where it was built
    // for as long as macros run through it.
    services.stats = &shared;
    Later(elapsed);
  }
  // Declaring Run here hides the base class's overloads, so a call on a StatsRunner cannot skip
  // the copy into the shared record. Callers that must look at the providers afterwards use this
  // form.
  MacroRun Run(const std::string& name, FakeProvider& params, FakeProvider& data) {
    // The whole record is replaced, so one runner can serve many cases: whatever an earlier run
    // left in the shared record is gone.
    shared.Change([&](Record& r) { r = record; });
    return MacroRunner::Run(name, params, data);
  }
  // For cases that need only the returned run. Without `params` the macro sees no parameters at
  // all, which is not the same as an empty one.
  MacroRun Run(const std::string& name, std::vector<std::string> params = {}) {
    FakeProvider p, d;
    p.params = std::move(params);
    return Run(name, p, d);
  }
  // Works from 9:00 on 17 March 2026, the moment in kStart, and carries whole days into the date.
  // For 90061 the sum is 32400 + 90061 = 122461 s, which is one day and 36061 s, so the clock
  // shows 10:01:01 on 18 March. `elapsed` must not be negative by more than nine hours, or the
  // remainder and the clock fields turn negative.
  void Later(int64_t elapsed) {
    const int64_t days = DaysFromCivil(2026, 3, 17) + (9 * 3600 + elapsed) / 86400;
    const int64_t second_of_day = (9 * 3600 + elapsed) % 86400;
    int64_t year;
    // Clears the clock first, because the weekday is not set below and would otherwise keep an old
    // value.
    clock.now = LocalTime{};
    CivilFromDays(days, year, clock.now.month, clock.now.day);
    clock.now.year = static_cast<int>(year);
    clock.now.hour = static_cast<int>(second_of_day / 3600);
    clock.now.minute = static_cast<int>(second_of_day / 60 % 60);
    clock.now.second = static_cast<int>(second_of_day % 60);
    // The start has no milliseconds, so the true distance is half a second more than `elapsed`.
    // The expected texts hold only if the macros drop the fraction instead of rounding it.
    clock.now.millisecond = 500;
  }
};

// The first letter picks the amount and the second the divisor: K, M and G divide by powers of
// 1024, other letters by 1. The suffix follows the letter asked for, not the divisor, and only B
// and b show none. STATMS also divides by the letter count before it rounds: 1536 / 1024 / 2 =
// 0.75 gives "1K".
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
  // Two letters turn odd sizes into exact halves, which shows the direction of rounding.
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
  // The total is above 2^32 and odd, so a cut to 32 bits or a lost last digit would show.
  EXPECT_EQ(runner.Run("STATS", {"T", "B"}).Text(), "5000000001");
}

// The letter count and the elapsed time are divisors, and both are zero here. The macros must
// answer zero instead of dividing, and still add the suffix that the unit letter calls for.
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
  // A total other than zero, so that a zero average or rate can come only from the empty period.
  runner.record.total_size = 2048;
  for (const auto& c : kCases) {
    auto run = runner.Run(c.name, c.params);
    EXPECT_EQ(run.Text(), c.expected) << c.name;
    EXPECT_TRUE(run.balanced) << c.name;
  }
}

// The rate is total * seconds in the period / elapsed / divisor: 2048 bytes in one day are 2048 *
// 7 / 1024 = 14K a week. Unlike STATS, a letter without a divisor is not shown here, so X and k
// give a bare number.
TEST(StatsMacros, TrafficIsAPerPeriodRateWithASuffixOnlyForARealDivisor) {
  struct Case {
    int64_t elapsed;
    int64_t total;
    std::vector<std::string> params;
    std::string expected;
  };
  // A year counts as 365.25 days, hence 2048 * 365.25 = 748032.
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
    // The clock is set in the constructor, so each case with its own elapsed time gets its own
    // runner.
    StatsRunner runner(c.elapsed);
    runner.record.total_size = c.total;
    auto run = runner.Run("STATTRAFFIC", c.params);
    EXPECT_EQ(run.Text(), c.expected)
        << c.elapsed << " s, " << c.total << " B, " << c.params[1] << "/" << c.params[2];
    EXPECT_TRUE(run.balanced);
  }
}

// Parts that are zero are left out, days are not padded, and the other parts take two digits. Each
// part but the seconds brings its own trailing blank, so a text without seconds ends in one. Zero
// elapsed time is the exception, shown with a single digit.
TEST(StatsMacros, ElapsedTimeForms) {
  struct Case {
    int64_t elapsed;
    std::string time;
  };
  // 90061 = 86400 + 3600 + 60 + 1 fills all four parts. The 1000 days run past 29 February 2028,
  // so the count back from calendar dates must include the leap day.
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
    // The helper is also called directly, which separates a wrong text from a wrongly measured
    // time.
    EXPECT_EQ(ElapsedText(c.elapsed), c.time);
  }
}

// Runs a macro that is expected to fail and checks that it handed nothing over and kept no
// reference; the export turns the failure into -2.
template <typename Error>
void ExpectFailure(StatsRunner& runner, const char* name, std::vector<std::string> params) {
  // The providers are created here because the throwing call returns no run; they are all that is
  // left to inspect.
  testing::FakeProvider p, d;
  p.params = std::move(params);
  EXPECT_THROW(runner.Run(name, p, d), Error) << name;
  EXPECT_TRUE(d.writes.empty()) << name;
  EXPECT_TRUE(d.Balanced() && p.Balanced()) << name;
}

TEST(StatsMacros, AStartThatIsNoMomentHandsNothingOver) {
  StatsRunner runner(100);
  // Only the start is spoiled; the clock stays valid, so the failure comes from converting the
  // record's own date.
  runner.record.month = 13;
  // One parameter list serves all three names; only STATTRAFFIC needs it.
  for (const char* name : {"STATTIME", "STATTIMES", "STATTRAFFIC"})
    ExpectFailure<ConversionError>(runner, name, {"T", "K", "D"});
  // The figures that need no time still answer.
  EXPECT_EQ(runner.Run("STATS", {"T", "B"}).Text(), "0");
}

// Every stored total prints exactly; only a figure that no 64-bit number holds fails.
TEST(StatsMacros, FiguresAreExactOverTheWholeSixtyFourBitRange) {
  struct Case {
    int64_t total;
    int32_t letters;
    int64_t elapsed;
    const char* name;
    std::vector<std::string> params;
    std::string expected;
  };
  // INT64_MAX / 1024 lies just under 2^53 and rounds up to it, while 2^53 + 1 is the first whole
  // number a double cannot hold. INT64_MAX / 2 is 2^62 - 0.5, and the even neighbour is 2^62. In
  // the yearly rates the product of total and period passes 64 bits although the result fits, so
  // it needs a wider intermediate.
  const Case kCases[] = {
      {INT64_MAX, 1, 1, "STATS", {"T", "B"}, "9223372036854775807"},
      {INT64_MAX, 1, 1, "STATS", {"T", "K"}, "9007199254740992K"},
      {INT64_MIN, 1, 1, "STATS", {"T", "B"}, "-9223372036854775808"},
      {INT64_MIN, 1, 1, "STATS", {"T", "G"}, "-8589934592G"},
      {(int64_t{1} << 53) + 1, 1, 1, "STATS", {"T", "B"}, "9007199254740993"},
      {(int64_t{3} << 29), 1, 1, "STATS", {"T", "G"}, "2G"},  // 1.5
      {(int64_t{5} << 29), 1, 1, "STATS", {"T", "G"}, "2G"},  // 2.5
      {(int64_t{5} << 29) + 1, 1, 1, "STATS", {"T", "G"}, "3G"},
      {-(int64_t{5} << 29), 1, 1, "STATS", {"T", "G"}, "-2G"},
      {INT64_MAX, 2, 1, "STATMS", {"T", "B"}, "4611686018427387904"},  // a half, to the even
      {INT64_MAX - 2, 2, 1, "STATMS", {"T", "B"}, "4611686018427387902"},
      {INT64_MAX, INT32_MAX, 1, "STATMS", {"T", "G"}, "4G"},
      {INT64_MAX, -1, 1, "STATMS", {"T", "B"}, "-9223372036854775807"},
      {INT64_MIN, INT32_MIN, 1, "STATMS", {"T", "B"}, "4294967296"},
      {INT64_MAX, 1, 1, "STATTRAFFIC", {"T", "B", "S"}, "9223372036854775807"},
      {INT64_MAX, 1, 31557600, "STATTRAFFIC", {"T", "K", "Y"}, "9007199254740992K"},
      {INT64_MAX, 1, 1 << 30, "STATTRAFFIC", {"T", "G", "Y"}, "252460800G"},
  };
  for (const auto& c : kCases) {
    StatsRunner runner(c.elapsed);
    runner.record.total_size = c.total;
    runner.record.letter_count = c.letters;
    EXPECT_EQ(runner.Run(c.name, c.params).Text(), c.expected) << c.name << " " << c.total;
  }
  // One second of elapsed time leaves the yearly factor of 31557600 uncancelled, so the rate
  // cannot fit in 64 bits.
  StatsRunner runner(1);
  runner.record.total_size = INT64_MAX;
  ExpectFailure<ArithmeticError>(runner, "STATTRAFFIC", {"T", "B", "Y"});
  runner.record.total_size = INT64_MIN;
  // Dividing the smallest value by -1 gives one more than INT64_MAX. It must end in an
  // ArithmeticError, as a plain 64-bit division would overflow.
  runner.record.letter_count = -1;
  ExpectFailure<ArithmeticError>(runner, "STATMS", {"T", "B"});  // 2^63
}

// The figures as they were computed in doubles, exact for totals of ordinary mail: the integer
// arithmetic must give the same text for them.
std::string FigureInDoubles(const Record& r, int64_t elapsed, const std::string& name,
                            const std::vector<std::string>& params) {
  // Takes the first characters unchecked: the caller passes at least two parameters, three for
  // STATTRAFFIC, none of them empty.
  const char part = params[0][0], unit = params[1][0];
  // Only T and H are modelled. Other parts count as zero, which agrees with the macros only while
  // the matching record fields are zero.
  const double amount = part == 'T'   ? double(r.total_size)
                        : part == 'H' ? double(r.header_size)
                                      : 0;
  const double divisor = unit == 'K'   ? 1024.0
                         : unit == 'M' ? 1048576.0
                         : unit == 'G' ? 1073741824.0
                                       : 1;
  // This suffix serves STATS and STATMS; the rate below has its own rule.
  const std::string letter = unit != 'B' && unit != 'b' ? std::string(1, unit) : "";
  if (name == "STATS") return std::to_string(int64_t(RoundHalfEven(amount / divisor))) + letter;
  if (name == "STATMS") {
    // Dividing by a power of two is exact in doubles at these sizes, so only the division by the
    // letter count can lose bits before the rounding.
    const double average = r.letter_count == 0 ? 0.0 : amount / divisor / r.letter_count;
    return std::to_string(int64_t(RoundHalfEven(average))) + letter;
  }
  const char period = params[2][0];
  const double seconds = period == 'M'   ? 60.0
                         : period == 'H' ? 3600.0
                         : period == 'D' ? 86400.0
                         : period == 'W' ? 604800.0
                         : period == 'Y' ? 365.25 * 86400.0
                                         : 1.0;
  // The division by the elapsed time comes last. Taken earlier, it would round a per-second rate
  // first and could push an exact half to the wrong side.
  const double rate = elapsed == 0 ? 0.0 : seconds / divisor * amount / double(elapsed);
  return std::to_string(int64_t(RoundHalfEven(rate))) + (divisor != 1.0 ? params[1] : "");
}

TEST(StatsMacros, OrdinaryFiguresAreTheSameAsInDoubles) {
  // The fixed seed and the plain remainder in `below` give the same cases on every run and with
  // every standard library, so a failure can be repeated.
  std::mt19937_64 rng(1891);
  const char* kUnits[] = {"B", "K", "M", "G", "X", "b", "k"};
  const char* kPeriods[] = {"S", "M", "H", "D", "W", "Y", "x"};
  const char* kParts[] = {"T", "H", "A"};
  auto below = [&](uint64_t n) { return int64_t(rng() % n); };
  for (int i = 0; i < 20000; ++i) {
    // Every fifth turn draws under 100 seconds, zero included, to reach the empty period and short
    // divisors.
    const int64_t elapsed = i % 5 == 0 ? below(100) : below(int64_t{1} << 30);
    StatsRunner runner(elapsed);
    // Every seventh turn gives -1, 0 or 1 letters; the others range from -1000 to 1047575, so
    // negative and zero divisors occur.
    runner.record.letter_count = int32_t(i % 7 == 0 ? below(3) - 1 : below(1 << 20) - 1000);
    const std::string name = i % 3 == 0 ? "STATS" : i % 3 == 1 ? "STATMS" : "STATTRAFFIC";
    // Traffic products stay below 2^52, where doubles are exact; multiples of the divisors
    // make halves common.
    const int64_t range = name == "STATTRAFFIC" ? int64_t{1} << 26 : int64_t{1} << 44;
    // Shifts the range down by an eighth, so about one total in eight is negative.
    int64_t total = below(uint64_t(range)) - range / 8;
    if (i % 4 == 0 && runner.record.letter_count != 0)
      total = (total / 2048) * runner.record.letter_count + runner.record.letter_count / 2 * 1024;
    if (name == "STATTRAFFIC" && i % 4 == 1) total = (total / 1024) * (elapsed | 1) / 2;
    runner.record.total_size = total;
    runner.record.header_size = total / 3;
    std::vector<std::string> params = {kParts[i % 3], kUnits[below(7)]};
    if (name == "STATTRAFFIC") params.push_back(kPeriods[below(7)]);
    // The adjustments above can push a total out of range. Below 2^26, the product with the
    // longest period, 31557600 s, stays under 2^51 and is exact in doubles.
    if (name == "STATTRAFFIC" && (std::abs(total) >= int64_t{1} << 26)) continue;
    // An ASSERT, so the first mismatch ends the loop instead of repeating itself over thousands of
    // turns.
    ASSERT_EQ(runner.Run(name, params).Text(),
              FigureInDoubles(runner.record, elapsed, name, params))
        << name << " " << total << " letters " << runner.record.letter_count << " elapsed "
        << elapsed << " " << params[0] << params[1] << (params.size() > 2 ? params[2] : "");
  }
}

TEST(RefrLines, SixLinesOfTheRecord) {
  struct Case {
    Record record;
    int64_t elapsed;
    std::vector<std::string> lines;
  };
  // The sizes all differ, so two swapped lines would show. The total needs more than 32 bits, and
  // the negative size must keep its sign.
  Record full;
  full.letter_count = 42;
  full.total_size = 5000000000;
  full.header_size = 1234;
  full.attachment_size = -5;
  full.text_size = 2147483647;
  // The 999 milliseconds must be dropped: the line shows second 09, not 10.
  SetStart(full, LocalTime{2024, 11, 2, 5, 3, 7, 9, 999});
  Record reset;
  // A year of three digits is padded to four, giving 0987.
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
  // The elapsed seconds are passed in and printed as given; they are not worked out from the start
  // in the record.
  for (const auto& c : kCases) EXPECT_EQ(RefrLines(c.record, c.elapsed), c.lines);
}

}  // namespace
}  // namespace stats
}  // namespace qvx
