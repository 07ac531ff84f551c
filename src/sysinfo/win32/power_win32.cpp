// The power source and the batteries as Windows reports them.
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

std::optional<PowerStatus> Win32System::Power() {
  SYSTEM_POWER_STATUS s;
  if (!GetSystemPowerStatus(&s)) return std::nullopt;
  PowerStatus p;
  p.ac_line = s.ACLineStatus;
  p.battery_flag = s.BatteryFlag;
  p.battery_percent = s.BatteryLifePercent;
  p.battery_seconds = s.BatteryLifeTime;
  return p;
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
