// The text family's guard on the size of what it builds.
// A result that could not be handed back fails the call before its bytes are allocated, so an
// oversized request costs neither time nor memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/lines.hpp"
#include "common/text_limit.hpp"

namespace qvx {
namespace text {

// Fails with ResultTooLarge when `size` passes kMaxTextBytes, otherwise reserves it.
inline void ReserveResult(std::string& out, uint64_t size) {
  if (size > kMaxTextBytes) throw ResultTooLarge();
  out.reserve(static_cast<size_t>(size));
}

// `count` pieces of `each` bytes, or a size past the limit when the product would overflow.
inline uint64_t Times(uint64_t count, uint64_t each) {
  if (each != 0 && count > kMaxTextBytes / each) return kMaxTextBytes + 1;
  return count * each;
}

}  // namespace text
}  // namespace qvx
