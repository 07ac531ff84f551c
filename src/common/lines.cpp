// Line splitting and joining shared by the text, framing and message macros.
#include "common/lines.hpp"

#include "common/byte_scan.hpp"

namespace qvx {

std::string_view UpToNul(std::string_view text) {
  if (text.empty()) return text;  // an empty view may carry no pointer at all
  const char* const end = text.data() + text.size();
  return text.substr(0, static_cast<size_t>(FindByte(text.data(), end, '\0') - text.data()));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  text = UpToNul(text);
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.push_back(text.substr(start));
  return lines;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line.data(), line.size());
  out.append("\r\n", 2);
}

std::string JoinLines(const std::vector<std::string_view>& lines) {
  size_t total = 0;
  for (auto line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (auto line : lines) AppendLine(out, line);
  return out;
}

}  // namespace qvx
