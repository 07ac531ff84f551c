// The statistics macros: the letter count, the time since the start moment and the sizes of
// the mail received as totals, averages per message and rates per period.
#include <cstdint>
#include <string>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "contract/macro_table.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_shared_record.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

constexpr char kPreset = 'X';

int64_t PartAmount(const Record& r, char part) {
  switch (part) {
    case 'H':
      return r.header_size;
    case 'B':
      return r.text_size;
    case 'A':
      return r.attachment_size;
    case 'T':
      return r.total_size;
    default:
      return 0;
  }
}

// The unit's divisor as a power of two.
int UnitShift(char unit) {
  switch (unit) {
    case 'K':
      return 10;
    case 'M':
      return 20;
    case 'G':
      return 30;
    default:
      return 0;
  }
}

uint64_t PeriodSeconds(char period) {
  switch (period) {
    case 'M':
      return 60;
    case 'H':
      return 3600;
    case 'D':
      return 86400;
    case 'W':
      return 604800;
    case 'Y':
      return 31557600;  // 365.25 days
    default:
      return 1;
  }
}

// An unsigned 128-bit number: a total times a year's seconds needs more than 64 bits, and the
// 32-bit build has no wider integer type.
struct Wide {
  uint64_t high, low;
};

Wide Multiply(uint64_t a, uint64_t b) {
  const uint64_t mask = 0xFFFFFFFFu;
  const uint64_t low = (a & mask) * (b & mask);
  const uint64_t cross1 = (a >> 32) * (b & mask);
  const uint64_t cross2 = (a & mask) * (b >> 32);
  const uint64_t middle = (low >> 32) + (cross1 & mask) + (cross2 & mask);
  return {(a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
          (middle << 32) | (low & mask)};
}

// n / d with its remainder, for d > 0, one bit at a time.
Wide Divide(Wide n, uint64_t d, uint64_t& remainder) {
  Wide q{0, 0};
  uint64_t r = 0;
  for (int i = 127; i >= 0; --i) {
    const uint64_t bit = i >= 64 ? (n.high >> (i - 64)) & 1 : (n.low >> i) & 1;
    const bool carry = (r >> 63) != 0;
    r = (r << 1) | bit;
    q.high = (q.high << 1) | (q.low >> 63);
    q.low <<= 1;
    if (carry || r >= d) {
      r -= d;  // with the carry, r + 2^64 - d fits again
      q.low |= 1;
    }
  }
  remainder = r;
  return q;
}

// amount × multiplier / (denominator × 2^shift), exactly, rounded with halves to the even
// neighbour; `negate` turns the sign. A figure beyond 64 bits is an error, not a wrapped number.
int64_t Rounded(int64_t amount, uint64_t multiplier, uint64_t denominator, int shift, bool negate) {
  const bool negative = (amount < 0) != negate;
  const uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : uint64_t(amount);
  uint64_t r = 0;
  const Wide q = Divide(Multiply(magnitude, multiplier), denominator, r);
  const Wide whole = {q.high >> shift,
                      shift == 0 ? q.low : (q.low >> shift) | (q.high << (64 - shift))};
  bool above_half, half;
  if (shift == 0) {
    above_half = r > denominator - r;
    half = r == denominator - r;
  } else {
    const uint64_t below = q.low & ((uint64_t{1} << shift) - 1);
    const uint64_t midpoint = uint64_t{1} << (shift - 1);
    above_half = below > midpoint || (below == midpoint && r != 0);
    half = below == midpoint && r == 0;
  }
  const bool up = above_half || (half && (whole.low & 1) != 0);
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (whole.high != 0 || whole.low > limit || (up && whole.low == limit))
    throw ArithmeticError("statistics figure out of range");
  const uint64_t result = whole.low + (up ? 1 : 0);
  return negative ? static_cast<int64_t>(0 - result) : static_cast<int64_t>(result);
}

// STATS and STATMS show the letter as it was asked for, even one that selected no divisor.
std::string WithLetter(int64_t value, char unit) {
  std::string text = std::to_string(value);
  if (unit != 'B' && unit != 'b') text += unit;
  return text;
}

// Each macro reads the record once, whole, so that its figure is of one state of the record
// while other threads count.
std::string StatCountMacro(MacroCall&, Services& s) {
  return std::to_string(s.stats->Read().letter_count);
}

constexpr MacroRow kStatCountRow = {"STATCOUNT",
                                    &StatCountMacro,
                                    kResultId,
                                    InfoSection::kStatistics,
                                    "",
                                    QVX_TEXT("число писем, полученных с начала периода."),
                                    Varies("%STATCOUNT")};

std::string StatTimesMacro(MacroCall&, Services& s) {
  return std::to_string(ElapsedSeconds(s.stats->Read(), *s.clock));
}

constexpr MacroRow kStatTimesRow = {"STATTIMES",
                                    &StatTimesMacro,
                                    kResultId,
                                    InfoSection::kStatistics,
                                    "",
                                    QVX_TEXT("время с начала периода в секундах."),
                                    Varies("%STATTIMES")};

std::string StatTimeMacro(MacroCall&, Services& s) {
  return ElapsedText(ElapsedSeconds(s.stats->Read(), *s.clock));
}

constexpr MacroRow kStatTimeRow = {
    "STATTIME",
    &StatTimeMacro,
    kResultId,
    InfoSection::kStatistics,
    "",
    QVX_TEXT(
        "время с начала периода в днях, часах, минутах и секундах, например «1 дн 01 ч 01 мин 01 "
        "с»; нулевые части пропускаются."),
    Varies("%STATTIME")};

std::string StatsMacro(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  return WithLetter(Rounded(PartAmount(s.stats->Read(), part), 1, 1, UnitShift(unit), false), unit);
}

constexpr MacroRow kStatsRow = {
    "STATS",
    &StatsMacro,
    kResultId,
    InfoSection::kStatistics,
    QVX_TEXT("(Char часть, Char единица)"),
    QVX_TEXT("сколько получено этой части писем в этих единицах, с округлением до целого, и "
             "буква единицы (кроме B и b); например, после 3072 байт вложений %STATS(A,K) даёт "
             "«3K»."),
    Varies("%STATS(A, K)")};

std::string StatMsMacro(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  const Record r = s.stats->Read();
  const int32_t letters = r.letter_count;
  // No letters yet: the average of nothing is shown as 0.
  if (letters == 0) return WithLetter(0, unit);
  const uint64_t count = letters < 0 ? 0 - static_cast<uint64_t>(int64_t{letters}) : letters;
  return WithLetter(Rounded(PartAmount(r, part), 1, count, UnitShift(unit), letters < 0), unit);
}

constexpr MacroRow kStatMsRow = {
    "STATMS",
    &StatMsMacro,
    kResultId,
    InfoSection::kStatistics,
    QVX_TEXT("(Char часть, Char единица)"),
    QVX_TEXT("средний размер этой части на одно письмо в этих единицах, с округлением, и буква "
             "единицы (кроме B и b); пока писем нет, среднее равно 0."),
    Varies("%STATMS(A, K)")};

std::string StatTrafficMacro(MacroCall& call, Services& s) {
  const char part = call.CharParam(0, kPreset);
  const char unit = call.CharParam(1, kPreset);
  const char period = call.CharParam(2, kPreset);
  const Record r = s.stats->Read();
  const int64_t elapsed = ElapsedSeconds(r, *s.clock);
  const int shift = UnitShift(unit);
  // Right after the start no time has passed: the rate is shown as 0.
  const int64_t rate = elapsed == 0 ? 0
                                    : Rounded(PartAmount(r, part), PeriodSeconds(period),
                                              static_cast<uint64_t>(elapsed), shift, false);
  std::string text = std::to_string(rate);
  if (shift != 0) text += unit;
  return text;
}

constexpr MacroRow kStatTrafficRow = {
    "STATTRAFFIC",
    &StatTrafficMacro,
    kResultId,
    InfoSection::kStatistics,
    QVX_TEXT("(Char часть, Char единица, Char период)"),
    QVX_TEXT(
        "сколько этой части писем в среднем приходит за период, в этих единицах, с округлением; "
        "буква единицы дописывается для K, M и G; в первую секунду периода — 0."),
    Varies("%STATTRAFFIC(A, K, D)")};

}  // namespace

void RegisterMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kStatCountRow, kStatTimeRow, kStatTimesRow,
                             kStatsRow,     kStatMsRow,   kStatTrafficRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace stats
}  // namespace qvx
