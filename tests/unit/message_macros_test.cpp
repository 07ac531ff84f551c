// The message macros: delivery time, quotation shortening and pruning, links and header
// values, as pure functions and once each through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "fakes/macro_runner.hpp"
#include "message/delivery_time.hpp"
#include "message/links.hpp"
#include "message/quoting.hpp"
#include "contract/host_contract.hpp"

namespace qvx {
namespace message {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

// Checks the message macros on two levels: tables of inputs and exact results for the pure
// functions DurationText, DeliveryTime, CiteText, KillCiteText and LinksText, then the same
// features by macro name through MacroRunner, with FakeProvider objects standing in for the
// parameters and the message data. The dispatcher tests cover what the pure functions can't show,
// such as which text a macro falls back on and what it writes. The numbered lines built here feed
// the quoting cases, where each line's text tells its place.
std::string Lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += std::to_string(i) + "\r\n";
  return out;
}

// Units start at the largest one that isn't zero, and every smaller one follows even when it is
// zero: 90061 is 86400 + 3600 + 60 + 1, so each unit shows 1, while 3600 still shows its zero
// minutes and seconds. The last two rows lie beyond 32 bits; 2^31 leaves 11648 seconds after 24855
// days, which is 3 h 14 min 8 s.
TEST(DeliveryTime, DurationText) {
  struct Case {
    int64_t seconds;
    std::string text;
  };
  const Case kCases[] = {
      {0, std::string(QVX_TEXT("0 сек"))},
      {59, std::string(QVX_TEXT("59 сек"))},
      {60, std::string(QVX_TEXT("1 мин 0 сек"))},
      {3599, std::string(QVX_TEXT("59 мин 59 сек"))},
      {3600, std::string(QVX_TEXT("1 ч 0 мин 0 сек"))},
      {86399, std::string(QVX_TEXT("23 ч 59 мин 59 сек"))},
      {86400, std::string(QVX_TEXT("1 дн 0 ч 0 мин 0 сек"))},
      {90061, std::string(QVX_TEXT("1 дн 1 ч 1 мин 1 сек"))},
      {int64_t{1} << 31, std::string(QVX_TEXT("24855 дн 3 ч 14 мин 8 сек"))},
      {int64_t{1} << 40, std::string(QVX_TEXT("12725829 дн 0 ч 36 мин 16 сек"))},
  };
  for (const auto& c : kCases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

// The result is the distance between two instants, without a sign, so a top line earlier than the
// bottom one still gives a positive time. Zones are applied first: 01:10:00 +0300 is 22:10:00 GMT
// the day before, 4 min 30 s after 22:05:30.
TEST(DeliveryTime, FromTheFirstAndLastReceivedLine) {
  struct Case {
    const char* what;
    std::string block;
    std::string text;
  };
  // With one Received line both ends are the same field, hence zero rather than nothing. The text
  // is empty when no line begins with the name, even if X-Received holds it, and when either date
  // can't be read; 31 Feb counts as unreadable.
  const Case kCases[] = {
      {"one line", "Received: by a; Fri, 21 Nov 2003 09:55:06 +0300\r\nSubject: x\r\n",
       std::string(QVX_TEXT("0 сек"))},
      {"across zones",
       "Received: from x by y; Sat, 22 Nov 2003 01:10:00 +0300\r\n"
       "Subject: s\r\n"
       "Received: from p by q; Fri, 21 Nov 2003 22:05:30 GMT\r\n",
       std::string(QVX_TEXT("4 мин 30 сек"))},
      {"the bottom line folded before its date",
       "Received: by y; 1 Jan 2020 10:00:00 +0000\r\n"
       "Received: from p\r\n\tby q;\r\n 1 Jan 2020 09:00:00 +0000\r\n",
       std::string(QVX_TEXT("1 ч 0 мин 0 сек"))},
      {"a half-hour zone",
       "Received: by y; 1 Jan 2020 12:00:00 +0530\r\n"
       "Received: by q; 1 Jan 2020 06:00:00 +0000\r\n",
       std::string(QVX_TEXT("30 мин 0 сек"))},
      {"the top earlier than the bottom",
       "Received: by y; 1 Jan 2020 09:00:00 +0000\r\n"
       "Received: by q; 1 Jan 2020 10:00:01 +0000\r\n",
       std::string(QVX_TEXT("1 ч 0 мин 1 сек"))},
      {"the last line is any holding the name",
       "Received: by y; 1 Jan 2020 09:00:00 +0000\r\n"
       "X-Received: by q; 1 Jan 2020 09:00:07 +0000\r\n",
       std::string(QVX_TEXT("7 сек"))},
      {"more than 2^31 seconds",
       "Received: by y; 1 Jan 2020 00:00:00 +0000\r\n"
       "Received: by q; 1 Jan 2090 00:00:00 +0000\r\n",
       std::string(QVX_TEXT("25568 дн 0 ч 0 мин 0 сек"))},
      {"no Received line", "Subject: x\r\nX-Received: by q; 1 Jan 2020 09:00:07 +0000\r\n", ""},
      {"an empty block", "", ""},
      {"the top date unreadable",
       "Received: by y; soon\r\n"
       "Received: by q; 1 Jan 2020 09:00:07 +0000\r\n",
       ""},
      {"the bottom date unreadable",
       "Received: by y; 1 Jan 2020 09:00:07 +0000\r\n"
       "Received: by q; 31 Feb 2020 09:00:07 +0000\r\n",
       ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(DeliveryTime(c.block), c.text) << c.what;
}

TEST(Quoting, CiteKeepsBothEnds) {
  const std::string eight = Lines(1, 8);
  struct Case {
    std::string text;
    std::string slogan;
    int32_t n;
    std::string result;
  };
  // A text with no more than n lines comes back untouched, but once lines are cut the kept ones
  // get \r\n whatever break they had. The empty text shows the boundary: it has 0 lines, so n = 0
  // leaves it alone while n = -1 already puts in the slogan.
  const Case kCases[] = {
      {eight, "skip", 4, "1\r\n2\r\nskip\r\n7\r\n8\r\n"},
      {eight, "skip", 5, "1\r\n2\r\nskip\r\n6\r\n7\r\n8\r\n"},
      {eight, "skip", 1, "skip\r\n8\r\n"},
      {eight, "skip", 8, eight},
      {eight, "skip", 2147483647, eight},
      {"1\n2\r3", "skip", 3, "1\n2\r3"},  // unchanged means byte for byte
      {eight, "", 4, "1\r\n2\r\n7\r\n8\r\n"},
      {"1\n2\n3", "", 2, "1\r\n3\r\n"},
      {eight, "skip", 0, "skip\r\n"},
      {eight, "skip", -3, "skip\r\n"},
      {eight, "skip", -2147483647 - 1, "skip\r\n"},
      {eight, "", -1, ""},
      {"", "skip", 0, ""},
      {"", "skip", -1, "skip\r\n"},
      {"\r\n\r\n\r\n", "s", 2, "\r\ns\r\n\r\n"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(CiteText(c.text, c.slogan, c.n), c.result) << c.text << " / " << c.n;
}

// A line goes when it holds level '>' signs in a row anywhere, not just at its start, so level 2
// drops a >> b but keeps > > spaced. Level 0 acts as 2. A negative level returns the text as it
// came, without even adding a missing last break.
TEST(Quoting, KillCiteDropsDeepQuotes) {
  struct Case {
    std::string text;
    int32_t level;
    std::string result;
  };
  const std::string mixed = "text\r\n> one\r\n> > spaced\r\n>> two\r\n>>> three\r\na >> b\r\n";
  const Case kCases[] = {
      {mixed, 0, "text\r\n> one\r\n> > spaced\r\n"},
      {mixed, 2, "text\r\n> one\r\n> > spaced\r\n"},
      {mixed, 1, "text\r\n"},
      {mixed, 3, "text\r\n> one\r\n> > spaced\r\n>> two\r\na >> b\r\n"},
      {mixed, 2147483647, mixed},
      {mixed, -1, mixed},
      {"a > b\nlast", 1, "last\r\n"},
      {"keep\rkeep too", 0, "keep\r\nkeep too\r\n"},
      {"no break", -5, "no break"},
      {"", 0, ""},
      {">>", 2, ""},
      {"x>y>z", 2, "x>y>z\r\n"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(KillCiteText(c.text, c.level), c.result) << c.text << " / " << c.level;
}

// A link begins at http:, https: or ftp: in either case, even inside a word, so sftp:/h/x yields
// ftp:/h/x. It runs to the first byte that isn't allowed: a question mark, semicolon, angle
// bracket, blank, control or Cyrillic byte ends it, while a closing dot or comma stays. The colon
// is allowed, which makes http:http: one link. Links are joined by \r\n with none after the last.
TEST(Links, FindsEveryLinkInOrder) {
  struct Case {
    std::string text;
    std::string links;
  };
  const Case kCases[] = {
      {"see http:/a/b.zip or FTP:/c/d?e=1", "http:/a/b.zip\r\nFTP:/c/d"},
      {"get sftp:/h/x now", "ftp:/h/x"},
      {"https://example.org/p?q=1 and HTTPS://X.Y/Z", "https://example.org/p\r\nHTTPS://X.Y/Z"},
      {"first ftp://f later http://h", "ftp://f\r\nhttp://h"},
      {std::string(QVX_TEXT("http://a.ru/путь")), "http://a.ru/"},
      {"<http://a.ru/x>", "http://a.ru/x"},
      {"http://a.ru/x\r\nnext", "http://a.ru/x"},
      {"http:/a. and http:/b,", "http:/a.\r\nhttp:/b,"},
      {"http://u@h:8080/~me/a_b!$%&'()*+,-./", "http://u@h:8080/~me/a_b!$%&'()*+,-./"},
      {"http://a;b=c[d]e\\f^g`h{i|j}k", "http://a"},
      {"http://a\tb\x01http://c", "http://a\r\nhttp://c"},
      {"xhttp://inside", "http://inside"},
      {"http:http:", "http:http:"},
      {"htt p: ftp ftp; https;", ""},
      {"", ""},
      {"ftp:", "ftp:"},
  };
  for (const auto& c : kCases) EXPECT_EQ(LinksText(c.text), c.links) << c.text;
}

struct MacroCase {
  const char* what;
  std::string name;
  std::vector<std::string> params;
  // Integer parameters by position, counted from 0: the cite count is 2, after the text and the
  // slogan, and the killcite level is 1.
  std::map<int32_t, int32_t> numbers;
  // Message data by id; an empty map plays a message with neither header nor body.
  std::map<int32_t, std::string> data;
  std::string text;
};

TEST(MessageMacros, ThroughTheDispatcher) {
  const std::string header(
      QVX_TEXT("Received: from x by y; Sat, 22 Nov 2003 01:10:00 +0300\r\n"
               "Subject: Привет\r\n\tи пока\r\n"
               "Received: from p by q; Fri, 21 Nov 2003 22:05:30 GMT\r\n"
               "X-Empty:\r\n"));
  const std::string body = "Hello http://a.ru\r\n" + Lines(1, 8);
  const std::map<int32_t, std::string> message = {{kHeaderBlockId, header}, {kBodyTextId, body}};
  // Two rules differ between macros. QVXCITE and QVXGETLINKS turn to the message body when their
  // own text is empty or absent, whereas QVXKILLCITE then gives an empty result. QVXGETHEADER
  // takes the name with or without its colon, but its case must match.
  const MacroCase kCases[] = {
      {"delivery", "QVXDELIVERYTIME", {}, {}, message, std::string(QVX_TEXT("4 мин 30 сек"))},
      {"delivery without header", "qvxdeliverytime", {}, {}, {}, ""},
      {"header", "QVXGETHEADER", {"Subject"}, {}, message, std::string(QVX_TEXT("Привети пока"))},
      {"header by a name with its colon",
       "QVXGETHEADER",
       {"Subject:"},
       {},
       message,
       std::string(QVX_TEXT("Привети пока"))},
      {"header in another case", "QVXGETHEADER", {"subject"}, {}, message, ""},
      {"header without a value", "QVXGETHEADER", {"X-Empty"}, {}, message, ""},
      {"header missing", "QVXGETHEADER", {"To"}, {}, message, ""},
      {"header no name",
       "QVXGETHEADER",
       {},
       {},
       message,
       "eceived: from x by y; Sat, 22 Nov "
       "2003 01:10:00 +0300"},
      {"cite own text", "QVXCITE", {Lines(1, 8), "..."}, {{2, 2}}, message, "1\r\n...\r\n8\r\n"},
      {"cite the message",
       "QVXCITE",
       {"", "..."},
       {{2, 2}},
       message,
       "Hello http://a.ru\r\n...\r\n8\r\n"},
      {"killcite", "QVXKILLCITE", {"a\r\n>> b\r\n> c"}, {}, message, "a\r\n> c\r\n"},
      {"killcite has no fallback", "QVXKILLCITE", {}, {}, message, ""},
      {"killcite level", "QVXKILLCITE", {"a\r\n> c"}, {{1, 1}}, message, "a\r\n"},
      {"links own text", "QVXGETLINKS", {"ftp://x y"}, {}, message, "ftp://x"},
      {"links of the message", "QVXGETLINKS", {}, {}, message, "http://a.ru"},
      {"cut here", "QVXCUTHERE", {"ignored"}, {}, message, "\r\n-- \r\n"},
  };
  for (const auto& c : kCases) {
    // A fresh runner and fresh providers for each case keep one case's state out of the next.
    MacroRunner runner;
    FakeProvider params, data;
    params.params = c.params;
    params.numbers = c.numbers;
    data.data = c.data;
    auto run = runner.Run(c.name, params, data);
    EXPECT_EQ(run.result, kResultId) << c.what;
    // Must stop the test on failure, because writes[0] is read next. It also demands that an empty
    // result is still written, exactly once.
    ASSERT_EQ(run.writes.size(), 1u) << c.what;
    EXPECT_EQ(run.writes[0].id, kResultId) << c.what;
    EXPECT_EQ(run.Text(), c.text) << c.what;
    EXPECT_TRUE(run.balanced) << c.what;
  }
}

TEST(MessageMacros, CutHereIsSevenBytes) {
  MacroRunner runner;
  const std::string text = runner.Run("QVXCUTHERE").Text();
  // CR LF, two hyphens, a blank, CR LF; as numbers, the blank before the last break can't get lost
  // unseen.
  const std::string expected = {13, 10, 45, 45, 32, 13, 10};
  EXPECT_EQ(text, expected);
}

// The results alone can't show a needless read of the body, so this looks at the reads the data
// provider recorded.
TEST(MessageMacros, OwnTextLeavesTheMessageUnread) {
  MacroRunner runner;
  for (const char* name : {"QVXCITE", "QVXGETLINKS"}) {
    FakeProvider params, data;
    params.params = {"own"};
    data.data = {{kBodyTextId, "body"}};
    runner.Run(name, params, data);
    EXPECT_TRUE(data.reads.empty()) << name;
  }
}

}  // namespace
}  // namespace message
}  // namespace qvx
