// The clock macros' texts: the current date and time, the time since system start and the time
// left in the working day.
#include "common/cp1251_text.hpp"
#include "common/date_picture.hpp"
#include "common/number_format.hpp"
#include "datetime/datetime.hpp"

namespace qvx {
namespace datetime {

std::string TimeText(const LocalTime& now, const LocaleSettings& locale) {
  std::string out = FormatDatePicture(now, locale.short_date, locale);
  if (now.hour != 0 || now.minute != 0 || now.second != 0) {
    out += ' ';
    out += FormatTimePicture(now, locale.long_time, locale);
  }
  out += '.';
  out += std::to_string(now.millisecond);
  return out;
}

std::string TickCountText(uint64_t ticks) {
  std::string out = std::to_string(ticks / 3600000);
  out += ':';
  out += PadNumber(static_cast<int64_t>(ticks / 60000 % 60), 2);
  out += ':';
  out += PadNumber(static_cast<int64_t>(ticks / 1000 % 60), 2);
  out += ',';
  out += PadNumber(static_cast<int64_t>(ticks % 1000), 4);
  return out;
}

std::string TimeLeftText(const LocalTime& now, int32_t start_hour, int32_t start_minute,
                         int32_t end_hour, int32_t end_minute) {
  if (now.day_of_week == 0 || now.day_of_week == 6)
    return std::string(QVX_TEXT("сегодня выходной!"));
  // 64 bits hold any parameters: an hour of 2^31 is still a number of minutes and seconds.
  const int64_t minute_now = int64_t{now.hour} * 60 + now.minute;
  const int64_t end = int64_t{end_hour} * 60 + end_minute;
  const int64_t start = int64_t{start_hour} * 60 + start_minute;
  if (minute_now > end) return std::string(QVX_TEXT("рабочий день окончен!!!"));
  if (minute_now < start) return std::string(QVX_TEXT("рабочий день ещё не начался"));
  // Within the end minute the seconds run past the end; the time left then stays at zero.
  int64_t left = end * 60 - (minute_now * 60 + now.second);
  if (left < 0) left = 0;
  std::string out(QVX_TEXT("до конца рабочего дня осталось "));
  out += std::to_string(left / 3600);
  out += ':';
  out += PadNumber(left / 60 % 60, 2);
  out += ':';
  out += PadNumber(left % 60, 2);
  return out;
}

}  // namespace datetime
}  // namespace qvx
