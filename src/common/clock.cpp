// The clock's moment as a date-time value.
#include "common/clock.hpp"

namespace qvx {

DateTime NowValue(const Clock& clock) {
  DateTime value = 0;
  TryEncodeDateTime(clock.Now(), value);
  return value;
}

}  // namespace qvx
