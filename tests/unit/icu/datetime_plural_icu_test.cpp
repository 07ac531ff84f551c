// The day and hour words chosen for every count up to 100000 against ICU's Russian plural rules,
// an implementation of the rule written independently of ours.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"

namespace qvx {
namespace {

// Asks ICU for the plural keyword of a count, looks up the matching pair of words and compares
// digits plus word with what DayCountText and HourCountText return.
TEST(CountTextAgainstIcu, ChoosesIcusFormForEveryCount) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale("ru"), status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  struct Form {
    icu::UnicodeString keyword;
    std::string day, hour;
  };
  // The words carry their leading blank, so they can be appended straight to the digits. Russian
  // whole numbers use just these three keywords; a different one leaves `form` null and stops the
  // test.
  const Form kForms[] = {
      {"one", std::string(QVX_TEXT(" день")), std::string(QVX_TEXT(" час"))},
      {"few", std::string(QVX_TEXT(" дня")), std::string(QVX_TEXT(" часа"))},
      {"many", std::string(QVX_TEXT(" дней")), std::string(QVX_TEXT(" часов"))},
  };
  int mismatches = 0;
  // Stopping at ten mismatches keeps a broken rule from flooding the log. The int32_t counter
  // selects ICU's whole-number overload.
  for (int32_t n = 0; n <= 100000 && mismatches < 10; ++n) {
    const icu::UnicodeString keyword = rules->select(n);
    const Form* form = nullptr;
    for (const auto& f : kForms)
      if (f.keyword == keyword) form = &f;
    std::string name;
    keyword.toUTF8String(name);
    ASSERT_NE(form, nullptr) << n << " takes ICU's form " << name;
    const std::string digits = std::to_string(n);
    const std::string day = datetime::DayCountText(n);
    const std::string hour = datetime::HourCountText(n);
    if (day != digits + form->day || hour != digits + form->hour) {
      ++mismatches;
      ADD_FAILURE() << n << ": ICU says " << name;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace qvx
