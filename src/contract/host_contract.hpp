// What the plug-in relies on from the mail client: the data-provider interface with its slot
// order, the message-data callback of the anti-spam hook, and the data ids. On x64 every slot
// and pointer is 8 bytes; lengths, ids and numbers stay 32-bit as the host passes them.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define QVX_STDCALL __stdcall
#else
#define QVX_STDCALL
#endif

namespace qvx {

// IUnknown's three slots, declared here so that the portable core needs no Windows header.
struct HostUnknown {
  virtual int32_t QVX_STDCALL QueryInterface(const void* iid, void** object) = 0;
  virtual uint32_t QVX_STDCALL AddRef() = 0;
  virtual uint32_t QVX_STDCALL Release() = 0;
};

// {9DD91B89-A551-4180-8A81-2CCF584CD4BF}. The slots never called stay in place so that the
// ones after them keep their positions in the vtable.
struct ITBPDataProvider : HostUnknown {
  virtual int32_t QVX_STDCALL ReadItem(int32_t id, char* buffer, int32_t length) = 0;
  virtual int32_t QVX_STDCALL WriteItem(int32_t id, const char* text, int32_t length) = 0;
  virtual int32_t QVX_STDCALL ReadNumber(int32_t index) = 0;
  virtual int32_t QVX_STDCALL UnusedSlot6() = 0;
  virtual int32_t QVX_STDCALL UnusedSlot7() = 0;
  virtual int32_t QVX_STDCALL ItemCount() = 0;
  virtual int32_t QVX_STDCALL UnusedSlot9() = 0;
};

// The message identifier is the host's own value, handed back to it unchanged: pointer-sized,
// since a 64-bit host may pass all 64 bits of it.
using MessageDataCallback = int32_t(QVX_STDCALL*)(intptr_t message, int32_t id, char* buffer,
                                                  int32_t length);

constexpr int32_t kBodyTextId = 241;
constexpr int32_t kHeaderBlockId = 243;
constexpr int32_t kResultId = 118999;
constexpr int32_t kSecondResultId = 213218;
constexpr int32_t kNoMacro = -2;

constexpr int32_t kHeaderSizeId = 100000;
constexpr int32_t kTotalSizeId = 100005;
constexpr int32_t kTextSizeId = 100001;
constexpr int32_t kAttachmentSizeId = 100002;

}  // namespace qvx
