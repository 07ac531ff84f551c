// The info document as a reader uses it: a contents list whose every link lands on an anchor,
// every macro reachable from it, and each fixed row's example shown with its result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "common/cp1251_text.hpp"
#include "plugin/info_document.hpp"
#include "plugin/registry.hpp"

namespace qvx {
namespace {

std::set<std::string> Captures(const std::string& doc, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(doc.begin(), doc.end(), pattern), end; it != end; ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(InfoDocument, EveryLinkLandsAndEveryMacroIsLinked) {
  const std::string& doc = StoredInfoDocument();
  const std::set<std::string> ids = Captures(doc, std::regex("id=\"([^\"]+)\""));
  const std::set<std::string> links = Captures(doc, std::regex("href=\"#([^\"]+)\""));
  for (const auto& link : links) EXPECT_TRUE(ids.count(link)) << link << " leads nowhere";
  for (const MacroRow& row : AllMacros()) {
    EXPECT_TRUE(ids.count(std::string(row.name))) << row.name << " has no anchor";
    EXPECT_TRUE(links.count(std::string(row.name))) << row.name << " is not in the contents";
  }
  EXPECT_TRUE(links.count("QVXSYSPATH")) << "the listed name nothing answers is explained";
  // The contents stand after the introduction, so the first "Версия" still begins the version.
  EXPECT_LT(doc.find(QVX_TEXT("Версия")), doc.find("id=\"contents\""));
  EXPECT_EQ(doc.find_first_of("\r\n"), std::string::npos);
}

TEST(InfoDocument, ShowsEachFixedExampleWithItsResult) {
  const std::string& doc = StoredInfoDocument();
  for (const MacroRow& row : AllMacros()) {
    const size_t entry = doc.find("<p id=\"" + std::string(row.name) + "\">");
    ASSERT_NE(entry, std::string::npos) << row.name;
    const size_t next = doc.find("<p id=", entry + 1);
    const std::string part = doc.substr(entry, next - entry);
    if (row.example.fixed) {
      EXPECT_NE(part.find(QVX_TEXT(" даёт <code>")), std::string::npos) << row.name;
    }
  }
  // Shown as written: markup escaped, line breaks as <br>, blanks HTML would fold kept.
  struct Case {
    std::string name, shown;
  };
  const Case kCases[] = {
      {"QVXFILL",
       "<code>%QVXFILL(&quot;abc&quot;, &quot;-&quot;, 11, &quot;&lt; &quot;, &quot; "
       "&gt;&quot;)</code>" +
           std::string(QVX_TEXT(" даёт ")) + "<code>--&lt; abc &gt;--<br></code>"},
      {"QVXMKPLAIN", "<code>%QVXMKPLAIN(&quot; one<br><br>&nbsp;two &quot;)</code>"},
      {"QVXCUTHERE", std::string(QVX_TEXT(" даёт ")) + "<code><br>--&nbsp;<br></code>"},
  };
  for (const auto& c : kCases) {
    const size_t entry = doc.find("<p id=\"" + c.name + "\">");
    ASSERT_NE(entry, std::string::npos) << c.name;
    EXPECT_NE(doc.find(c.shown, entry), std::string::npos) << c.name;
  }
}

// Not a check: writes the document where QVX_INFO_HTML says, for the browser test.
TEST(InfoDocument, WritesTheFileAskedFor) {
  const char* path = std::getenv("QVX_INFO_HTML");
  if (path == nullptr) GTEST_SKIP() << "QVX_INFO_HTML not set";
  std::ofstream(path, std::ios::binary) << InfoDocument(VersionRecord{"1.0", "1"});
}

}  // namespace
}  // namespace qvx
