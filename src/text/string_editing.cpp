// String editing: replacement by rescanning only what a replacement can change, and the simple
// line and byte rewrites, each built into one reserved result.
#include "text/string_editing.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/byte_scan.hpp"
#include "common/cp1251_case.hpp"
#include "common/cp1251_text.hpp"
#include "common/trim.hpp"

namespace qvx {
namespace text {
namespace {

std::string ReplaceCounted(std::string_view text, char c, std::string_view with, uint64_t size);

std::string ErrorThenText(std::string_view message, std::string_view text) {
  std::string out;
  ReserveResult(out, uint64_t{message.size()} + 2 + text.size());
  out.append(message.data(), message.size());
  out.append("\r\n", 2);
  out.append(text.data(), text.size());
  return out;
}

// A matcher for one search text: its state is the length of the longest end of the bytes seen
// so far that begins the search text. Reaching the full length is an occurrence.
class Matcher {
 public:
  explicit Matcher(std::string_view find) : find_(find) {
    // Search texts are mostly words: theirs fit in the matcher itself, and a call takes no room
    // for them.
    if (find.size() > kInline) {
      longer_.resize(find.size());
      border_ = longer_.data();
    }
    border_[0] = 0;
    uint32_t k = 0;
    for (size_t i = 1; i < find.size(); ++i) {
      while (k > 0 && find[i] != find[k]) k = border_[k - 1];
      if (find[i] == find[k]) ++k;
      border_[i] = k;
    }
  }
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  size_t Step(size_t state, char c) const {
    while (state > 0 && find_[state] != c) state = border_[state - 1];
    return find_[state] == c ? state + 1 : 0;
  }

  // The state after `bytes`, which hold no occurrence. Only the last length-1 bytes can start
  // a partial match, so only they are read.
  size_t StateAfter(std::string_view bytes) const {
    const size_t keep = find_.size() - 1;
    if (bytes.size() > keep) bytes.remove_prefix(bytes.size() - keep);
    size_t state = 0;
    for (char c : bytes) state = Step(state, c);
    return state;
  }

