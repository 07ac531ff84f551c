// The text macros through the dispatcher: how each reads its parameters, under which id it
// hands its result over, the generator's run across calls and loads, and failures.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "fakes/macro_runner.hpp"
#include "contract/host_contract.hpp"
#include "text/text_limits.hpp"

namespace qvx {
namespace text {
namespace {

using testing::FakeProvider;
using testing::MacroRun;
using testing::MacroRunner;

using testing::Call;
using testing::RunCall;

TEST(TextMacros, ReadTheirParametersAndHandOverUnderTheirId) {
  struct Case {
    Call call;
    std::string expected;
    int32_t id;
  };
  const Case kCases[] = {
      {{"QVXREPLACE", {"a-b-c", "-", "+"}}, "a+b+c", kResultId},
      {{"qvxreplace", {"a-b-c", "-"}}, "abc", kResultId},  // an absent parameter is empty
      {{"QVXREPLACE", {"text", "ab", "xaby"}},
       std::string(
           QVX_TEXT("Ошибка! Строка замены не может содержать в себе строку поиска!\r\ntext")),
       kResultId},
      {{"QVXREPLACECHAR", {"a.b.c", ".", " dot "}}, "a dot b dot c", kSecondResultId},
      {{"QVXREPLACECHAR", {"a.b.c", "", "x"}}, "a.b.c", kSecondResultId},
      {{"QVXREPLACECHAR", {"a.b.c"}}, "a.b.c", kSecondResultId},  // the preset NUL stands
      {{"QVXREPLACECHAR", {"a.b;c", ".;", "!"}}, "a!b;c", kSecondResultId},  // first byte only
      {{"QVXCUTON", {std::string(QVX_TEXT("текст\r\n-- \r\nподпись")), "-- "}},
       std::string(QVX_TEXT("текст\r\n")),
       kResultId},
      {{"QVXSTRINGS",
        {std::string(QVX_TEXT("раз")), std::string(QVX_TEXT("два")),
         std::string(QVX_TEXT("и обчёлся"))}},
       std::string(QVX_TEXT("раз\r\nдва\r\nи обчёлся")),
       kResultId},
      {{"QVXSTRINGS", {}}, "", kResultId},
      {{"QVXSTRINGS", {"", ""}}, "\r\n", kResultId},
      {{"QVXSTRINGS", {std::string("a\0b", 3), "c"}}, "a\r\nc", kResultId},
      {{"QVXPS", {"a\r\n\r\nb", "> "}}, "> a\r\n> \r\n> b\r\n", kResultId},
      {{"QVXREVERSE", {std::string(QVX_TEXT("абырвалг"))}},
       std::string(QVX_TEXT("главрыба\r\n")),
       kResultId},
      {{"QVXMKPLAIN", {"  abc  "}}, " abc", kResultId},
      {{"QVXTRANSLIT", {std::string(QVX_TEXT("Красный Щёголь"))}}, "Krasny Schyogol'", kResultId},
      {{"QVXIZVRAT", {std::string(QVX_TEXT("текст"))}},
       std::string(QVX_TEXT("задайте текст и параметр!")),
       kResultId},
      {{"QVXIZVRAT", {}}, std::string(QVX_TEXT("задайте текст и параметр!")), kResultId},
      {{"QVXIZVRAT", {std::string(QVX_TEXT("текст")), ""}, {{1, 0}}},
       std::string(QVX_TEXT("текст")),
       kResultId},
      {{"QVXIZVRAT", {std::string(QVX_TEXT("ъ\0ь")), ""}, {{1, 100}}},
       std::string(QVX_TEXT("ъ\0ь")),
       kResultId},
      {{"QVXFILL", {"x", "=", "", "<", ">", "", "", "", ""}, {{2, 7}, {5, 1}, {6, 1}, {7, 2}}},
       "=======\r\n====<x>\r\n=======\r\n",
       kResultId},
      {{"QVXFILL", {"one#two", "-", "", "", "", "", "", "", "#"}, {{2, 5}}},
       "-one-\r\n",
       kResultId},
      {{"QVXFILL", {"ab"}, {{2, 4}}}, std::string("\0ab\0\r\n", 6), kResultId},
      {{"QVXXOR", {"a b"}, {{1, 32}}}, std::string("A\0B", 3), kSecondResultId},
      {{"QVXXOR", {"Abc"}}, "Abc", kSecondResultId},
  };
  for (const auto& c : kCases) {
    MacroRunner runner;
    const auto run = RunCall(runner, c.call);
    EXPECT_EQ(run.result, c.id) << c.call.name;
    ASSERT_EQ(run.writes.size(), 1u) << c.call.name;
    EXPECT_EQ(run.writes[0].id, c.id) << c.call.name;
    EXPECT_EQ(run.writes[0].text, c.expected) << c.call.name;
    EXPECT_TRUE(run.balanced) << c.call.name;
  }
}

TEST(TextMacros, ParameterCountDecidesForStringsAndGarbling) {
  struct Case {
    std::string name;
    std::vector<std::string> params;
    int32_t count;
    std::string expected;
  };
  const Case kCases[] = {
      {"QVXSTRINGS", {"a", "b", "c"}, 2, "a\r\nb"},
      {"QVXSTRINGS", {"a"}, 3, "a\r\n\r\n"},  // reported but absent: empty lines
      {"QVXSTRINGS", {"a"}, -1, ""},
      {"QVXIZVRAT",
       {std::string(QVX_TEXT("текст")), ""},
       1,
       std::string(QVX_TEXT("задайте текст и параметр!"))},
      {"QVXIZVRAT", {"1"}, 2, "1"},
  };
  for (const auto& c : kCases) {
    MacroRunner runner;
    FakeProvider params, data;
    params.params = c.params;
    params.item_count = c.count;
    EXPECT_EQ(runner.Run(c.name, params, data).Text(), c.expected) << c.name << c.count;
  }
}

TEST(TextMacros, GarblingHandsBackEveryReportedByte) {
  MacroRunner runner;
  FakeProvider params, data;
  params.params = {"abc", ""};
  params.numbers = {{1, 100}};
  params.reported_length = {{0, 6}};  // the host fills only three of six
  EXPECT_EQ(runner.Run("QVXIZVRAT", params, data).Text(), std::string("abc\0\0\0", 6));
}

TEST(TextMacros, GeneratorRunsOnAcrossCallsAndRestartsWithEachLoad) {
  const std::string text(200, QVX_TEXT("о")[0]);
  const std::vector<Call> calls = {
      {"QVXRCASE", {std::string(QVX_TEXT("Съешь же ещё этих мягких французских булок"))}},
      {"QVXIZVRAT", {text, ""}, {{1, 50}}},
      {"QVXRCASE", {std::string(QVX_TEXT("Съешь же ещё этих мягких французских булок"))}},
      {"QVXIZVRAT", {text, ""}, {{1, 50}}},
  };
  MacroRunner first_load, second_load;
  std::vector<std::string> first, second;
  for (const auto& call : calls) {
    first.push_back(RunCall(first_load, call).Text());
    second.push_back(RunCall(second_load, call).Text());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first[0], first[2]);
  EXPECT_NE(first[1], first[3]);
  // Both macros draw from the one generator: garbling alone sees other draws.
  MacroRunner third_load;
  EXPECT_NE(RunCall(third_load, calls[1]).Text(), first[1]);
}

TEST(TextMacros, RunawayReplacementEndsWithItsError) {
  MacroRunner runner;
  EXPECT_EQ(RunCall(runner, {"QVXREPLACE", {"aab", "ab", "bbaa"}}).Text(),
            QVX_TEXT("Ошибка! Замена зацикливается: текст растёт без конца!\r\naab"));
}

TEST(TextMacros, AResultTooLargeToHandBackFailsTheCall) {
  const std::string dots(1 << 12, '.');
  const std::vector<Call> calls = {
      {"QVXREPLACECHAR", {dots, ".", std::string(1 << 15, 'x')}},
      {"QVXMKLINK", {std::string(kMaxTextBytes / 2, '.')}},
      {"QVXPS", {std::string(1 << 16, '\n'), std::string(1 << 11, 'p')}},
      {"QVXFILL", {"x", "-"}, {{2, INT32_MAX}}},
  };
  for (const auto& call : calls) {
    MacroRunner runner;
    FakeProvider params, data;
    params.params = call.params;
    params.numbers = call.numbers;
    EXPECT_THROW(runner.Run(call.name, params, data), ResultTooLarge) << call.name;
    EXPECT_TRUE(data.writes.empty()) << call.name;
    EXPECT_TRUE(data.Balanced() && params.Balanced()) << call.name;
  }
  MacroRunner runner;
  FakeProvider params, data;
  params.item_count = INT32_MAX;  // even empty parameters would not fit
  EXPECT_THROW(runner.Run("QVXSTRINGS", params, data), ResultTooLarge);
  EXPECT_TRUE(params.reads.empty());
}

// Peak resident memory of this process so far, in bytes.
uint64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return uint64_t(usage.ru_maxrss) * 1024;
}

// A host that writes a parameter whole but answers that it wrote fewer bytes.
class ShortAnsweringProvider : public FakeProvider {
 public:
  int32_t answer = 0;
  int32_t QVX_STDCALL ReadItem(int32_t id, char* buffer, int32_t length) override {
    const int32_t written = FakeProvider::ReadItem(id, buffer, length);
    return buffer == nullptr ? written : std::min(written, answer);
  }
};

TEST(TextMacros, ListReadsOnlyWhatTheHostWrites) {
  {
    // A thousand parameters claimed at 64 MiB each and left unwritten: each length asked once,
    // nothing kept of what was not written, and no claim's room touched, which would take 64
    // MiB at once. (The sanitizer keeps an eighth of each room given back in its shadow while
    // the room waits in its quarantine, up to 32 MiB for the 256 MiB it holds.)
    MacroRunner runner;
    FakeProvider params, data;
    params.item_count = 1000;
    for (int32_t i = 0; i < 1000; ++i) params.reported_length[i] = int32_t{64} << 20;
    const uint64_t peak_before = PeakResidentBytes();
    const MacroRun run = runner.Run("QVXSTRINGS", params, data);
    EXPECT_LT(PeakResidentBytes() - peak_before, uint64_t{48} << 20);
    std::string expected;
    for (int i = 1; i < 1000; ++i) expected += "\r\n";
    EXPECT_EQ(run.Text(), expected);
    EXPECT_EQ(params.reads.size(), 2000u);
    EXPECT_TRUE(run.balanced);
  }
  {
    // The most empty parameters whose line breaks still fit: one question to the host each.
    MacroRunner runner;
    FakeProvider params, data;
    params.item_count = 33554431;
    const MacroRun run = runner.Run("QVXSTRINGS", params, data);
    ASSERT_EQ(run.writes.size(), 1u);
    EXPECT_EQ(run.writes[0].length, 67108860u);
    EXPECT_EQ(run.writes[0].text.find_first_not_of("\r\n"), std::string::npos);
    EXPECT_EQ(params.reads.size(), 33554431u);
  }
  {
    MacroRunner runner;
    ShortAnsweringProvider params;
    FakeProvider data;
    params.params = {"abcdef", "ghi"};
    params.answer = 2;
    // What the fill call answers means nothing: the text is what the host wrote.
    EXPECT_EQ(runner.Run("QVXSTRINGS", params, data).Text(), "abcdef\r\nghi");
  }
}

}  // namespace
}  // namespace text
}  // namespace qvx
