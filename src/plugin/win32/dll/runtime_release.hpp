// What the statically linked runtime takes when the DLL loads and does not give back itself.
#pragma once

namespace qvx {
namespace platform {

// Called when DllMain first runs: the runtime has started by then.
void MarkRuntimeStarted();
// Closes the synchronisation handles the runtime created while the DLL was starting.
void CloseRuntimeSemaphores();

}  // namespace platform
}  // namespace qvx
