// Civil-date arithmetic after the well-known days-from-civil algorithm, in 64-bit integers.
#include "common/date_time.hpp"

#include <cmath>

namespace qvx {

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Years are counted from March, so the leap day comes last and month offsets need no leap test.
// For 1 March 2000 the era is 5 and doe is 0, giving 5 * 146097 - 719468 = 11017.
int64_t DaysFromCivil(int64_t y, int m, int64_t d) {
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted first to get the floor:
  // year -1 falls in era -1 with yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (m + 9) % 12;
  // (153 * mp + 2) / 5 counts the days before the month: 0 for March, 31 for April, 61 for May.
  const int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. The last term keeps the era's final day, doe
  // 146096, in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the calendar year after their March-based one.
  year = yoe + era * 400 + (month <= 2);
}

int64_t CivilMilliseconds(const LocalTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400000 +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

bool TryEncodeDate(int year, int month, int day, DateTime& out) {
  // A month out of range has 0 days, so the day test rejects it too.
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
  out = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  const int64_t ms = ((hour * 60 + minute) * 60 + second) * 1000LL + millisecond;
  out = static_cast<double>(ms) / 86400000.0;
  return true;
}

bool TryEncodeDateTime(const LocalTime& t, DateTime& out) {
  // Both parts go into locals first, so a bad time after a good date leaves `out` unchanged.
  DateTime date, time;
  if (!TryEncodeDate(t.year, t.month, t.day, date)) return false;
  if (!TryEncodeTime(t.hour, t.minute, t.second, t.millisecond, time)) return false;
  out = date + time;
  return true;
}

LocalTime DecodeDateTime(DateTime value) {
  LocalTime t;
  double whole = std::floor(value);
  int64_t ms = std::llround((value - whole) * 86400000.0);
  int64_t days = static_cast<int64_t>(whole);
  // Rounding can fill the day: a fraction under half a millisecond short of midnight gives
  // 86400000, which becomes 00:00 of the next day.
  if (ms >= 86400000) {
    ms -= 86400000;
    ++days;
  }
  int64_t year;
  CivilFromDays(days - kUnixEpochDay, year, t.month, t.day);
  t.year = static_cast<int>(year);
  t.day_of_week = static_cast<int>(((days - 1) % 7 + 7) % 7);  // day 1 (31.12.1899) was a Sunday
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

}  // namespace qvx
