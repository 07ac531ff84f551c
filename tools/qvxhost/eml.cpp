// Message files for the stand-in host: the header is split from the body at the first empty
// line, multipart bodies are walked depth first, and the first plain-text part becomes the
// body text in code page 1251, converted by the system's charset converter (charset.hpp).
#include "qvxhost/eml.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "qvxhost/charset.hpp"
#include "qvxhost/unicode_forms.hpp"

namespace qvx {
namespace host {
namespace {

// Deeper nesting than any mail program writes; beyond it a part counts as an attachment, so
// that a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 32;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The end of the line that starts at `at`: the position of its LF, or the text's end.
size_t LineEnd(std::string_view text, size_t at) {
  const size_t lf = text.find('\n', at);
  return lf == std::string_view::npos ? text.size() : lf;
}

// A line without its CR before the LF.
std::string_view LineAt(std::string_view text, size_t at, size_t end) {
  std::string_view line = text.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

struct Split {
  std::string_view header;  // with the line breaks of its lines
  std::string_view body;
};

Split SplitAtEmptyLine(std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = LineEnd(bytes, at);
    if (LineAt(bytes, at, end).empty() && end < bytes.size())
      return {bytes.substr(0, at), bytes.substr(end + 1)};
    if (end == bytes.size()) break;
    at = end + 1;
  }
  return {bytes, {}};
}

// The unfolded value of the first field of that name (any letter case); empty when absent.
std::string FieldValue(std::string_view header, std::string_view name) {
  size_t at = 0;
  while (at < header.size()) {
    const size_t end = LineEnd(header, at);
    const std::string_view line = LineAt(header, at, end);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && !line.empty() && !IsBlank(line[0]) &&
        LowerText(TrimBlanks(line.substr(0, colon))) == name) {
      std::string value(line.substr(colon + 1));
      at = end + 1;
      while (at < header.size() && (header[at] == ' ' || header[at] == '\t')) {
        const size_t next = LineEnd(header, at);
        value.append(LineAt(header, at, next));
        at = next + 1;
      }
      return std::string(TrimBlanks(value));
    }
    at = end + 1;
  }
  return {};
}

struct ContentType {
  std::string type = "text";
  std::string subtype = "plain";
  std::string charset;  // empty when the part names none
  std::string boundary;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Appends `text` with each `escape` followed by two hex digits undone; an escape not followed by
// two hex digits stands for itself.
void AppendUnescaped(std::string& out, std::string_view text, char escape) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == escape && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
}

// Undoes the %XX escapes of an extended parameter value.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  AppendUnescaped(out, text, '%');
  return out;
}

// A parameter as its pieces are written: "name=v", "name*=charset'lang'v" or the numbered
// continuations "name*0=", "name*1*=" (RFC 2231).
struct ParameterPieces {
  std::string plain;  // the last one written, as for any parameter given twice
  std::map<int, std::pair<bool, std::string>> numbered;  // index: encoded, value
};

std::string Joined(const ParameterPieces& p) {
  if (p.numbered.empty()) return p.plain;
  std::string value;
  int expected = 0;
  for (const auto& [index, piece] : p.numbered) {
    if (index != expected++) break;  // a gap ends the value, as the continuations must count up
    std::string_view text = piece.second;
    if (piece.first && index == 0) {
      // charset'language'value: the value's own charset matters to no parameter read here.
      const size_t first = text.find('\'');
      const size_t second = first == std::string_view::npos ? first : text.find('\'', first + 1);
      if (second != std::string_view::npos) text.remove_prefix(second + 1);
    }
    value += piece.first ? PercentDecoded(text) : std::string(text);
  }
  return value;
}

// The field without its comments: "(...)" outside quotes, nested ones and "\)" inside included,
// as mail programs write them after a value ("charset=koi8-r (Russian)"). A comment stands for
// a blank.
std::string WithoutComments(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool quoted = false;
  int depth = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (depth > 0) {
      if (c == '\\')
        ++i;
      else if (c == '(')
        ++depth;
      else if (c == ')' && --depth == 0)
        out += ' ';
      continue;
    }
    if (quoted && c == '\\' && i + 1 < value.size()) {
      out += c;
      out += value[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (c == '(' && !quoted) {
      depth = 1;
      continue;
    }
    out += c;
  }
  return out;
}

// "type/subtype; name=value; name="quoted value"" with the names in any letter case.
ContentType ParseContentType(std::string_view field) {
  ContentType ct;
  const std::string uncommented = WithoutComments(field);
  const std::string_view value = uncommented;
  std::vector<std::string> pieces(1);
  char quote = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quote) {
      if (c == '\\' && i + 1 < value.size()) {
        pieces.back() += value[++i];
        continue;
      }
      if (c == '"') quote = 0;
      pieces.back() += c;
    } else if (c == '"') {
      quote = c;
      pieces.back() += c;
    } else if (c == ';') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  const std::string media = LowerText(TrimBlanks(pieces[0]));
  const size_t slash = media.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == media.size()) return ct;
  ct.type = std::string(TrimBlanks(std::string_view(media).substr(0, slash)));
  ct.subtype = std::string(TrimBlanks(std::string_view(media).substr(slash + 1)));
  std::map<std::string, ParameterPieces> parameters;
  for (size_t k = 1; k < pieces.size(); ++k) {
    const std::string_view piece = pieces[k];
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos) continue;
    std::string name = LowerText(TrimBlanks(piece.substr(0, eq)));
    std::string_view v = TrimBlanks(piece.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    const size_t star = name.find('*');
    if (star == std::string::npos) {
      parameters[name].plain = std::string(v);
      continue;
    }
    // "name*" alone is piece 0, encoded; "name*N" and "name*N*" are numbered pieces, the
    // latter encoded.
    std::string_view index_text = std::string_view(name).substr(star + 1);
    bool encoded = true;
    if (!index_text.empty()) {
      encoded = index_text.back() == '*';
      if (encoded) index_text.remove_suffix(1);
      if (index_text.empty() || index_text.size() > 3 ||
          index_text.find_first_not_of("0123456789") != std::string_view::npos)
        continue;
    }
    int index = 0;
    for (char c : index_text) index = index * 10 + (c - '0');
    parameters[name.substr(0, star)].numbered.emplace(index,
                                                      std::make_pair(encoded, std::string(v)));
  }
  if (auto it = parameters.find("charset"); it != parameters.end())
    ct.charset = LowerText(Joined(it->second));
  if (auto it = parameters.find("boundary"); it != parameters.end())
    ct.boundary = Joined(it->second);
  return ct;
}

