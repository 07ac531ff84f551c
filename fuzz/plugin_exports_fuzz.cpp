// The host's lifecycle in any order: TBP_Initialize from whatever the store holds, the counting
// of incoming mail through TBP_GetSpamScore with any sizes, TBP_Finalize, the four text
// hand-overs with any buffer length, and the exports that answer a constant. What must hold:
//   - a load leaves a record with a valid start moment, and what a save stores loads back
//     unchanged;
//   - a counted message adds one letter and every positive size to its counter, unless a
//     counter would overflow; the callback is asked for the four sizes with the message
//     handle unchanged, a null buffer and length -1;
//   - a hand-over answers the text's length for a null buffer or a negative length, otherwise
//     copies the text's first min(length, size) bytes, no more, and returns their count.
//
// Input: a sequence of steps until it ends; each is a byte (mod 6) and its arguments.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "plugin/exports.hpp"
#include "plugin/plugin_state.hpp"
#include "stats/lifecycle.hpp"
#include "stats/statistics.hpp"

namespace {

using qvx::fuzz::Input;
using qvx::stats::Record;

// The names the record is stored under, and a few that are none of them.
const char* const kStoredNames[] = {
    "stYear",        "stDay",       "stMonth",      "stHour",     "stMin",     "stSec",  "stMsec",
    "stLetterCount", "stTotalSize", "stHeaderSize", "stTextSize", "stAttSize", "stYEAR", ""};

// A decimal text near a boundary or any bytes, so that loading meets its range checks.
std::string StoredValue(Input& in) {
  static const char* const kEdges[] = {"0",
                                       "-1",
                                       "65535",
                                       "65536",
                                       "2147483647",
                                       "2147483648",
                                       "-2147483648",
                                       "9223372036854775807",
                                       "-9223372036854775808",
                                       "9223372036854775808",
                                       "+7",
                                       "-",
                                       "",
                                       "1 ",
                                       "007"};
  const uint8_t how = in.Byte();
  if (how < 128) return std::to_string(static_cast<int32_t>(in.Word()) % (how + 1));
  if (how < 200) return kEdges[how % std::size(kEdges)];
  return in.Text();
}

bool SameFigures(const Record& a, const Record& b) {
  return a.letter_count == b.letter_count && a.total_size == b.total_size &&
         a.header_size == b.header_size && a.text_size == b.text_size &&
         a.attachment_size == b.attachment_size && a.year == b.year && a.month == b.month &&
         a.day == b.day && a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.millisecond == b.millisecond;
}

// What the host's message-data callback answers, and what it was asked.
struct Counting {
  intptr_t handle = 0;
  int32_t sizes[4] = {};
  std::vector<int32_t> asked;
  bool well_asked = true;
};
Counting* g_counting = nullptr;

constexpr int32_t kSizeIds[] = {qvx::kHeaderSizeId, qvx::kTotalSizeId, qvx::kTextSizeId,
                                qvx::kAttachmentSizeId};

int32_t QVX_STDCALL MessageSize(intptr_t message, int32_t id, char* buffer, int32_t length) {
  Counting& c = *g_counting;
  if (message != c.handle || buffer != nullptr || length != -1) c.well_asked = false;
  c.asked.push_back(id);
  for (size_t i = 0; i < std::size(kSizeIds); ++i)
    if (kSizeIds[i] == id) return c.sizes[i];
  return 0;
}

void Count(Input& in) {
  Counting c;
  const uint64_t high = static_cast<uint32_t>(in.Word());
  c.handle = static_cast<intptr_t>(high << 32 | static_cast<uint32_t>(in.Word()));
  for (int32_t& size : c.sizes) {
    const uint8_t how = in.Byte();
    size = how < 200 ? in.Word() % (how + 1) : in.Word();
  }
  const Record before = qvx::State().stats.Read();
  g_counting = &c;
  const bool null_callback = in.Byte() == 1;
  if (TBP_GetSpamScore(c.handle, null_callback ? nullptr : &MessageSize) != -1) std::abort();
  g_counting = nullptr;
  const Record after = qvx::State().stats.Read();
  if (null_callback) {
    if (!c.asked.empty() || !SameFigures(before, after)) std::abort();
    return;
  }
  if (!c.well_asked) std::abort();
  // Sizes the host could not measure (0 or less) count nothing.
  int64_t expected[4] = {before.header_size, before.total_size, before.text_size,
                         before.attachment_size};
  const int64_t got[4] = {after.header_size, after.total_size, after.text_size,
                          after.attachment_size};
  bool overflow = before.letter_count == INT32_MAX;
  for (size_t i = 0; i < 4; ++i)
    if (c.sizes[i] > 0 && __builtin_add_overflow(expected[i], int64_t{c.sizes[i]}, &expected[i]))
      overflow = true;
  if (overflow) return;  // the call fails; what it leaves is the collector's own affair
  if (c.asked != std::vector<int32_t>(std::begin(kSizeIds), std::end(kSizeIds))) std::abort();
  if (after.letter_count != before.letter_count + 1) std::abort();
  for (size_t i = 0; i < 4; ++i)
    if (got[i] != expected[i]) std::abort();
}

// Some texts in the store, then TBP_Initialize.
void Initialize(Input& in) {
  std::vector<qvx::stats::NamedText> values;
  const int n = in.Byte() % 16;
  std::vector<std::string> names;
  for (int k = 0; k < n; ++k) names.push_back(kStoredNames[in.Byte() % std::size(kStoredNames)]);
  for (int k = 0; k < n; ++k) values.emplace_back(names[static_cast<size_t>(k)], StoredValue(in));
  qvx::State().store->Write(values);
  TBP_Initialize();
  const Record r = qvx::State().stats.Read();
  if (!r.storable || !qvx::stats::HasValidStart(r)) std::abort();
}

// TBP_Finalize, and what it stored read back.
void Finalize() {
  TBP_Finalize();
  const Record saved = qvx::State().stats.Read();
  if (!saved.storable || !qvx::stats::HasValidStart(saved)) return;
  Record loaded;
  qvx::stats::Load(loaded, *qvx::State().store, *qvx::State().clock);
  if (!SameFigures(saved, loaded)) std::abort();
}

// One of the four text hand-overs with a buffer of any length, guarded on both sides.
void HandOver(Input& in) {
  using Export = int32_t(QVX_STDCALL*)(char*, int32_t);
  static constexpr Export kExports[] = {&TBP_GetName, &TBP_GetVersion, &TBP_GetInfo,
                                        &TBP_GetMacroList};
  const size_t pick = in.Byte() % 4;
  const Export hand_over = kExports[pick];
  // Each text, taken once through its export as the host takes it: the info document is built
  // anew on every call, and the texts stay the same while the plug-in stays loaded.
  static std::string texts[4];
  static bool taken[4] = {};
  if (!taken[pick]) {
    const int32_t size = hand_over(nullptr, -1);
    if (size <= 0) std::abort();
    std::string text(static_cast<size_t>(size) + 1, '\x7f');
    if (hand_over(&text[0], size) != size || text.back() != '\x7f') std::abort();
    text.pop_back();
    texts[pick] = text;
    taken[pick] = true;
  }
  const std::string& text = texts[pick];
  const int32_t size = static_cast<int32_t>(text.size());

  const uint8_t how = in.Byte();
  int32_t length;
  if (how < 64)
    length = how;  // a short buffer
  else if (how < 128)
    length = size - (how - 64);  // about the text's length
  else if (how < 192)
    length = size + (how - 128);
  else
    length = -(how - 191);  // negative: a length query
  const bool null_buffer = (how & 1) && how >= 192;
  if (null_buffer) {
    if (hand_over(nullptr, length) != size) std::abort();
    return;
  }
  if (length < 0) {
    char untouched = '\x55';
    if (hand_over(&untouched, length) != size || untouched != '\x55') std::abort();
    return;
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 2, '\x55');
  const int32_t n = hand_over(buffer.data() + 1, length);
  const int32_t expected = length < size ? length : size;
  if (n != expected || buffer[0] != '\x55') std::abort();
  if (std::memcmp(buffer.data() + 1, text.data(), static_cast<size_t>(n)) != 0) std::abort();
  for (size_t i = static_cast<size_t>(n) + 1; i < buffer.size(); ++i)
    if (buffer[i] != '\x55') std::abort();
}

void Constants(Input& in) {
  if (TBP_GetStatus() != 0 || TBP_NeedConfig() != 1 || TBP_NeedCOM() != 0) std::abort();
  if (TBP_FeedSpam(in.Word(), in.Word(), in.Word()) != 0 || TBP_Setup() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Each input starts from a library just loaded: a record without a start, an empty store.
  qvx::PluginState& state = qvx::State();
  state.stats.Change([](Record& r) { r = Record(); });
  state.store = qvx::stats::MakeStore();
  for (int steps = 0; !in.Empty() && steps < 64; ++steps) {
    switch (in.Byte() % 6) {
      case 0:
        Initialize(in);
        break;
      case 1:
        Count(in);
        break;
      case 2:
        Finalize();
        break;
      case 3:
        HandOver(in);
        break;
      case 4:
        Constants(in);
        break;
      case 5:
        TBP_Initialize();
        break;  // a second load reloads what is stored
    }
  }
  // Nothing of this input outlives it: libFuzzer takes memory kept past an input for a leak
  // and runs the input again to look for it.
  state.store.reset();
  return 0;
}
