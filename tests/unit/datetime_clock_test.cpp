// The clock macros at fixed moments: the date-time text, the time since start and the working day.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace {

using datetime::TickCountText;
using datetime::TimeLeftText;
using datetime::TimeText;
using testing::MacroRunner;

// Checks the date-time text, the time since start and the working-day answer, first by direct
// calls with fixed values and then by macro name through a runner with a faked clock. The direct
// calls cover locales, limits and overflow. The dispatcher rows show that the macros take their
// moment and tick count from the runner's clock and their hours and minutes from the right
// indexes.
LocalTime At(int year, int month, int day, int day_of_week, int hour, int minute, int second,
             int millisecond = 0) {
  return LocalTime{year, month, day_of_week, day, hour, minute, second, millisecond};
}

// Replaces only the two pictures. The AM and PM expected below come from the designators
// LocaleSettings has by default, so changing those defaults would break the US rows.
LocaleSettings UsLocale() {
  LocaleSettings l;
  l.short_date = "M/d/yyyy";
  l.long_time = "h:mm:ss tt";
  return l;
}

TEST(TimeText, WritesDateTimeAndMilliseconds) {
  struct Case {
    LocalTime now;
    bool us;
    std::string text;
  };
  // Milliseconds follow a dot without padding, so 7 gives .7 and 40 gives .40; they are a bare
  // count, not a decimal fraction. They come after the whole locale text, hence AM.7.
  const Case kCases[] = {
      {At(2003, 11, 21, 5, 9, 55, 6, 7), false, "21.11.2003 9:55:06.7"},
      {At(2003, 11, 21, 5, 9, 55, 6, 7), true, "11/21/2003 9:55:06 AM.7"},
      {At(2003, 11, 21, 5, 21, 5, 0, 999), true, "11/21/2003 9:05:00 PM.999"},
      // Midnight's first second shows the date alone, whatever the milliseconds.
      {At(2003, 11, 22, 6, 0, 0, 0, 7), false, "22.11.2003.7"},
      {At(2003, 11, 22, 6, 0, 0, 0, 0), true, "11/22/2003.0"},
      {At(2003, 11, 22, 6, 0, 0, 1, 0), false, "22.11.2003 0:00:01.0"},
      {At(2003, 11, 22, 6, 0, 0, 1, 0), true, "11/22/2003 12:00:01 AM.0"},
      {At(2003, 11, 22, 6, 0, 1, 0, 500), false, "22.11.2003 0:01:00.500"},
      {At(2004, 2, 29, 0, 12, 0, 0, 40), true, "2/29/2004 12:00:00 PM.40"},
  };
  const LocaleSettings ru, us = UsLocale();
  for (const auto& c : kCases) EXPECT_EQ(TimeText(c.now, c.us ? us : ru), c.text) << c.text;
}

