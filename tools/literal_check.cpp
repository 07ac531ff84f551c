// Checks the sources for text that would reach the plug-in in the compiler's character set:
// every non-ASCII character inside a string or character literal must stand in a QVX_TEXT(…),
// which gives its code page 1251 bytes whatever the compiler. Comments may hold any text.
//   literal_check ROOT      scans ROOT's src, tools, tests, bench and fuzz folders
// Prints each offending place and exits 1 when there is one.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// One pass over the text of one file. text and file are references, so the caller's strings must
// outlive the scan. Each character is passed through Advance, which keeps line in step with at;
// moving at directly would spoil the reported line numbers.
struct Scan {
  const std::string& text;
  const std::string& file;
  size_t at = 0;
  int line = 1;
  int faults = 0;

  void Report(int where, const char* what) {
    std::printf("%s:%d: %s\n", file.c_str(), where, what);
    ++faults;
  }

  // Does not check for the end of the text; callers make sure that at is inside it.
  void Advance() {
    if (text[at] == '\n') ++line;
    ++at;
  }

  // The literal that starts at `at` (its opening quote); `raw` for R"delim(...)delim".
  void Literal(bool raw, bool in_text) {
    const int start = line;
    const char quote = text[at];
    bool wide = false;
    if (raw) {
      const size_t open = text.find('(', at);
      // For R"x(a)x" the delimiter is x and the literal ends at )x". Quotes, backslashes and line
      // breaks before that are plain content. Without an end the literal runs to the end of the
      // file.
      const std::string end = ")" + text.substr(at + 1, open - at - 1) + "\"";
      const size_t close = text.find(end, open);
      const size_t stop = close == std::string::npos ? text.size() : close + end.size();
      while (at < stop) {
        // The cast matters where char is signed: there a byte of 0x80 or more would be negative
        // and never pass the comparison.
        wide |= static_cast<unsigned char>(text[at]) >= 0x80;
        Advance();
      }
    } else {
      Advance();
      // Stopping at the line break keeps a lone quote from swallowing the rest of the file.
      while (at < text.size() && text[at] != quote && text[at] != '\n') {
        // Steps over the backslash so that the character after it is taken without being compared
        // with the quote: \" does not end a string.
        if (text[at] == '\\') Advance();
        if (at < text.size()) {
          wide |= static_cast<unsigned char>(text[at]) >= 0x80;
          Advance();
        }
      }
      if (at < text.size()) Advance();
    }
    // One report for each literal, at the line where it starts, however many such characters it
    // holds.
    if (wide && !in_text) Report(start, "a non-ASCII character in a literal outside QVX_TEXT(...)");
  }

  void Run() {
    // One entry per open parenthesis: whether QVX_TEXT opened it.
    std::vector<bool> parens;
    // How many entries of parens are true. Inside f(QVX_TEXT( the entries are false, true and the
    // count is 1; the first closing parenthesis brings it back to 0.
    size_t texts_open = 0;
    std::string last_identifier;
    while (at < text.size()) {
      const char c = text[at];
      if (text.compare(at, 2, "//") == 0) {
        while (at < text.size() && text[at] != '\n') Advance();
      } else if (text.compare(at, 2, "/*") == 0) {
        const size_t end = text.find("*/", at + 2);
        const size_t stop = end == std::string::npos ? text.size() : end + 2;
        while (at < stop) Advance();
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        // A number, digit separators included.
        while (at < text.size() &&
               (IsIdentifierChar(text[at]) || text[at] == '.' || text[at] == '\'' ||
                ((text[at] == '+' || text[at] == '-') &&
                 (text[at - 1] == 'e' || text[at - 1] == 'E' || text[at - 1] == 'p' ||
                  text[at - 1] == 'P'))))
          Advance();
        last_identifier.clear();
      } else if (IsIdentifierChar(c)) {
        const size_t start = at;
        while (at < text.size() && IsIdentifierChar(text[at])) Advance();
        const std::string word = text.substr(start, at - start);
        // Only a word that touches the quote is a prefix: u8R"( ends in R and is read as raw,
        // L"..." is not.
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
          // An encoding prefix, or R for a raw literal.
          Literal(text[at] == '"' && !word.empty() && word.back() == 'R', texts_open > 0);
          last_identifier.clear();
        } else {
          last_identifier = word;
        }
      } else if (c == '"' || c == '\'') {
        Literal(false, texts_open > 0);
        last_identifier.clear();
      } else if (c == '(') {
        // Spaces and comments leave last_identifier alone, so "QVX_TEXT (" counts too, while any
        // token in between clears it.
        const bool opens_text = last_identifier == "QVX_TEXT";
        parens.push_back(opens_text);
        texts_open += opens_text;
        Advance();
        last_identifier.clear();
      } else if (c == ')') {
        // A surplus closing parenthesis is ignored, which keeps texts_open from dropping below
        // zero.
        if (!parens.empty()) {
          texts_open -= parens.back();
          parens.pop_back();
        }
        Advance();
        last_identifier.clear();
      } else {
        if (static_cast<unsigned char>(c) >= 0x80) {
          // The run of such bytes that follows is skipped, so a multi-byte character gives one
          // report. A UTF-8 byte-order mark at the start of a file is reported here as well.
          Report(line, "a non-ASCII character outside a comment or literal");
          while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80) Advance();
          continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) last_identifier.clear();
        Advance();
      }
    }
  }
};

// Only the last extension counts, so "config.hpp.in" is taken for its ".in". Case matters: ".CPP"
// is not a source.
bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".c" || ext == ".in";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: literal_check ROOT\n");
    // 2 marks a wrong call, apart from the 1 for offending places.
    return 2;
  }
  int faults = 0;
  size_t files = 0;
  for (const char* folder : {"src", "tools", "tests", "bench", "fuzz"}) {
    const fs::path dir = fs::path(argv[1]) / folder;
    // The directory iterator would throw on a folder that does not exist.
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      // Binary mode hands over the bytes as they are stored, with no line-end translation on
      // Windows.
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      const std::string name = entry.path().string();
      Scan scan{text, name};
      scan.Run();
      faults += scan.faults;
      ++files;
    }
  }
  if (faults > 0) {
    std::printf("%d place(s): write such texts as QVX_TEXT(\"...\") (common/cp1251_text.hpp)\n",
                faults);
    return 1;
  }
  std::printf("%zu files: every non-ASCII literal is a QVX_TEXT\n", files);
  return 0;
}
