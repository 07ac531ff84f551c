// The web and file-transfer links of a text.
#pragma once

#include <string>
#include <string_view>

namespace qvx {
namespace message {

// Every link that begins with «http:», «https:» or «ftp:» (any letter case), in the order of
// the text, separated by CR LF with none after the last.
std::string LinksText(std::string_view text);

}  // namespace message
}  // namespace qvx
