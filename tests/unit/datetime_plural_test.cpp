// Russian number agreement of the day and hour counts.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"

namespace qvx {
namespace {

using datetime::DayCountText;
using datetime::HourCountText;

// Runs one table through both functions and compares the whole returned text, digits, blank and
// word together, so a row fails on a wrong number as well as on a wrong ending.
TEST(CountText, AgreesWithTheNumber) {
  struct Case {
    // Must stay 64 bits wide: 4294967297 is 2^32 + 1, and a count cut to 32 bits would become 1
    // and give the singular words instead of the many form.
    int64_t n;
    std::string days, hours;
  };
  // The last two digits decide before the last one does. 111 leaves 11, which takes the many form
  // although it ends in 1, while 121 leaves 21 and takes the singular. The rows 12, 14, 112 and
  // 114 guard the same exception against the few form that 2, 4, 22 and 102 take.
  const Case kCases[] = {
      {0, std::string(QVX_TEXT("0 дней")), std::string(QVX_TEXT("0 часов"))},
      {1, std::string(QVX_TEXT("1 день")), std::string(QVX_TEXT("1 час"))},
      {2, std::string(QVX_TEXT("2 дня")), std::string(QVX_TEXT("2 часа"))},
      {4, std::string(QVX_TEXT("4 дня")), std::string(QVX_TEXT("4 часа"))},
      {5, std::string(QVX_TEXT("5 дней")), std::string(QVX_TEXT("5 часов"))},
      {11, std::string(QVX_TEXT("11 дней")), std::string(QVX_TEXT("11 часов"))},
      {12, std::string(QVX_TEXT("12 дней")), std::string(QVX_TEXT("12 часов"))},
      {14, std::string(QVX_TEXT("14 дней")), std::string(QVX_TEXT("14 часов"))},
      {20, std::string(QVX_TEXT("20 дней")), std::string(QVX_TEXT("20 часов"))},
      {21, std::string(QVX_TEXT("21 день")), std::string(QVX_TEXT("21 час"))},
      {22, std::string(QVX_TEXT("22 дня")), std::string(QVX_TEXT("22 часа"))},
      {25, std::string(QVX_TEXT("25 дней")), std::string(QVX_TEXT("25 часов"))},
      {100, std::string(QVX_TEXT("100 дней")), std::string(QVX_TEXT("100 часов"))},
      {101, std::string(QVX_TEXT("101 день")), std::string(QVX_TEXT("101 час"))},
      {102, std::string(QVX_TEXT("102 дня")), std::string(QVX_TEXT("102 часа"))},
      {111, std::string(QVX_TEXT("111 дней")), std::string(QVX_TEXT("111 часов"))},
      {112, std::string(QVX_TEXT("112 дней")), std::string(QVX_TEXT("112 часов"))},
      {114, std::string(QVX_TEXT("114 дней")), std::string(QVX_TEXT("114 часов"))},
      {121, std::string(QVX_TEXT("121 день")), std::string(QVX_TEXT("121 час"))},
      {1011, std::string(QVX_TEXT("1011 дней")), std::string(QVX_TEXT("1011 часов"))},
      {2147483647, std::string(QVX_TEXT("2147483647 дней")),
       std::string(QVX_TEXT("2147483647 часов"))},
      {4294967297, std::string(QVX_TEXT("4294967297 дней")),
       std::string(QVX_TEXT("4294967297 часов"))},
      // A negative count keeps its sign and, its remainders being negative, the many form.
      {-1, std::string(QVX_TEXT("-1 дней")), std::string(QVX_TEXT("-1 часов"))},
      {-22, std::string(QVX_TEXT("-22 дней")), std::string(QVX_TEXT("-22 часов"))},
      {INT64_MIN, std::string(QVX_TEXT("-9223372036854775808 дней")),
       std::string(QVX_TEXT("-9223372036854775808 часов"))},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed count
  // tells which row failed.
  for (const auto& c : kCases) {
    EXPECT_EQ(DayCountText(c.n), c.days) << c.n;
    EXPECT_EQ(HourCountText(c.n), c.hours) << c.n;
  }
}

}  // namespace
}  // namespace qvx
