// Code page conversions through the Windows conversion functions.
#include "qvxhost/text_codec.hpp"

#include <windows.h>

namespace qvx {
namespace host {
namespace {

// A character outside the Basic Multilingual Plane is two UTF-16 units, which code page 1251
// would give as two "?": it becomes one, as every other character it lacks, so that the template's
// columns count characters. A lone surrogate is no character and becomes one too.
std::wstring OneUnitEach(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c < 0xD800 || c > 0xDFFF) {
      out += c;
      continue;
    }
    if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    out += L'?';
  }
  return out;
}

std::string FromWide(std::wstring_view text, UINT code_page) {
  if (text.empty()) return std::string();
  std::wstring single;
  if (code_page != CP_UTF8) {
    single = OneUnitEach(text);
    text = single;
  }
  const int length = static_cast<int>(text.size());
  // No best-fit look-alikes: a character the code page lacks becomes "?", not a cousin of it.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  int n = WideCharToMultiByte(code_page, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(code_page, flags, text.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring ToWide(std::string_view text, UINT code_page) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  int n = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(code_page, 0, text.data(), length, &out[0], n);
  return out;
}

}  // namespace

std::string WideToCp1251(std::wstring_view text) { return FromWide(text, 1251); }
std::string Utf8ToCp1251(std::string_view text) { return FromWide(ToWide(text, CP_UTF8), 1251); }
std::string Cp1251ToUtf8(std::string_view text) { return FromWide(ToWide(text, 1251), CP_UTF8); }
std::wstring Cp1251ToWide(std::string_view text) { return ToWide(text, 1251); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(text, CP_UTF8); }
std::wstring Utf8ToWide(std::string_view text) { return ToWide(text, CP_UTF8); }

}  // namespace host
}  // namespace qvx
