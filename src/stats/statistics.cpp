// The start moment and the figures built from it. Elapsed time is counted in whole
// milliseconds of the civil calendar, so that no second is lost to the rounding of a
// floating-point day count.
#include "stats/statistics.hpp"

#include <cstdio>

#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"

namespace qvx {
namespace stats {
namespace {

// The arguments reach snprintf unchecked, so each must match its conversion in type and order.
// Text that does not fit the buffer is cut, and a formatting error gives an empty string.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buf[160];
  const int n = std::snprintf(buf, sizeof buf, format, args...);
  if (n < 0) return std::string();
  // snprintf returns the length the full text would have had, so a result of 160 or more is capped
  // at the 159 characters actually written.
  return std::string(buf,
                     static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

}  // namespace

LocalTime StartMoment(const Record& r) {
  LocalTime t;
  t.year = r.year;
  t.month = r.month;
  t.day = r.day;
  t.hour = r.hour;
  t.minute = r.minute;
  t.second = r.second;
  t.millisecond = r.millisecond;
  return t;
}

// Tries the conversion to a DateTime and keeps only whether it succeeded.
bool HasValidStart(const Record& record) {
  DateTime ignored;
  return TryEncodeDateTime(StartMoment(record), ignored);
}

void SetStart(Record& r, const LocalTime& t) {
  r.year = static_cast<uint16_t>(t.year);
  r.month = static_cast<uint16_t>(t.month);
  r.day = static_cast<uint16_t>(t.day);
  r.hour = static_cast<uint16_t>(t.hour);
  r.minute = static_cast<uint16_t>(t.minute);
  r.second = static_cast<uint16_t>(t.second);
  r.millisecond = static_cast<uint16_t>(t.millisecond);
}

int64_t ElapsedSeconds(const Record& record, const Clock& clock) {
  if (!HasValidStart(record)) throw ConversionError("the start moment is no valid date and time");
  const int64_t difference =
      CivilMilliseconds(clock.Now()) - CivilMilliseconds(StartMoment(record));
  // A clock set back behind the start still gives a positive figure; the division drops the part
  // second, so 1999 ms either way is 1.
  return (difference < 0 ? -difference : difference) / 1000;
}

void Reset(Record& record, const LocalTime& now) {
  record.letter_count = 0;
  record.total_size = 0;
  record.header_size = 0;
  record.attachment_size = 0;
  record.text_size = 0;
  SetStart(record, now);
  // Save skips a record without this flag, so a reset makes even a record that was never loaded
  // storable.
  record.storable = true;
}

// Built from the seconds leftwards, each larger unit put in front: 90061 leaves 1 s and 1501 min,
// then 1 min and 25 h, then 1 h and 1 day.
std::string ElapsedText(int64_t t) {
  std::string text(t == 0 ? QVX_TEXT("0 с") : "");
  if (t % 60 != 0) text = PadNumber(t % 60, 2) + std::string(QVX_TEXT(" с"));
  t /= 60;
  if (t % 60 != 0) text = PadNumber(t % 60, 2) + std::string(QVX_TEXT(" мин ")) + text;
  t /= 60;
  if (t % 24 != 0) text = PadNumber(t % 24, 2) + std::string(QVX_TEXT(" ч ")) + text;
  t /= 24;
  if (t > 0) text = std::to_string(t) + std::string(QVX_TEXT(" дн ")) + text;
  return text;
}

std::vector<std::string> RefrLines(const Record& r, int64_t elapsed_seconds) {
  // The 64-bit values are cast because %lld expects long long, which int64_t need not be; the
  // 16-bit start fields promote to int for %d.
  return {
      Format(QVX_TEXT("Дата начала: %.2d/%.2d/%.4d %.2d:%.2d:%.2d (%lldс)").data(), r.day, r.month,
             r.year, r.hour, r.minute, r.second, static_cast<long long>(elapsed_seconds)),
      Format(QVX_TEXT("Всего писем получено: %d").data(), r.letter_count),
      Format(QVX_TEXT("Общий размер: %lld").data(), static_cast<long long>(r.total_size)),
      Format(QVX_TEXT("Размер заголовков: %lld").data(), static_cast<long long>(r.header_size)),
      Format(QVX_TEXT("Размер текста: %lld").data(), static_cast<long long>(r.text_size)),
      Format(QVX_TEXT("Размер аттачей: %lld").data(), static_cast<long long>(r.attachment_size)),
  };
}

}  // namespace stats
}  // namespace qvx
