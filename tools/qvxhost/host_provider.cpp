// The host's data provider: reads serve the parameters or the message data, writes are kept
// for the caller to take the macro's result from.
#include "qvxhost/host_provider.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qvx {
namespace host {
namespace {

// An entry in data hides the item of the same number; null means that neither has it. The pointer
// leads into the provider's own storage, so it must not be kept across changes to it.
const std::string* Find(HostProvider* p, int32_t id) {
  auto it = p->data.find(id);
  if (it != p->data.end()) return &it->second;
  if (id >= 0 && static_cast<size_t>(id) < p->items.size()) return &p->items[id];
  return nullptr;
}

int32_t QVX_HOST_CALL QueryInterface(HostProvider*, const void*, void** object) {
  if (object) *object = nullptr;
  return static_cast<int32_t>(0x80004002u);  // E_NOINTERFACE
}
// references follows the current count, while add_refs only grows and so still shows a reference
// that was released again.
uint32_t QVX_HOST_CALL AddRef(HostProvider* p) {
  ++p->add_refs;
  return static_cast<uint32_t>(++p->references);
}
// Reaching zero frees nothing; the count is merely kept.
uint32_t QVX_HOST_CALL Release(HostProvider* p) { return static_cast<uint32_t>(--p->references); }

// A null buffer or a negative length asks for the size. Otherwise at most length bytes are copied,
// without a terminating zero, and their number is returned: ten bytes read with length 4 give 4.
// An unknown id counts as empty text.
int32_t QVX_HOST_CALL ReadItem(HostProvider* p, int32_t id, char* buffer, int32_t length) {
  const std::string* text = Find(p, id);
  const int32_t size = text ? static_cast<int32_t>(text->size()) : 0;
  if (buffer == nullptr || length < 0) return size;
  const int32_t n = length < size ? length : size;
  if (n > 0) std::memcpy(buffer, text->data(), static_cast<size_t>(n));
  return n;
}

int32_t QVX_HOST_CALL WriteItem(HostProvider* p, int32_t id, const char* text, int32_t length) {
  p->writes.push_back({id, std::string(text, length > 0 ? static_cast<size_t>(length) : 0)});
  return length;
}

int32_t QVX_HOST_CALL ReadNumber(HostProvider* p, int32_t index) { return p->Number(index); }
int32_t QVX_HOST_CALL Unused(HostProvider* p) { return ++p->unused_calls, 0; }
int32_t QVX_HOST_CALL ItemCount(HostProvider* p) { return static_cast<int32_t>(p->items.size()); }

// The entries must stand in the order of HostProviderVtbl's slots, since the plug-in calls them by
// position.
const HostProviderVtbl kVtbl = {&QueryInterface, &AddRef, &Release, &ReadItem,  &WriteItem,
                                &ReadNumber,     &Unused, &Unused,  &ItemCount, &Unused};

}  // namespace

HostProvider::HostProvider() : vtbl(&kVtbl) {}

// The whole text must be one number, blanks around it aside: " 42 " gives 42, "42x" gives 0.
int32_t ParseNumber(const std::string& text) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  if (*s == '\0') return 0;
  char* end = nullptr;
  // strtoll reports overflow through errno but does not clear it on success, so an older error
  // would spoil the test below.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  // 3000000000 fits long long but not int32_t, so the range test turns it into 0.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

int32_t HostProvider::Number(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return 0;
  return ParseNumber(items[static_cast<size_t>(index)]);
}

}  // namespace host
}  // namespace qvx
