// The one limit on a text's size: the largest text the plug-in reads from the host or hands
// back. A call that would pass it fails instead.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace qvx {

constexpr uint64_t kMaxTextBytes = uint64_t{64} << 20;

struct ResultTooLarge : std::length_error {
  ResultTooLarge() : std::length_error("result too large") {}
};

}  // namespace qvx
