// The host side of the data-provider interface, written as a plain C vtable of function pointers
// so that it owes nothing to the plug-in's own declaration of the interface: a slot out of
// place on either side shows up as a wrong call.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(_WIN32)
#define QVX_HOST_CALL __stdcall
#else
#define QVX_HOST_CALL
#endif

namespace qvx {
namespace host {

struct HostProvider;

struct HostProviderVtbl {
  int32_t(QVX_HOST_CALL* QueryInterface)(HostProvider* self, const void* iid, void** object);
  uint32_t(QVX_HOST_CALL* AddRef)(HostProvider* self);
  uint32_t(QVX_HOST_CALL* Release)(HostProvider* self);
  int32_t(QVX_HOST_CALL* ReadItem)(HostProvider* self, int32_t id, char* buffer, int32_t length);
  int32_t(QVX_HOST_CALL* WriteItem)(HostProvider* self, int32_t id, const char* text,
                                    int32_t length);
  int32_t(QVX_HOST_CALL* ReadNumber)(HostProvider* self, int32_t index);
  int32_t(QVX_HOST_CALL* Unused6)(HostProvider* self);
  int32_t(QVX_HOST_CALL* Unused7)(HostProvider* self);
  int32_t(QVX_HOST_CALL* ItemCount)(HostProvider* self);
  int32_t(QVX_HOST_CALL* Unused9)(HostProvider* self);
};

struct HostWrite {
  int32_t id;
  std::string text;
};

// One provider serves as a macro's parameters (items by index) or as the message being
// composed (data by id, and the writes the plug-in makes).
struct HostProvider {
  const HostProviderVtbl* vtbl;
  std::vector<std::string> items;
  std::map<int32_t, std::string> data;
  std::vector<HostWrite> writes;
  int32_t references = 0;
  int32_t add_refs = 0;
  int32_t unused_calls = 0;

  HostProvider();
  // What to pass where the plug-in expects its interface pointer.
  void* Interface() { return this; }
  // ReadNumber's value of item `index`: its decimal value, 0 when it is not a 32-bit number.
  int32_t Number(int32_t index) const;
};

int32_t ParseNumber(const std::string& text);

}  // namespace host
}  // namespace qvx
