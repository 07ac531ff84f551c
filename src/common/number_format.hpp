// Number texts: fixed decimals with the locale's separator and no thousands separator, rounding
// halves to the even neighbour, zero-padded whole numbers.
#pragma once

#include <cstdint>
#include <string>

namespace qvx {

// printf's "%<width>.<decimals>f" with "." replaced by `separator`.
std::string FormatFixed(double value, int decimals, char separator, int width = 0);

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

// printf's "%.<digits>d": at least `digits` digits, padded with zeros, "-" before them.
std::string PadNumber(int64_t value, int digits);

}  // namespace qvx
