// The clock and calendar macros through the dispatcher, as the host calls them: each parameter
// read from its own index, absent ones as 0, at moments chosen on the boundaries users meet.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/cp1251_text.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

// Runs clock and calendar macros by name against a faked clock and compares the whole answer text.
// The tests fill tables of moment, macro name, numeric parameters and expected text, and RunAll
// plays each row on a runner of its own, so no row can lean on what an earlier one left behind.
// The clock must be set before the call, since the answers are worked out from it. Rows sit in
// pairs on either side of a limit, so a changed comparison or rounding shows up as one failing
// row.
LocalTime At(int year, int month, int day, int day_of_week, int hour, int minute, int second,
             int millisecond = 0) {
  // LocalTime takes the day of the week before the day of the month, the reverse of this helper's
  // parameters. Both are plain numbers, so a swap here would compile and give wrong dates.
  return LocalTime{year, month, day_of_week, day, hour, minute, second, millisecond};
}

struct Case {
  LocalTime now;
  std::string name;
  // Parameter index to value. An index left out of the map stands for a parameter the host did not
  // pass, and the expected texts treat it as 0.
  std::map<int32_t, int32_t> numbers;
  std::string text;
};

void RunAll(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    MacroRunner runner;
    runner.clock.now = c->now;
    // 3723456 ms is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 456 ms, which the tick count row
    // expects as 1:02:03,0456. The other macros' expected texts do not depend on it.
    runner.clock.ticks = 3723456;
    FakeProvider params, data;
    params.numbers = c->numbers;
    // Text parameters a host may also hold are never read by these macros.
    params.params = {"text", "more"};
    const auto run = runner.Run(c->name, params, data);
    // The rows share the assertions below, so the macro name and moment are what tell a failing
    // row apart. EXPECT does not stop the loop, and one run can report several rows.
    const std::string where = c->name + " at " + std::to_string(c->now.day) + "." +
                              std::to_string(c->now.month) + "." + std::to_string(c->now.year) +
                              " " + std::to_string(c->now.hour) + ":" +
                              std::to_string(c->now.minute) + ":" + std::to_string(c->now.second);
    EXPECT_EQ(run.result, kResultId) << where;
    EXPECT_EQ(run.Text(), c->text) << where;
    EXPECT_TRUE(run.balanced) << where;
  }
}

// The end and the start are compared by the minute, the time left by the second. With an end of
// 17:00, 17:00:30 still answers 0:00:00 and only 17:01 is over. With an end of 17:45, 17:44:01
// leaves 59 seconds. Indexes 0 and 1 hold the start hour and minute, 2 and 3 those of the end.
TEST(ClockMacrosAtBoundaries, AnswerAtTheBoundariesOfTheDay) {
  const LocalTime friday = At(2003, 11, 21, 5, 9, 55, 6, 7);
  auto friday_at = [](int h, int m, int s) { return At(2003, 11, 21, 5, h, m, s); };
  const std::string kLeft(QVX_TEXT("до конца рабочего дня осталось "));
  const Case kCases[] = {
      {friday, "QVXTIME", {}, "21.11.2003 9:55:06.7"},
      {friday, "QVXTIME", {{0, 3}, {1, 4}}, "21.11.2003 9:55:06.7"},
      {At(2003, 11, 22, 6, 0, 0, 0, 123), "QVXTIME", {}, "22.11.2003.123"},
      {At(2003, 11, 22, 6, 0, 0, 0, 0), "QVXTIME", {}, "22.11.2003.0"},
      {At(2003, 11, 22, 6, 23, 59, 59, 999), "QVXTIME", {}, "22.11.2003 23:59:59.999"},
      {friday, "QVXTICKCOUNT", {{0, 1}}, "1:02:03,0456"},
      // Weekend first, whatever the parameters, none included.
      {At(2003, 11, 22, 6, 12, 0, 0),
       "QVXTIMELEFT",
       {},
       std::string(QVX_TEXT("сегодня выходной!"))},
      {At(2003, 11, 23, 0, 12, 0, 0),
       "QVXTIMELEFT",
       {{0, 9}, {2, 17}},
       std::string(QVX_TEXT("сегодня выходной!"))},
      // No parameters on a weekday: a working day from 0:00 to 0:00.
      {friday_at(0, 0, 0), "QVXTIMELEFT", {}, kLeft + "0:00:00"},
      {friday_at(0, 1, 0), "QVXTIMELEFT", {}, std::string(QVX_TEXT("рабочий день окончен!!!"))},
      // 9:00 to 17:00, the start minute left absent.
      {friday_at(16, 8, 0), "QVXTIMELEFT", {{0, 9}, {2, 17}}, kLeft + "0:52:00"},
      {friday_at(8, 59, 59),
       "QVXTIMELEFT",
       {{0, 9}, {2, 17}},
       std::string(QVX_TEXT("рабочий день ещё не начался"))},
      {friday_at(9, 0, 0), "QVXTIMELEFT", {{0, 9}, {2, 17}}, kLeft + "8:00:00"},
      {friday_at(17, 0, 0), "QVXTIMELEFT", {{0, 9}, {2, 17}}, kLeft + "0:00:00"},
      {friday_at(17, 0, 30), "QVXTIMELEFT", {{0, 9}, {2, 17}}, kLeft + "0:00:00"},
      {friday_at(17, 1, 0),
       "QVXTIMELEFT",
       {{0, 9}, {2, 17}},
       std::string(QVX_TEXT("рабочий день окончен!!!"))},
      // Each minute from its own index: 8:30 to 17:45.
      {friday_at(8, 29, 0),
       "QVXTIMELEFT",
       {{0, 8}, {1, 30}, {2, 17}, {3, 45}},
       std::string(QVX_TEXT("рабочий день ещё не начался"))},
      {friday_at(8, 30, 0), "QVXTIMELEFT", {{0, 8}, {1, 30}, {2, 17}, {3, 45}}, kLeft + "9:15:00"},
      {friday_at(17, 44, 1), "QVXTIMELEFT", {{0, 8}, {1, 30}, {2, 17}, {3, 45}}, kLeft + "0:00:59"},
  };
  RunAll(std::begin(kCases), std::end(kCases));
}

