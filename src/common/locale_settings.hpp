// The user's locale settings that number and date texts use, taken once when the plug-in starts.
// The defaults are those of a Russian locale, so that a build without a system to ask still
// writes Russian dates.
#pragma once

#include <array>
#include <string>

#include "common/cp1251_text.hpp"

namespace qvx {

struct LocaleSettings {
  char decimal_separator = '.';
  std::string short_date = "dd.MM.yyyy";  // Windows date picture
  std::string long_time = "H:mm:ss";      // Windows time picture

  // Names for the pictures' MMMM and MMM, January first.
  std::array<std::string, 12> month_names = {
      std::string(QVX_TEXT("Январь")),   std::string(QVX_TEXT("Февраль")),
      std::string(QVX_TEXT("Март")),     std::string(QVX_TEXT("Апрель")),
      std::string(QVX_TEXT("Май")),      std::string(QVX_TEXT("Июнь")),
      std::string(QVX_TEXT("Июль")),     std::string(QVX_TEXT("Август")),
      std::string(QVX_TEXT("Сентябрь")), std::string(QVX_TEXT("Октябрь")),
      std::string(QVX_TEXT("Ноябрь")),   std::string(QVX_TEXT("Декабрь"))};
  // The form a month name takes beside a day number («21 ноября»); a locale without one repeats
  // the plain names.
  std::array<std::string, 12> genitive_month_names = {
      std::string(QVX_TEXT("января")),   std::string(QVX_TEXT("февраля")),
      std::string(QVX_TEXT("марта")),    std::string(QVX_TEXT("апреля")),
      std::string(QVX_TEXT("мая")),      std::string(QVX_TEXT("июня")),
      std::string(QVX_TEXT("июля")),     std::string(QVX_TEXT("августа")),
      std::string(QVX_TEXT("сентября")), std::string(QVX_TEXT("октября")),
      std::string(QVX_TEXT("ноября")),   std::string(QVX_TEXT("декабря"))};
  std::array<std::string, 12> abbreviated_month_names = {
      std::string(QVX_TEXT("янв")), std::string(QVX_TEXT("фев")), std::string(QVX_TEXT("мар")),
      std::string(QVX_TEXT("апр")), std::string(QVX_TEXT("май")), std::string(QVX_TEXT("июн")),
      std::string(QVX_TEXT("июл")), std::string(QVX_TEXT("авг")), std::string(QVX_TEXT("сен")),
      std::string(QVX_TEXT("окт")), std::string(QVX_TEXT("ноя")), std::string(QVX_TEXT("дек"))};
  // Names for dddd and ddd, Sunday first as a LocalTime counts the days of the week.
  std::array<std::string, 7> day_names = {
      std::string(QVX_TEXT("воскресенье")), std::string(QVX_TEXT("понедельник")),
      std::string(QVX_TEXT("вторник")),     std::string(QVX_TEXT("среда")),
      std::string(QVX_TEXT("четверг")),     std::string(QVX_TEXT("пятница")),
      std::string(QVX_TEXT("суббота"))};
  std::array<std::string, 7> abbreviated_day_names = {
      std::string(QVX_TEXT("Вс")), std::string(QVX_TEXT("Пн")), std::string(QVX_TEXT("Вт")),
      std::string(QVX_TEXT("Ср")), std::string(QVX_TEXT("Чт")), std::string(QVX_TEXT("Пт")),
      std::string(QVX_TEXT("Сб"))};
  // The designators of t and tt, before and after noon. A Russian locale shows none in its own
  // pictures; these stand for a picture that asks for them.
  std::string am_designator = "AM";
  std::string pm_designator = "PM";
};

}  // namespace qvx
