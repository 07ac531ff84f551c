// TBP_ExecMacro over every name of the macro table with parameters, numbers, counts and message
// data taken from the input, odd reported lengths included. Whatever the input, the call hands
// over at most one text, under the macro's own id, and releases both references.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes/fake_host.hpp"
#include "plugin/exports.hpp"
#include "plugin/registry.hpp"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  uint8_t Byte() { return i_ < n_ ? p_[i_++] : 0; }
  int32_t Word() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | Byte();
    return static_cast<int32_t>(v);
  }
  std::string Text() {
    size_t len = Byte();
    if (len == 255) len = static_cast<size_t>(Word()) & 0xFFFF;
    std::string s;
    while (len-- > 0 && i_ < n_) s += static_cast<char>(p_[i_++]);
    return s;
  }
  // A length or count the host claims. Claims up to 64 KiB stay as they are; larger ones become
  // the extremes, which a macro must refuse at once. A claim just under the 64 MiB limit is
  // honoured and costs seconds under the sanitizers, which would leave the fuzzer waiting on
  // inputs that reach nothing new (the absurd sizes have unit tests of their own).
  int32_t Claim() {
    static constexpr int32_t kExtremes[] = {INT32_MIN, -1, INT32_MAX, (64 << 20) + 1};
    const int32_t w = Word();
    return w >= -65536 && w <= 65536 ? w : kExtremes[static_cast<uint32_t>(w) % 4];
  }
  bool Empty() const { return i_ >= n_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t i_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qvx::testing::FakeProvider;
  const auto& rows = qvx::AllMacros();
  Input in(data, size);
  const uint8_t pick = in.Byte();
  std::string name;
  int32_t expected_id = qvx::kNoMacro;
  if (pick < 240 || rows.empty()) {
    const auto& row = rows[pick % rows.size()];
    name = std::string(row.name);
    expected_id = row.result_id;
    if (in.Byte() & 1)
      for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  } else {
    name = in.Text();
    std::string key;
    for (char c : name) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (const qvx::MacroRow* row = qvx::FindMacro(key)) expected_id = row->result_id;
  }
  FakeProvider params, message;
  const int count = in.Byte() % 8;
  for (int k = 0; k < count; ++k) params.params.push_back(in.Text());
  for (int k = 0; k < 8; ++k) {
    const uint8_t how = in.Byte();
    if (how & 1) params.numbers[k] = in.Word();
    if ((how & 6) == 6) params.reported_length[k] = in.Claim();  // may be negative or huge
  }
  if (in.Byte() & 1) params.item_count = in.Claim();
  if (!in.Empty()) message.data[qvx::kBodyTextId] = in.Text();
  if (!in.Empty()) message.data[qvx::kHeaderBlockId] = in.Text();
  if (in.Byte() == 7) message.reported_length[qvx::kHeaderBlockId] = in.Claim();

  const int32_t result =
      TBP_ExecMacro(name.data(), static_cast<int32_t>(name.size()), &message, &params);
  if (result != qvx::kNoMacro && result != expected_id) std::abort();
  if (message.writes.size() != (result == qvx::kNoMacro ? 0u : 1u)) std::abort();
  if (!message.writes.empty() && message.writes[0].id != result) std::abort();
  if (!message.Balanced() || !params.Balanced() || message.add_refs != 1) std::abort();
  return 0;
}
