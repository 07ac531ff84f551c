// The delivery time of a message: from the date of its bottom-most "Received:" field, added
// by the first relay, to that of the topmost, added by the last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {
namespace message {

// «1 дн 2 ч 3 мин 4 сек»: a larger unit brings every smaller one, zeros included.
std::string DurationText(int64_t seconds);

// The delivery time as text; empty when the block has no "Received:" line or a date in it
// cannot be read.
std::string DeliveryTime(std::string_view header_block);

}  // namespace message
}  // namespace qvx
