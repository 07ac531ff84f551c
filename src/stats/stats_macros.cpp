// The statistics macros: the letter count, the time since the start moment and the sizes of
// the mail received as totals, averages per message and rates per period.
#include <string>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"
#include "stats/record.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

constexpr char kPreset = 'X';

double PartAmount(const Record& r, char part) {
  switch (part) {
    case 'H':
      return static_cast<double>(r.header_size);
    case 'B':
      return static_cast<double>(r.text_size);
    case 'A':
      return static_cast<double>(r.attachment_size);
    case 'T':
      return static_cast<double>(r.total_size);
    default:
      return 0;
  }
}

double UnitDivisor(char unit) {
  switch (unit) {
    case 'K':
      return 1024.0;
    case 'M':
      return 1048576.0;
    case 'G':
      return 1073741824.0;
    default:
      return 1.0;
  }
}

double PeriodSeconds(char period) {
  switch (period) {
    case 'M':
      return 60.0;
    case 'H':
      return 3600.0;
    case 'D':
      return 86400.0;
    case 'W':
      return 604800.0;
    case 'Y':
      return 365.25 * 86400.0;
    default:
      return 1.0;
  }
}

// Halves go to the even neighbour; a value beyond 64 bits is an error, not a wrapped number.
int64_t Rounded(double value) {
  const double r = RoundHalfEven(value);
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
    throw ArithmeticError("statistics figure out of range");
  return static_cast<int64_t>(r);
}

// STATS and STATMS show the letter as it was asked for, even one that selected no divisor.
std::string WithLetter(int64_t value, char unit) {
  std::string text = std::to_string(value);
  if (unit != 'B' && unit != 'b') text += unit;
  return text;
}

std::string StatCount(MacroCall&, Services& s) { return std::to_string(s.stats->letter_count); }

std::string StatTimes(MacroCall&, Services& s) {
  return std::to_string(ElapsedSeconds(*s.stats, *s.clock));
}

std::string StatTime(MacroCall&, Services& s) {
  return ElapsedText(ElapsedSeconds(*s.stats, *s.clock));
}

std::string Stats(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  return WithLetter(Rounded(PartAmount(*s.stats, part) / UnitDivisor(unit)), unit);
}

std::string StatMs(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  const int32_t letters = s.stats->letter_count;
  // No letters yet: the average of nothing is shown as 0.
  const double average =
      letters == 0 ? 0.0 : PartAmount(*s.stats, part) / UnitDivisor(unit) / letters;
  return WithLetter(Rounded(average), unit);
}

std::string StatTraffic(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  const char period = call.CharParam(2, kPreset);
  const int64_t elapsed = ElapsedSeconds(*s.stats, *s.clock);
  const double divisor = UnitDivisor(unit);
  // Right after the start no time has passed: the rate is shown as 0. The divisor is a power of
  // two and the product is exact for any real mail volume, so the one division left rounds
  // once and a rate of exactly half a unit stays a half for the even rounding.
  const double rate = elapsed == 0 ? 0.0
                                   : PeriodSeconds(period) / divisor * PartAmount(*s.stats, part) /
                                         static_cast<double>(elapsed);
  std::string text = std::to_string(Rounded(rate));
  if (divisor != 1.0) text += unit;
  return text;
}

const MacroRow kRows[] = {
    {"STATCOUNT", &StatCount, kResultId}, {"STATS", &Stats, kResultId},
    {"STATMS", &StatMs, kResultId},       {"STATTIME", &StatTime, kResultId},
    {"STATTIMES", &StatTimes, kResultId}, {"STATTRAFFIC", &StatTraffic, kResultId},
};

const std::string_view kInfoEntries = QVX_TEXT(
    "<p>Статистика считает все входящие письма с момента начала периода: первого запуска "
    "модуля или последнего обнуления. Буква части письма: H — заголовки, B — текст, A — "
    "вложения, T — письмо целиком (другая буква даёт 0). Буква единицы: B — байты, K — "
    "килобайты, M — мегабайты, G — гигабайты (другая буква — байты). Буква периода: S — "
    "секунда, M — минута, H — час, D — сутки, W — неделя, Y — год (другая буква — секунда). "
    "Буквы пишутся заглавными; без параметра берётся буква X.</p>"
    "<p><b>%STATCOUNT</b> — число писем, полученных с начала периода.</p>"
    "<p><b>%STATTIME</b> — время с начала периода в днях, часах, минутах и секундах, например "
    "«1 дн 01 ч 01 мин 01 с»; нулевые части пропускаются.</p>"
    "<p><b>%STATTIMES</b> — время с начала периода в секундах.</p>"
    "<p><b>%STATS</b>(Char часть, Char единица) — сколько получено этой части писем в этих "
    "единицах, с округлением до целого, и буква единицы (кроме B и b); например, после 3072 байт "
    "вложений %STATS(A,K) даёт «3K».</p>"
    "<p><b>%STATMS</b>(Char часть, Char единица) — средний размер этой части на одно письмо в "
    "этих единицах, с округлением, и буква единицы (кроме B и b); пока писем нет, среднее равно "
    "0.</p>"
    "<p><b>%STATTRAFFIC</b>(Char часть, Char единица, Char период) — сколько этой части писем "
    "в среднем приходит за период, в этих единицах, с округлением; буква единицы дописывается "
    "для K, M и G; в первую секунду периода — 0.</p>");

}  // namespace

void RegisterMacros(MacroRows& rows) {
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

std::string_view InfoEntries() { return kInfoEntries; }

}  // namespace stats
}  // namespace qvx
