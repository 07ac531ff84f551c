// Laying a text out in a block of fixed width, padded with a fill character, with optional
// whole lines of the fill character above and below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {
namespace text {

struct FillLayout {
  std::string_view text;
  char fill = '\0';
  int32_t width = 0;
  std::string_view lead_in;
  std::string_view lead_out;
  int32_t lines_above = 0;
  int32_t lines_below = 0;
  int32_t justify = 0;  // 1 left, 2 right, anything else centre
  std::string_view delimiter;
};

std::string Fill(const FillLayout& layout);

}  // namespace text
}  // namespace qvx
