// The clock and calendar texts as pure functions of a moment and the macro's numbers; the macros
// only read their parameters and the clock and call these.
#pragma once

#include <cstdint>
#include <string>

#include "common/date_time.hpp"
#include "common/locale_settings.hpp"

namespace qvx {
namespace datetime {

// The three forms a Russian noun takes after a number.
enum class PluralForm { kOne, kFew, kMany };

// The form after n; a negative n takes the many form (its remainders are negative).
PluralForm RussianPluralForm(int64_t n);
// n and " день", " дня" or " дней".
std::string DayCountText(int64_t n);
// n and " час", " часа" or " часов".
std::string HourCountText(int64_t n);

// The date in the short date picture, the time in the long time picture unless the moment is a
// whole midnight second, then "." and the milliseconds.
std::string TimeText(const LocalTime& now, const LocaleSettings& locale);
// Milliseconds since system start as hours (not reduced to a day), minutes, seconds, milliseconds.
std::string TickCountText(uint64_t ticks);
// The time left in the working day from start_hour:start_minute to end_hour:end_minute.
std::string TimeLeftText(const LocalTime& now, int32_t start_hour, int32_t start_minute,
                         int32_t end_hour, int32_t end_minute);

// The whole days, or hours, between now and a local start moment, or the macro's error text.
std::string DaysFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year);
std::string HoursFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year,
                          int32_t hour);
std::string MinsFromText(const LocalTime& now, int32_t day, int32_t month, int32_t year,
                         int32_t hour, int32_t minute);

// The days (and hours) to the nearer of the pay day and the advance day; advance_day 0 is none.
std::string DaysLeftText(const LocalTime& now, int32_t pay_day, int32_t pay_hour,
                         int32_t advance_day, int32_t advance_hour);

}  // namespace datetime
}  // namespace qvx
