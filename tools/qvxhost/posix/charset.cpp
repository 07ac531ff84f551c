// Charset conversion through the C library's iconv: the text to UTF-32 and that to cp1251, a
// byte or a character at a time where either step fails, so that each failure is one "?".
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "qvxhost/charset.hpp"
#include "qvxhost/code_pages.hpp"
#include "qvxhost/unicode_forms.hpp"

namespace qvx {
namespace host {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in`; each run of `step` bytes it cannot convert becomes `failed`.
  std::string Run(std::string_view in, size_t step, std::string_view failed) {
    std::string out;
    std::string buffer(in);
    char* from = buffer.empty() ? nullptr : &buffer[0];
    size_t from_left = buffer.size();
    char chunk[4096];
    while (from_left > 0) {
      char* to = chunk;
      size_t to_left = sizeof chunk;
      const size_t r = iconv(cd_, &from, &from_left, &to, &to_left);
      out.append(chunk, sizeof chunk - to_left);
      if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
      const size_t skipped = std::min(step, from_left);
      from += skipped;
      from_left -= skipped;
      out.append(failed);
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string ToCp1251(std::string_view text, std::string_view charset) {
  // The same reading of UTF-16 and UTF-32 as the Windows build's (byte order, lone surrogates).
  if (std::optional<std::string> utf8 = WideUnicodeToUtf8(text, charset))
    return ToCp1251(*utf8, "utf-8");
  const uint32_t code_page = CodePageOf(charset);
  if (code_page == 1251) return std::string(text);
  // iconv knows most names as mail programs write them; the rest by their code page number.
  std::string name(charset);
  if (!Converter("UTF-32LE", name.c_str()).ok() && code_page != 0)
    name = "CP" + std::to_string(code_page);
  Converter in("UTF-32LE", name.c_str());
  if (!in.ok()) return AsciiOnly(text);
  static const std::string kQuestion("?\0\0\0", 4);
  std::string wide = in.Run(text, 1, kQuestion);
  if (wide.compare(0, 4, std::string("\xFF\xFE\0\0", 4)) == 0) wide.erase(0, 4);
  Converter out("CP1251", "UTF-32LE");
  return out.Run(wide, 4, "?");
}

}  // namespace host
}  // namespace qvx
