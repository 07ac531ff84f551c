// The mail date parser on any bytes: it never fails other than by answering false, leaves the
// instant alone when it does, agrees with its whole-second form, and reads only what follows
// the last ";".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/date_time.hpp"
#include "message/mail_date.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qvx;
  const std::string text(reinterpret_cast<const char*>(data), size);
  DateTime instant = -7.25;
  int64_t seconds = 0;
  const bool read = message::ParseMailDate(text, instant);
  if (read != message::ParseMailSeconds(text, seconds)) std::abort();
  if (!read) {
    if (instant != -7.25) std::abort();
    return 0;
  }
  // Years 2000 to 9999, moved by a zone of at most 65535 minutes either way.
  const int64_t lowest = DaysFromCivil(2000, 1, 1) * 86400 - 65535 * 60;
  const int64_t highest = DaysFromCivil(10000, 1, 1) * 86400 + 65535 * 60;
  if (seconds < lowest || seconds >= highest) std::abort();
  const double expected = static_cast<double>(seconds) / 86400.0 + kUnixEpochDay;
  if (std::fabs(instant - expected) > 1e-6) std::abort();
  int64_t again = 0;
  if (!message::ParseMailSeconds("by relay (a, b);" + text, again) || again != seconds)
    std::abort();
  return 0;
}
