// The DLL's entry point. It does no work at load (the plug-in's state is made by the first
// export called, outside the loader lock); on unload it gives back what the static runtime
// would otherwise leave in the host process on every load and free of the plug-in.
#include <windows.h>

#include "plugin/win32/dll/runtime_release.hpp"

namespace __gnu_cxx {
// libstdc++'s release of its emergency exception buffer (a block of the process heap that the
// runtime takes at start-up and never frees).
void __freeres() noexcept;
}  // namespace __gnu_cxx

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // A null reserved pointer means FreeLibrary; at process exit everything goes anyway, and
  // other threads may have been stopped inside the runtime.
  if (reason == DLL_PROCESS_ATTACH) qvx::platform::MarkRuntimeStarted();
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    __gnu_cxx::__freeres();
    // The runtime's own detach, after this, still takes those locks, but on the one thread the
    // loader lets run: a lock nobody contends never waits on its semaphore, so the closed
    // handle is never used.
    qvx::platform::CloseRuntimeSemaphores();
  }
  return TRUE;
}
