// Russian number agreement of the day and hour counts.
#include <gtest/gtest.h>

#include <string>

#include "datetime/datetime.hpp"

namespace qvx {
namespace {

using datetime::DayCountText;
using datetime::HourCountText;

TEST(CountText, AgreesWithTheNumber) {
  struct Case {
    int64_t n;
    std::string days, hours;
  };
  const Case kCases[] = {
      {0, "0 дней", "0 часов"},
      {1, "1 день", "1 час"},
      {2, "2 дня", "2 часа"},
      {4, "4 дня", "4 часа"},
      {5, "5 дней", "5 часов"},
      {11, "11 дней", "11 часов"},
      {12, "12 дней", "12 часов"},
      {14, "14 дней", "14 часов"},
      {20, "20 дней", "20 часов"},
      {21, "21 день", "21 час"},
      {22, "22 дня", "22 часа"},
      {25, "25 дней", "25 часов"},
      {100, "100 дней", "100 часов"},
      {101, "101 день", "101 час"},
      {102, "102 дня", "102 часа"},
      {111, "111 дней", "111 часов"},
      {112, "112 дней", "112 часов"},
      {114, "114 дней", "114 часов"},
      {121, "121 день", "121 час"},
      {1011, "1011 дней", "1011 часов"},
      {2147483647, "2147483647 дней", "2147483647 часов"},
      {4294967297, "4294967297 дней", "4294967297 часов"},
      // A negative count keeps its sign and, its remainders being negative, the many form.
      {-1, "-1 дней", "-1 часов"},
      {-22, "-22 дней", "-22 часов"},
      {INT64_MIN, "-9223372036854775808 дней", "-9223372036854775808 часов"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DayCountText(c.n), c.days) << c.n;
    EXPECT_EQ(HourCountText(c.n), c.hours) << c.n;
  }
}

}  // namespace
}  // namespace qvx
