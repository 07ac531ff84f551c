// Link extraction in one pass: a link starts where a prefix matches and runs while link
// characters follow. The prefixes consist of link characters, so a link always ends past its
// start and the scan never looks at a byte twice for the same purpose.
#include "message/links.hpp"

#include "common/cp1251_case.hpp"

namespace qvx {
namespace message {
namespace {

bool IsLinkCharacter(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  return (c >= 33 && c <= 58) || c == '@' || c == '_' || c == '~' || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z');
}

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[at + i]) != prefix[i]) return false;
  return true;
}

bool LinkStartsAt(std::string_view text, size_t at) {
  const char first = LowerAscii(text[at]);
  if (first != 'h' && first != 'f') return false;
  return StartsWithIgnoringCase(text, at, "http:") || StartsWithIgnoringCase(text, at, "https:") ||
         StartsWithIgnoringCase(text, at, "ftp:");
}

}  // namespace

std::string LinksText(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (!LinkStartsAt(text, i)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && IsLinkCharacter(text[i])) ++i;
    if (!out.empty()) out.append("\r\n");
    out.append(text.substr(start, i - start));
  }
  return out;
}

}  // namespace message
}  // namespace qvx
