// A clock that stands wherever a test puts it.
#pragma once

#include "common/clock.hpp"

namespace qvx {
namespace testing {

class FakeClock : public Clock {
 public:
  LocalTime now;
  uint64_t ticks = 0;

  LocalTime Now() const override { return now; }
  uint64_t TickCount() const override { return ticks; }
};

}  // namespace testing
}  // namespace qvx
