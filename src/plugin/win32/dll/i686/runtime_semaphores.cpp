// The 32-bit unwinder registers the DLL's unwind tables when the DLL starts, under a lock of
// the win32 thread model that holds a semaphore, and nothing closes it: one handle left in the
// host for every load. The link routes the runtime's CreateSemaphoreW through this file
// (-Wl,--wrap), which keeps the semaphores created while the runtime starts, before DllMain
// runs, and closes them when the DLL is freed. Only the runtime's static locks are made then
// (under the loader lock, on one thread), and they live exactly as long as the DLL.
#include <windows.h>

#include <cstddef>
#include <iterator>

#include "plugin/win32/dll/runtime_release.hpp"

namespace qvx {
namespace platform {
namespace {

HANDLE g_startup_semaphores[16];
size_t g_count = 0;
bool g_started = false;

HANDLE WINAPI RecordingCreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                                       LPCWSTR name) {
  // The extended call is another import, so this one is not routed back here.
  HANDLE h = CreateSemaphoreExW(attributes, initial, maximum, name, 0, SEMAPHORE_ALL_ACCESS);
  if (h != nullptr && !g_started && g_count < std::size(g_startup_semaphores))
    g_startup_semaphores[g_count++] = h;
  return h;
}

}  // namespace

void MarkRuntimeStarted() { g_started = true; }

void CloseRuntimeSemaphores() {
  for (size_t i = 0; i < g_count; ++i) CloseHandle(g_startup_semaphores[i]);
  g_count = 0;
}

}  // namespace platform
}  // namespace qvx

// The import slot the runtime's code calls through in place of kernel32's: the linker's
// --wrap=_imp__CreateSemaphoreW@16 names this symbol.
using CreateSemaphoreFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
extern "C" CreateSemaphoreFn qvx_wrapped_create_semaphore asm("___wrap__imp__CreateSemaphoreW@16");
CreateSemaphoreFn qvx_wrapped_create_semaphore = &qvx::platform::RecordingCreateSemaphore;
