// The calendar-distance texts: days and hours since a moment, days to pay day or advance.
// Distances are counted in whole milliseconds, so that a truncation never falls on the wrong
// side of a day or an hour as a difference of date-time doubles may.
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "datetime/datetime.hpp"

namespace qvx {
namespace datetime {
namespace {

constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;

bool ValidStart(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// |now - start| in milliseconds for a start already found valid.
int64_t DistanceMs(const LocalTime& now, int32_t day, int32_t month, int32_t year, int32_t hour,
                   int32_t minute) {
  LocalTime from;
  from.year = year;
  from.month = month;
  from.day = day;
  from.hour = hour;
  from.minute = minute;
  from.second = 0;
  from.millisecond = 0;
  const int64_t start = CivilMilliseconds(from);
  const int64_t at = CivilMilliseconds(now);
  return at >= start ? at - start : start - at;
}

std::string DateError(int32_t day, int32_t month, int32_t year) {
  std::string out(QVX_TEXT("ошибка в дате "));
  out += PadNumber(day, 2);
  out += '.';
  out += PadNumber(month, 2);
  out += '.';
  out += PadNumber(year, 4);
  return out;
}

}  // namespace

std::string DaysFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year) {
  if (!ValidStart(day, month, year, 0, 0)) return DateError(day, month, year);
  return DayCountText(DistanceMs(now, day, month, year, 0, 0) / kMsPerDay);
}

std::string HoursFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year,
                          int32_t hour) {
  if (!ValidStart(day, month, year, hour, 0))
    return DateError(day, month, year) + ' ' + std::to_string(hour);
  return HourCountText(DistanceMs(now, day, month, year, hour, 0) / kMsPerHour);
}

std::string MinsFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year,
                         int32_t hour, int32_t minute) {
  if (!ValidStart(day, month, year, hour, minute))
    return DateError(day, month, year) + ' ' + std::to_string(hour) + ':' + std::to_string(minute);
  return HourCountText(DistanceMs(now, day, month, year, hour, minute) / kMsPerHour);
}

std::string DaysLeftText(const LocalTime& now, int32_t pay_day, int32_t pay_hour,
                         int32_t advance_day, int32_t advance_hour) {
  // Hours of the month in 64 bits, so that no day or hour parameter can overflow them.
  const int64_t at = int64_t{now.day} * 24 + now.hour;
  int64_t pay = int64_t{pay_day} * 24 + pay_hour;
  int64_t advance = int64_t{advance_day} * 24 + advance_hour;
  // A day already passed moves into the next month. February counts 29 days in a leap year:
  // with 28 a pay day early in March, seen from a leap February, would come a day early.
  const int64_t month_hours = int64_t{DaysInMonth(now.year, now.month)} * 24;
  if (pay < at) pay += month_hours;
  if (advance < at) advance += month_hours;
  const int64_t dp = pay - at;
  const int64_t da = advance - at;
  std::string text;
  // Without an advance day the pay day is the nearer one however far it lies.
  if (advance_day == 0 || dp < da) {
    if (now.day == pay_day) return std::string(QVX_TEXT("зарплата сегодня"));
    text = QVX_TEXT("до зарплаты осталось ");
    text += DayCountText(dp / 24);
    if (pay_hour >= 1 && pay_hour <= 23) {
      text += QVX_TEXT(" и ");
      text += HourCountText(dp % 24);
    }
  } else {
    if (now.day == advance_day) return std::string(QVX_TEXT("аванс сегодня"));
    text = QVX_TEXT("до аванса осталось ");
    text += DayCountText(da / 24);
    if (advance_hour >= 1 && advance_hour <= 23) {
      text += QVX_TEXT(" и ");
      text += HourCountText(da % 24);
    }
  }
  return text;
}

}  // namespace datetime
}  // namespace qvx
