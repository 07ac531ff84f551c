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
  // The callback sees arguments already expanded, so a nested call shows up in its parent's
  // brackets as finished text: %A(%B(1)) gives [A:[B:1]].
  return ExpandTemplate(text, [](const Node& macro, const std::vector<std::string>& args) {
    MacroAnswer a;
    // Returned with `answered` unset, which makes the expander put back the call as written,
    // quotes and blanks between its parentheses included.
    if (macro.name == "NO") return a;
    a.answered = true;
    // The comma expression sets the text and then returns `a`. The text has blanks at both ends on
    // purpose, to show that trimming touches the template's blanks and not a macro's result.
    if (macro.name == "BREAK") return a.text = " x\r\n", a;
    a.text = "[" + macro.name;
    // The colon appears only when there is an argument, so no arguments, [A], can be told from one
    // empty argument, [A:].
    for (size_t i = 0; i < args.size(); ++i) a.text += (i ? "|" : ":") + args[i];
    a.text += "]";
    return a;
  });
}

TEST(HostTemplate, ExpandsMacrosAndArguments) {
  struct Case {
    std::string text, expanded;
  };
  // Inside quotes, commas, parentheses and outer blanks are plain text and a doubled quote stands
  // for one. Outside them, blanks around an argument go, but a comma within inner parentheses does
  // not split: f(x) stays whole. Two percent signs give one, and a percent sign with no Latin name
  // after it stays as it is.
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
      // A nested macro's text is taken whole; only the blanks written around it go.
      {"%A(%BREAK)", "[A: x\r\n]"},
      {"%A(  %BREAK  , %BREAK%BREAK )", "[A: x\r\n| x\r\n x\r\n]"},
      {"%A(\r\n\t%BREAK \r\n)", "[A: x\r\n]"},
      {"%A(a %BREAK b )", "[A:a  x\r\n b]"},
      {"%A(%NO  )", "[A:%NO]"},
      {"%A(%%  )", "[A:%]"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
}

// Offsets count from zero in the whole template. An unclosed list is blamed on the percent sign of
// its macro, an open quote on the quote itself, and stray text on its first character: in %A("x"
// y) that is the y at 7.
TEST(HostTemplate, ReportsWhereTheMistakeIs) {
  struct Case {
    std::string text;
    size_t offset;
    const char* words;
  };
  const Case kCases[] = {
      {"%A(", 0, "%A( is not closed"},
      {"ab %A(1, 2", 3, "unbalanced"},
      {"%A(\"open", 3, "unterminated quote"},
      {"%A(\"x\" y)", 7, "text after a quoted argument"},
      {"%A(f(x)", 0, "unbalanced"},
      {"%A(%B(1)", 0, "%A( is not closed"},
      {"%A(1, %B(\"x)", 9, "unterminated quote"},
  };
  for (const auto& c : kCases) {
    try {
      ParseTemplate(c.text);
      // Reached only when parsing accepted the bad template; without it such a row would pass
      // silently.
      ADD_FAILURE() << c.text;
    } catch (const TemplateError& e) {
      EXPECT_EQ(e.offset, c.offset) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  // Nesting this deep must end in an ordinary TemplateError; a parser that recursed without a
  // limit could exhaust the stack and take the test process down.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "%A(";
  EXPECT_THROW(ParseTemplate(deep), TemplateError);
}

// The only mistake is the unclosed %D( at the end, after three well-formed calls. A count of zero
// shows that the whole template is parsed before the first macro is invoked.
TEST(HostTemplate, NothingRunsWhenTheTemplateIsWrong) {
  int calls = 0;
  const MacroInvoker count = [&calls](const Node&, const std::vector<std::string>&) {
    ++calls;
    return MacroAnswer{true, "x"};
  };
  EXPECT_THROW(ExpandTemplate("%A %B(%C) %D(", count), TemplateError);
  EXPECT_EQ(calls, 0);
}

// Visiting is outermost first, so A comes before the B and C inside it, unlike expansion, which
// needs the inner texts first. The entries read name, argument count, @ and offset; x%D is a
// single argument, hence A2.
TEST(HostTemplate, MacrosAreVisitedInTheOrderWritten) {
  std::string seen;
  ForEachMacro(ParseTemplate("%A(%B(%C), x%D) %E()"), [&seen](const Node& macro) {
    seen +=
        macro.name + std::to_string(macro.args.size()) + "@" + std::to_string(macro.offset) + " ";
  });
  EXPECT_EQ(seen, "A2@0 B1@3 C0@6 D0@12 E0@16 ");
}

TEST(HostTemplate, DescribesAPositionByLineAndColumn) {
  struct Case {
    std::string text;
    size_t offset;
    std::string described;
  };
  const Case kCases[] = {
      {"%A(", 0, "t.txt:1:1: m\n%A(\n^\n"},
      {"one\r\ntwo\r\n  %A(x\r\n", 12, "t.txt:3:3: m\n  %A(x\n  ^\n"},
      {"a\n\tb %A(", 5, "t.txt:2:4: m\n\tb %A(\n\t  ^\n"},
      {"last line\n", 10, "t.txt:2:1: m\n\n^\n"},
      // CR, LF and CR LF each end a line, as editors on any system write them.
      {"one\rtwo %A(", 8, "t.txt:2:5: m\ntwo %A(\n    ^\n"},
      {"a\r\n\rb\n%A(\rz", 6, "t.txt:4:1: m\n%A(\n^\n"},
      {"a\r\nb", 1, "t.txt:1:2: m\na\n ^\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(DescribeAt("t.txt", c.text, c.offset, "m"), c.described);
}

TEST(HostTemplate, ALongLineIsShownAroundTheColumn) {
  const std::string x(100000, 'x');
  const std::string line = x + "%A(" + x;
  struct Case {
    size_t offset;
    std::string shown;
    size_t column;  // of the caret in `shown`
  };
  // The window holds 100 characters, with dots only on a side that was cut. In the first row 40
  // characters precede the position, so the caret stands at 3 dots + 40 = 43. Near the line's end
  // the window is the last 100 characters: the position is number 98 in it, and the dots make that
  // 101.
  const Case kCases[] = {
      {100000, "..." + std::string(40, 'x') + "%A(" + std::string(57, 'x') + "...", 43},
      {3, std::string(100, 'x') + "...", 3},
      {line.size() - 2, "..." + std::string(100, 'x'), 101},
  };
  for (const auto& c : kCases) {
    // Adding 7 skips "before" and its line break. The column checked below is still that of the
    // full line, not of the shortened one.
    const Place place = PlaceOf("before\n" + line + "\nafter", c.offset + 7);
    EXPECT_EQ(place.line, 2u);
    EXPECT_EQ(place.column, c.offset + 1);
    EXPECT_EQ(place.shown, c.shown) << c.offset;
    EXPECT_EQ(place.caret, std::string(c.column, ' ') + "^") << c.offset;
  }
  // A line no longer than the window is shown whole.
  const std::string hundred(100, 'y');
  EXPECT_EQ(PlaceOf(hundred, 99).shown, hundred);
}

TEST(HostProvider, NumbersAreDecimalOrZero) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks around the number are accepted, but anything else left over makes the whole text zero,
  // so 12abc is not 12. A value outside 32 bits also gives zero instead of the nearest limit.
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