TEST(TickCountText, ShowsHoursPastADayAndPastTheOld32BitWrap) {
  struct Case {
    uint64_t ticks;
    std::string text;
  };
  // Hours are never folded into days, and the milliseconds take four digits after a comma:
  // 90061007 ms is 25 h, 1 min, 1 s and 7 ms, written 25:01:01,0007. UINT64_MAX checks that the
  // hour count is not narrowed to 32 bits.
  const Case kCases[] = {
      {0, "0:00:00,0000"},
      {3723456, "1:02:03,0456"},
      {90061007, "25:01:01,0007"},
      {49ull * 3600000, "49:00:00,0000"},
      {4294967295ull, "1193:02:47,0295"},
      // Past 2^32 ms the count runs on instead of starting again from zero.
      {4294967296ull, "1193:02:47,0296"},
      {4294967296ull * 3 + 999, "3579:08:22,0887"},
      {UINT64_MAX, "5124095576030:25:51,0615"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TickCountText(c.ticks), c.text) << c.ticks;
}

// The order shows when the start lies after the end. For 18:00 to 9:00, noon is past the end and
// reads as over although the start has not come either, while 9:00 is still within the end minute
// and falls through to "not started".
TEST(TimeLeftText, AnswersByWeekendEndStartInThatOrder) {
  const std::string kWeekend(QVX_TEXT("сегодня выходной!"));
  const std::string kOver(QVX_TEXT("рабочий день окончен!!!"));
  const std::string kNotYet(QVX_TEXT("рабочий день ещё не начался"));
  const std::string kLeft(QVX_TEXT("до конца рабочего дня осталось "));
  struct Case {
    LocalTime now;
    // Start hour and minute, then end hour and minute, in the order the function takes them and
    // the macro's indexes 0 to 3 supply them.
    int32_t sh, sm, eh, em;
    std::string text;
  };
  const LocalTime friday = At(2003, 11, 21, 5, 0, 0, 0);
  auto on_friday = [&](int h, int m, int s) {
    LocalTime t = friday;
    t.hour = h;
    t.minute = m;
    t.second = s;
    return t;
  };
  // The largest end is 2147483647 * 60 + 2147483647 minutes. Less the 600 minutes gone by 10:00,
  // that leaves 130996501867 minutes, or 2183275031:07, so the sum has to be made in 64 bits.
  const Case kCases[] = {
      {At(2003, 11, 22, 6, 12, 0, 0), 9, 0, 17, 0, kWeekend},
      {At(2003, 11, 23, 0, 12, 0, 0), 0, 0, 0, 0, kWeekend},
      {At(2003, 11, 23, 0, 3, 0, 0), 9, 0, 17, 0, kWeekend},
      {on_friday(16, 8, 0), 9, 0, 17, 0, kLeft + "0:52:00"},
      {on_friday(9, 0, 0), 9, 0, 17, 0, kLeft + "8:00:00"},
      {on_friday(9, 0, 59), 9, 0, 17, 0, kLeft + "7:59:01"},
      {on_friday(8, 59, 59), 9, 0, 17, 0, kNotYet},
      {on_friday(17, 0, 0), 9, 0, 17, 0, kLeft + "0:00:00"},
      // Within the end minute the time left stays at zero instead of turning negative.
      {on_friday(17, 0, 1), 9, 0, 17, 0, kLeft + "0:00:00"},
      {on_friday(17, 0, 59), 9, 0, 17, 0, kLeft + "0:00:00"},
      {on_friday(16, 59, 59), 9, 0, 17, 0, kLeft + "0:00:01"},
      {on_friday(17, 1, 0), 9, 0, 17, 0, kOver},
      {on_friday(9, 30, 0), 9, 0, 17, 45, kLeft + "8:15:00"},
      // No parameters: the working day is 0:00 to 0:00.
      {on_friday(0, 0, 30), 0, 0, 0, 0, kLeft + "0:00:00"},
      {on_friday(0, 1, 0), 0, 0, 0, 0, kOver},
      // A start after the end never gives a time left.
      {on_friday(12, 0, 0), 18, 0, 9, 0, kOver},
      {on_friday(8, 0, 0), 18, 0, 9, 0, kNotYet},
      {on_friday(9, 0, 0), 18, 0, 9, 0, kNotYet},
      // Minutes past 59 and hours past 23 count on; huge ones do not overflow.
      {on_friday(10, 0, 0), 0, 600, 0, 660, kLeft + "1:00:00"},
      {on_friday(10, 0, 0), 0, 0, INT32_MAX, INT32_MAX, kLeft + "2183275031:07:00"},
      {on_friday(10, 0, 0), INT32_MIN, INT32_MIN, 11, 0, kLeft + "1:00:00"},
      {on_friday(10, 0, 0), 0, 0, INT32_MIN, 0, kOver},
      {on_friday(10, 0, 0), INT32_MAX, 0, INT32_MAX, 0, kNotYet},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(TimeLeftText(c.now, c.sh, c.sm, c.eh, c.em), c.text)
        << c.now.hour << ":" << c.now.minute << ":" << c.now.second << " " << c.sh << ":" << c.sm
        << "-" << c.eh << ":" << c.em;
}

TEST(ClockMacros, RunThroughTheDispatcher) {
  MacroRunner runner;
  runner.clock.now = At(2003, 11, 21, 5, 16, 8, 0, 7);
  runner.clock.ticks = 90061007;
  struct Case {
    std::string name;
    std::map<int32_t, int32_t> numbers;
    std::string text;
  };
  // The lower-case name must find the same macro, and the stray parameter must not change its
  // text. In the last row the clock stands at 16:08 and the end is 16:07, so the day is over only
  // if the end minute is read from index 3.
  const Case kCases[] = {
      {"QVXTIME", {}, "21.11.2003 16:08:00.7"},
      {"qvxtime", {{0, 5}}, "21.11.2003 16:08:00.7"},
      {"QVXTICKCOUNT", {{0, 1}}, "25:01:01,0007"},
      {"QVXTIMELEFT",
       {{0, 9}, {2, 17}},
       std::string(QVX_TEXT("до конца рабочего дня осталось 0:52:00"))},
      {"QVXTIMELEFT", {{0, 9}, {2, 16}, {3, 7}}, std::string(QVX_TEXT("рабочий день окончен!!!"))},
  };
  for (const auto& c : kCases) {
    auto run = testing::RunCall(runner, {c.name, {}, c.numbers});
    EXPECT_EQ(run.result, kResultId) << c.name;
    EXPECT_EQ(run.Text(), c.text) << c.name;
    EXPECT_TRUE(run.balanced) << c.name;
  }
}

}  // namespace
}  // namespace qvx
