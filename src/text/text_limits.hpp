// The largest result a text macro builds, and the line walk the line-based macros share.
// A result that could not be handed back fails the call before its bytes are allocated, so an
// oversized request costs neither time nor memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/byte_scan.hpp"
#include "common/lines.hpp"

namespace qvx {
namespace text {

constexpr uint64_t kMaxResultBytes = uint64_t{64} << 20;

struct ResultTooLarge : std::length_error {
  ResultTooLarge() : std::length_error("result too large") {}
};

// Fails with ResultTooLarge when `size` passes kMaxResultBytes, otherwise reserves it.
inline void ReserveResult(std::string& out, uint64_t size) {
  if (size > kMaxResultBytes) throw ResultTooLarge();
  out.reserve(static_cast<size_t>(size));
}

// `count` pieces of `each` bytes, or a size past the limit when the product would overflow.
inline uint64_t Times(uint64_t count, uint64_t each) {
  if (each != 0 && count > kMaxResultBytes / each) return kMaxResultBytes + 1;
  return count * each;
}

// Calls `visit(line)` for each line of `text` by the shared line rule (see common/lines.hpp)
// without building a list of them; the views point into `text`.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  text = UpToNul(text);
  if (text.empty()) return;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* const at = FindLineBreak(p, end);
    visit(std::string_view(p, static_cast<size_t>(at - p)));
    if (at == end) break;
    p = at + ((at[0] == '\r' && at + 1 < end && at[1] == '\n') ? 2 : 1);
  }
}

}  // namespace text
}  // namespace qvx
