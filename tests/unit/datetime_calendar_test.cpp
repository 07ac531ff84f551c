// The calendar-distance macros at fixed moments: days and hours since a date, with their error
// texts, and the days to pay day or advance.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace {

using datetime::DaysFromText;
using datetime::DaysLeftText;
using datetime::HoursFromText;
using datetime::MinsFromText;

// Checks the calendar-distance functions by direct calls with a given moment and numbers, then a
// few of the same answers through the macro dispatcher. The direct tables carry the edge cases:
// impossible dates, rounding, Russian plural endings, month lengths and numbers near the 32-bit
// limits. The dispatcher table mainly shows that each numeric index reaches the right argument.
// Most distances are measured from the one shared moment kNow, so changing it would invalidate
// nearly every expected count that uses it.
LocalTime At(int year, int month, int day, int hour, int minute = 0, int second = 0,
             int millisecond = 0) {
  // The third field is the day of the week, set to 1 for every date, even for kNow, which is a
  // Friday. Expected texts here may therefore not rely on it.
  return LocalTime{year, month, 1, day, hour, minute, second, millisecond};
}

// A Friday morning, with milliseconds so that no distance is a whole number of days.
const LocalTime kNow = At(2003, 11, 21, 9, 55, 6, 7);

// The distance runs from the given date's midnight to the moment, is cut to whole days and drops
// its sign. From 21.11.2003 9:55, 22.11 is about 14 hours ahead and gives 0, 23.11 about 38 hours
// ahead and gives 1.
TEST(DaysFromText, CountsWholeDaysEitherWayOrNamesTheBadDate) {
  struct Case {
    LocalTime now;
    // Full 32-bit values, so a number must be checked before it is narrowed: 65536 + 2003 has to
    // be refused as year 67539, not wrapped round to 2003.
    int32_t day, month, year;
    std::string text;
  };
  // The noun follows the Russian plural rule: 1 and 1361 take one form, 92 another, while 8311
  // ends in 11 and so takes the form used for 0. A refused date is echoed with day and month
  // padded to two digits and the year to four, the minus sign standing before the padding, as in
  // -05.
  const Case kCases[] = {
      {kNow, 21, 11, 2003, std::string(QVX_TEXT("0 дней"))},
      {kNow, 20, 11, 2003, std::string(QVX_TEXT("1 день"))},
      {kNow, 22, 11, 2003, std::string(QVX_TEXT("0 дней"))},
      {kNow, 23, 11, 2003, std::string(QVX_TEXT("1 день"))},
      {kNow, 18, 2, 1981, std::string(QVX_TEXT("8311 дней"))},
      {kNow, 29, 2, 2004, std::string(QVX_TEXT("99 дней"))},
      {kNow, 29, 2, 2000, std::string(QVX_TEXT("1361 день"))},
      {kNow, 1, 1, 1, std::string(QVX_TEXT("731539 дней"))},
      {kNow, 31, 12, 9999, std::string(QVX_TEXT("2920518 дней"))},
      // A whole number of days apart counts in full, not one less by a rounding of fractions.
      {At(2003, 11, 21, 0), 20, 11, 2003, std::string(QVX_TEXT("1 день"))},
      {At(2003, 11, 21, 0), 21, 8, 2003, std::string(QVX_TEXT("92 дня"))},
      {At(2003, 11, 20, 23, 59, 59, 999), 20, 11, 2003, std::string(QVX_TEXT("0 дней"))},
      {kNow, 29, 2, 2003, std::string(QVX_TEXT("ошибка в дате 29.02.2003"))},
      {kNow, 31, 2, 2003, std::string(QVX_TEXT("ошибка в дате 31.02.2003"))},
      {kNow, 31, 4, 2003, std::string(QVX_TEXT("ошибка в дате 31.04.2003"))},
      {kNow, 0, 0, 0, std::string(QVX_TEXT("ошибка в дате 00.00.0000"))},
      {kNow, 1, 13, 2003, std::string(QVX_TEXT("ошибка в дате 01.13.2003"))},
      {kNow, 1, 1, 10000, std::string(QVX_TEXT("ошибка в дате 01.01.10000"))},
      {kNow, -5, 3, 2003, std::string(QVX_TEXT("ошибка в дате -05.03.2003"))},
      {kNow, 5, 3, 65536 + 2003, std::string(QVX_TEXT("ошибка в дате 05.03.67539"))},
      {kNow, 5, 65536 + 3, 2003, std::string(QVX_TEXT("ошибка в дате 05.65539.2003"))},
      {kNow, INT32_MIN, INT32_MIN, INT32_MIN,
       std::string(QVX_TEXT("ошибка в дате -2147483648.-2147483648.-2147483648"))},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(DaysFromText(c.now, c.day, c.month, c.year), c.text)
        << c.day << "." << c.month << "." << c.year;
}

// Hours are cut the same way as days. From 9:55:06, a start at 8:00 is 1 hour 55 minutes back and
// gives 1, and 11:00 is 1 hour 4 minutes ahead and also gives 1. For 18.2.1981 the 8311 full days
// and 9 hours make 8311 * 24 + 9 = 199473.
TEST(HoursFromText, CountsWholeHoursFromAnHourOrAMinute) {
  struct Case {
    int32_t day, month, year, hour, minute;
    // Chooses the function under test. When false, the minute is not passed at all and appears
    // only in the failure message.
    bool with_minute;
    std::string text;
  };
  // In error texts the hour and minute are written without padding, unlike the date: 24:0, 7:-1.
  // The minute appears only when the call takes one, so the same bad hour reads 24 in one form and
  // 24:0 in the other.
  const Case kCases[] = {
      {21, 11, 2003, 9, 0, false, std::string(QVX_TEXT("0 часов"))},
      {21, 11, 2003, 8, 0, false, std::string(QVX_TEXT("1 час"))},
      {21, 11, 2003, 10, 0, false, std::string(QVX_TEXT("0 часов"))},
      {21, 11, 2003, 11, 0, false, std::string(QVX_TEXT("1 час"))},
      {20, 11, 2003, 9, 0, false, std::string(QVX_TEXT("24 часа"))},
      {18, 2, 1981, 0, 0, false, std::string(QVX_TEXT("199473 часа"))},
      {29, 2, 2004, 0, 0, false, std::string(QVX_TEXT("2390 часов"))},
      {18, 2, 1981, 24, 0, false, std::string(QVX_TEXT("ошибка в дате 18.02.1981 24"))},
      {18, 2, 1981, -1, 0, false, std::string(QVX_TEXT("ошибка в дате 18.02.1981 -1"))},
      {29, 2, 2003, 5, 0, false, std::string(QVX_TEXT("ошибка в дате 29.02.2003 5"))},
      {0, 0, 0, 0, 0, false, std::string(QVX_TEXT("ошибка в дате 00.00.0000 0"))},
      // The minute moves the start; the count stays in hours.
      {21, 11, 2003, 8, 56, true, std::string(QVX_TEXT("0 часов"))},
      {21, 11, 2003, 8, 55, true, std::string(QVX_TEXT("1 час"))},
      {21, 11, 2003, 9, 56, true, std::string(QVX_TEXT("0 часов"))},
      {18, 2, 1981, 10, 30, true, std::string(QVX_TEXT("199463 часа"))},
      {18, 2, 1981, 10, 60, true, std::string(QVX_TEXT("ошибка в дате 18.02.1981 10:60"))},
      {18, 2, 1981, 24, 0, true, std::string(QVX_TEXT("ошибка в дате 18.02.1981 24:0"))},
      {18, 2, 1981, 7, -1, true, std::string(QVX_TEXT("ошибка в дате 18.02.1981 7:-1"))},
      {0, 0, 0, 0, 0, true, std::string(QVX_TEXT("ошибка в дате 00.00.0000 0:0"))},
  };
  for (const auto& c : kCases) {
    const std::string text = c.with_minute
                                 ? MinsFromText(kNow, c.day, c.month, c.year, c.hour, c.minute)
                                 : HoursFromText(kNow, c.day, c.month, c.year, c.hour);
    EXPECT_EQ(text, c.text) << c.day << "." << c.month << "." << c.year << " " << c.hour << ":"
                            << c.minute;
  }
}

// Both days are turned into hours from now, and a day already behind moves on by the current
// month's length. On 10 January at 10:00, advance day 20 at hour 5 is 485 - 250 = 235 hours away,
// or 9 days and 19 hours. The pay day, 5 + 31 = 36, is farther, so the advance is named.
TEST(DaysLeftText, PicksTheNearerOfPayDayAndAdvance) {
  struct Case {
    LocalTime now;
    // An advance day and hour of 0 mean there is no advance, and only the pay day is counted.
    int32_t pay_day, pay_hour, advance_day, advance_hour;
    std::string text;
  };
  // The month is added once, however far back the day lies: on 10 January, day -5 becomes 26 and
  // is 16 days away, while INT32_MIN stays negative and prints a negative count. With pay day and
  // hour both INT32_MIN, the sum is -2147483648 * 25 hours, so the arithmetic needs 64 bits. On 29
  // February 2000 at noon, day 1 is 12 hours off and gives 0 days, not "today".
  const Case kCases[] = {
      {At(2003, 1, 20, 10), 5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 15 дней"))},
      {At(2003, 1, 20, 10), 5, 10, 0, 0,
       std::string(QVX_TEXT("до зарплаты осталось 16 дней и 0 часов"))},
      {At(2003, 1, 1, 0), 5, 23, 0, 0,
       std::string(QVX_TEXT("до зарплаты осталось 4 дня и 23 часа"))},
      // Only an hour of 1 to 23 is shown; 24 still moves the pay day on.
      {At(2003, 1, 1, 0), 5, 24, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 5 дней"))},
      {At(2003, 1, 5, 0), 5, 0, 0, 0, std::string(QVX_TEXT("зарплата сегодня"))},
      {At(2003, 1, 5, 23), 5, 0, 0, 0, std::string(QVX_TEXT("зарплата сегодня"))},
      {At(2003, 1, 5, 11), 5, 10, 0, 0, std::string(QVX_TEXT("зарплата сегодня"))},
      // A month of 30 days, and February: 28 days, 29 in a leap year.
      {At(2003, 4, 20, 0), 5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 15 дней"))},
      {At(2003, 2, 20, 0), 5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 13 дней"))},
      {At(2004, 2, 20, 0), 5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 14 дней"))},
      {At(2004, 2, 28, 0), 1, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 2 дня"))},
      {At(2000, 2, 29, 12), 1, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 0 дней"))},
      {At(1900, 2, 20, 0), 5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 13 дней"))},
      // Pay day 5 and advance 20, in a month of 31 days.
      {At(2003, 1, 10, 0), 5, 0, 20, 0, std::string(QVX_TEXT("до аванса осталось 10 дней"))},
      {At(2003, 1, 20, 0), 5, 0, 20, 0, std::string(QVX_TEXT("аванс сегодня"))},
      {At(2003, 1, 20, 1), 5, 0, 20, 0, std::string(QVX_TEXT("до зарплаты осталось 15 дней"))},
      {At(2003, 1, 10, 10), 5, 0, 20, 5,
       std::string(QVX_TEXT("до аванса осталось 9 дней и 19 часов"))},
      {At(2003, 1, 3, 0), 5, 0, 20, 0, std::string(QVX_TEXT("до зарплаты осталось 2 дня"))},
      // A tie goes to the advance.
      {At(2003, 1, 5, 0), 10, 0, 10, 0, std::string(QVX_TEXT("до аванса осталось 5 дней"))},
      {At(2003, 1, 5, 0), 10, 3, 10, 3,
       std::string(QVX_TEXT("до аванса осталось 5 дней и 3 часа"))},
      {At(2003, 1, 4, 0), 5, 0, 6, 0, std::string(QVX_TEXT("до зарплаты осталось 1 день"))},
      // Numbers past a 32-bit hour count give their huge distance instead of overflowing.
      {At(2003, 1, 1, 0), INT32_MAX, 0, 0, 0,
       std::string(QVX_TEXT("до зарплаты осталось 2147483646 дней"))},
      // Past ten million hours away, a pay day stays the one counted when there is no advance.
      {At(2003, 1, 1, 0), 416667, 0, 0, 0,
       std::string(QVX_TEXT("до зарплаты осталось 416666 дней"))},
      {At(2003, 1, 1, 0), 416667, 0, 416668, 0,
       std::string(QVX_TEXT("до зарплаты осталось 416666 дней"))},
      {At(2003, 1, 1, 0), 416668, 0, 416667, 0,
       std::string(QVX_TEXT("до аванса осталось 416666 дней"))},
      {At(2003, 1, 1, 0), 5, 0, INT32_MAX, INT32_MAX,
       std::string(QVX_TEXT("до зарплаты осталось 4 дня"))},
      {At(2003, 1, 1, 0), INT32_MIN, INT32_MIN, 0, 0,
       std::string(QVX_TEXT("до зарплаты осталось -2236962103 дней"))},
      {At(2003, 1, 10, 0), -5, 0, 0, 0, std::string(QVX_TEXT("до зарплаты осталось 16 дней"))},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(DaysLeftText(c.now, c.pay_day, c.pay_hour, c.advance_day, c.advance_hour), c.text)
        << c.now.month << "/" << c.now.day << " " << c.now.hour << "h: " << c.pay_day << ","
        << c.pay_hour << "," << c.advance_day << "," << c.advance_hour;
}

TEST(CalendarMacros, RunThroughTheDispatcher) {
  testing::MacroRunner runner;
  // One runner serves the whole table, and its clock is set once, so every row is answered for the
  // same moment.
  runner.clock.now = kNow;
  struct Case {
    std::string name;
    std::map<int32_t, int32_t> numbers;
    std::string text;
  };
  // On 21 November at 9:00, advance day 25 given at index 2 is 3 days and 15 hours away. The hours
  // are dropped because no advance hour was passed, leaving 3 days. Had index 2 been read as the
  // pay hour, the text would name the pay day.
  const Case kCases[] = {
      {"QVXDAYSFROM", {{0, 18}, {1, 2}, {2, 1981}}, std::string(QVX_TEXT("8311 дней"))},
      {"QVXDAYSFROM", {}, std::string(QVX_TEXT("ошибка в дате 00.00.0000"))},
      {"QVXHOURSFROM",
       {{0, 18}, {1, 2}, {2, 1981}, {3, 24}},
       std::string(QVX_TEXT("ошибка в дате 18.02.1981 24"))},
      {"QVXHOURSFROM", {{0, 20}, {1, 11}, {2, 2003}, {3, 9}}, std::string(QVX_TEXT("24 часа"))},
      {"QVXMINSFROM",
       {{0, 18}, {1, 2}, {2, 1981}, {3, 10}, {4, 30}},
       std::string(QVX_TEXT("199463 часа"))},
      {"QVXDAYSLEFT", {{0, 5}, {2, 25}}, std::string(QVX_TEXT("до аванса осталось 3 дня"))},
      {"QVXDAYSLEFT", {{0, 21}}, std::string(QVX_TEXT("зарплата сегодня"))},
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
