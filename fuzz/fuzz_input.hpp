// Reading a fuzz input as a stream of small values; past its end every value reads as zero, so
// that a short input means the plainest host and the plainest call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_limit.hpp"

namespace qvx {
namespace fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  uint8_t Byte() { return i_ < n_ ? p_[i_++] : 0; }
  int32_t Word() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | Byte();
    return static_cast<int32_t>(v);
  }
  // A length byte, 255 for a 16-bit length after it, then that many bytes.
  std::string Text() {
    size_t len = Byte();
    if (len == 255) len = static_cast<size_t>(Word()) & 0xFFFF;
    std::string s;
    while (len-- > 0 && i_ < n_) s += static_cast<char>(p_[i_++]);
    return s;
  }
  // The bytes up to `end` (not included) or up to the input's end.
  std::string Until(char end) {
    std::string s;
    while (i_ < n_ && static_cast<char>(p_[i_]) != end) s += static_cast<char>(p_[i_++]);
    if (i_ < n_) ++i_;
    return s;
  }
  // A length or count the host claims. Claims up to 64 KiB stay as they are; larger ones become
  // the extremes and the first length past the limit, which a macro must refuse at once.
  int32_t Claim() {
    static constexpr int32_t kExtremes[] = {INT32_MIN, -1, INT32_MAX,
                                            static_cast<int32_t>(kMaxTextBytes + 1)};
    const int32_t w = Word();
    return w >= -65536 && w <= 65536 ? w : kExtremes[static_cast<uint32_t>(w) % 4];
  }
  bool Empty() const { return i_ >= n_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t i_ = 0;
};

}  // namespace fuzz
}  // namespace qvx
