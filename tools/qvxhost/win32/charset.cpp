// Charset conversion through the Windows code pages: the name's code page, MultiByteToWideChar,
// then WideCharToMultiByte to 1251 without best-fit look-alikes.
#include "qvxhost/charset.hpp"

#include <windows.h>

#include "qvxhost/code_pages.hpp"

namespace qvx {
namespace host {
std::string ToCp1251(std::string_view text, std::string_view charset) {
  const UINT code_page = CodePageOf(charset);
  if (code_page == 1251) return std::string(text);
  // Windows reads US-ASCII's undefined upper half by dropping the top bit ("\xE9" as "i").
  if (code_page == 0 || code_page == 20127 || !IsValidCodePage(code_page)) return AsciiOnly(text);
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int wide_length = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  if (wide_length <= 0) return AsciiOnly(text);
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), length, &wide[0], wide_length);
  const size_t skip = wide[0] == 0xFEFF ? 1 : 0;
  if (skip == wide.size()) return std::string();
  const wchar_t* from = wide.data() + skip;
  const int from_length = wide_length - static_cast<int>(skip);
  const int n =
      WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, from, from_length, nullptr, 0, "?", nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, from, from_length, &out[0], n, "?", nullptr);
  return out;
}

}  // namespace host
}  // namespace qvx
