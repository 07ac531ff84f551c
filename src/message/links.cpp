// Link extraction in one pass over the colons: every prefix ends in one, and its letters
// before the colon tell which prefix it is, if any. A prefix consists of link characters and
// the colons of a link lie inside it, so links come out in the order of the text.
#include "message/links.hpp"

#include <vector>

#include "common/byte_scan.hpp"

namespace qvx {
namespace message {
namespace {

// "!" to ":" (the punctuation, the digits and the colon), "@", "_", the ASCII letters, "~".
struct LinkCharacters {
  bool table[256] = {};
  constexpr LinkCharacters() {
    for (int c = 33; c <= 58; ++c) table[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
    table[static_cast<int>('@')] = table[static_cast<int>('_')] = table[static_cast<int>('~')] =
        true;
  }
};
constexpr LinkCharacters kLinkCharacters;

bool IsLinkCharacter(char c) { return kLinkCharacters.table[static_cast<unsigned char>(c)]; }

bool EndsWithIgnoringCase(std::string_view text, size_t end, std::string_view word) {
  if (end < word.size()) return false;
  const char* p = text.data() + end - word.size();
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = p[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != word[i]) return false;
  }
  return true;
}

constexpr std::string_view kPrefixWords[] = {"https", "http", "ftp"};

// Where the prefix that ends in the colon at `colon` begins, or npos when none does. At most
// one of them can: their letters before the colon differ.
size_t PrefixStart(std::string_view text, size_t colon) {
  for (std::string_view word : kPrefixWords)
    if (EndsWithIgnoringCase(text, colon, word)) return colon - word.size();
  return std::string_view::npos;
}

// Calls `visit(link)` for each link of the text, in the text's order.
template <typename Visit>
void ForEachLink(std::string_view text, Visit&& visit) {
  size_t from = 0;  // links begin here or later
  size_t at = 0;
  while (at < text.size()) {
    // Sixteen bytes at a time: msvcrt's memchr, under Wine, tests one byte at a time.
    const size_t colon = FindByteIn(text, ':', at);
    if (colon == std::string_view::npos) break;
    const size_t start = PrefixStart(text, colon);
    if (start == std::string_view::npos || start < from) {
      at = colon + 1;
      continue;
    }
    size_t end = colon + 1;
    while (end < text.size() && IsLinkCharacter(text[end])) ++end;
    visit(text.substr(start, end - start));
    from = at = end;
  }
}

}  // namespace

// One scan notes where each link stands; the result is then one allocation of its size, written
// from the notes. A second scan of the text would cost more than the notes: most of the time goes
// to the colons and the link characters, not to the links' bytes.
std::string LinksText(std::string_view text) {
  // Room for a link every 64 bytes, which mail seldom outgrows: one allocation at mail sizes.
  std::vector<std::string_view> links;
  links.reserve(text.size() / 64 + 8);
  size_t size = 0;
  ForEachLink(text, [&](std::string_view link) {
    size += (links.empty() ? 0 : 2) + link.size();
    links.push_back(link);
  });
  // Written in place, each link by the short-copy helper: an append, or a call of msvcrt's
  // memcpy, for each of some hundred thousand short links costs more than their bytes.
  std::string out(size, '\0');
  char* to = &out[0];
  for (size_t i = 0; i < links.size(); ++i) {
    if (i > 0) {
      *to++ = '\r';
      *to++ = '\n';
    }
    CopyBytes(to, links[i].data(), links[i].size());
    to += links[i].size();
  }
  return out;
}

}  // namespace message
}  // namespace qvx
