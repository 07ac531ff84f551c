// Quotation shortening and pruning over the shared line rule.
#include "message/quoting.hpp"

#include <algorithm>
#include <vector>

#include "common/lines.hpp"

namespace qvx {
namespace message {

std::string CiteText(std::string_view text, std::string_view slogan, int32_t n) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const int64_t count = static_cast<int64_t>(lines.size());
  if (count <= n) return std::string(text);
  // With n at or below 0 both ends keep nothing; n div 2 truncates toward zero.
  const int64_t head = std::max<int64_t>(n / 2, 0);
  const int64_t tail = std::max<int64_t>(int64_t{n} - n / 2, 0);
  std::string out;
  out.reserve(text.size() + slogan.size() + 2 * static_cast<size_t>(n > 0 ? n : 0) + 2);
  for (int64_t i = 0; i < head; ++i) AppendLine(out, lines[static_cast<size_t>(i)]);
  if (!slogan.empty()) AppendLine(out, slogan);
  for (int64_t i = count - tail; i < count; ++i) AppendLine(out, lines[static_cast<size_t>(i)]);
  return out;
}

std::string KillCiteText(std::string_view text, int32_t level) {
  if (level < 0) return std::string(text);
  const int64_t depth = level == 0 ? 2 : level;
  std::string out;
  out.reserve(text.size() + 2);
  for (std::string_view line : SplitLines(text)) {
    // The longest run of ">" tells whether the marker of `depth` of them occurs; the marker
    // itself is never built, since the level may be as large as the host likes.
    int64_t run = 0, longest = 0;
    for (char c : line) {
      run = c == '>' ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest < depth) AppendLine(out, line);
  }
  return out;
}

}  // namespace message
}  // namespace qvx