 private:
  static constexpr size_t kInline = 64;
  std::string_view find_;
  uint32_t inline_[kInline];
  std::vector<uint32_t> longer_;
  uint32_t* border_ = inline_;
};

// A byte string grown and shrunk at its end by plain stores: the replacement loop pushes and
// pops single bytes far too often for the string's own checked calls.
class ByteStack {
 public:
  // No room is taken for a capacity of 0 until the first byte comes: most calls never push one.
  explicit ByteStack(size_t capacity) : bytes_(capacity, '\0') {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char back() const { return bytes_[size_ - 1]; }
  std::string_view view() const { return std::string_view(bytes_.data(), size_); }

  void push_back(char c) {
    if (size_ == bytes_.size()) Grow(1);
    bytes_[size_++] = c;
  }
  void append(const char* p, size_t n) {
    if (bytes_.size() - size_ < n) Grow(n);
    if (n > 0) std::memcpy(&bytes_[size_], p, n);
    size_ += n;
  }
  // Appends p[0, n) last byte first.
  void append_reversed(const char* p, size_t n) {
    if (bytes_.size() - size_ < n) Grow(n);
    for (size_t i = 0; i < n; ++i) bytes_[size_ + i] = p[n - 1 - i];
    size_ += n;
  }
  void pop_back() { --size_; }
  void shrink_by(size_t n) { size_ -= n; }

  std::string Take() && {
    bytes_.resize(size_);
    return std::move(bytes_);
  }

 private:
  void Grow(size_t more) { bytes_.resize(std::max({bytes_.size() * 2, size_ + more, size_t{16}})); }

  std::string bytes_;
  size_t size_ = 0;
};

}  // namespace

// The text is kept as three parts: `out`, which holds no occurrence; `pending`, replacement
// bytes still to be scanned (last byte next); and the unscanned rest of `text`. An occurrence
// therefore completes only while a byte is scanned, and the first to complete is the leftmost
// one of the whole text. Replacing it takes the occurrence off the end of `out` and scans the
// replacement next, so only bytes that a replacement can combine with are looked at again.
std::string Replace(std::string_view text, std::string_view find, std::string_view with,
                    const ReplaceLimits& limits) {
  const std::string_view kFindInReplacement =
      QVX_TEXT("Ошибка! Строка замены не может содержать в себе строку поиска!");
  const std::string_view kRunaway =
      QVX_TEXT("Ошибка! Замена зацикливается: текст растёт без конца!");
  const std::string_view kTooManySteps = QVX_TEXT("Ошибка! Замена требует слишком много шагов!");
  if (find.empty()) return std::string(text);
  if (FindText(with, find) != std::string_view::npos)
    return ErrorThenText(kFindInReplacement, text);

  const Matcher matcher(find);
  const size_t f = find.size();
  const size_t with_state = matcher.StateAfter(with);  // with holds no occurrence
  if (f == 1) {
    // A single byte that the replacement does not hold (an empty one holds none): no occurrence
    // can take in a byte of a replacement, so each of the text's own is replaced (or deleted)
    // where it stands, in one pass. A longer
    // replacement lengthens the text at every step, so the last step passes the bound if any
    // does; nothing is looked at again, so the steps are never too many.
    const uint64_t count = CountByte(text.data(), text.data() + text.size(), find[0]);
    if (count == 0) return std::string(text);
    const uint64_t size = uint64_t{text.size()} - count + count * with.size();
    if (with.size() > 1 && size > limits.max_bytes) return ErrorThenText(kRunaway, text);
    // Counted already: the text is not scanned for the byte a second time.
    if (size <= kMaxTextBytes) return ReplaceCounted(text, find[0], with, size);
  }

  // Only a first guess at the room: the text being built is bounded as it grows.
  const uint64_t expected = with.size() > f ? text.size() + text.size() / 4 : text.size();
  ByteStack out(static_cast<size_t>(std::min<uint64_t>(expected, kMaxTextBytes)));
  ByteStack pending(0);
  uint64_t total = text.size();  // size of the whole rebuilt text
  // A replacement no longer than the search text never lengthens the text, and each one moves
  // it strictly one way (shorter, or at the same length in the order of bytes), so the run ends.
  // A longer one lengthens it at every step: past the bound it can only go on growing.
  const bool grows = with.size() > f;
  uint64_t rescanned = 0;
  bool too_many_steps = false;
  size_t state = 0;
  size_t pos = 0;      // next byte of `text` to scan
  size_t flushed = 0;  // text[flushed, pos) is scanned and belongs after `out`

  // Called with an occurrence at the end of `out`; false when the run is taken as endless.
  auto replace_last = [&]() {
    for (;;) {
      out.shrink_by(f);
      total = total - f + with.size();
      if (grows && total > limits.max_bytes) return false;
      rescanned += f - 1;
      size_t s = matcher.StateAfter(out.view());
      if (s == 0) {
        // From a fresh start the replacement cannot complete an occurrence: take it whole.
        out.append(with.data(), with.size());
        state = with_state;
        return true;
      }
      size_t i = 0;
      while (i < with.size()) {
        out.push_back(with[i]);
        s = matcher.Step(s, with[i++]);
        if (s == f) break;
      }
      rescanned += i;
      if (rescanned > limits.max_rescan) {
        too_many_steps = true;
        return false;
      }
      if (s != f) {
        state = s;
        return true;
      }
      // The replacement's start completed an occurrence with the bytes before it: its rest is
      // scanned after that occurrence's replacement.
      pending.append_reversed(with.data() + i, with.size() - i);
    }
  };

  auto failure = [&] { return ErrorThenText(too_many_steps ? kTooManySteps : kRunaway, text); };

  const char first = find[0];
  for (;;) {
    if (!pending.empty()) {
      const char c = pending.back();
      pending.pop_back();
      out.push_back(c);
      state = matcher.Step(state, c);
      ++rescanned;
      if (state == f && !replace_last()) return failure();
      continue;
    }
    if (pos >= text.size()) break;
    if (state == 0) {
      pos = FindByteIn(text, first, pos);
      if (pos == std::string_view::npos) break;
    }
    state = matcher.Step(state, text[pos++]);
    if (state == f) {
      out.append(text.data() + flushed, pos - flushed);
      flushed = pos;
      if (!replace_last()) return failure();
    }
  }
  out.append(text.data() + flushed, text.size() - flushed);
  return std::move(out).Take();
}

std::string ReplaceChar(std::string_view text, char c, std::string_view with) {
  const uint64_t hits = CountByte(text.data(), text.data() + text.size(), c);
  const uint64_t size = text.size() - hits + Times(hits, with.size());
  if (size > kMaxTextBytes) throw ResultTooLarge();
  if (hits == 0) return std::string(text);
  return ReplaceCounted(text, c, with, size);
}

namespace {

// `text` with each of its `c`, of which it holds at least one, replaced by `with`: `size` bytes,
// within the limit.
std::string ReplaceCounted(std::string_view text, char c, std::string_view with, uint64_t size) {
  const size_t n = text.size();
  const char* const in = text.data();
  if (with.size() > 8) {
    std::string out(static_cast<size_t>(size), '\0');
    char* p = &out[0];
    size_t start = 0;
    for (;;) {
      const size_t at = FindByteIn(text, c, start);
      if (at == std::string_view::npos) break;
      std::memcpy(p, in + start, at - start);
      p += at - start;
      std::memcpy(p, with.data(), with.size());
      p += with.size();
      start = at + 1;
    }
    std::memcpy(p, in + start, n - start);
    return out;
  }
  uint64_t padded = 0;
  std::memcpy(&padded, with.data(), with.size());
  std::string out(static_cast<size_t>(size) + 8, '\0');
  char* p = &out[0];
  const char* q = in;
  const char* const end = in + n;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // A short replacement: the hits of eight bytes at a time are found in a register, lowest
  // byte first, and the bytes between hits are copied in eight-byte pieces. Pieces may write
  // past what stays and read up to seven bytes past a hit: the next write covers the first,
  // eight spare bytes at the end keep them in bounds, and the loop stops sixteen bytes short
  // of the end for the second.
  const uint64_t ones = 0x0101010101010101u;
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t pattern = ones * static_cast<unsigned char>(c);
  const char* from = in;  // first byte not yet written
  for (; end - q >= 16; q += 8) {
    uint64_t w;
    std::memcpy(&w, q, 8);
    const uint64_t x = w ^ pattern;
    // The top bit of every byte of x that is zero, and of no other.
    uint64_t hits = ~(((x & low7) + low7) | x | low7);
    while (hits != 0) {
      const char* const at = q + (__builtin_ctzll(hits) >> 3);
      for (const char* r = from; r < at; r += 8, p += 8) std::memcpy(p, r, 8);
      p -= (8 - (at - from) % 8) % 8;
      std::memcpy(p, &padded, 8);
      p += with.size();
      from = at + 1;
      hits &= hits - 1;
    }
  }
  std::memcpy(p, from, static_cast<size_t>(q - from));
  p += q - from;
#else
  const char* const from = in;
#endif
  for (; q < end; ++q) {
    if (*q == c) {
      std::memcpy(p, with.data(), with.size());
      p += with.size();
    } else {
      *p++ = *q;
    }
  }
  (void)from;
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace

std::string_view CutOn(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return text;
  const size_t at = FindText(text, delimiter);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

void AppendListItem(std::string& out, bool first, std::string_view item) {
  const uint64_t size = uint64_t{out.size()} + (first ? 0 : 2) + item.size();
  if (size > kMaxTextBytes) throw ResultTooLarge();
  if (!first) out.append("\r\n", 2);
  out.append(item.data(), item.size());
}

std::string PrefixSuffix(std::string_view text, std::string_view prefix, std::string_view suffix) {
  uint64_t lines = 0, bytes = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lines;
    bytes += line.size();
  });
  const uint64_t size = bytes + Times(lines, uint64_t{prefix.size()} + suffix.size() + 2);
  if (size > kMaxTextBytes) throw ResultTooLarge();
  std::string out(static_cast<size_t>(size), '\0');
  if (size == 0) return out;
  char* p = &out[0];
  auto put = [&p](std::string_view piece) {
    CopyBytes(p, piece.data(), piece.size());
    p += piece.size();
  };
  ForEachLine(text, [&](std::string_view line) {
    put(prefix);
    put(line);
    put(suffix);
    p[0] = '\r';
    p[1] = '\n';
    p += 2;
  });
  return out;
}

// The first line's reversal ends the result and the last line's begins it, so the result is
// written from its end backwards while the lines are read forwards.
std::string Reverse(std::string_view text) {
  uint64_t size = 0;
  ForEachLine(text, [&](std::string_view line) { size += line.size() + 2; });
  if (size > kMaxTextBytes) throw ResultTooLarge();
  std::string out(static_cast<size_t>(size), '\0');
  if (size == 0) return out;
  char* cursor = &out[0] + out.size();
  ForEachLine(text, [&](std::string_view line) {
    cursor -= 2;
    cursor[0] = '\r';
    cursor[1] = '\n';
    // Eight bytes at a time, their order turned in a register.
    const char* q = line.data();
    const char* const end = q + line.size();
    for (; end - q >= 8; q += 8) {
      uint64_t w;
      std::memcpy(&w, q, 8);
      w = __builtin_bswap64(w);
      cursor -= 8;
      std::memcpy(cursor, &w, 8);
    }
    for (; q < end; ++q) *--cursor = *q;
  });
  return out;
}

std::string RandomCase(std::string text, Generator& generator) {
  // A local copy of the state: written through char pointers, the shared one would have to be
  // stored and reloaded for every character.
  Generator local = generator;
  for (char& c : text) c = CaseForm1251(c, local.Below(2));
  generator = local;
  return text;
}

// Every step trims the result built so far at both ends; since the result only grows at its
// end, trimming its start is a moving offset and the work stays linear.
std::string MakePlain(std::string_view text) {
  std::string out;
  ReserveResult(out, uint64_t{UpToNul(text).size()} + 1);
  size_t begin = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty()) return;
    while (out.size() > begin && IsTrimmed(out.back())) out.pop_back();
    while (begin < out.size() && IsTrimmed(out[begin])) ++begin;
    const std::string_view trimmed = Trim(line);
    out.push_back(' ');
    out.append(trimmed.data(), trimmed.size());
  });
  out.erase(0, begin);
  return out;
}

}  // namespace text
}  // namespace qvx
