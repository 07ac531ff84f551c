// The spine: the macro table against the list, the dispatcher's key rules, the parameter
// conventions, the text hand-over and the plug-in's identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "common/cp1251_case.hpp"
#include "common/cp1251_text.hpp"
#include "fakes/fake_host.hpp"
#include "fakes/macro_runner.hpp"
#include "plugin/exports.hpp"
#include "contract/hand_over.hpp"
#include "contract/identity.hpp"
#include "plugin/info_document.hpp"
#include "contract/macro_call.hpp"
#include "contract/macro_list.hpp"
#include "plugin/registry.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

// The version's third part: one more than the names listed, so that a macro added to the list
// changes it without a test to edit.
std::string Versioned(std::string text) {
  const std::string count = std::to_string(MacroListNames().size() + 1);
  for (size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, count);
  return text;
}

// Rows and names are held against each other in both directions, with two exemptions: QVX_CPU may
// have a row without being listed, and QVXSYSPATH may be listed without a row. Any other macro
// added on one side alone fails here.
TEST(MacroTable, AgreesWithTheList) {
  const auto& names = MacroListNames();
  std::set<std::string_view> listed(names.begin(), names.end());
  EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
  std::set<std::string_view> rows;
  for (const MacroRow& row : AllMacros()) {
    // insert() answers false in .second when the name is already in the set, so the call that
    // collects the rows also finds duplicates.
    EXPECT_TRUE(rows.insert(row.name).second) << row.name << " has two rows";
    EXPECT_TRUE(listed.count(row.name) || row.name == "QVX_CPU") << row.name << " is not listed";
    EXPECT_TRUE(row.result_id == kResultId || row.result_id == kSecondResultId) << row.name;
    EXPECT_NE(row.run, nullptr) << row.name;
    // The key is upper-cased before it is matched, so a row name with a small ASCII letter could
    // not be reached.
    EXPECT_EQ(UpperAscii(row.name), row.name);
  }
  // A row under this name would also break the key test below, which expects kNoMacro for it.
  EXPECT_EQ(rows.count("QVXSYSPATH"), 0u);
  for (auto name : names) {
    if (name == "QVXSYSPATH") continue;
    EXPECT_TRUE(rows.count(name)) << name;
  }
}

TEST(Dispatcher, HandsEachTextOverUnderItsRowsResultId) {
  // Every fixed row through the real path: one write, under the id the row names, and that id
  // returned (the host reads the text under it).
  for (const MacroRow& row : AllMacros()) {
    if (!row.example.fixed) continue;
    // The runner and both providers are new for each row, so the single write expected below can
    // only come from this row's macro.
    MacroRunner runner;
    FakeProvider data, params;
    params.params = {"ab", "b", "c"};
    const std::string name(row.name);
    EXPECT_EQ(
        Dispatch(runner.services, name.data(), static_cast<int32_t>(name.size()), &data, &params),
        row.result_id)
        << row.name;
    // ASSERT, because the next line indexes the first write and must not run on an empty list.
    ASSERT_EQ(data.writes.size(), 1u) << row.name;
    EXPECT_EQ(data.writes[0].id, row.result_id) << row.name;
  }
}

TEST(MacroList, TextEndsEveryNameWithCrLf) {
  const std::string& text = MacroListText();
  // Twelve bytes: QVX and its CR LF make five, QVXVER six more, and the CR after it the last. This
  // fixes the order of the first two names as well as the line ends.
  EXPECT_EQ(text.substr(0, 12), "QVX\r\nQVXVER\r");
  const std::string last = std::string(MacroListNames().back()) + "\r\n";
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  const auto listed = static_cast<int>(MacroListNames().size());
  // As many line feeds as names: together with the check of the last line, no blank line or extra
  // end can slip in.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), listed);
  // MacroCount answers one more than the names in the text, the same sum Versioned puts in place
  // of '#'. The two must change together.
  EXPECT_EQ(MacroCount(text), listed + 1);
}

