// Upper- and lower-case forms of code page 1251 characters, as Unicode's case mapping pairs
// the code page's Latin and Cyrillic letters; a character without a pair keeps its form.
#pragma once

#include <string>
#include <string_view>

namespace qvx {

char UpperCase1251(char c);
char LowerCase1251(char c);
std::string UpperCase1251(std::string_view text);
std::string LowerCase1251(std::string_view text);

// Only the ASCII letters a-z change; the dispatcher's key and the mail-date tokens use this.
char UpperAscii(char c);
char LowerAscii(char c);
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

}  // namespace qvx
