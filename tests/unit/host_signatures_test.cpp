// The parameter counts the stand-in host's --strict reads from the info document: every macro
// the plug-in answers has one, and the reading does not hang on the document's markup.
#include <gtest/gtest.h>

#include "plugin/info_document.hpp"
#include "contract/macro_list.hpp"
#include "plugin/registry.hpp"
#include "qvxhost/signatures.hpp"

namespace qvx {
namespace host {
namespace {

TEST(HostSignatures, EveryAnsweredMacroHasOneInTheInfoDocument) {
  const auto signatures = ReadSignatures(StoredInfoDocument());
  for (std::string_view name : MacroListNames()) {
    if (FindMacro(name) == nullptr) continue;  // listed, not answered
    EXPECT_EQ(signatures.count(std::string(name)), 1u) << name;
  }
  // What the host reads is what each row writes, the contents list and the examples around the
  // entries notwithstanding.
  for (const MacroRow& row : AllMacros()) {
    const std::string name(row.name);
    ASSERT_EQ(signatures.count(name), 1u) << name;
    const std::string_view written =
        row.signature.empty() ? row.signature : row.signature.substr(1, row.signature.size() - 2);
    EXPECT_EQ(signatures.at(name).written, written) << name;
  }
  struct Case {
    const char* name;
    size_t least, most;
  };
  const Case kCases[] = {{"QVXCUTHERE", 0, 0},    {"QVXCITE", 3, 3},
                         {"QVXFILL", 5, 9},       {"QVXDAYSLEFT", 1, 4},
                         {"QVXFILESCOUNT", 1, 2}, {"QVXSTRINGS", 1, Signature::kAny},
                         {"STATTRAFFIC", 3, 3}};
  for (const auto& c : kCases) {
    ASSERT_EQ(signatures.count(c.name), 1u) << c.name;
    EXPECT_EQ(signatures.at(c.name).least, c.least) << c.name;
    EXPECT_EQ(signatures.at(c.name).most, c.most) << c.name;
  }
}

TEST(HostSignatures, ReadThroughMarkupAndEntities) {
  struct Case {
    std::string html;
    size_t least, most;
    std::string written;
  };
  const Case kCases[] = {
      {"<p><b>%QVXA</b>(\"Text\", [n]) \x97 x</p>", 1, 2, "\"Text\", [n]"},
      {"<li><a id=\"QVXA\"></a><code>%QVXA</code>(&quot;Text&quot;, n, ...) &mdash; x</li>", 2,
       Signature::kAny, "\"Text\", n, ..."},
      {"<dt>%qvxa</dt> <dd>\x97 x</dd>", 0, 0, ""},
      // A later mention in an example is no entry: the first one counts.
      {"<p><b>%QVXA</b>(a) \x97 see %QVXA(1, 2) \x97 y</p>", 1, 1, "a"},
  };
  for (const auto& c : kCases) {
    const auto signatures = ReadSignatures(c.html);
    ASSERT_EQ(signatures.count("QVXA"), 1u) << c.html;
    EXPECT_EQ(signatures.at("QVXA").least, c.least) << c.html;
    EXPECT_EQ(signatures.at("QVXA").most, c.most) << c.html;
    EXPECT_EQ(signatures.at("QVXA").written, c.written) << c.html;
  }
  // A mention without the dash that begins a description, or an open list, is no entry.
  EXPECT_TRUE(ReadSignatures("see %QVXA and %QVXB(x").empty());
  EXPECT_TRUE(ReadSignatures("<b unclosed %QVXA \x97").empty());
}

}  // namespace
}  // namespace host
}  // namespace qvx
