// Header-field extraction over the shared line rule. Both extractors share the continuation
// step: a line that starts with a character of code 32 or below continues the field above it.
#include "message/header_fields.hpp"

#include <vector>

#include "common/lines.hpp"
#include "common/trim.hpp"

namespace qvx {
namespace message {
namespace {

std::string FieldFrom(const std::vector<std::string_view>& lines, size_t first) {
  std::string field(Trim(lines[first]));
  for (size_t i = first + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty() || !IsTrimmed(line[0])) break;
    field.append(Trim(line));
  }
  return field;
}

}  // namespace

std::string FirstHeaderField(std::string_view block, std::string_view name) {
  const std::vector<std::string_view> lines = SplitLines(block);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].substr(0, name.size()) == name) return FieldFrom(lines, i);
  return {};
}

std::string LastHeaderField(std::string_view block, std::string_view name) {
  const std::vector<std::string_view> lines = SplitLines(block);
  if (lines.empty()) return {};
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].find(name) != std::string_view::npos) return FieldFrom(lines, i);
  return FieldFrom(lines, 0);
}

}  // namespace message
}  // namespace qvx