// The parts of a multipart body: what lies between its delimiter lines. The line break before
// a delimiter belongs to the delimiter.
std::vector<std::string_view> MultipartParts(std::string_view body, std::string_view boundary) {
  std::vector<std::string_view> parts;
  const std::string dash = "--" + std::string(boundary);
  bool inside = false;
  size_t part_start = 0;
  size_t at = 0;
  while (at < body.size()) {
    const size_t end = LineEnd(body, at);
    const std::string_view line = LineAt(body, at, end);
    if (line.substr(0, dash.size()) == dash) {
      std::string_view rest = line.substr(dash.size());
      const bool closing = rest.substr(0, 2) == "--";
      if (closing) rest.remove_prefix(2);
      if (TrimBlanks(rest).empty()) {
        if (inside) {
          size_t part_end = at;
          if (part_end > part_start && body[part_end - 1] == '\n') --part_end;
          if (part_end > part_start && body[part_end - 1] == '\r') --part_end;
          parts.push_back(body.substr(part_start, part_end - part_start));
        }
        if (closing) return parts;
        inside = true;
        part_start = std::min(end + 1, body.size());
      }
    }
    at = end + 1;
  }
  if (inside) parts.push_back(body.substr(std::min(part_start, body.size())));
  return parts;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Every line break as CR LF, as the mail client's texts have them.
std::string CrLfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

struct Totals {
  bool has_body = false;
  std::string body_text;
  int64_t text_size = 0;
  int64_t attachment_size = 0;
};

std::string Decoded(std::string_view body, const std::string& encoding) {
  if (encoding == "quoted-printable") return DecodeQuotedPrintable(body);
  if (encoding == "base64") return DecodeBase64(body);
  return std::string(body);
}

// `in_digest`: the part belongs to a multipart/digest, where a part without a Content-Type is
// an enclosed message, not text.
void Walk(std::string_view header, std::string_view body, int depth, bool in_digest,
          Totals& totals) {
  const std::string content_type = FieldValue(header, "content-type");
  ContentType ct = ParseContentType(content_type);
  if (in_digest && content_type.empty()) {
    ct.type = "message";
    ct.subtype = "rfc822";
  }
  if (ct.type == "multipart" && !ct.boundary.empty() && depth < kMaxDepth) {
    for (std::string_view part : MultipartParts(body, ct.boundary)) {
      const Split split = SplitAtEmptyLine(part);
      Walk(split.header, split.body, depth + 1, ct.subtype == "digest", totals);
    }
    return;
  }
  const std::string encoding = LowerText(FieldValue(header, "content-transfer-encoding"));
  const std::string disposition = LowerText(FieldValue(header, "content-disposition"));
  const bool attached = disposition.rfind("attachment", 0) == 0;
  const std::string bytes = Decoded(body, encoding);
  if (ct.type != "text" || attached) {
    totals.attachment_size += static_cast<int64_t>(bytes.size());
    return;
  }
  totals.text_size += static_cast<int64_t>(bytes.size());
  if (ct.subtype == "plain" && !totals.has_body) {
    totals.has_body = true;
    // A part that names no charset is US-ASCII by the rules, yet mail programs that write UTF-8
    // often leave it out: bytes that are all well-formed UTF-8 are read as UTF-8.
    std::string charset = ct.charset;
    if (charset.empty())
      charset = FirstInvalidUtf8(bytes) == std::string_view::npos ? "utf-8" : "us-ascii";
    totals.body_text = CrLfLines(ToCp1251(bytes, charset));
  }
}

std::string_view WithoutEnvelope(std::string_view file_bytes) {
  if (file_bytes.substr(0, 5) != "From ") return file_bytes;
  const size_t end = LineEnd(file_bytes, 0);
  return end == file_bytes.size() ? std::string_view() : file_bytes.substr(end + 1);
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = LineEnd(text, at);
    std::string_view line = LineAt(text, at, end);
    // Blanks at a line's end were added on the way and are no part of the text.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    const bool soft = !line.empty() && line.back() == '=';
    if (soft) line.remove_suffix(1);
    AppendUnescaped(out, line, '=');
    if (end < text.size() && !soft) out += "\r\n";
    at = end + 1;
  }
  return out;
}

