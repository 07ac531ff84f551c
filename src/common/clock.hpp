// The clocks a macro may read: the local date and time and the time since system start.
#pragma once

#include <cstdint>

#include "common/date_time.hpp"

namespace qvx {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date and time, to the millisecond.
  virtual LocalTime Now() const = 0;
  // Milliseconds since the system started, in 64 bits.
  virtual uint64_t TickCount() const = 0;
};

}  // namespace qvx
