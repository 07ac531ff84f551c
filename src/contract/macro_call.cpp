// Reading parameters and message data by the host's length-then-bytes convention.
#include "contract/macro_call.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/lines.hpp"

namespace qvx {

namespace {

// The length the host reports for `id`; 0 or less reads as nothing. A length beyond any text's
// limit fails the read, before any room is taken for it.
size_t ReportedLength(ITBPDataProvider& provider, int32_t id) {
  const int32_t length = provider.ReadItem(id, nullptr, -1);
  if (length <= 0) return 0;
  if (static_cast<uint32_t>(length) > kMaxTextBytes) throw HostReadFailed();
  return static_cast<size_t>(length);
}

// Room used again costs a clearing of what the last read may have written; above this a fresh
// room, whose untouched pages are zero already, is cheaper than clearing.
constexpr size_t kClearedInPlace = size_t{1} << 20;

}  // namespace

void ReadBuffer::Free::operator()(char* bytes) const { std::free(bytes); }

char* ReadBuffer::ZeroedRoom(size_t size) {
  const size_t dirty = used_ < size ? used_ : size;
  if (size <= size_ && dirty <= kClearedInPlace) {
    std::memset(bytes_, 0, dirty);
    // What a longer read wrote beyond this room is still there for a later, longer one.
    if (size > used_) used_ = size;
    return bytes_;
  }
  // The old room goes before the new one is taken; should none be had, the inner room stands.
  heap_.reset();
  bytes_ = inline_;
  size_ = used_ = kInline;
  heap_.reset(static_cast<char*>(std::calloc(size, 1)));
  if (!heap_) throw std::bad_alloc();
  bytes_ = heap_.get();
  size_ = used_ = size;
  return bytes_;
}

std::string ReadAllBytes(ITBPDataProvider& provider, int32_t id) {
  const size_t length = ReportedLength(provider, id);
  if (length == 0) return std::string();
  std::string buffer(length, '\0');
  provider.ReadItem(id, &buffer[0], static_cast<int32_t>(length));
  return buffer;
}

static std::string BeforeNul(std::string bytes) {
  bytes.resize(UpToNul(bytes).size());
  return bytes;
}

std::string MacroCall::TextParam(int32_t index) { return BeforeNul(ReadAllBytes(params_, index)); }

std::string_view MacroCall::TextParam(int32_t index, ReadBuffer& buffer) {
  const size_t length = ReportedLength(params_, index);
  if (length == 0) return {};
  char* const room = buffer.ZeroedRoom(length);
  params_.ReadItem(index, room, static_cast<int32_t>(length));
  return UpToNul(std::string_view(room, length));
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
