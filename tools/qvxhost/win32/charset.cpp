// Charset conversion through the Windows code pages: the name's code page, MultiByteToWideChar,
// then WideCharToMultiByte to 1251 without best-fit look-alikes (text_codec.hpp). UTF-16 and
// UTF-32, which MultiByteToWideChar does not read, go through UTF-8.
#include "qvxhost/charset.hpp"

#include <windows.h>

#include "qvxhost/code_pages.hpp"
#include "qvxhost/text_codec.hpp"
#include "qvxhost/unicode_forms.hpp"

namespace qvx {
namespace host {
std::string ToCp1251(std::string_view text, std::string_view charset) {
  if (std::optional<std::string> utf8 = WideUnicodeToUtf8(text, charset))
    return ToCp1251(*utf8, "utf-8");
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
  return WideToCp1251(std::wstring_view(wide).substr(skip));
}

}  // namespace host
}  // namespace qvx
