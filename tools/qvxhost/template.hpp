// The stand-in host's template syntax: %NAME or %NAME(arg, ...), "quoted" or bare arguments,
// macros inside arguments expanded first, %% for a literal percent sign. A template is parsed
// whole before any macro runs, so that a mistake is reported before anything has happened.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {
namespace host {

struct Node;

// One argument: the literal text and nested macros it is made of, in order. A quoted argument
// is one text; a bare one has lost the blanks written around it in the template, and only those.
struct Argument {
  std::vector<Node> parts;
};

struct Node {
  bool is_macro = false;
  // Text: the literal text. Macro: the macro as written, arguments unexpanded, which is what
  // stays in the output when the plug-in does not answer the name.
  std::string text;
  std::string name;
  std::vector<Argument> args;
  size_t offset = 0;  // where it begins in the template
};

using Template = std::vector<Node>;

struct MacroAnswer {
  bool answered = false;  // false when the plug-in ran no macro for the name (-2)
  std::string text;
};

// Runs one macro: `macro` as parsed (name, offset), `args` its arguments expanded.
using MacroInvoker =
    std::function<MacroAnswer(const Node& macro, const std::vector<std::string>& args)>;

struct TemplateError : std::runtime_error {
  TemplateError(const std::string& message, size_t at) : std::runtime_error(message), offset(at) {}
  size_t offset;  // where in the template the mistake is
};

// Parses `text` (cp1251). Throws TemplateError for an unbalanced parenthesis, an open quote,
// text after a quoted argument or macros nested too deep.
Template ParseTemplate(std::string_view text);

// Expands every macro through `invoke`, arguments first and left to right; a macro the plug-in
// does not answer stays as written.
std::string ExpandTemplate(const Template& parsed, const MacroInvoker& invoke);
std::string ExpandTemplate(std::string_view text, const MacroInvoker& invoke);

// Calls `visit` for every macro, nested ones included, in the order they are written.
void ForEachMacro(const Template& parsed, const std::function<void(const Node&)>& visit);

// Where an offset of a template lies, and the line that holds it as an error shows it. CR, LF
// and CR LF each end a line; lines and columns count from 1, a column counts characters (the
// template is cp1251, one byte a character). A long line is shown as a window around the column,
// its cut ends marked "...".
struct Place {
  size_t line = 1;
  size_t column = 1;
  std::string shown;  // the line, or the window of it
  std::string caret;  // the indent under `shown` and "^"
};
Place PlaceOf(std::string_view text, size_t offset);

// "SOURCE:LINE:COLUMN: message", then the shown line and the caret under its column.
std::string DescribeAt(std::string_view source, std::string_view text, size_t offset,
                       std::string_view message);

}  // namespace host
}  // namespace qvx
