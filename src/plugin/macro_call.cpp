// Reading parameters and message data by the host's length-then-bytes convention.
#include "plugin/macro_call.hpp"

#include <new>

#include "common/lines.hpp"

namespace qvx {

// Turns the host's items into owned strings and plain values. ReadAllBytes asks twice, first with
// a null buffer and length -1 for the size, then for the bytes. A size of zero or less gives an
// empty string; one above kMaxTextBytes throws before the buffer is allocated. TextParam and
// MessageDatum cut the result at the first NUL, while RawParam keeps every byte.
std::string ReadAllBytes(ITBPDataProvider& provider, int32_t id) {
  const int32_t length = provider.ReadItem(id, nullptr, -1);
  if (length <= 0) return std::string();
  if (static_cast<uint32_t>(length) > kMaxTextBytes) throw HostReadFailed();
  std::string buffer(static_cast<size_t>(length), '\0');
  provider.ReadItem(id, &buffer[0], length);
  return buffer;
}

static std::string BeforeNul(std::string bytes) {
  bytes.resize(UpToNul(bytes).size());
  return bytes;
}

std::string MacroCall::TextParam(int32_t index) { return BeforeNul(ReadAllBytes(params_, index)); }

std::string MacroCall::RawParam(int32_t index) { return ReadAllBytes(params_, index); }

std::string MacroCall::MessageDatum(int32_t id) { return BeforeNul(ReadAllBytes(data_, id)); }

char MacroCall::CharParam(int32_t index, char preset) {
  // The preset stays the answer when the host writes no byte.
  char c = preset;
  params_.ReadItem(index, &c, 1);
  return c;
}

int32_t MacroCall::ParamLength(int32_t index) {
  const int32_t length = params_.ReadItem(index, nullptr, -1);
  return length > 0 ? length : 0;
}

int32_t MacroCall::NumberParam(int32_t index) { return params_.ReadNumber(index); }

int32_t MacroCall::ParamCount() { return params_.ItemCount(); }

}  // namespace qvx
