// Code page 1251 to and from UTF-16 through the system's own tables.
#include "common/win32/cp1251_wide.hpp"

#include <windows.h>

namespace qvx {

std::string Cp1251FromWide(std::wstring_view text) {
  // The system call treats a zero length as an error, so empty text returns before it.
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  // With no output buffer the call only returns the bytes needed. The explicit length means no
  // terminating NUL is required or counted, so n is exactly the size of the result.
  const int n = WideCharToMultiByte(1251, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(1251, 0, text.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring WideFromCp1251(std::string_view text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(1251, 0, text.data(), length, nullptr, 0);
  // A failed conversion gives an empty string, which the caller cannot tell from empty input.
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(1251, 0, text.data(), length, &out[0], n);
  return out;
}

}  // namespace qvx
