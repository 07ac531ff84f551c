// The default printer as Windows' settings name it, read in UTF-16 and converted to code page
// 1251.
#include "common/win32/cp1251_wide.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

// 255 characters of room, as the value's 255-byte buffer has: each is one byte in code page
// 1251, so a long value is cut where it always was.
std::string Win32System::DefaultPrinter() {
  wchar_t buf[255];
  const DWORD n = GetProfileStringW(L"Windows", L"device", L"", buf, 255);
  return Cp1251FromWide(std::wstring_view(buf, n < 255 ? n : 0));
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
