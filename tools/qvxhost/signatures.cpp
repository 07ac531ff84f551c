// The entries of the info document as plain text: tags dropped, the few entities it uses
// undone, then each "%NAME(...) —" or "%NAME —" read as a signature.
#include "qvxhost/signatures.hpp"

namespace qvx {
namespace host {
namespace {

// Reduces the info HTML to plain cp1251 text, then scans it for percent signs and keeps those
// names that a dash follows, directly or after a parameter list. PlainText turns the dash entities
// into the same byte as kDash, so one comparison covers each spelling. Count turns a parameter
// list into its least and most number of arguments.
constexpr char kDash = '\x97';  // "—" in cp1251

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string PlainText(std::string_view html) {
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&quot;", "\""}, {"&amp;", "&"},      {"&lt;", "<"},       {"&gt;", ">"},
      {"&nbsp;", " "},  {"&mdash;", "\x97"}, {"&#8212;", "\x97"}, {"&#151;", "\x97"}};
  std::string out;
  out.reserve(html.size());
  for (size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      const size_t close = html.find('>', i);
      // An unclosed tag ends the text here; what was gathered before it is kept.
      if (close == std::string_view::npos) break;
      i = close + 1;
      continue;
    }
    bool replaced = false;
    if (html[i] == '&')
      for (const auto& [entity, text] : kEntities)
        if (html.substr(i, entity.size()) == entity) {
          out.append(text);
          // Stepping past the whole entity means its replacement is not read again: "&amp;lt;"
          // gives "&lt;", not "<".
          i += entity.size();
          replaced = true;
          break;
        }
    if (!replaced) out += html[i++];
  }
  return out;
}

// Counts the parameters of "a, [b], [c]" or "a, b, ...".
Signature Count(std::string_view list) {
  Signature s;
  s.written = std::string(list);
  size_t start = 0;
  int brackets = 0;
  bool optional = false;
  for (size_t i = 0; i <= list.size(); ++i) {
    // A comma is imagined after the end so that the last parameter is counted too. "a, [b], [c]"
    // gives least 1 and most 3; "a, b, ..." gives least 2 and most kAny.
    const char c = i < list.size() ? list[i] : ',';
    if (c == '[') ++brackets, optional = true;
    if (c == ']') --brackets;
    if (c != ',' || brackets > 0) continue;
    std::string_view piece = list.substr(start, i - start);
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
    start = i + 1;
    if (piece == "..." || piece == "\x85") {  // "…" in cp1251
      s.most = Signature::kAny;
      continue;
    }
    if (piece.empty()) continue;
    // kAny is the largest size_t, so adding to it would wrap to 0.
    if (s.most != Signature::kAny) ++s.most;
    if (!optional) ++s.least;
    optional = false;
  }
  return s;
}

}  // namespace

std::map<std::string, Signature> ReadSignatures(std::string_view info_html) {
  const std::string text = PlainText(info_html);
  std::map<std::string, Signature> out;
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    size_t i = at + 1;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    if (i == at + 1) continue;
    std::string name = text.substr(at + 1, i - at - 1);
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    std::string_view list;
    bool has_list = false;
    if (i < text.size() && text[i] == '(') {
      const size_t close = text.find(')', i);
      // Without a closing parenthesis the scan stops, keeping the entries found so far.
      if (close == std::string::npos) break;
      list = std::string_view(text).substr(i + 1, close - i - 1);
      has_list = true;
      i = close + 1;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A name with no dash after it is a mention in running text, not an entry.
    if (i >= text.size() || text[i] != kDash) continue;
    // emplace leaves an existing key alone, which is what keeps the first entry of a repeated
    // name.
    out.emplace(name, has_list ? Count(list) : Signature{});
  }
  return out;
}

}  // namespace host
}  // namespace qvx
