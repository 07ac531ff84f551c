// Quotation shortening and pruning, line by line over the shared line rule. Kept stretches
// whose lines already end in CR LF are copied as one piece.
#include "message/quoting.hpp"

#include <algorithm>

#include "common/byte_scan.hpp"
#include "common/lines.hpp"

namespace qvx {
namespace message {
namespace {

int64_t LineCount(std::string_view text) {
  LineWalker lines(text);
  std::string_view line;
  int64_t count = 0;
  while (lines.Next(line)) ++count;
  return count;
}

// Whether `depth` ">" stand in a row somewhere in the line. The marker itself is never built,
// since the level may be as large as the host likes. The ">" are found sixteen bytes at a time
// (msvcrt's memchr, under Wine, tests one byte at a time).
bool HoldsMarker(std::string_view line, int64_t depth) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while ((p = FindByte(p, end, '>')) != end) {
    const char* run = p;
    while (p < end && *p == '>') ++p;
    if (p - run >= depth) return true;
  }
  return false;
}

}  // namespace

std::string CiteText(std::string_view text, std::string_view slogan, int32_t n) {
  text = UpToNul(text);
  const int64_t count = LineCount(text);
  if (count <= n) return std::string(text);
  // With n at or below 0 both ends keep nothing; n div 2 truncates toward zero.
  const int64_t head = std::max<int64_t>(n / 2, 0);
  const int64_t tail = std::max<int64_t>(int64_t{n} - n / 2, 0);
  std::string out;
  if (head == 0 && !slogan.empty()) AppendLine(out, slogan);
  LineWalker lines(text);
  std::string_view line;
  for (int64_t i = 0; lines.Next(line); ++i) {
    if (i < head || i >= count - tail) AppendLine(out, line);
    if (i + 1 == head && !slogan.empty()) AppendLine(out, slogan);
  }
  return out;
}

std::string KillCiteText(std::string_view text, int32_t level) {
  text = UpToNul(text);
  if (level < 0) return std::string(text);
  const int64_t depth = level == 0 ? 2 : level;
  std::string out;
  out.reserve(text.size() + 2);
  // The kept lines from `run` on stand in the text exactly as they will be written.
  const char* run = text.data();
  size_t run_length = 0;
  LineWalker lines(text);
  std::string_view line;
  bool crlf;
  while (lines.Next(line, crlf)) {
    if (HoldsMarker(line, depth)) {
      out.append(run, run_length);
      run = text.data() + lines.Position();
      run_length = 0;
      continue;
    }
    if (crlf) {
      run_length += line.size() + 2;
    } else {
      out.append(run, run_length);
      AppendLine(out, line);
      run = text.data() + lines.Position();
      run_length = 0;
    }
  }
  out.append(run, run_length);
  return out;
}

}  // namespace message
}  // namespace qvx
