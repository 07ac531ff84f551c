// The mouse and the keyboard as Windows reports them. The layout name is read in UTF-16 and
// converted to code page 1251.
#include <cwchar>

#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

int32_t Win32System::MouseButtons() { return GetSystemMetrics(SM_CMOUSEBUTTONS); }
bool Win32System::WheelPresent() { return GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0; }

std::optional<Point> Win32System::CursorPosition() {
  POINT p;
  if (!GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

std::string Win32System::KeyboardLayoutName() {
  wchar_t buf[KL_NAMELENGTH] = {};
  if (!GetKeyboardLayoutNameW(buf)) return std::string();
  return Cp1251FromWide(std::wstring_view(buf, wcsnlen(buf, KL_NAMELENGTH)));
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
