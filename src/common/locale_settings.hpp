// The user's locale settings that number and date texts use, taken once when the plug-in starts.
// The defaults are those of a Russian locale, so that a build without a system to ask still
// writes Russian dates.
#pragma once

#include <array>
#include <string>

namespace qvx {

struct LocaleSettings {
  char decimal_separator = '.';
  std::string short_date = "dd.MM.yyyy";  // Windows date picture
  std::string long_time = "H:mm:ss";      // Windows time picture

  // Names for the pictures' MMMM and MMM, January first.
  std::array<std::string, 12> month_names = {"Январь",   "Февраль", "Март",   "Апрель",
                                             "Май",      "Июнь",    "Июль",   "Август",
                                             "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
  // The form a month name takes beside a day number («21 ноября»); a locale without one repeats
  // the plain names.
  std::array<std::string, 12> genitive_month_names = {"января",   "февраля", "марта",  "апреля",
                                                      "мая",      "июня",    "июля",   "августа",
                                                      "сентября", "октября", "ноября", "декабря"};
  std::array<std::string, 12> abbreviated_month_names = {"янв", "фев", "мар", "апр", "май", "июн",
                                                         "июл", "авг", "сен", "окт", "ноя", "дек"};
  // Names for dddd and ddd, Sunday first as a LocalTime counts the days of the week.
  std::array<std::string, 7> day_names = {"воскресенье", "понедельник", "вторник", "среда",
                                          "четверг",     "пятница",     "суббота"};
  std::array<std::string, 7> abbreviated_day_names = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
  // The designators of t and tt, before and after noon. A Russian locale shows none in its own
  // pictures; these stand for a picture that asks for them.
  std::string am_designator = "AM";
  std::string pm_designator = "PM";
};

}  // namespace qvx
