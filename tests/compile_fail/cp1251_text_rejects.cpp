// Must not compile: QVX_TEXT stops the build for a character code page 1251 lacks (MISSING) and
// for a literal that is not UTF-8 (NOT_UTF8). CTest compiles it once with each.
#include "common/cp1251_text.hpp"

#if defined(MISSING)
std::string_view Text() { return QVX_TEXT("€ and 日本"); }
#elif defined(NOT_UTF8)
std::string_view Text() { return QVX_TEXT("\xC0\xAF"); }
#endif
