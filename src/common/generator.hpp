// The plug-in's one pseudo-random generator. It is never seeded: every load starts it from the
// same state, so the same sequence of macro calls gives the same results.
#pragma once

#include <cstdint>

namespace qvx {

class Generator {
 public:
  // A uniformly distributed integer from 0 to n-1; 0 when n is 0.
  uint32_t Below(uint32_t n);

 private:
  uint32_t NextWord();
  // xorshift128 with a fixed start state.
  uint32_t s_[4] = {0x8E2A1F3Bu, 0x1C9D4B77u, 0x6F03E5A1u, 0xD45B2C09u};
};

}  // namespace qvx
