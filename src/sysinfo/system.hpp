// The one interface through which the system-information macros query the machine. It returns
// plain values; the macros do the formatting.
#pragma once

#include <memory>

namespace qvx {
namespace sysinfo {

class System {
 public:
  virtual ~System() = default;
};

// The Windows implementation (win32/); native tests use fakes.
std::unique_ptr<System> MakeSystem();

// Whether a mouse wheel is present, read once when the plug-in starts.
bool WheelPresentAtStart(System& system);

}  // namespace sysinfo
}  // namespace qvx
