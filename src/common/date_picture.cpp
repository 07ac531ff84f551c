// Both pictures are read the same way: runs of one letter form a field, quotes hold literal text.
// Runs longer than a letter's longest form take that longest form, as Windows reads them.
#include "common/date_picture.hpp"

#include <algorithm>

#include "common/number_format.hpp"

namespace qvx {
namespace {

// Calls `field(letter, run)` for each run of a letter in `letters` and appends everything else,
// quotes resolved, to `out`.
template <typename Field>
void WalkPicture(std::string_view picture, std::string_view letters, std::string& out,
                 Field field) {
  size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'') {
      // Inside a quoted text '' is one quote; outside, '' is an empty quoted text.
      ++i;
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += picture[i++];
      }
      continue;
    }
    if (letters.find(c) != std::string_view::npos) {
      size_t run = 1;
      while (i + run < picture.size() && picture[i + run] == c) ++run;
      field(c, run, out);
      i += run;
      continue;
    }
    out += c;
    ++i;
  }
}

// Whether the picture shows a day number (d or dd outside quotes), which calls for the genitive
// month names.
bool ShowsDayNumber(std::string_view picture) {
  bool found = false;
  std::string ignored;
  WalkPicture(picture, "d", ignored, [&](char, size_t run, std::string&) {
    if (run <= 2) found = true;
  });
  return found;
}

int DayOfWeek(const LocalTime& t) {
  const int64_t days = DaysFromCivil(t.year, t.month, t.day);
  return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
}

const std::string& Pick(const std::string* names, size_t count, int index) {
  static const std::string kNone;
  return index >= 0 && static_cast<size_t>(index) < count ? names[index] : kNone;
}

std::string Number(int64_t value, size_t run) { return PadNumber(value, run >= 2 ? 2 : 1); }

}  // namespace

std::string FormatDatePicture(const LocalTime& t, std::string_view picture,
                              const LocaleSettings& locale) {
  std::string out;
  out.reserve(picture.size() + 16);
  const bool genitive = ShowsDayNumber(picture);
  WalkPicture(picture, "dMy", out, [&](char letter, size_t run, std::string& o) {
    switch (letter) {
      case 'd':
        if (run <= 2)
          o += Number(t.day, run);
        else
          o += Pick(run == 3 ? locale.abbreviated_day_names.data() : locale.day_names.data(), 7,
                    DayOfWeek(t));
        break;
      case 'M':
        if (run <= 2)
          o += Number(t.month, run);
        else if (run == 3)
          o += Pick(locale.abbreviated_month_names.data(), 12, t.month - 1);
        else
          o += Pick(genitive ? locale.genitive_month_names.data() : locale.month_names.data(), 12,
                    t.month - 1);
        break;
      default:  // 'y'
        // A bare y is the year in its century without a leading zero (2019 is 19, 2009 is 9).
        if (run == 1)
          o += Number(t.year % 100, 1);
        else if (run == 2)
          o += Number(t.year % 100, 2);
        else
          o += PadNumber(t.year, 4);  // four digits at least, as Windows writes the year 1
        break;
    }
  });
  return out;
}

std::string FormatTimePicture(const LocalTime& t, std::string_view picture,
                              const LocaleSettings& locale) {
  std::string out;
  out.reserve(picture.size() + 16);
  WalkPicture(picture, "hHmst", out, [&](char letter, size_t run, std::string& o) {
    switch (letter) {
      case 'h': {
        const int h12 = t.hour % 12;
        o += Number(h12 == 0 ? 12 : h12, run);
        break;
      }
      case 'H':
        o += Number(t.hour, run);
        break;
      case 'm':
        o += Number(t.minute, run);
        break;
      case 's':
        o += Number(t.second, run);
        break;
      default: {  // 't'
        const std::string& designator = t.hour < 12 ? locale.am_designator : locale.pm_designator;
        o += run == 1 ? designator.substr(0, std::min<size_t>(1, designator.size())) : designator;
        break;
      }
    }
  });
  return out;
}

}  // namespace qvx
