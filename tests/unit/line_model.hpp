// The shared line rule written out byte by byte, as the tests' oracle: it shares no code with
// the walker the product uses. CR LF, a lone CR or a lone LF ends a line, a break at the very
// end opens none, a NUL ends the text. The views point into `text`.
#pragma once

#include <string_view>
#include <vector>

namespace qvx {

inline std::vector<std::string_view> ModelLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < i) lines.push_back(text.substr(start, i - start));
  return lines;
}

}  // namespace qvx
