// The stand-in host's template syntax: %NAME or %NAME(arg, ...), "quoted" or bare arguments,
// macros inside arguments expanded first, %% for a literal percent sign.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {
namespace host {

struct MacroAnswer {
  bool answered = false;  // false when the plug-in ran no macro for the name (-2)
  std::string text;
};

using MacroInvoker =
    std::function<MacroAnswer(const std::string& name, const std::vector<std::string>& args)>;

struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Expands every macro of `text` (cp1251) through `invoke`; a macro the plug-in does not answer
// stays as written. Throws TemplateError for an unbalanced parenthesis or an open quote.
std::string ExpandTemplate(std::string_view text, const MacroInvoker& invoke);

}  // namespace host
}  // namespace qvx
