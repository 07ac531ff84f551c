// Number formatting through snprintf in the "C" locale, with the separator swapped afterwards.
#include "common/number_format.hpp"

#include <cmath>
#include <cstdio>

namespace qvx {

std::string FormatFixed(double value, int decimals, char separator, int width) {
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  if (n < 0) return std::string();
  // snprintf returns the length the full text would have, so a longer text is cut to the 399
  // characters that buf holds before its NUL.
  std::string out(buf,
                  static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
  for (char& c : out)
    if (c == '.') c = separator;
  return out;
}

// nearbyint follows the current rounding mode; halves go to even under the default one.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::string PadNumber(int64_t value, int digits) {
  char buf[48];
  // The precision counts digits without the sign: -5 with two digits gives "-05".
  int n = std::snprintf(buf, sizeof buf, "%.*lld", digits, static_cast<long long>(value));
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace qvx
