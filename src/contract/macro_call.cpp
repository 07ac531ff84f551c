// Reading parameters and message data by the host's length-then-bytes convention.
#include "contract/macro_call.hpp"

#include <algorithm>
#include <new>

#include "common/lines.hpp"

namespace qvx {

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

char* ReadBuffer::Room(size_t size) {
  if (size > size_) {
    bytes_.reset();  // the old room goes before the new one is taken
    bytes_.reset(new char[size]);
    size_ = size;
  }
  return bytes_.get();
}

std::string_view MacroCall::TextParam(int32_t index, ReadBuffer& buffer) {
  const int32_t length = params_.ReadItem(index, nullptr, -1);
  if (length <= 0) return {};
  if (static_cast<uint32_t>(length) > kMaxTextBytes) throw HostReadFailed();
  char* const room = buffer.Room(static_cast<size_t>(length));
  const int32_t written = params_.ReadItem(index, room, length);
  if (written <= 0) return {};
  return UpToNul(std::string_view(room, static_cast<size_t>(std::min(written, length))));
}

std::string MacroCall::RawParam(int32_t index) { return ReadAllBytes(params_, index); }

std::string MacroCall::MessageDatum(int32_t id) { return BeforeNul(ReadAllBytes(data_, id)); }

char MacroCall::CharParam(int32_t index, char preset) {
  char c = preset;
  params_.ReadItem(index, &c, 1);
  return c;
}

int32_t MacroCall::NumberParam(int32_t index) { return params_.ReadNumber(index); }

int32_t MacroCall::ParamCount() { return params_.ItemCount(); }

}  // namespace qvx
