// The end of a text at its first NUL, and a line appended with its break.
#include "common/lines.hpp"

#include "common/byte_scan.hpp"

namespace qvx {

std::string_view UpToNul(std::string_view text) {
  if (text.empty()) return text;  // an empty view may carry no pointer at all
  const char* const end = text.data() + text.size();
  return text.substr(0, static_cast<size_t>(FindByte(text.data(), end, '\0') - text.data()));
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line.data(), line.size());
  out.append("\r\n", 2);
}

}  // namespace qvx