// Indexes 0 to 4 are day, month, year, hour and minute. Distances are cut to whole units and lose
// their sign: from 9:55:06, tomorrow's midnight is about 14 hours off and gives 0 days, while
// 11:00 tomorrow gives 25 hours. From 8:55 one hour has passed, from 8:56 only 59 minutes and 6
// seconds, hence 0. A year of 99 is taken literally, not as 1999, which is why that row counts
// 695682 days.
TEST(CalendarMacrosAtBoundaries, CountFromEachParameterInItsPlace) {
  const LocalTime now = At(2003, 11, 21, 5, 9, 55, 6, 7);
  const Case kCases[] = {
      {now, "QVXDAYSFROM", {{0, 21}, {1, 11}, {2, 2003}}, std::string(QVX_TEXT("0 дней"))},
      {now, "QVXDAYSFROM", {{0, 20}, {1, 11}, {2, 2003}}, std::string(QVX_TEXT("1 день"))},
      {now, "QVXDAYSFROM", {{0, 22}, {1, 11}, {2, 2003}}, std::string(QVX_TEXT("0 дней"))},
      {now, "QVXDAYSFROM", {{0, 21}, {1, 10}, {2, 2003}}, std::string(QVX_TEXT("31 день"))},
      {now, "QVXDAYSFROM", {{0, 21}, {1, 11}, {2, 2002}}, std::string(QVX_TEXT("365 дней"))},
      {now,
       "QVXDAYSFROM",
       {{0, 29}, {1, 2}, {2, 2003}},
       std::string(QVX_TEXT("ошибка в дате 29.02.2003"))},
      {now, "QVXDAYSFROM", {{0, 29}, {1, 2}, {2, 2004}}, std::string(QVX_TEXT("99 дней"))},
      {now, "QVXDAYSFROM", {}, std::string(QVX_TEXT("ошибка в дате 00.00.0000"))},
      {now, "QVXDAYSFROM", {{0, 5}, {1, 3}, {2, 99}}, std::string(QVX_TEXT("695682 дня"))},
      {now,
       "QVXHOURSFROM",
       {{0, 18}, {1, 2}, {2, 1981}, {3, 24}},
       std::string(QVX_TEXT("ошибка в дате 18.02.1981 24"))},
      {now, "QVXHOURSFROM", {{0, 21}, {1, 11}, {2, 2003}, {3, 7}}, std::string(QVX_TEXT("2 часа"))},
      {now, "QVXHOURSFROM", {{0, 21}, {1, 11}, {2, 2003}}, std::string(QVX_TEXT("9 часов"))},
      {now,
       "QVXHOURSFROM",
       {{0, 22}, {1, 11}, {2, 2003}, {3, 11}},
       std::string(QVX_TEXT("25 часов"))},
      {now,
       "QVXMINSFROM",
       {{0, 21}, {1, 11}, {2, 2003}, {3, 8}, {4, 55}},
       std::string(QVX_TEXT("1 час"))},
      {now,
       "QVXMINSFROM",
       {{0, 21}, {1, 11}, {2, 2003}, {3, 8}, {4, 56}},
       std::string(QVX_TEXT("0 часов"))},
      {now,
       "QVXMINSFROM",
       {{0, 18}, {1, 2}, {2, 1981}, {3, 10}, {4, 60}},
       std::string(QVX_TEXT("ошибка в дате 18.02.1981 10:60"))},
      {now,
       "QVXMINSFROM",
       {{0, 31}, {1, 4}, {2, 2003}, {3, 5}, {4, 7}},
       std::string(QVX_TEXT("ошибка в дате 31.04.2003 5:7"))},
  };
  RunAll(std::begin(kCases), std::end(kCases));
}

