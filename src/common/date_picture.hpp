// Dates and times written by the user's Windows pictures ("dd.MM.yyyy", "h:mm:ss tt"), with the
// picture letters as Windows defines them, so that the portable core writes what the system's own
// date and time functions would.
#pragma once

#include <string>
#include <string_view>

#include "common/date_time.hpp"
#include "common/locale_settings.hpp"

namespace qvx {

// Date letters: d, dd (day), ddd, dddd (day of week, computed from the date), M, MM (month),
// MMM, MMMM (month name; the genitive form when the picture also shows the day number), y (year
// in the century, no leading zero), yy (the same in two digits), yyy and longer (year in full).
// Text in single quotes stands as written, '' inside it is one quote; every other character, time
// letters included, is copied.
std::string FormatDatePicture(const LocalTime& t, std::string_view picture,
                              const LocaleSettings& locale);

// Time letters: h, hh (12-hour clock, 12 for noon and midnight), H, HH (24-hour clock), m, mm,
// s, ss, t (the designator's first character), tt (the designator). Quotes as for dates; every
// other character, date letters included, is copied.
std::string FormatTimePicture(const LocalTime& t, std::string_view picture,
                              const LocaleSettings& locale);

}  // namespace qvx
