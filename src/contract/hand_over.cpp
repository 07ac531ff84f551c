// The text hand-over of the four text exports.
#include "contract/hand_over.hpp"

#include <cstring>

namespace qvx {

// Answers a length query with the size capped at INT32_MAX, otherwise copies the prefix that fits.
int32_t HandOverText(std::string_view text, char* buffer, int32_t length, WritableProbe probe) {
  const int32_t size = text.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(text.size());
  if (buffer == nullptr || length < 0) return size;
  const int32_t n = length < size ? length : size;
  if (n <= 0) return 0;
  // The probe covers only the n bytes about to be written, not the whole claimed length.
  if (probe != nullptr && !probe(buffer, static_cast<size_t>(n))) return 0;
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  return n;
}

}  // namespace qvx