TEST(Dispatcher, MatchesTheKeyAfterUpperCasingAsciiOnly) {
  MacroRunner runner;
  runner.version = ParseFileVersion(std::string("0.6.0.38"));
  struct Case {
    std::string name;
    int32_t result;
  };
  // Letter case is the one difference a key may have. A blank on either side, a missing last
  // letter, a Cyrillic byte or a NUL at the end makes it another name; the explicit length 8 keeps
  // that NUL in the string, which would otherwise end at seven bytes and match.
  const Case kCases[] = {
      {"QVXSVER", kResultId},
      {"qvxsver", kResultId},
      {"QvxSver", kResultId},
      {"QVXSVER ", kNoMacro},
      {" QVXSVER", kNoMacro},
      {"QVXSVE", kNoMacro},
      {"QVXSYSPATH", kNoMacro},
      {"NOSUCH", kNoMacro},
      {std::string(QVX_TEXT("QVXSVERя")), kNoMacro},
      {std::string("QVXSVER\0", 8), kNoMacro},
      {"", kNoMacro},
  };
  for (const auto& c : kCases) {
    auto run = runner.Run(c.name);
    EXPECT_EQ(run.result, c.result) << c.name;
    // A key without a macro must leave the host's data untouched; a match writes exactly once.
    EXPECT_EQ(run.writes.size(), c.result == kNoMacro ? 0u : 1u) << c.name;
    EXPECT_TRUE(run.balanced) << c.name;
  }
  auto run = runner.Run("qvxsver");
  EXPECT_EQ(run.Text(), Versioned("0.6.#.38"));
  EXPECT_EQ(run.writes[0].id, kResultId);
}

TEST(Dispatcher, NameLengthBelowOneReadsNothing) {
  MacroRunner runner;
  // The pointer leads to a real macro name, so a dispatcher that ignored the length would find QVX
  // and fail the test.
  for (int32_t length : {0, -1, INT32_MIN}) {
    FakeProvider data, params;
    EXPECT_EQ(Dispatch(runner.services, "QVX", length, &data, &params), kNoMacro);
    EXPECT_TRUE(data.writes.empty());
    EXPECT_TRUE(data.reads.empty() && params.reads.empty());
    // The reference is taken even for a name that is turned down, so this early way out has to
    // give it back too.
    EXPECT_EQ(data.add_refs, 1);
    EXPECT_TRUE(data.Balanced() && params.Balanced());
  }
  // Only the given bytes are the name: "QVXVERX" cut to three bytes is QVX.
  FakeProvider data, params;
  EXPECT_EQ(Dispatch(runner.services, "QVXVERX", 3, &data, &params), kResultId);
  ASSERT_EQ(data.writes.size(), 1u);
  EXPECT_EQ(data.writes[0].text.substr(0, 25), "Quorvel Macro Collection ");
}

TEST(Dispatcher, FailureInsideAMacroReleasesAndHandsNothingOver) {
  // A parameter the plug-in cannot take fails QVXREVERSE's read: the dispatcher lets the failure
  // out, after giving back both references and handing nothing over.
  FakeProvider data, params;
  params.params = {"x"};
  // The parameter holds one byte, but the host claims INT32_MAX for it. That is above
  // kMaxTextBytes, so the read throws std::bad_alloc.
  params.reported_length[0] = INT32_MAX;
  MacroRunner runner;
  EXPECT_THROW(Dispatch(runner.services, "QVXREVERSE", 10, &data, &params), std::bad_alloc);
  EXPECT_TRUE(data.writes.empty());
  EXPECT_TRUE(data.Balanced() && params.Balanced());
  // Through the export the same call ends as no macro, and so does nothing more.
  EXPECT_EQ(TBP_ExecMacro("QVXREVERSE", 10, &data, &params), kNoMacro);
  // The providers are those of the first call, so the writes and the reference balance are checked
  // over both failures together.
  EXPECT_TRUE(data.writes.empty());
  EXPECT_TRUE(data.Balanced() && params.Balanced());
  // A macro that reads no parameter is not touched by the bad one.
  EXPECT_EQ(TBP_ExecMacro("QVXSVER", 7, &data, &params), kResultId);
}

TEST(MacroCall, ReadsEveryParameterConvention) {
  FakeProvider data, params;
  // The length 5 keeps the bytes behind the inner zero; built from the bare literal the string
  // would end at "ab", and the text and raw reads below could not differ.
  params.params = {"plain", std::string("ab\0cd", 5), "", std::string(QVX_TEXT("Щ"))};
  // Numbers are kept by index apart from the texts: index 2 has an empty text and still answers
  // 2147483647, while index 5 has no number and reads as 0.
  params.numbers = {{0, -7}, {2, 2147483647}};
  data.data = {{kHeaderBlockId, "Subject: x\r\n"}, {kBodyTextId, std::string("body\0tail", 9)}};
  MacroCall call(data, params);
  EXPECT_EQ(call.TextParam(0), "plain");
  EXPECT_EQ(call.TextParam(1), "ab");
  EXPECT_EQ(call.RawParam(1), std::string("ab\0cd", 5));
  EXPECT_EQ(call.TextParam(2), "");
  EXPECT_EQ(call.TextParam(9), "");
  EXPECT_EQ(call.CharParam(3, 'X'), QVX_TEXT("Щ")[0]);
  EXPECT_EQ(call.CharParam(0, 'X'), 'p');
  EXPECT_EQ(call.CharParam(9, 'X'), 'X');  // the host writes nothing: the preset stands
  EXPECT_EQ(call.NumberParam(0), -7);
  EXPECT_EQ(call.NumberParam(2), 2147483647);
  EXPECT_EQ(call.NumberParam(5), 0);
  EXPECT_EQ(call.ParamCount(), 4);
  EXPECT_EQ(call.MessageDatum(kHeaderBlockId), "Subject: x\r\n");
  EXPECT_EQ(call.MessageDatum(kBodyTextId), "body");
  EXPECT_EQ(call.MessageDatum(999), "");
}

