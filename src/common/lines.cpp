// The end of a text at its first NUL, and a line appended with its break.
#include "common/lines.hpp"

#include <cstring>

namespace qvx {

std::string_view UpToNul(std::string_view text) {
  if (text.empty()) return text;  // an empty view may carry no pointer at all
  const void* nul = std::memchr(text.data(), '\0', text.size());
  if (nul == nullptr) return text;
  return text.substr(0, static_cast<const char*>(nul) - text.data());
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line.data(), line.size());
  out.append("\r\n", 2);
}

}  // namespace qvx
