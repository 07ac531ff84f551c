// The stand-in host's template syntax and its data provider's reading rules.
#include <gtest/gtest.h>

#include "common/cp1251_text.hpp"
#include "qvxhost/host_provider.hpp"
#include "qvxhost/template.hpp"

namespace qvx {
namespace host {
namespace {

// Answers every name but NO with "[NAME:arg|arg]"; NO stays as written.
std::string Expand(const std::string& text) {
  return ExpandTemplate(text, [](const std::string& name, const std::vector<std::string>& args) {
    MacroAnswer a;
    if (name == "NO") return a;
    a.answered = true;
    a.text = "[" + name;
    for (size_t i = 0; i < args.size(); ++i) a.text += (i ? "|" : ":") + args[i];
    a.text += "]";
    return a;
  });
}

TEST(HostTemplate, ExpandsMacrosAndArguments) {
  struct Case {
    std::string text, expanded;
  };
  const Case kCases[] = {
      {"plain text", "plain text"},
      {"%A", "[A]"},
      {"x%QVX_CPU.y", "x[QVX_CPU].y"},
      {"%A(1, 2)", "[A:1|2]"},
      {"%A(9,,17)", "[A:9||17]"},
      {"%A()", "[A]"},
      {"%A(  )", "[A]"},
      {"%A( bare text  ,  x )", "[A:bare text|x]"},
      {"%A(\"q, (\"\"x\"\") \")", "[A:q, (\"x\") ]"},
      {"%A(\"\")", "[A:]"},
      {"%A(f(x), y)", "[A:f(x)|y]"},
      {"%A(%B(1))", "[A:[B:1]]"},
      {"%A(x%B y)", "[A:x[B] y]"},
      {"100%% %", "100% %"},
      {"%%A", "%A"},
      {"%NO(a, \"b\") %NO", "%NO(a, \"b\") %NO"},
      {"%A(%NO(1))", "[A:%NO(1)]"},
      {std::string(QVX_TEXT("%Черенок")), std::string(QVX_TEXT("%Черенок"))},
      {std::string(QVX_TEXT("%A(\"Черенок\")")), std::string(QVX_TEXT("[A:Черенок]"))},
      {"%A(a\r\nb)", "[A:a\r\nb]"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
}

TEST(HostTemplate, ReportsUnbalancedText) {
  for (const char* text : {"%A(", "%A(1, 2", "%A(\"open", "%A(\"x\" y)", "%A(f(x)", "%A(%B(1)"})
    EXPECT_THROW(Expand(text), TemplateError) << text;
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "%A(";
  EXPECT_THROW(Expand(deep), TemplateError);
}

TEST(HostProvider, NumbersAreDecimalOrZero) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case kCases[] = {{"17", 17},
                         {"-5", -5},
                         {" 42 ", 42},
                         {"+3", 3},
                         {"", 0},
                         {"abc", 0},
                         {"12abc", 0},
                         {"0x10", 0},
                         {"2147483647", 2147483647},
                         {"2147483648", 0},
                         {"-2147483648", INT32_MIN},
                         {"1.5", 0}};
  for (const auto& c : kCases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace host
}  // namespace qvx
