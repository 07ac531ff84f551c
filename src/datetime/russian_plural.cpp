// Russian number agreement for the counts of days and hours.
#include <string_view>

#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"

namespace qvx {
namespace datetime {
namespace {

// Writes the number and appends the word form that RussianPluralForm picks. Each form brings its
// own leading blank, so no separator is added here.
std::string CountText(int64_t n, std::string_view one, std::string_view few,
                      std::string_view many) {
  std::string out = std::to_string(n);
  switch (RussianPluralForm(n)) {
    case PluralForm::kOne:
      out.append(one);
      break;
    case PluralForm::kFew:
      out.append(few);
      break;
    case PluralForm::kMany:
      out.append(many);
      break;
  }
  return out;
}

}  // namespace

PluralForm RussianPluralForm(int64_t n) {
  const int64_t r100 = n % 100;
  const int64_t r10 = n % 10;
  // Must come before the last-digit tests: 11 ends in 1 and 12 to 14 end in 2 to 4, yet all take
  // the many form. Using n % 100 also covers 111 and 212.
  if (r100 >= 11 && r100 <= 20) return PluralForm::kMany;
  // 21 gets here with r100 = 21 and r10 = 1, giving "21 день".
  if (r10 == 1) return PluralForm::kOne;
  if (r10 >= 2 && r10 <= 4) return PluralForm::kFew;
  return PluralForm::kMany;
}

std::string DayCountText(int64_t n) {
  return CountText(n, QVX_TEXT(" день"), QVX_TEXT(" дня"), QVX_TEXT(" дней"));
}

std::string HourCountText(int64_t n) {
  return CountText(n, QVX_TEXT(" час"), QVX_TEXT(" часа"), QVX_TEXT(" часов"));
}

}  // namespace datetime
}  // namespace qvx
