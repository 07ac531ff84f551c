// What the statically linked runtime takes while the DLL is loaded and does not give back itself.
#pragma once

namespace qvx {
namespace platform {

// Closes the semaphores of the runtime's locks that are still open: called once the runtime has
// finished its own part of the unload, when nothing can take those locks any more.
void CloseLeftRuntimeSemaphores();

}  // namespace platform
}  // namespace qvx
