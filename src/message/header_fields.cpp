// Header-field extraction. Both extractors share the continuation step: a line that starts
// with a character of code 32 or below continues the field above it. Lines hold no breaks,
// so a name's occurrence lies within one line and the line can be found from it directly.
#include "message/header_fields.hpp"

#include "common/byte_scan.hpp"
#include "common/lines.hpp"
#include "common/trim.hpp"

namespace qvx {
namespace message {
namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Calls `visit(piece)` for the trimmed lines of the field whose first line starts at `at`.
template <typename Visit>
void ForEachFieldLine(std::string_view text, size_t at, Visit&& visit) {
  LineWalker lines(text.substr(at));
  std::string_view line;
  lines.Next(line);
  visit(Trim(line));
  while (lines.Next(line)) {
    if (line.empty() || !IsTrimmed(line[0])) break;
    visit(Trim(line));
  }
}

// The field whose first line starts at `at` in `text`, sized before it is written: a Received
// field runs over several lines, and growing it line by line would take room for each.
std::string FieldFrom(std::string_view text, size_t at) {
  size_t size = 0;
  ForEachFieldLine(text, at, [&](std::string_view piece) { size += piece.size(); });
  std::string field;
  field.reserve(size);
  ForEachFieldLine(text, at,
                   [&](std::string_view piece) { field.append(piece.data(), piece.size()); });
  return field;
}

size_t LineStartBefore(std::string_view text, size_t at) {
  while (at > 0 && !IsBreak(text[at - 1])) --at;
  return at;
}

bool HoldsBreak(std::string_view name) {
  return name.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string FirstHeaderField(std::string_view block, std::string_view name) {
  block = UpToNul(block);
  if (block.empty()) return {};
  if (name.empty()) return FieldFrom(block, 0);
  // No line holds a break or a NUL, so no line can begin with a name that does.
  if (HoldsBreak(name) || name.find('\0') != std::string_view::npos) return {};
  for (size_t at = FindText(block, name); at != std::string_view::npos;
       at = FindText(block, name, at + 1)) {
    if (at == 0 || IsBreak(block[at - 1])) return FieldFrom(block, at);
  }
  return {};
}

std::string LastHeaderField(std::string_view block, std::string_view name) {
  block = UpToNul(block);
  if (block.empty()) return {};
  if (name.empty() || HoldsBreak(name)) {
    // Every line holds the empty name; none holds a break: the line rule decides.
    size_t last = 0;
    if (name.empty()) {
      LineWalker lines(block);
      std::string_view line;
      size_t start = 0;
      while (lines.Next(line)) {
        last = start;
        start = lines.Position();
      }
    }
    return FieldFrom(block, last);
  }
  // Forwards, sixteen places at a time: a search backwards compares the whole name at every
  // place, and the shipped DLL's memcmp (msvcrt's, under Wine) goes a byte at a time.
  size_t last = std::string_view::npos;
  for (size_t at = FindText(block, name); at != std::string_view::npos;
       at = FindText(block, name, at + 1))
    last = at;
  if (last == std::string_view::npos) return FieldFrom(block, 0);
  return FieldFrom(block, LineStartBefore(block, last));
}

}  // namespace message
}  // namespace qvx
