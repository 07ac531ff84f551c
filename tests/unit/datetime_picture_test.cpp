// Dates and times written by Windows pictures, under a Russian and a US English locale.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251_text.hpp"
#include "common/date_picture.hpp"

namespace qvx {
namespace {

LocaleSettings UsLocale() {
  LocaleSettings l;
  l.short_date = "M/d/yyyy";
  l.long_time = "h:mm:ss tt";
  l.month_names = {"January", "February", "March",     "April",   "May",      "June",
                   "July",    "August",   "September", "October", "November", "December"};
  l.genitive_month_names = l.month_names;
  l.abbreviated_month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  l.day_names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  l.abbreviated_day_names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return l;
}

LocalTime At(int year, int month, int day, int hour, int minute, int second) {
  LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.day_of_week = 3;  // deliberately wrong: the pictures compute the day of the week themselves
  return t;
}

struct Case {
  LocalTime t;
  std::string picture;
  bool us;
  std::string text;
};

TEST(DatePicture, WritesEveryDateLetter) {
  const LocalTime nov21 = At(2003, 11, 21, 9, 55, 6);  // a Friday
  const LocalTime mar5 = At(2009, 3, 5, 0, 0, 0);      // a Thursday
  const Case kCases[] = {
      {nov21, "dd.MM.yyyy", false, "21.11.2003"},
      {mar5, "dd.MM.yyyy", false, "05.03.2009"},
      {mar5, "d.M.yy", false, "5.3.09"},
      {mar5, "y", false, "9"},
      {At(2013, 3, 5, 0, 0, 0), "y/yy/yyyy", false, "13/13/2013"},
      // The full year has four digits at least.
      {At(1, 1, 1, 0, 0, 0), "dd.MM.yyyy", false, "01.01.0001"},
      {At(1, 1, 1, 0, 0, 0), "y/yy/yyy/yyyyy", false, "1/01/0001/0001"},
      {At(987, 6, 5, 0, 0, 0), "yyyy", false, "0987"},
      {mar5, "M/d/yyyy", true, "3/5/2009"},
      {nov21, "dddd, MMMM d, yyyy", true, "Friday, November 21, 2003"},
      {nov21, "ddd dd MMM", true, "Fri 21 Nov"},
      {nov21, "dddd", false, std::string(QVX_TEXT("пятница"))},
      {nov21, "ddd", false, std::string(QVX_TEXT("Пт"))},
      {mar5, "MMM", false, std::string(QVX_TEXT("мар"))},
      // A Russian month beside its day number takes the genitive; alone it is the plain name.
      {nov21, "d MMMM yyyy", false, std::string(QVX_TEXT("21 ноября 2003"))},
      {nov21, "MMMM yyyy", false, std::string(QVX_TEXT("Ноябрь 2003"))},
      {nov21, "dddd MMMM", false, std::string(QVX_TEXT("пятница Ноябрь"))},
      // Runs past the longest form take that form.
      {nov21, "ddddd MMMMM yyyyy", true, "Friday November 2003"},
      // Quoted text stands as written, '' inside it is one quote, time letters are copied.
      {nov21, std::string(QVX_TEXT("yyyy 'г.' dd")), false, std::string(QVX_TEXT("2003 г. 21"))},
      {nov21, "'d''M' d", false, "d'M 21"},
      {nov21, "''dd''", false, "21"},
      {nov21, "'''dd'''", false, "'dd'"},
      {nov21, "''''dd''''", false, "'21'"},
      {nov21, "a''b", false, "ab"},
      {nov21, "'dd", false, "dd"},
      {nov21, "dd hh:mm", false, "21 hh:mm"},
      {At(2024, 2, 29, 0, 0, 0), "dddd dd.MM", true, "Thursday 29.02"},
      {At(2000, 1, 1, 0, 0, 0), "ddd yy", true, "Sat 00"},
  };
  const LocaleSettings ru, us = UsLocale();
  for (const auto& c : kCases)
    EXPECT_EQ(FormatDatePicture(c.t, c.picture, c.us ? us : ru), c.text) << c.picture;
}

// Every letter repeated one to six times, as Windows reads each count: a bare y is the year in
// its century without a leading zero, yy the same in two digits, three and more the full year;
// one letter of d, M, h, H, m, s is the number as it is, two pad it, the longer counts of d and
// M name the day or month, and t is the designator's first character.
TEST(DatePicture, EachLetterCountAsWindowsReadsIt) {
  struct CountCase {
    LocalTime t;
    char letter;
    std::string counts[6];  // the letter once, twice, ... six times
  };
  const CountCase kCases[] = {
      {At(2019, 11, 7, 13, 5, 9), 'y', {"19", "19", "2019", "2019", "2019", "2019"}},
      {At(2009, 11, 7, 13, 5, 9), 'y', {"9", "09", "2009", "2009", "2009", "2009"}},
      {At(2000, 1, 1, 0, 0, 0), 'y', {"0", "00", "2000", "2000", "2000", "2000"}},
      {At(1999, 1, 1, 0, 0, 0), 'y', {"99", "99", "1999", "1999", "1999", "1999"}},
      {At(2010, 1, 1, 0, 0, 0), 'y', {"10", "10", "2010", "2010", "2010", "2010"}},
      {At(2019, 11, 7, 13, 5, 9), 'd', {"7", "07", "Thu", "Thursday", "Thursday", "Thursday"}},
      {At(2019, 12, 28, 13, 5, 9), 'd', {"28", "28", "Sat", "Saturday", "Saturday", "Saturday"}},
      {At(2019, 3, 7, 13, 5, 9), 'M', {"3", "03", "Mar", "March", "March", "March"}},
      {At(2019, 11, 7, 13, 5, 9), 'M', {"11", "11", "Nov", "November", "November", "November"}},
  };
  const LocaleSettings us = UsLocale();
  for (const auto& c : kCases)
    for (size_t n = 1; n <= 6; ++n)
      EXPECT_EQ(FormatDatePicture(c.t, std::string(n, c.letter), us), c.counts[n - 1])
          << std::string(n, c.letter) << " " << c.t.year;
}

TEST(TimePicture, EachLetterCountAsWindowsReadsIt) {
  struct CountCase {
    LocalTime t;
    char letter;
    std::string counts[4];
  };
  const CountCase kCases[] = {
      {At(2019, 11, 7, 13, 5, 9), 'h', {"1", "01", "01", "01"}},
      {At(2019, 11, 7, 0, 5, 9), 'h', {"12", "12", "12", "12"}},
      {At(2019, 11, 7, 13, 5, 9), 'H', {"13", "13", "13", "13"}},
      {At(2019, 11, 7, 8, 5, 9), 'H', {"8", "08", "08", "08"}},
      {At(2019, 11, 7, 13, 5, 9), 'm', {"5", "05", "05", "05"}},
      {At(2019, 11, 7, 13, 45, 9), 'm', {"45", "45", "45", "45"}},
      {At(2019, 11, 7, 13, 5, 9), 's', {"9", "09", "09", "09"}},
      {At(2019, 11, 7, 13, 5, 59), 's', {"59", "59", "59", "59"}},
      {At(2019, 11, 7, 13, 5, 9), 't', {"P", "PM", "PM", "PM"}},
      {At(2019, 11, 7, 1, 5, 9), 't', {"A", "AM", "AM", "AM"}},
  };
  const LocaleSettings us = UsLocale();
  for (const auto& c : kCases)
    for (size_t n = 1; n <= 4; ++n)
      EXPECT_EQ(FormatTimePicture(c.t, std::string(n, c.letter), us), c.counts[n - 1])
          << std::string(n, c.letter) << " " << c.t.hour;
}

TEST(TimePicture, WritesEveryTimeLetter) {
  const Case kCases[] = {
      {At(2003, 11, 21, 9, 55, 6), "H:mm:ss", false, "9:55:06"},
      {At(2003, 11, 21, 9, 55, 6), "HH:mm:ss", false, "09:55:06"},
      {At(2003, 11, 21, 0, 0, 0), "H:mm:ss", false, "0:00:00"},
      {At(2003, 11, 21, 0, 0, 0), "h:mm:ss tt", true, "12:00:00 AM"},
      {At(2003, 11, 21, 12, 0, 0), "h:mm:ss tt", true, "12:00:00 PM"},
      {At(2003, 11, 21, 11, 59, 59), "h:mm:ss tt", true, "11:59:59 AM"},
      {At(2003, 11, 21, 23, 5, 7), "hh:m:s t", true, "11:5:7 P"},
      {At(2003, 11, 21, 13, 5, 7), "hhh mmm sss ttt", true, "01 05 07 PM"},
      {At(2003, 11, 21, 13, 5, 7), "H 'h' ''''m'''' yyyy", true, "13 h '5' yyyy"},
  };
  const LocaleSettings ru, us = UsLocale();
  for (const auto& c : kCases)
    EXPECT_EQ(FormatTimePicture(c.t, c.picture, c.us ? us : ru), c.text) << c.picture;
}

TEST(TimePicture, AnEmptyDesignatorWritesNothing) {
  LocaleSettings l;
  l.am_designator.clear();
  EXPECT_EQ(FormatTimePicture(At(2003, 1, 1, 7, 0, 0), "h:mm t|tt|", l), "7:00 ||");
}

}  // namespace
}  // namespace qvx
