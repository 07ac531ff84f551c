// The screen as Windows reports it: the virtual screen's size, the colour depth and the refresh
// rate.
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

int32_t ScreenCaps(int index) {
  HDC dc = GetDC(nullptr);
  if (!dc) return 0;
  const int value = GetDeviceCaps(dc, index);
  ReleaseDC(nullptr, dc);
  return value;
}

}  // namespace

Size Win32System::VirtualScreen() {
  return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int32_t Win32System::ColorResolution() { return ScreenCaps(COLORRES); }
int32_t Win32System::RefreshRate() { return ScreenCaps(VREFRESH); }

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
