// A recursive-descent expander for the stand-in host's templates.
#include "qvxhost/template.hpp"

namespace qvx {
namespace host {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Expander {
 public:
  Expander(std::string_view text, const MacroInvoker& invoke) : s_(text), invoke_(invoke) {}

  std::string Run() {
    std::string out;
    while (i_ < s_.size()) {
      if (!Percent(out)) out += s_[i_++];
    }
    return out;
  }

 private:
  // At a "%": appends a literal percent or a macro's expansion and returns true.
  bool Percent(std::string& out) {
    if (s_[i_] != '%') return false;
    if (i_ + 1 < s_.size() && s_[i_ + 1] == '%') {
      out += '%';
      i_ += 2;
    } else if (i_ + 1 < s_.size() && IsNameChar(s_[i_ + 1])) {
      out += Macro();
    } else {
      out += '%';
      ++i_;
    }
    return true;
  }

  std::string Macro() {
    const size_t start = i_++;
    if (++depth_ > kMaxDepth)
      throw TemplateError("macros nested more than " + std::to_string(kMaxDepth) + " deep");
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    std::string name(s_.substr(start + 1, i_ - start - 1));
    std::vector<std::string> args;
    if (i_ < s_.size() && s_[i_] == '(') args = Arguments(start);
    MacroAnswer answer = invoke_(name, args);
    --depth_;
    if (!answer.answered) return std::string(s_.substr(start, i_ - start));
    return answer.text;
  }

  std::vector<std::string> Arguments(size_t macro_start) {
    ++i_;  // "("
    std::vector<std::string> args;
    size_t look = i_;
    while (look < s_.size() && IsBlank(s_[look])) ++look;
    if (look < s_.size() && s_[look] == ')') {
      i_ = look + 1;
      return args;
    }
    for (;;) {
      args.push_back(Argument(macro_start));
      const char end = s_[i_++];
      if (end == ')') return args;
    }
  }

  // One argument; leaves i_ on the "," or ")" that ends it.
  std::string Argument(size_t macro_start) {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
    if (i_ < s_.size() && s_[i_] == '"') return Quoted(macro_start);
    std::string value;
    int depth = 0;
    for (;;) {
      if (i_ >= s_.size()) Unbalanced(macro_start);
      const char c = s_[i_];
      if (Percent(value)) continue;
      if (depth == 0 && (c == ',' || c == ')')) break;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      value += c;
      ++i_;
    }
    while (!value.empty() && IsBlank(value.back())) value.pop_back();
    return value;
  }

  std::string Quoted(size_t macro_start) {
    const size_t quote = i_++;
    std::string value;
    for (;;) {
      if (i_ >= s_.size())
        throw TemplateError("unterminated quote at column " + std::to_string(quote + 1));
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
    if (i_ >= s_.size()) Unbalanced(macro_start);
    if (s_[i_] != ',' && s_[i_] != ')')
      throw TemplateError("text after a quoted argument at column " + std::to_string(i_ + 1));
    return value;
  }

  [[noreturn]] void Unbalanced(size_t macro_start) {
    throw TemplateError("unbalanced parenthesis: the macro at column " +
                        std::to_string(macro_start + 1) + " is not closed");
  }

  std::string_view s_;
  const MacroInvoker& invoke_;
  size_t i_ = 0;
  int depth_ = 0;
  static constexpr int kMaxDepth = 64;
};

}  // namespace

std::string ExpandTemplate(std::string_view text, const MacroInvoker& invoke) {
  return Expander(text, invoke).Run();
}

}  // namespace host
}  // namespace qvx