// Indexes 0 and 1 are the pay day and its hour, 2 and 3 the same for the advance. A day already
// passed moves on by the length of the current month: on 20 January at 10:00, pay day 5 becomes
// 36, which is 374 hours away, or 15 full days. Hour 10 makes it 384 hours, exactly 16 days and 0
// hours. An advance on the 20th is today at 0:00, but by 1:00 it has passed and the pay day is
// named instead.
TEST(CalendarMacrosAtBoundaries, PayDayAndAdvanceFromTheirOwnIndexes) {
  auto on = [](int year, int month, int day, int hour) {
    // The day of the week is fixed at 1 whatever the date, so the expected texts must not depend
    // on it.
    return At(year, month, day, 1, hour, 0, 0);
  };
  const Case kCases[] = {
      {on(2003, 1, 20, 10),
       "QVXDAYSLEFT",
       {{0, 5}},
       std::string(QVX_TEXT("до зарплаты осталось 15 дней"))},
      {on(2003, 1, 20, 10),
       "QVXDAYSLEFT",
       {{0, 5}, {1, 10}},
       std::string(QVX_TEXT("до зарплаты осталось 16 дней и 0 часов"))},
      {on(2003, 1, 5, 0), "QVXDAYSLEFT", {{0, 5}}, std::string(QVX_TEXT("зарплата сегодня"))},
      {on(2003, 1, 5, 23), "QVXDAYSLEFT", {{0, 5}}, std::string(QVX_TEXT("зарплата сегодня"))},
      {on(2003, 2, 20, 0),
       "QVXDAYSLEFT",
       {{0, 5}},
       std::string(QVX_TEXT("до зарплаты осталось 13 дней"))},
      {on(2004, 2, 20, 0),
       "QVXDAYSLEFT",
       {{0, 5}},
       std::string(QVX_TEXT("до зарплаты осталось 14 дней"))},
      {on(2003, 1, 10, 0),
       "QVXDAYSLEFT",
       {{0, 5}, {2, 20}},
       std::string(QVX_TEXT("до аванса осталось 10 дней"))},
      {on(2003, 1, 20, 0),
       "QVXDAYSLEFT",
       {{0, 5}, {2, 20}},
       std::string(QVX_TEXT("аванс сегодня"))},
      {on(2003, 1, 20, 1),
       "QVXDAYSLEFT",
       {{0, 5}, {2, 20}},
       std::string(QVX_TEXT("до зарплаты осталось 15 дней"))},
      {on(2003, 1, 10, 10),
       "QVXDAYSLEFT",
       {{0, 5}, {2, 20}, {3, 5}},
       std::string(QVX_TEXT("до аванса осталось 9 дней и 19 часов"))},
      {on(2003, 1, 25, 3),
       "QVXDAYSLEFT",
       {{0, 5}, {1, 12}, {2, 20}, {3, 5}},
       std::string(QVX_TEXT("до зарплаты осталось 11 дней и 9 часов"))},
      // No pay day given: day 0 has always passed and moves into the next month.
      {on(2003, 4, 10, 0),
       "QVXDAYSLEFT",
       {},
       std::string(QVX_TEXT("до зарплаты осталось 20 дней"))},
  };
  RunAll(std::begin(kCases), std::end(kCases));
}

}  // namespace
}  // namespace qvx
