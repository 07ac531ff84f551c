// The date-time value: days since 30 December 1899 00:00 as a double, the fraction being the
// time of day. Encoding reports invalid dates instead of throwing; civil-date arithmetic is
// done in integers.
#pragma once

#include <cstdint>

namespace qvx {

// A local moment as the system reports it (the fields of Windows' SYSTEMTIME).
struct LocalTime {
  int year = 1899;
  int month = 12;
  int day_of_week = 6;  // 0 is Sunday
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

using DateTime = double;

bool IsLeapYear(int64_t year);
// Days of `month` (1 to 12) in `year` by the Gregorian calendar; 0 for a month out of range.
int DaysInMonth(int64_t year, int month);

// Days from 1 January 1970 to the given proleptic Gregorian date (month 1 to 12, any day
// number: days past the month's end run into the next month).
int64_t DaysFromCivil(int64_t year, int month, int64_t day);
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);

// Milliseconds from 1 January 1970 to the moment, in the civil calendar. Differences of these
// are exact, where a difference of date-time doubles may lose a millisecond to rounding and
// truncate to the wrong side of a second, an hour or a day.
int64_t CivilMilliseconds(const LocalTime& t);

// Day number of the date-time value for 1970-01-01.
constexpr int64_t kUnixEpochDay = 25569;

// Year 1 to 9999, a valid month and day; false leaves `out` unchanged.
bool TryEncodeDate(int year, int month, int day, DateTime& out);
// Hour 0 to 23, minute and second 0 to 59, millisecond 0 to 999.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& out);
bool TryEncodeDateTime(const LocalTime& t, DateTime& out);

// The calendar fields of a value (non-negative values; the day of week is filled too).
LocalTime DecodeDateTime(DateTime value);

}  // namespace qvx
