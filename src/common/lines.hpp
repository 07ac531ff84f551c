// The one line rule every family shares, and the one walker that applies it: CR LF, lone CR
// and lone LF each end a line, a break at the very end opens no empty line, and a NUL byte ends
// the text. Lines are views into the text, their breaks found sixteen bytes at a time, so that
// long texts are walked at memory speed and no list of lines is built.
#pragma once

#include <string>
#include <string_view>

#include "common/byte_scan.hpp"

namespace qvx {

// The text up to its first NUL byte.
std::string_view UpToNul(std::string_view text);

// The lines of a text one at a time.
class LineWalker {
 public:
  // The text must already end at its first NUL (see UpToNul).
  explicit LineWalker(std::string_view text)
      : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

  // The next line and whether its break is CR LF; false after the last line.
  bool Next(std::string_view& line, bool& crlf) {
    if (p_ >= end_) return false;
    // The next CR or LF, sixteen bytes at a time (see common/byte_scan.hpp).
    const char* at = FindLineBreak(p_, end_);
    line = std::string_view(p_, static_cast<size_t>(at - p_));
    crlf = at != end_ && at[0] == '\r' && at + 1 < end_ && at[1] == '\n';
    p_ = at == end_ ? end_ : at + (crlf ? 2 : 1);
    return true;
  }
  bool Next(std::string_view& line) {
    bool crlf;
    return Next(line, crlf);
  }

  // Where the next line starts.
  size_t Position() const { return static_cast<size_t>(p_ - begin_); }

 private:
  const char* begin_;
  const char* p_;
  const char* end_;
};

// Calls `visit(line)` for each line of `text` up to its first NUL.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  LineWalker lines(UpToNul(text));
  std::string_view line;
  while (lines.Next(line)) visit(line);
}

// The line followed by CR LF.
void AppendLine(std::string& out, std::string_view line);

}  // namespace qvx
