// The win32 thread model's locks each hold a semaphore, and the runtime creates some it never
// closes: on x86 the unwinder's lock, taken when the DLL registers its unwind tables; on both
// editions the lock behind thread-safe static initialisation, made the first time a function's
// static is built (the plug-in's state, on the first export called). Each would stay behind in
// the host on every load and free of the plug-in. The link routes the runtime's CreateSemaphoreW
// and CloseHandle through this file (-Wl,--wrap): the semaphores created are kept, those the
// runtime closes itself (the exception buffer's lock, when its static is destroyed) are dropped,
// and what is left is closed after the runtime's own unload.
#include <windows.h>

#include <cstddef>
#include <iterator>

#include "plugin/win32/dll/runtime_release.hpp"

// The original import slots, under the names --wrap gives them.
#if defined(_WIN64)
#define QVX_REAL_IMPORT(name, decorated) "__real___imp_" #name
#define QVX_WRAPPED_IMPORT(name, decorated) "__wrap___imp_" #name
#else
#define QVX_REAL_IMPORT(name, decorated) "___real__imp__" #name "@" #decorated
#define QVX_WRAPPED_IMPORT(name, decorated) "___wrap__imp__" #name "@" #decorated
#endif

using CreateSemaphoreFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
using CloseHandleFn = BOOL(WINAPI*)(HANDLE);
extern "C" const CreateSemaphoreFn qvx_real_create_semaphore asm(QVX_REAL_IMPORT(CreateSemaphoreW,
                                                                                 16));
extern "C" const CloseHandleFn qvx_real_close_handle asm(QVX_REAL_IMPORT(CloseHandle, 4));

namespace qvx {
namespace platform {
namespace {

// Only a handful of locks make semaphores; one found no room is left open, as before.
HANDLE g_semaphores[16];
size_t g_count = 0;
// A lock without a handle of its own, usable from the first instruction.
SRWLOCK g_lock = SRWLOCK_INIT;

class Hold {
 public:
  Hold() { AcquireSRWLockExclusive(&g_lock); }
  ~Hold() { ReleaseSRWLockExclusive(&g_lock); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

HANDLE WINAPI RecordingCreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                                       LPCWSTR name) {
  const HANDLE h = qvx_real_create_semaphore(attributes, initial, maximum, name);
  Hold hold;
  if (h != nullptr && g_count < std::size(g_semaphores)) g_semaphores[g_count++] = h;
  return h;
}

BOOL WINAPI ForgettingCloseHandle(HANDLE h) {
  {
    Hold hold;
    for (size_t i = 0; i < g_count; ++i) {
      if (g_semaphores[i] == h) {
        g_semaphores[i] = g_semaphores[--g_count];
        break;
      }
    }
  }
  return qvx_real_close_handle(h);
}

}  // namespace

void CloseLeftRuntimeSemaphores() {
  Hold hold;
  for (size_t i = 0; i < g_count; ++i) qvx_real_close_handle(g_semaphores[i]);
  g_count = 0;
}

}  // namespace platform
}  // namespace qvx

// The slots every call of the DLL goes through in place of kernel32's: the linker's
// --wrap=<import symbol> names these.
extern "C" const CreateSemaphoreFn qvx_wrapped_create_semaphore asm(
    QVX_WRAPPED_IMPORT(CreateSemaphoreW, 16));
extern "C" const CloseHandleFn qvx_wrapped_close_handle asm(QVX_WRAPPED_IMPORT(CloseHandle, 4));
const CreateSemaphoreFn qvx_wrapped_create_semaphore = &qvx::platform::RecordingCreateSemaphore;
const CloseHandleFn qvx_wrapped_close_handle = &qvx::platform::ForgettingCloseHandle;
