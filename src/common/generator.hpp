// The plug-in's one pseudo-random generator. It is never seeded: every load starts it from the
// same state, so the same sequence of macro calls gives the same results.
#pragma once

#include <cstdint>

namespace qvx {

class Generator {
 public:
  // A uniformly distributed integer from 0 to n-1; 0 when n is 0.
  uint32_t Below(uint32_t n) {
    if (n == 0) return 0;
    // Coin tosses, the most frequent draw, take one bit each of a word drawn once.
    if (n == 2) {
      if (coin_bits_left_ == 0) {
        coin_bits_ = NextWord();
        coin_bits_left_ = 32;
      }
      const uint32_t bit = coin_bits_ & 1;
      coin_bits_ >>= 1;
      --coin_bits_left_;
      return bit;
    }
    // Lemire's multiply-and-shift: the high word of word * n is uniform once the few low words
    // that would favour some results are drawn again; no division on the usual path.
    uint64_t m = static_cast<uint64_t>(NextWord()) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
      const uint32_t threshold = static_cast<uint32_t>(-n) % n;
      while (low < threshold) {
        m = static_cast<uint64_t>(NextWord()) * n;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }

 private:
  // xorshift128 with a fixed start state.
  uint32_t NextWord() {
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

  uint32_t s_[4] = {0x8E2A1F3Bu, 0x1C9D4B77u, 0x6F03E5A1u, 0xD45B2C09u};
  uint32_t coin_bits_ = 0;
  uint32_t coin_bits_left_ = 0;
};

}  // namespace qvx
