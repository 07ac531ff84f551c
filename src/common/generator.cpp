// xorshift128 with rejection sampling, so that small ranges get no bias.
#include "common/generator.hpp"

namespace qvx {

uint32_t Generator::NextWord() {
  uint32_t t = s_[3];
  const uint32_t s = s_[0];
  s_[3] = s_[2];
  s_[2] = s_[1];
  s_[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  s_[0] = t ^ s ^ (s >> 19);
  return s_[0];
}

uint32_t Generator::Below(uint32_t n) {
  if (n == 0) return 0;
  // Words at or above the largest multiple of n are drawn again.
  const uint32_t limit = static_cast<uint32_t>(-n) % n;
  uint32_t w;
  do {
    w = NextWord();
  } while (w < limit);
  return w % n;
}

}  // namespace qvx
