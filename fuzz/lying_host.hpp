// A data provider that answers as badly as the host contract allows: its length query may
// claim more or less than it fills, its fill may write nothing, other bytes than claimed, a NUL
// inside or a terminating zero, and the fill's return may be any number. It never writes past
// the buffer it is given. It notes what every read left in the plug-in's buffer, so that an
// exact host can be given the same bytes afterwards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_host.hpp"
#include "fuzz_input.hpp"
#include "contract/host_contract.hpp"

namespace qvx {
namespace fuzz {

// What a fill call returns.
enum class FillReturn {
  kWritten,
  kZero,
  kOne,
  kBufferLength,
  kMinusOne,
  kHuge,
  kLowest,
  kMoreThanWritten
};

// One item's answers: the length query's claim and the bytes a fill writes.
struct ItemAnswer {
  int32_t claim = 0;
  std::string fill;        // written up to the buffer's length; may hold NULs
  bool terminate = false;  // a zero after the fill when the buffer has room
  FillReturn returns = FillReturn::kWritten;
};

// An item's text and how the host answers for it. A first byte of 0 (or the input's end) is an
// exact host: it claims the text's length and fills the text. Otherwise its bits say:
//   0-2  what the fill returns (FillReturn);
//   3-4  the claim: the fill's length, that plus a byte, that minus a byte, or a claim word;
//   5-6  the fill: the text, nothing, the text with a NUL and more bytes, or other bytes;
//   7    a terminating zero after the fill.
inline ItemAnswer ReadAnswer(Input& in, std::string text) {
  ItemAnswer a;
  const uint8_t how = in.Byte();
  a.returns = static_cast<FillReturn>(how & 7);
  a.terminate = (how & 0x80) != 0;
  const int32_t length = static_cast<int32_t>(text.size());
  switch ((how >> 5) & 3) {
    case 0:
      a.fill = std::move(text);
      break;
    case 1:
      break;  // a fill that writes nothing
    case 2:
      a.fill = std::move(text) + '\0' + in.Text();
      break;
    case 3:
      a.fill = in.Text();
      break;  // the answer changed after the length query
  }
  switch ((how >> 3) & 3) {
    case 0:
      a.claim = length;
      break;
    case 1:
      a.claim = length + in.Byte();
      break;
    case 2:
      a.claim = length - in.Byte();
      break;
    case 3:
      a.claim = in.Claim();
      break;
  }
  return a;
}

// What one item's reads left in the plug-in's buffer.
struct SeenItem {
  // After a length query and a fill: the claimed length of the buffer's bytes, those the host
  // did not write read as zero.
  std::optional<std::string> buffer;
  // After a one-character read (a fill of one byte without a length query): the byte written,
  // or an empty text when the host wrote none.
  std::optional<std::string> character;
  std::optional<int32_t> unfilled_claim;  // a length query that no fill followed
  bool odd = false;  // a read this host cannot replay: two reads that saw different bytes
};

class LyingProvider : public ITBPDataProvider {
 public:
  std::map<int32_t, ItemAnswer> answers;  // by parameter index or data id
  std::map<int32_t, int32_t> numbers;
  std::optional<int32_t> item_count;
  int32_t write_answer = 0;  // 0: the length written; otherwise what WriteItem returns

  int add_refs = 0;
  int releases = 0;
  std::vector<testing::Write> writes;
  std::map<int32_t, SeenItem> seen;

  int32_t QVX_STDCALL QueryInterface(const void*, void** object) override {
    if (object) *object = nullptr;
    return static_cast<int32_t>(0x80004002u);
  }
  uint32_t QVX_STDCALL AddRef() override { return static_cast<uint32_t>(++add_refs); }
  uint32_t QVX_STDCALL Release() override { return static_cast<uint32_t>(++releases); }

  int32_t QVX_STDCALL ReadItem(int32_t id, char* buffer, int32_t length) override {
    const ItemAnswer& a = Answer(id);
    SeenItem& s = seen[id];
    if (buffer == nullptr || length < 0) {
      s.unfilled_claim = a.claim;
      last_query_ = id;
      return a.claim;
    }
    // A fill right after the length query, with a buffer of at least the length claimed.
    const bool after_query = last_query_ == id && s.unfilled_claim && *s.unfilled_claim > 0 &&
                             length >= *s.unfilled_claim;
    last_query_.reset();
    const size_t room = static_cast<size_t>(length);
    size_t written = std::min(room, a.fill.size());
    if (written > 0) std::memcpy(buffer, a.fill.data(), written);
    if (a.terminate && written < room) buffer[written++] = '\0';
    if (after_query) {
      // What the plug-in may read: the claimed length, the bytes not written as zero.
      std::string view(buffer, std::min(written, static_cast<size_t>(*s.unfilled_claim)));
      view.resize(static_cast<size_t>(*s.unfilled_claim), '\0');
      s.unfilled_claim.reset();
      Note(s.buffer, view, s);
    } else if (length == 1) {
      Note(s.character, std::string(buffer, written), s);
    } else {
      s.odd = true;
    }
    const int32_t count = static_cast<int32_t>(written);
    return Returned(a.returns, count, length);
  }
  int32_t QVX_STDCALL WriteItem(int32_t id, const char* text, int32_t length) override {
    const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    writes.push_back({id, std::string(text, n), n});
    return write_answer == 0 ? length : write_answer;
  }
  int32_t QVX_STDCALL ReadNumber(int32_t index) override {
    auto it = numbers.find(index);
    return it == numbers.end() ? 0 : it->second;
  }
  int32_t QVX_STDCALL UnusedSlot6() override { return 0; }
  int32_t QVX_STDCALL UnusedSlot7() override { return 0; }
  int32_t QVX_STDCALL ItemCount() override { return Count(); }
  int32_t QVX_STDCALL UnusedSlot9() override { return 0; }

  bool Balanced() const { return add_refs == releases; }
  int32_t Count() const { return item_count ? *item_count : static_cast<int32_t>(answers.size()); }

 private:
  static int32_t Returned(FillReturn r, int32_t written, int32_t length) {
    switch (r) {
      case FillReturn::kWritten:
        return written;
      case FillReturn::kZero:
        return 0;
      case FillReturn::kOne:
        return 1;
      case FillReturn::kBufferLength:
        return length;
      case FillReturn::kMinusOne:
        return -1;
      case FillReturn::kHuge:
        return INT32_MAX;
      case FillReturn::kLowest:
        return INT32_MIN;
      case FillReturn::kMoreThanWritten:
        return written + 1;
    }
    return written;
  }
  static void Note(std::optional<std::string>& slot, const std::string& bytes, SeenItem& s) {
    if (slot && *slot != bytes) s.odd = true;
    slot = bytes;
  }
  const ItemAnswer& Answer(int32_t id) const {
    static const ItemAnswer kAbsent;
    auto it = answers.find(id);
    return it == answers.end() ? kAbsent : it->second;
  }

  std::optional<int32_t> last_query_;
};

}  // namespace fuzz
}  // namespace qvx
