// Message files for the stand-in host: the header is split from the body at the first empty
// line, multipart bodies are walked depth first, and the first plain-text part becomes the
// body text in code page 1251. Portable code: the host's conversions through Windows are not
// used, so the reader reads the same on every system.
#include "qvxhost/eml.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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
  std::string charset = "us-ascii";
  std::string boundary;
};

// "type/subtype; name=value; name="quoted value"" with the names in any letter case.
ContentType ParseContentType(std::string_view value) {
  ContentType ct;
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
  for (size_t k = 1; k < pieces.size(); ++k) {
    const std::string_view piece = pieces[k];
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string name = LowerText(TrimBlanks(piece.substr(0, eq)));
    std::string_view v = TrimBlanks(piece.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (name == "charset") ct.charset = LowerText(v);
    if (name == "boundary") ct.boundary = std::string(v);
  }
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

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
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

// Unicode of the upper halves of the single-byte charsets; 0 where a byte names nothing.
constexpr std::array<char16_t, 128> kCp1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr std::array<char16_t, 128> kKoi8r = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C, 0x2580,
    0x2584, 0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550, 0x2551, 0x2552, 0x0451,
    0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, 0x2566, 0x2567, 0x2568, 0x2569,
    0x256A, 0x256B, 0x256C, 0x00A9, 0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441,
    0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A};

// ISO-8859-5 is regular: the Cyrillic block in order from A1, with four exceptions.
char32_t Iso88595(unsigned char b) {
  if (b < 0xA0) return b;  // the C1 controls, which cp1251 lacks
  switch (b) {
    case 0xA0:
      return 0x00A0;
    case 0xAD:
      return 0x00AD;
    case 0xF0:
      return 0x2116;
    case 0xFD:
      return 0x00A7;
    default:
      return 0x0401 + (b - 0xA1);
  }
}

// Unicode characters of cp1251's upper half, sorted, for the way back.
const std::vector<std::pair<char32_t, char>>& Cp1251Back() {
  static const std::vector<std::pair<char32_t, char>> table = [] {
    std::vector<std::pair<char32_t, char>> t;
    for (size_t i = 0; i < kCp1251.size(); ++i)
      if (kCp1251[i] != 0) t.emplace_back(kCp1251[i], static_cast<char>(0x80 + i));
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

char FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  const auto& table = Cp1251Back();
  auto it =
      std::lower_bound(table.begin(), table.end(), cp,
                       [](const std::pair<char32_t, char>& e, char32_t v) { return e.first < v; });
  return it != table.end() && it->first == cp ? it->second : '?';
}

std::string FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte-order mark shows nothing
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int extra = b >= 0xF0 && b <= 0xF4   ? 3
                : b >= 0xE0 && b <= 0xEF ? 2
                : b >= 0xC2 && b <= 0xDF ? 1
                                         : -1;
    char32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
    bool valid = extra > 0 && text.size() - i > static_cast<size_t>(extra);
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = cp << 6 | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if (valid && ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                  (cp >= 0xD800 && cp <= 0xDFFF)))
      valid = false;
    if (valid) {
      out += FromUnicode(cp);
      i += static_cast<size_t>(extra) + 1;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string FromSingleByte(std::string_view text, char32_t (*upper)(unsigned char)) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    out += b < 0x80 ? c : FromUnicode(upper(b));
  }
  return out;
}

char32_t Koi8r(unsigned char b) { return kKoi8r[b - 0x80]; }
char32_t Ascii(unsigned char) { return 0xFFFD; }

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

void Walk(std::string_view header, std::string_view body, int depth, Totals& totals) {
  const ContentType ct = ParseContentType(FieldValue(header, "content-type"));
  if (ct.type == "multipart" && !ct.boundary.empty() && depth < kMaxDepth) {
    for (std::string_view part : MultipartParts(body, ct.boundary)) {
      const Split split = SplitAtEmptyLine(part);
      Walk(split.header, split.body, depth + 1, totals);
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
    totals.body_text = CrLfLines(ToCp1251(bytes, ct.charset));
  }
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
    for (size_t i = 0; i < line.size(); ++i) {
      // An "=" not followed by two hex digits stands for itself.
      if (line[i] == '=' && i + 2 < line.size()) {
        const int hi = HexValue(line[i + 1]);
        const int lo = HexValue(line[i + 2]);
        if (hi >= 0 && lo >= 0) {
          out += static_cast<char>(hi * 16 + lo);
          i += 2;
          continue;
        }
      }
      out += line[i];
    }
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

std::string ToCp1251(std::string_view text, std::string_view charset) {
  const std::string name = LowerText(charset);
  if (name == "windows-1251" || name == "cp1251" || name == "x-cp1251") return std::string(text);
  if (name == "utf-8" || name == "utf8") return FromUtf8(text);
  if (name == "koi8-r") return FromSingleByte(text, &Koi8r);
  if (name == "iso-8859-5" || name == "iso8859-5" || name == "iso_8859-5")
    return FromSingleByte(text, &Iso88595);
  // US-ASCII, and any charset not known here: only its ASCII characters are certain.
  return FromSingleByte(text, &Ascii);
}

EmlMessage ParseEml(std::string_view file_bytes) {
  EmlMessage m;
  const Split split = SplitAtEmptyLine(file_bytes);
  m.header_block = std::string(split.header);
  Totals totals;
  Walk(split.header, split.body, 0, totals);
  m.body_text = std::move(totals.body_text);
  m.header_size = static_cast<int64_t>(m.header_block.size());
  m.total_size = static_cast<int64_t>(file_bytes.size());
  m.text_size = totals.text_size;
  m.attachment_size = totals.attachment_size;
  return m;
}

}  // namespace host
}  // namespace qvx
