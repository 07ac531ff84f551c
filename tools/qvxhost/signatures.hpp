// How many parameters each macro takes, read from the info document the plug-in hands over, so
// that the host checks a template against what the plug-in itself says.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace qvx {
namespace host {

struct Signature {
  std::string written;  // the parameter list as the document writes it, "" for none
  size_t least = 0;     // the parameters not in square brackets
  size_t most = 0;      // every parameter; kAny after "..."
  static constexpr size_t kAny = std::numeric_limits<size_t>::max();
};

// The signatures of the document's entries, by upper-cased name. An entry is the macro's name
// written "%NAME" and either a parenthesised parameter list or nothing before the dash "—"
// that begins its description (tags and blanks between them are ignored). The document is
// cp1251 HTML; a name the document describes twice keeps its first entry.
std::map<std::string, Signature> ReadSignatures(std::string_view info_html);

}  // namespace host
}  // namespace qvx
