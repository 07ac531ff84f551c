// The stand-in host's template expander on any text: it expands or reports the text as
// unbalanced at a place inside it, and never reads outside it or recurses without bound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qvxhost/template.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t calls = 0;
  try {
    const std::string out = qvx::host::ExpandTemplate(
        text, [&calls](const qvx::host::Node& macro, const std::vector<std::string>& args) {
          ++calls;
          qvx::host::MacroAnswer a;
          // Some names answered, some left as written, as the plug-in would.
          a.answered = !macro.name.empty() && (macro.name[0] & 1);
          if (a.answered) a.text = std::to_string(args.size());
          return a;
        });
    // Every macro expands to at most its own text or a short count, so the output never
    // outgrows the input by more than the count texts.
    if (out.size() > text.size() + 11 * calls) std::abort();
  } catch (const qvx::host::TemplateError& e) {
    // The place of the mistake lies in the text, and describing it shows a caret.
    if (e.offset > text.size()) std::abort();
    if (qvx::host::DescribeAt("t", text, e.offset, e.what()).find('^') == std::string::npos)
      std::abort();
  }
  return 0;
}