std::string DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  uint32_t bits = 0;
  int count = 0;
  // Padding ends a group, not the body: some mailers encode every line on its own.
  auto flush = [&] {
    if (count == 2) out += static_cast<char>(bits >> 4 & 0xFF);
    if (count == 3) {
      out += static_cast<char>(bits >> 10 & 0xFF);
      out += static_cast<char>(bits >> 2 & 0xFF);
    }
    bits = 0;
    count = 0;
  };
  for (char c : text) {
    if (c == '=') {
      flush();
      continue;
    }
    const int v = Base64Value(c);
    if (v < 0) continue;  // line breaks and other bytes outside the alphabet
    bits = bits << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(bits >> 16 & 0xFF);
      out += static_cast<char>(bits >> 8 & 0xFF);
      out += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  flush();
  return out;
}

std::vector<std::string_view> MboxMessages(std::string_view file_bytes) {
  if (file_bytes.substr(0, 5) != "From ") return {file_bytes};
  std::vector<std::string_view> messages;
  size_t start = 0;
  size_t empty_line = std::string_view::npos;  // where the line before this one began, if empty
  size_t at = 0;
  while (at < file_bytes.size()) {
    const size_t end = LineEnd(file_bytes, at);
    if (at > start && empty_line != std::string_view::npos && file_bytes.substr(at, 5) == "From ") {
      messages.push_back(file_bytes.substr(start, empty_line - start));
      start = at;
    }
    empty_line = LineAt(file_bytes, at, end).empty() ? at : std::string_view::npos;
    at = end + 1;
  }
  messages.push_back(file_bytes.substr(start));
  return messages;
}

EmlMessage ParseEml(std::string_view file_bytes) {
  EmlMessage m;
  file_bytes = WithoutEnvelope(file_bytes);
  const Split split = SplitAtEmptyLine(file_bytes);
  m.header_block = std::string(split.header);
  Totals totals;
  Walk(split.header, split.body, 0, false, totals);
  m.body_text = std::move(totals.body_text);
  m.header_size = static_cast<int64_t>(m.header_block.size());
  m.total_size = static_cast<int64_t>(file_bytes.size());
  m.text_size = totals.text_size;
  m.attachment_size = totals.attachment_size;
  return m;
}

}  // namespace host
}  // namespace qvx
