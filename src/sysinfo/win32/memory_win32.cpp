// The memory status as Windows reports it, in 64-bit sizes.
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

MemoryStatus Win32System::Memory() {
  MEMORYSTATUSEX m{};
  m.dwLength = sizeof m;
  MemoryStatus out;
  if (!GlobalMemoryStatusEx(&m)) return out;
  out.load = m.dwMemoryLoad;
  out.total_phys = m.ullTotalPhys;
  out.avail_phys = m.ullAvailPhys;
  out.total_page = m.ullTotalPageFile;
  out.avail_page = m.ullAvailPageFile;
  out.total_virtual = m.ullTotalVirtual;
  out.avail_virtual = m.ullAvailVirtual;
  return out;
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
