// A recursive-descent parser for the stand-in host's templates, and the expansion of its tree.
#include "qvxhost/template.hpp"

#include <algorithm>

namespace qvx {
namespace host {
namespace {

// Letters are ASCII only, and a digit may come first, so "%1" is a macro and "50%off" holds a
// macro named "off". Any other byte ends a name.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Appends literal text, joining it to a text node that ends the list.
void AppendText(std::vector<Node>& parts, std::string_view text, size_t offset) {
  if (text.empty()) return;
  // A text node is followed by another only across a macro, so neighbouring pieces merge and keep
  // the first piece's offset: "a%%b" becomes one node "a%b" at offset 0. An index into a node's
  // text therefore need not match a template offset.
  if (parts.empty() || parts.back().is_macro) {
    Node node;
    node.offset = offset;
    parts.push_back(std::move(node));
  }
  parts.back().text.append(text);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Template Run() {
    Template out;
    while (i_ < s_.size()) {
      // Percent returns false without moving i_, and then the character is not a "%". The search
      // below thus finds a later position or the end, and every round advances.
      if (!Percent(out)) {
        const size_t next = std::min(s_.find('%', i_), s_.size());
        AppendText(out, s_.substr(i_, next - i_), i_);
        i_ = next;
      }
    }
    return out;
  }

 private:
  // At a "%": appends a literal percent or a macro and returns true.
  bool Percent(std::vector<Node>& out) {
    if (s_[i_] != '%') return false;
    // Both characters are consumed together, so "%%NAME" yields the text "%NAME" and no macro.
    if (i_ + 1 < s_.size() && s_[i_ + 1] == '%') {
      AppendText(out, "%", i_);
      i_ += 2;
    } else if (i_ + 1 < s_.size() && IsNameChar(s_[i_ + 1])) {
      out.push_back(Macro());
    } else {
      // A "%" before a character that cannot start a name, or at the very end, stands for itself:
      // "100% sure" is plain text.
      AppendText(out, "%", i_);
      ++i_;
    }
    return true;
  }

  Node Macro() {
    Node node;
    node.is_macro = true;
    node.offset = i_++;
    // Nested calls come back here through Arguments, OneArgument and Percent, so the count bounds
    // the parser's recursion, and with it the depth to which Expand and ForEachMacro descend. It
    // is lowered again on return, so macros side by side do not add up.
    if (++depth_ > kMaxDepth)
      throw TemplateError("macros nested more than " + std::to_string(kMaxDepth) + " deep",
                          node.offset);
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    // Skips the "%": for "%AB(x)" at offset 3 the name scan stops at 6, which leaves 6 - 3 - 1 = 2
    // characters, "AB".
    node.name = std::string(s_.substr(node.offset + 1, i_ - node.offset - 1));
    if (i_ < s_.size() && s_[i_] == '(') node.args = Arguments(node);
    node.text = std::string(s_.substr(node.offset, i_ - node.offset));
    --depth_;
    return node;
  }

  std::vector<Argument> Arguments(const Node& macro) {
    ++i_;  // "("
    std::vector<Argument> args;
    // Looks ahead with its own cursor to tell no arguments from empty ones: "%F( )" has none,
    // while "%F(,)" has two, both empty.
    size_t look = i_;
    while (look < s_.size() && IsBlank(s_[look])) ++look;
    if (look < s_.size() && s_[look] == ')') {
      i_ = look + 1;
      return args;
    }
    for (;;) {
      args.push_back(OneArgument(macro));
      // In range, because OneArgument either stops on "," or ")" or throws.
      const char end = s_[i_++];
      if (end == ')') return args;
    }
  }

  // One argument; leaves i_ on the "," or ")" that ends it.
  Argument OneArgument(const Node& macro) {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
    // A quote is special only as the first character after the blanks; later in a bare argument it
    // is ordinary text.
    if (i_ < s_.size() && s_[i_] == '"') return Quoted(macro);
    Argument arg;
    // Counts parentheses opened in the bare text, so their commas do not split: "%F(a(b,c),d)" has
    // the arguments "a(b,c)" and "d". It cannot go below zero, since a ")" at depth 0 ends the
    // argument.
    int depth = 0;
    for (;;) {
      if (i_ >= s_.size()) Unbalanced(macro);
      const char c = s_[i_];
      // A nested macro is consumed whole, so its own commas and parentheses never reach the tests
      // below.
      if (Percent(arg.parts)) continue;
      if (depth == 0 && (c == ',' || c == ')')) break;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      AppendText(arg.parts, s_.substr(i_, 1), i_);
      ++i_;
    }
    // Only the blanks written in the template are trimmed: what a nested macro gives is kept
    // whole, its closing line break included.
    if (!arg.parts.empty() && !arg.parts.back().is_macro) {
      std::string& text = arg.parts.back().text;
      while (!text.empty() && IsBlank(text.back())) text.pop_back();
      if (text.empty()) arg.parts.pop_back();
    }
    return arg;
  }

  // Takes the content literally: a "%" inside starts no macro, and a doubled quote gives one, so
  // "a""b" reads as a"b. An empty pair of quotes gives an argument without parts, which expands to
  // an empty string.
  Argument Quoted(const Node& macro) {
    const size_t quote = i_++;
    std::string value;
    for (;;) {
      if (i_ >= s_.size()) throw TemplateError("unterminated quote", quote);
      const char c = s_[i_++];
      if (c != '"') {
        value += c;
      } else if (i_ < s_.size() && s_[i_] == '"') {
        value += '"';
        ++i_;
      } else {
        break;
      }
    }
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
    if (i_ >= s_.size()) Unbalanced(macro);
    if (s_[i_] != ',' && s_[i_] != ')')
      throw TemplateError(
          "text after a quoted argument (quote the whole argument, or write it bare)", i_);
    Argument arg;
    AppendText(arg.parts, value, quote);
    return arg;
  }

  [[noreturn]] void Unbalanced(const Node& macro) {
    throw TemplateError("unbalanced parenthesis: %" + macro.name + "( is not closed", macro.offset);
  }

  // Only a view: the text must outlive the parser. The nodes copy what they need, so the finished
  // tree does not depend on it.
  std::string_view s_;
  size_t i_ = 0;
  int depth_ = 0;
  static constexpr int kMaxDepth = 64;
};

std::string Expand(const std::vector<Node>& nodes, const MacroInvoker& invoke) {
  std::string out;
  for (const Node& node : nodes) {
    if (!node.is_macro) {
      out += node.text;
      continue;
    }
    std::vector<std::string> args;
    args.reserve(node.args.size());
    for (const Argument& arg : node.args) args.push_back(Expand(arg.parts, invoke));
    MacroAnswer answer = invoke(node, args);
    // By now the arguments have been expanded, so macros nested in an unanswered one have already
    // run; their results are dropped and the source text is output.
    out += answer.answered ? answer.text : node.text;
  }
  return out;
}

}  // namespace

Template ParseTemplate(std::string_view text) { return Parser(text).Run(); }

std::string ExpandTemplate(const Template& parsed, const MacroInvoker& invoke) {
  return Expand(parsed, invoke);
}

std::string ExpandTemplate(std::string_view text, const MacroInvoker& invoke) {
  return Expand(ParseTemplate(text), invoke);
}

// Visits a macro before its arguments, unlike Expand: "%A(%B, %C)" is visited as A, B, C but
// invoked as B, C, A.
void ForEachMacro(const Template& parsed, const std::function<void(const Node&)>& visit) {
  for (const Node& node : parsed) {
    if (!node.is_macro) continue;
    visit(node);
    for (const Argument& arg : node.args) ForEachMacro(arg.parts, visit);
  }
}

Place PlaceOf(std::string_view text, size_t offset) {
  // An offset past the end is placed at the end of the text.
  offset = std::min(offset, text.size());
  Place place;
  size_t line_start = 0;
  for (size_t k = 0; k < offset; ++k) {
    const bool cr = text[k] == '\r';
    if (!cr && text[k] != '\n') continue;
    if (cr && k + 1 < text.size() && text[k + 1] == '\n') {
      if (k + 1 == offset) break;  // between CR and LF: still on the line the CR ends
      ++k;
    }
    ++place.line;
    line_start = k + 1;
  }
  size_t line_end = line_start;
  while (line_end < text.size() && text[line_end] != '\r' && text[line_end] != '\n') ++line_end;
  place.column = offset - line_start + 1;
  // Enough of a long line to recognise the place, not the whole line: an error on a line of a
  // hundred thousand characters would otherwise echo all of them.
  constexpr size_t kBefore = 40;
  constexpr size_t kWidth = 100;
  size_t from = line_start;
  size_t to = line_end;
  if (line_end - line_start > kWidth) {
    // Starts up to 40 characters before the column, then moves left if the line ends too soon.
    // With 200 characters and the column 150 in, from is 110, to is 200, and from drops to 100 to
    // fill the width. The inner minimum covers an offset between CR and LF, which lies past
    // line_end.
    from =
        std::max(line_start, std::min(offset, line_end) - std::min(kBefore, offset - line_start));
    to = std::min(line_end, from + kWidth);
    from = to - std::min(kWidth, to - line_start);
  }
  const std::string_view cut = "...";
  if (from > line_start) place.shown.append(cut);
  place.shown.append(text.substr(from, to - from));
  if (to < line_end) place.shown.append(cut);
  // Makes room for the leading "..." so that the caret stays aligned.
  if (from > line_start) place.caret.append(cut.size(), ' ');
  // The caret's indent copies the tabs of the line, so that it stands under the column.
  for (size_t k = from; k < offset && k < to; ++k) place.caret += text[k] == '\t' ? '\t' : ' ';
  place.caret += '^';
  return place;
}

// The offset must be counted in this same text, as TemplateError::offset is for the text that was
// parsed.
std::string DescribeAt(std::string_view source, std::string_view text, size_t offset,
                       std::string_view message) {
  const Place place = PlaceOf(text, offset);
  std::string out(source);
  out += ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
  out.append(message);
  out += "\n" + place.shown + "\n" + place.caret + "\n";
  return out;
}

}  // namespace host
}  // namespace qvx
