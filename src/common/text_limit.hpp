// The one limit on a text's size: the largest text the plug-in reads from the host or hands
// back. A call that would pass it fails instead.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace qvx {

// The fuzz build sets a small limit of its own (QVX_MAX_TEXT_BYTES), so that an input reaches
// the paths past the limit in microseconds instead of building tens of MiB under the
// sanitizers; every other build, the plug-in's above all, keeps 64 MiB.
#if defined(QVX_MAX_TEXT_BYTES)
constexpr uint64_t kMaxTextBytes = QVX_MAX_TEXT_BYTES;
static_assert(kMaxTextBytes >= 256 && kMaxTextBytes <= uint64_t{64} << 20,
              "the fuzz limit stays below the shipped one and leaves room for ordinary texts");
#else
constexpr uint64_t kMaxTextBytes = uint64_t{64} << 20;
#endif

struct ResultTooLarge : std::length_error {
  ResultTooLarge() : std::length_error("result too large") {}
};

}  // namespace qvx
