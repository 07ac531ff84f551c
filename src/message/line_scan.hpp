// Lines of a text one at a time, by the shared line rule (CR LF, lone CR and lone LF end a
// line; a break at the very end opens no further line), found with memchr so that long texts
// are walked at memory speed and no list of lines is built.
#pragma once

#include <cstring>
#include <string_view>

namespace qvx {
namespace message {

class LineScanner {
 public:
  // The text must already end at its first NUL.
  explicit LineScanner(std::string_view text) : text_(text) {}

  // The next line and whether its break is CR LF; false after the last line.
  bool Next(std::string_view& line, bool& crlf) {
    if (at_ >= text_.size()) return false;
    const size_t cr = NextOf('\r', next_cr_);
    const size_t lf = NextOf('\n', next_lf_);
    const size_t end = cr < lf ? cr : lf;
    line = text_.substr(at_, end - at_);
    crlf = end == cr && cr + 1 < text_.size() && text_[cr + 1] == '\n';
    at_ = end == text_.size() ? end : end + (crlf ? 2 : 1);
    return true;
  }
  bool Next(std::string_view& line) {
    bool crlf;
    return Next(line, crlf);
  }

  // Where the next line starts.
  size_t Position() const { return at_; }

 private:
  // The first `c` at or after the current position, remembered until passed, so that a
  // character that never comes is searched for once, not once per line.
  size_t NextOf(char c, size_t& cached) {
    if (cached == kUnknown || cached < at_) {
      const void* p = std::memchr(text_.data() + at_, c, text_.size() - at_);
      cached = p ? static_cast<size_t>(static_cast<const char*>(p) - text_.data()) : text_.size();
    }
    return cached;
  }

  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  std::string_view text_;
  size_t at_ = 0;
  size_t next_cr_ = kUnknown;
  size_t next_lf_ = kUnknown;
};

}  // namespace message
}  // namespace qvx
