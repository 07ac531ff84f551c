// TBP_ExecMacro on the macro named at the input's start, its parameters, numbers, item count,
// message data and statistics record taken from the rest, through a host that lies in every way
// the contract allows (lying_host.hpp). Whatever the input, the call hands over at most one text,
// under the macro's own id, and releases both references; and its result is the one an exact
// host gives when it holds the bytes the lying host left in the plug-in's buffers.
//
// Input: the name's bytes up to a '\n' (passed as written, so any letter case and any unknown
// name), then
//   count (a byte, mod 16), per parameter its text and answer (ReadAnswer);
//   8 number slots: a byte, and when it is odd the number as a word;
//   a byte, odd: the item count as a claim;
//   the body text (241) and the header block (243), each a text and its answer, if any input is
//   left; a byte for WriteItem's answer; the statistics record (ReadRecord).
// A new macro row leaves every saved input naming the macro it named.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes/fake_host.hpp"
#include "fuzz_input.hpp"
#include "lying_host.hpp"
#include "plugin/exports.hpp"
#include "plugin/plugin_state.hpp"
#include "plugin/registry.hpp"
#include "contract/stats_record.hpp"

namespace {

using qvx::fuzz::Input;
using qvx::fuzz::LyingProvider;

// The record as a store or the counting could have left it. A first byte of 0 is the record
// before TBP_Initialize (no start moment, so every figure built on the period fails); otherwise
// bit 0 marks it storable and bit 1 takes the start fields as raw 16-bit values (mostly no
// valid moment) instead of a moment in range.
qvx::stats::Record ReadRecord(Input& in) {
  qvx::stats::Record r;
  const uint8_t how = in.Byte();
  if (how == 0) return r;
  r.storable = (how & 1) != 0;
  r.letter_count = in.Word();
  for (int64_t* size : {&r.total_size, &r.header_size, &r.text_size, &r.attachment_size}) {
    const uint64_t high = static_cast<uint32_t>(in.Word());
    *size = static_cast<int64_t>(high << 32 | static_cast<uint32_t>(in.Word()));
  }
  auto field = [&](int span, int base) -> uint16_t {
    const uint16_t raw = static_cast<uint16_t>(in.Byte() << 8 | in.Byte());
    return (how & 2) ? raw : static_cast<uint16_t>(base + raw % span);
  };
  r.year = field(600, 1700);
  r.month = field(12, 1);
  r.day = field(31, 1);
  r.hour = field(24, 0);
  r.minute = field(60, 0);
  r.second = field(60, 0);
  r.millisecond = field(1000, 0);
  return r;
}

// An exact host holding what the lying one left in the plug-in's buffers, or false when some
// read cannot be replayed so (a refused length, a read of odd shape).
bool ExactTwin(const LyingProvider& liar, qvx::testing::FakeProvider& exact) {
  for (const auto& [id, s] : liar.seen) {
    if (s.odd || (s.buffer && s.character)) return false;
    std::string text;
    if (s.buffer) {
      text = *s.buffer;
    } else if (s.character) {
      text = *s.character;
    } else if (s.unfilled_claim && *s.unfilled_claim > 0) {
      return false;  // refused before any fill: the call failed, nothing to replay
    }
    exact.data[id] = text;
  }
  exact.numbers = liar.numbers;
  exact.item_count = liar.Count();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const std::string name = in.Until('\n');
  std::string key;
  for (char c : name) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  const qvx::MacroRow* row = qvx::FindMacro(key);
  const int32_t expected_id = row ? row->result_id : qvx::kNoMacro;

  LyingProvider params, message;
  const int count = in.Byte() % 16;
  for (int k = 0; k < count; ++k) params.answers[k] = qvx::fuzz::ReadAnswer(in, in.Text());
  for (int k = 0; k < 8; ++k)
    if (in.Byte() & 1) params.numbers[k] = in.Word();
  if (in.Byte() & 1) params.item_count = in.Claim();
  if (!in.Empty()) message.answers[qvx::kBodyTextId] = qvx::fuzz::ReadAnswer(in, in.Text());
  if (!in.Empty()) message.answers[qvx::kHeaderBlockId] = qvx::fuzz::ReadAnswer(in, in.Text());
  static constexpr int32_t kWriteAnswers[] = {0, 0, -1, 1, INT32_MIN};
  message.write_answer = kWriteAnswers[in.Byte() % 5];

  // Each input starts from the same state: the generator as loaded, the record it brings.
  qvx::PluginState& state = qvx::State();
  state.generator = qvx::Generator();
  const qvx::stats::Record record = ReadRecord(in);
  state.stats.Change([&](qvx::stats::Record& r) { r = record; });

  const int32_t result =
      TBP_ExecMacro(name.data(), static_cast<int32_t>(name.size()), &message, &params);
  if (result != qvx::kNoMacro && result != expected_id) std::abort();
  if (message.writes.size() != (result == qvx::kNoMacro ? 0u : 1u)) std::abort();
  if (!message.writes.empty() && message.writes[0].id != result) std::abort();
  if (!message.Balanced() || !params.Balanced() || message.add_refs != 1) std::abort();

  // The same call through an exact host that holds the bytes the plug-in was left with.
  qvx::testing::FakeProvider exact_params, exact_message;
  // Whatever the fill calls returned: a read takes the bytes before the first zero, at most the
  // claimed length, and every byte the host did not write reads as zero.
  if (!ExactTwin(params, exact_params) || !ExactTwin(message, exact_message)) return 0;
  state.generator = qvx::Generator();
  const int32_t twin =
      TBP_ExecMacro(name.data(), static_cast<int32_t>(name.size()), &exact_message, &exact_params);
  if (twin != result || exact_message.writes.size() != message.writes.size()) std::abort();
  if (!message.writes.empty() && exact_message.writes[0].text != message.writes[0].text)
    std::abort();
  return 0;
}
