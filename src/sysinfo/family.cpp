// The system-information family: the rows of its area files joined in the info document's
// order, and the wheel flag taken when the plug-in starts.
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

void RegisterMacros(MacroRows& rows) {
  RegisterProcessorMacros(rows);
  RegisterMemoryMacros(rows);
  RegisterDisplayMacros(rows);
  RegisterInputMacros(rows);
  RegisterPrinterMacros(rows);
  RegisterPowerMacros(rows);
  RegisterOsMacros(rows);
  RegisterBiosMacros(rows);
  RegisterNetworkMacros(rows);
  RegisterStorageMacros(rows);
  RegisterFolderMacros(rows);
}

bool WheelPresentAtStart(System& system) { return system.WheelPresent(); }

}  // namespace sysinfo
}  // namespace qvx
