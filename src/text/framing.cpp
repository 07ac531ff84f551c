// The block is described line by line (how many fill bytes go before and after the framed line
// and how much of it is kept), sized, and then written once.
//
// The fill lines above and below are added by joining the lines and splitting them again each
// time. Joining then splitting a text only normalises it: it ends at its first NUL, every break
// becomes CR LF and a last line gets one. A text that ends in a CR LF and holds no NUL splits
// apart at that break, so normalising it and what follows it can be done separately; the
// repeated rounds therefore come down to one normalised copy of the block with the normalised
// fill lines before and after it, in time linear in the result.
#include "text/framing.hpp"

#include <algorithm>
#include <cstring>

#include "common/byte_scan.hpp"
#include "text/text_limits.hpp"

namespace qvx {
namespace text {
namespace {

// One line of the block: `before` fill bytes, the framed line, `after` fill bytes, of which
// the first `keep` bytes stay. Empty text lines keep only their fill.
struct Layout {
  bool framed;
  uint64_t before;
  uint64_t after;
  uint64_t keep;
};

bool EndsWithCrLf(std::string_view a, std::string_view b, std::string_view c) {
  char last[2] = {0, 0};
  int have = 0;
  for (std::string_view piece : {c, b, a}) {
    for (size_t i = piece.size(); i > 0 && have < 2; --i) last[have++] = piece[i - 1];
  }
  return have == 2 && last[1] == '\r' && last[0] == '\n';
}

class Block {
 public:
  explicit Block(const FillLayout& layout) : layout_(layout), width_(layout.width) {}

  Layout LayOut(std::string_view line) const {
    const uint64_t width = width_ > 0 ? static_cast<uint64_t>(width_) : 0;
    if (line.empty()) return {false, width, 0, width};
    const uint64_t length =
        uint64_t{layout_.lead_in.size()} + line.size() + layout_.lead_out.size();
    if (length < width) {
      const uint64_t pad = width - length;
      switch (layout_.justify) {
        case 1:
          return {true, 0, pad, width};
        case 2:
          return {true, pad, 0, width};
        default:
          // Each fill byte goes to the end while the line's length is even, to the start
          // while it is odd; so the first one's side gets the odd one out.
          if (length % 2 == 0) return {true, pad / 2, pad - pad / 2, width};
          return {true, pad - pad / 2, pad / 2, width};
      }
    }
    const bool cut = length > width && EndsWithCrLf(layout_.lead_in, line, layout_.lead_out);
    return {true, 0, 0, cut ? width : length};
  }

  // Sum of the lines' sizes, each with its CR LF.
  uint64_t JoinedSize(std::string_view text) const {
    uint64_t size = 0;
    ForEachLine(text, [&](std::string_view line) {
      size += LayOut(line).keep + 2;
      if (size > kMaxTextBytes) throw ResultTooLarge();
    });
    return size;
  }

  // Writes the joined lines, JoinedSize(text) bytes, from `p` on.
  char* WriteJoined(char* p, std::string_view text) const {
    ForEachLine(text, [&](std::string_view line) {
      const Layout l = LayOut(line);
      uint64_t room = l.keep;
      // A line's pieces are short: they are written in place rather than by calls of msvcrt's
      // memset and memcpy, whose call costs more than the bytes.
      auto fill = [&](uint64_t n) {
        n = std::min(n, room);
        if (n > 16) {
          std::memset(p, layout_.fill, static_cast<size_t>(n));
        } else {
          for (uint64_t i = 0; i < n; ++i) p[i] = layout_.fill;
        }
        p += n;
        room -= n;
      };
      auto piece = [&](std::string_view bytes) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes.size(), room));
        CopyBytes(p, bytes.data(), n);
        p += n;
        room -= n;
      };
      fill(l.before);
      if (l.framed) {
        piece(layout_.lead_in);
        piece(line);
        piece(layout_.lead_out);
      }
      fill(l.after);
      p[0] = '\r';
      p[1] = '\n';
      p += 2;
    });
    return p;
  }

  void AppendJoined(std::string& out, std::string_view text, uint64_t joined_size) const {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(joined_size));
    if (joined_size > 0) WriteJoined(&out[at], text);
  }

  // Appends the joined lines up to their first fill byte, which a NUL fill makes the end of the
  // text once it is split: however wide the block, only what stands before it is written.
  void AppendBeforeFill(std::string& out, std::string_view text) const {
    bool met = false;
    ForEachLine(text, [&](std::string_view line) {
      if (met) return;
      const Layout l = LayOut(line);
      if (l.before > 0 && l.keep > 0) {
        met = true;
        return;
      }
      uint64_t room = l.keep;
      const uint64_t framed =
          l.framed ? uint64_t{layout_.lead_in.size()} + line.size() + layout_.lead_out.size() : 0;
      if (uint64_t{out.size()} + std::min(framed, room) + 2 > kMaxTextBytes) throw ResultTooLarge();
      for (std::string_view piece : {layout_.lead_in, line, layout_.lead_out}) {
        if (!l.framed) break;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), room));
        out.append(piece.data(), n);
        room -= n;
      }
      if (room > 0) {
        met = true;
        return;
      }
      out.append("\r\n", 2);
    });
  }

  // Whether the joined lines are already split and joined: no byte that the block adds is a
  // line break or a NUL, and the text's own lines hold none.
  bool JoinsPlainly() const {
    auto plain = [](std::string_view bytes) {
      return bytes.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    };
    return plain(std::string_view(&layout_.fill, 1)) && plain(layout_.lead_in) &&
           plain(layout_.lead_out);
  }

 private:
  const FillLayout& layout_;
  int64_t width_;
};

