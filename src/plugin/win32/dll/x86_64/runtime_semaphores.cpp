// On x64 the unwinder finds the DLL's unwind tables through the system (no registration, no
// lock of its own): the runtime creates no semaphore to close.
#include "plugin/win32/dll/runtime_release.hpp"

namespace qvx {
namespace platform {

void MarkRuntimeStarted() {}
void CloseRuntimeSemaphores() {}

}  // namespace platform
}  // namespace qvx
