// The system the plug-in queries on Windows.
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {

// Half a second of counting for the clock.
std::unique_ptr<System> MakeSystem() { return std::make_unique<win32::Win32System>(500); }

}  // namespace sysinfo
}  // namespace qvx