// The fill line, alone or followed by CR LF, as joining and splitting leave it: a NUL fill
// leaves nothing, a CR or LF fill one empty line per byte.
uint64_t NormalisedFillSize(char fill, int32_t width, bool with_break) {
  if (width <= 0) return with_break ? 2 : 0;
  if (fill == '\0') return 0;
  const uint64_t w = static_cast<uint64_t>(width);
  if (fill == '\r' || fill == '\n') return 2 * (w + (with_break ? 1 : 0));
  return w + 2;
}

void AppendNormalisedFill(std::string& out, char fill, int32_t width, bool with_break) {
  if (width <= 0) {
    if (with_break) out.append("\r\n", 2);
    return;
  }
  if (fill == '\0') return;
  if (fill == '\r' || fill == '\n') {
    for (int64_t i = 0; i < int64_t{width} + (with_break ? 1 : 0); ++i) out.append("\r\n", 2);
    return;
  }
  out.append(static_cast<size_t>(width), fill);
  out.append("\r\n", 2);
}

}  // namespace

std::string Fill(const FillLayout& layout) {
  std::string_view chosen = layout.text;
  if (!layout.delimiter.empty()) {
    const size_t at = FindText(layout.text, layout.delimiter);
    chosen = layout.text.substr(0, at == std::string_view::npos ? 0 : at);
  }
  std::string out;
  // A fill line of NULs in front of the block ends the text at once, and every later round
  // finds nothing before its NUL.
  if (layout.lines_above > 0 && layout.fill == '\0' && layout.width > 0) return out;
  const Block block(layout);
  // Fill lines of NULs below add nothing once split, and the block ends at its first NUL.
  if (layout.lines_below > 0 && layout.fill == '\0' && layout.width > 0) {
    std::string before_fill;
    block.AppendBeforeFill(before_fill, chosen);
    uint64_t size = 0;
    ForEachLine(before_fill, [&](std::string_view line) { size += line.size() + 2; });
    ReserveResult(out, size);
    ForEachLine(before_fill, [&](std::string_view line) { AppendLine(out, line); });
    return out;
  }
  const uint64_t joined_size = block.JoinedSize(chosen);
  if (layout.lines_above <= 0 && layout.lines_below <= 0) {
    ReserveResult(out, joined_size);
    block.AppendJoined(out, chosen, joined_size);
    return out;
  }

  // Normalising plainly joined lines leaves them as they are, so they go straight in.
  const bool plain = block.JoinsPlainly();
  std::string joined;
  uint64_t normalised_size = joined_size;
  if (!plain) {
    ReserveResult(joined, joined_size);
    block.AppendJoined(joined, chosen, joined_size);
    normalised_size = 0;
    ForEachLine(joined, [&](std::string_view line) { normalised_size += line.size() + 2; });
  }

  // Counts are compared before they are stepped: the host may pass any 32-bit value.
  const uint64_t full_lines = (layout.lines_above > 0 ? uint64_t(layout.lines_above) : 0) +
                              (layout.lines_below > 1 ? uint64_t(layout.lines_below) - 1 : 0);
  const uint64_t full_size = NormalisedFillSize(layout.fill, layout.width, true);
  const uint64_t last_size =
      layout.lines_below > 0 ? NormalisedFillSize(layout.fill, layout.width, false) : 0;
  ReserveResult(out, normalised_size + last_size + Times(full_lines, full_size));

  const bool any_full = full_size > 0;
  for (int32_t i = 0; any_full && i < layout.lines_above; ++i)
    AppendNormalisedFill(out, layout.fill, layout.width, true);
  if (plain)
    block.AppendJoined(out, chosen, joined_size);
  else
    ForEachLine(joined, [&](std::string_view line) { AppendLine(out, line); });
  for (int32_t i = 1; any_full && i < layout.lines_below; ++i)
    AppendNormalisedFill(out, layout.fill, layout.width, true);
  if (layout.lines_below > 0) AppendNormalisedFill(out, layout.fill, layout.width, false);
  return out;
}

}  // namespace text
}  // namespace qvx
