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

// The runtime's own entry point, which starts the runtime, calls DllMain and on unload runs the
// destructors of the statics.
extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE, DWORD, LPVOID);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // A null reserved pointer means FreeLibrary; at process exit everything goes anyway, and
  // other threads may have been stopped inside the runtime.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
  return TRUE;
}

// The entry point the link names (-e): the runtime's, then, once the runtime has done all of
// its unload (its last lock taken and released), the semaphores it leaves behind.
extern "C" BOOL WINAPI QvxDllEntry(HANDLE module, DWORD reason, LPVOID reserved) {
  const BOOL ok = DllMainCRTStartup(module, reason, reserved);
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
    qvx::platform::CloseLeftRuntimeSemaphores();
  return ok;
}