TEST(MacroCall, OddReportedLengths) {
  FakeProvider data, params;
  params.params = {"abcdef", "abc", "x"};
  // One kind of misreport for each parameter: 3 for six bytes, 10 for three bytes, and a negative
  // length.
  params.reported_length = {{0, 3}, {1, 10}, {2, -5}};
  MacroCall call(data, params);
  EXPECT_EQ(call.TextParam(0), "abc");  // at most L bytes
  EXPECT_EQ(call.TextParam(1), "abc");  // a host that fills less than it reported
  // Three bytes written and seven left at zero make the reported ten. The text read of the same
  // parameter stops at the first of those zeros.
  EXPECT_EQ(call.RawParam(1), std::string("abc\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(call.TextParam(2), "");  // a negative length is an empty text
  // The length is asked for again on each read, so the change reaches the MacroCall that already
  // exists. One byte over kMaxTextBytes is refused with an exception, not cut to fit.
  params.reported_length[0] = static_cast<int32_t>(kMaxTextBytes) + 1;
  EXPECT_THROW(call.TextParam(0), std::bad_alloc);
}

// Stands in for the check of the target memory and always refuses, so HandOverText has to answer 0
// although buffer and length are good.
bool Unwritable(void*, size_t) { return false; }

// A null buffer or a negative length asks for the full length, 24 here, and writes nothing.
// Otherwise the answer is the number of bytes copied, the smaller of text and room, with no zero
// put behind them. The '#' filling makes any byte written too far visible: after a copy of 10 the
// eleventh is still '#'.
TEST(HandOver, FollowsTheLengthThenBytesConvention) {
  const std::string name(kDisplayName);
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(HandOverText(name, nullptr, 100, nullptr), 24);
  EXPECT_EQ(HandOverText(name, buf, -1, nullptr), 24);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(HandOverText(name, buf, 0, nullptr), 0);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(HandOverText(name, buf, 10, nullptr), 10);
  EXPECT_EQ(std::string(buf, 11), "Quorvel Ma#");
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(HandOverText(name, buf, 64, nullptr), 24);
  EXPECT_EQ(std::string(buf, 25), name + "#");
  EXPECT_EQ(HandOverText(name, buf, 64, &Unwritable), 0);
  EXPECT_EQ(HandOverText("", buf, 64, nullptr), 0);
  EXPECT_EQ(HandOverText("", nullptr, -1, nullptr), 0);
}

TEST(HandOver, ExportsHandTheirTexts) {
  char buf[16] = {};
  EXPECT_EQ(TBP_GetName(nullptr, -1), 24);
  EXPECT_EQ(TBP_GetName(buf, 10), 10);
  EXPECT_EQ(std::string(buf, 10), "Quorvel Ma");
  const int32_t list_length = TBP_GetMacroList(nullptr, -1);
  EXPECT_EQ(list_length, static_cast<int32_t>(MacroListText().size()));
  // The room is exactly the reported length, which is enough because no closing zero is written.
  std::string list(static_cast<size_t>(list_length), '\0');
  EXPECT_EQ(TBP_GetMacroList(&list[0], list_length), list_length);
  EXPECT_EQ(list, MacroListText());
  std::string version(32, '\0');
  version.resize(static_cast<size_t>(TBP_GetVersion(&version[0], 32)));
  EXPECT_EQ(version, Versioned("1.0.#.1"));
  EXPECT_EQ(TBP_GetStatus(), 0);
  EXPECT_EQ(TBP_NeedConfig(), 1);
  EXPECT_EQ(TBP_NeedCOM(), 0);
  EXPECT_EQ(TBP_FeedSpam(1, 2, 3), 0);
}

TEST(Identity, VersionTextFromTheFileVersion) {
  struct Case {
    std::optional<std::string> file_version;
    std::string short_version, build, text;
  };
  // With three dots or more, the first two parts are the short version, the third is dropped and
  // the rest is the build: "1.2.3.4.5" gives "1.2" and "4.5". With fewer, the last part is the
  // build and what precedes it the short version. A missing version has build "0", an empty one an
  // empty build. VersionText keeps its dots around empty parts.
  const Case kCases[] = {
      {std::string("0.6.0.38"), "0.6", "38", "0.6.#.38"},
      {std::nullopt, "", "0", ".#.0"},
      {std::string("38"), "", "38", ".#.38"},
      {std::string("1.2"), "1", "2", "1.#.2"},
      {std::string("1.2.3"), "1.2", "3", "1.2.#.3"},
      {std::string("1.2.3.4.5"), "1.2", "4.5", "1.2.#.4.5"},
      {std::string(""), "", "", ".#."},
      {std::string("..."), ".", "", "..#."},
  };
  for (const auto& c : kCases) {
    VersionRecord v = ParseFileVersion(c.file_version);
    EXPECT_EQ(v.short_version, c.short_version) << c.text;
    EXPECT_EQ(v.build, c.build) << c.text;
    EXPECT_EQ(VersionText(v), Versioned(c.text));
  }
}

TEST(Identity, GeneralMacros) {
  MacroRunner runner;
  runner.version = ParseFileVersion(std::string("0.6.0.38"));
  EXPECT_EQ(runner.Run("QVXVER").Text(), Versioned("Quorvel Macro Collection 0.6.#.38"));
  EXPECT_EQ(runner.Run("QVXSVER").Text(), Versioned("0.6.#.38"));
  EXPECT_EQ(runner.Run("QVX").Text(),
            Versioned("Quorvel Macro Collection 0.6.#.38\r\n") + MacroListText());
}

TEST(Identity, InfoDocumentSplicesTheVersion) {
  // What stands between the marker and the next '<' gives way to a blank, the version and another
  // blank. Only the first marker is served, and a text without one comes back unchanged.
  EXPECT_EQ(SpliceVersion(QVX_TEXT("<p>Версия 0.6</p>tail"), "1.2.3.4"),
            QVX_TEXT("<p>Версия 1.2.3.4 </p>tail"));
  EXPECT_EQ(SpliceVersion(QVX_TEXT("a Версия<b>Версия 9<c>"), "V"),
            QVX_TEXT("a Версия V <b>Версия 9<c>"));
  EXPECT_EQ(SpliceVersion("no marker", "V"), "no marker");
  const std::string& stored = StoredInfoDocument();
  const std::string doc = InfoDocument(ParseFileVersion(std::string("0.6.0.38")));
  const std::string version = Versioned("0.6.#.38");
  EXPECT_NE(doc.find(std::string(QVX_TEXT("Версия ")) + version + " <"), std::string::npos);
  // The stored document carries " 0.0" behind the marker. Those four bytes go, and the version
  // with its two blanks comes in; any other difference in size means the splice touched more than
  // that.
  EXPECT_EQ(doc.size(), stored.size() - std::string(" 0.0").size() + version.size() + 2);
  EXPECT_EQ(doc.substr(doc.size() - 7), "</html>");
  EXPECT_EQ(doc.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(doc.find("charset=windows-1251"), std::string::npos);
}

TEST(Identity, InfoDocumentDescribesEveryMacro) {
  const std::string& doc = StoredInfoDocument();
  // The walk is over the rows, not the list, so QVX_CPU needs an entry too and QVXSYSPATH is not
  // asked for one.
  for (const MacroRow& row : AllMacros()) {
    const std::string entry = "<b>%" + std::string(row.name) + "</b>";
    EXPECT_NE(doc.find(entry), std::string::npos) << row.name << " has no entry";
  }
}

// Two entries once said what the macros do not: each statement beside the behaviour it names.
TEST(Identity, InfoEntriesForFillAndXorSayWhatTheMacrosDo) {
  const std::string& doc = StoredInfoDocument();
  MacroRunner runner;
  FakeProvider params, data;
  params.params = {"ab", "-"};
  params.numbers = {{2, 4}, {7, 1}};
  // "ab" is filled to four characters with '-' behind it, so the entry must speak of the end of
  // the line and not of the left side.
  EXPECT_EQ(runner.Run("QVXFILL", params, data).Text(), "ab--\r\n");
  EXPECT_NE(doc.find(QVX_TEXT("в конце строки (1)")), std::string::npos);
  EXPECT_EQ(doc.find(QVX_TEXT("слева (1)")), std::string::npos);

  FakeProvider xor_params, xor_data;
  xor_params.params = {"aXb"};
  xor_params.numbers = {{1, 'X'}};
  // 'X' is 0x58: 0x61 gives 0x39, 'X' with itself gives 0, and 0x62 gives 0x3a. The length 3 keeps
  // the zero in the expected string, as the macro must keep it in its result.
  EXPECT_EQ(runner.Run("QVXXOR", xor_params, xor_data).Text(), std::string("\x39\0\x3a", 3));
  EXPECT_NE(doc.find(QVX_TEXT("такой байт становится нулевым")), std::string::npos);
}

}  // namespace
}  // namespace qvx
