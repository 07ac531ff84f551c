// The mail date parser: the date after the last ";" of a header field («Fri, 21 Nov 2003
// 09:55:06 +0300»), read as an instant in Coordinated Universal Time.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/date_time.hpp"

namespace qvx {
namespace message {

// True when a date was read; `instant` then holds it in UTC. False leaves `instant` as it was.
bool ParseMailDate(std::string_view text, DateTime& instant);

// The same reading as whole seconds since 1 January 1970 UTC, for exact differences: the
// delivery time is counted from these, never from rounded day fractions.
bool ParseMailSeconds(std::string_view text, int64_t& seconds);

}  // namespace message
}  // namespace qvx
