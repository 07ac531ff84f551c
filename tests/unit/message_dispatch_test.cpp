// The message macros as the host meets them, through the dispatcher with the message being
// answered, and the stand-in host's reader on message files shaped as mail programs write them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "fakes/macro_runner.hpp"
#include "contract/host_contract.hpp"
#include "qvxhost/eml.hpp"

namespace qvx {
namespace message {
namespace {

using testing::FakeProvider;
using testing::MacroRunner;

// Each number is ended by its own CR LF, the last one too: Numbered(1, 3) is "1\r\n2\r\n3\r\n".
// The cite cases lean on this, since a text handed back whole must match down to its final break.
// A `from` above `to` gives an empty string.
std::string Numbered(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += std::to_string(i) + "\r\n";
  return out;
}

// A header whose topmost "Received:" line carries `top` and whose bottom one carries `bottom`.
std::string Relayed(const std::string& top, const std::string& bottom) {
  // The Subject field between the two relay lines makes the macro look past an unrelated field to
  // reach the second one. The expected time is `top` minus `bottom`: 10:01:00 against 10:00:00 is
  // 60 seconds, written as 1 minute 0 seconds.
  return "Received: from relay2 by mx; " + top + "\r\nSubject: s\r\nReceived: from pc by relay1; " +
         bottom + "\r\n";
}

// One macro call and the text it must give. Both tables below fill it by position, so a field
// added anywhere but at the end shifts the values in their rows.
struct Case {
  // Streamed into each failed check, because the loops would not otherwise tell which row failed.
  const char* what;
  std::string name;
  // Text parameters by position from 0. A shorter list means that the later ones are not given,
  // which is a case of its own for the macros that fall back to the message.
  std::vector<std::string> params;
  std::map<int32_t, int32_t> numbers;
  std::string header;  // data 243
  std::string body;    // data 241
  // Compared byte for byte, line breaks included; Cyrillic is in Windows-1251 through QVX_TEXT.
  std::string text;
};

// The macro turns the dates of the topmost and the bottom Received fields to UTC and writes their
// difference. 22 Nov 01:10:00 +0300 is 22:10:00 UTC of the day before, and less 22:05:30 leaves 4
// minutes 30 seconds. With a single field the one date serves as both ends, hence 0 seconds. A
// date that cannot be read, as with "January", gives an empty text and not a zero.
TEST(MessageDispatch, DeliveryTimeThroughTheDispatcher) {
  // The differences sit on both sides of each change of unit: 59 and 60, 3599 and 3600, 86399 and
  // 86400 seconds. The largest unit that is not zero opens the text and the smaller ones follow
  // even at zero, so 3600 s has 0 minutes and 0 seconds after its hour. The pairs across a month's
  // end and 29 February show that whole dates are subtracted, not just clock times.
  const Case kCases[] = {
      {"one Received line",
       "QVXDELIVERYTIME",
       {},
       {},
       "Received: by a; Fri, 21 Nov 2003 09:55:06 +0300\r\n",
       "",
       std::string(QVX_TEXT("0 сек"))},
      {"59 s",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 10:00:59 GMT", "1 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("59 сек"))},
      {"60 s",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 10:01:00 GMT", "1 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("1 мин 0 сек"))},
      {"3599 s",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 10:59:59 GMT", "1 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("59 мин 59 сек"))},
      {"3600 s",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 11:00:00 GMT", "1 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("1 ч 0 мин 0 сек"))},
      {"86399 s across the month's end",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Feb 2020 09:59:59 GMT", "31 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("23 ч 59 мин 59 сек"))},
      {"86400 s across a leap day",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Mar 2020 10:00:00 GMT", "29 Feb 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("1 дн 0 ч 0 мин 0 сек"))},
      {"zones on both sides of midnight",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("Sat, 22 Nov 2003 01:10:00 +0300", "Fri, 21 Nov 2003 22:05:30 GMT"),
       "",
       std::string(QVX_TEXT("4 мин 30 сек"))},
      {"the bottom field folded with a TAB before its date",
       "QVXDELIVERYTIME",
       {},
       {},
       "Received: by mx; Fri, 21 Nov 2003 22:10:00 GMT\r\n"
       "Received: from pc\r\n\tby relay1;\r\n\tFri, 21 Nov 2003 22:05:30 GMT\r\n",
       "",
       std::string(QVX_TEXT("4 мин 30 сек"))},
      {"a half-hour zone keeps its minutes",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 12:00:00 +0530", "1 Jan 2020 06:00:00 GMT"),
       "",
       std::string(QVX_TEXT("30 мин 0 сек"))},
      {"two-digit and four-digit years after 2000 agree",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("5 May 03 10:00:00 GMT", "5 May 2003 09:59:00 GMT"),
       "",
       std::string(QVX_TEXT("1 мин 0 сек"))},
      {"Dec, DECEMBER and d are one month",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 DECEMBER 2020 10:00:00 GMT", "1 d 2020 09:00:00 GMT"),
       "",
       std::string(QVX_TEXT("1 ч 0 мин 0 сек"))},
      {"January is no month",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 January 2020 10:00:00 GMT", "1 Jan 2020 09:00:00 GMT"),
       "",
       ""},
      {"a named zone of the mail standard",
       "QVXDELIVERYTIME",
       {},
       {},
       Relayed("1 Jan 2020 05:00:00 est", "1 Jan 2020 10:00:00 GMT"),
       "",
       std::string(QVX_TEXT("0 сек"))},
      {"a weekday and a zone comment as real relays write them",
       "QVXDELIVERYTIME",
       {},
       {},
       "Received: by 2002:a05:6a10:c3c5 with SMTP id x5csp1;\r\n"
       "        Mon, 4 Mar 2024 02:15:07 -0800 (PST)\r\n"
       "Received: from [10.0.0.5] (unknown [198.51.100.7])\r\n"
       "\t(Authenticated sender: ivan@example.ru)\r\n"
       "\tby mx1.example.ru (Postfix) with ESMTPSA id 4TpQ2L0Xyz;\r\n"
       "\tMon,  4 Mar 2024 13:13:58 +0300 (MSK)\r\n",
       "",
       std::string(QVX_TEXT("1 мин 9 сек"))},
  };
  for (const auto& c : kCases) {
    // A new runner and new providers for each row, so that neither the recorded reads nor the data
    // of one case reach the next.
    MacroRunner runner;
    FakeProvider params, data;
    // Only the header block is supplied; `params` stays empty and serves to record whether the
    // macro asks for a parameter.
    data.data = {{kHeaderBlockId, c.header}};
    const auto run = runner.Run(c.name, params, data);
    // An unreadable date still counts as an answered call: the "January" row expects this same
    // result with an empty text.
    EXPECT_EQ(run.result, kResultId) << c.what;
    EXPECT_EQ(run.Text(), c.text) << c.what;
    EXPECT_TRUE(params.reads.empty()) << c.what;  // it takes no parameters
    EXPECT_TRUE(run.balanced) << c.what;
  }
}

TEST(MessageDispatch, BodyAndHeaderMacrosThroughTheDispatcher) {
  // Eight lines let an even and an odd count, an exact fit and the fallback to the message body
  // share one text.
  const std::string eight = Numbered(1, 8);
  // X-Long is folded twice, once with a blank and once with a TAB. QVXGETHEADER joins the pieces
  // without the breaks or that leading blank, hence "onetwothree". The name is matched with its
  // letter case, so "subject" finds nothing, while a colon after the name makes no difference.
  const std::string header = "Subject: Hello\r\nX-Long: one\r\n two\r\n\tthree\r\nTo: a@b\r\n";
  // Without a level QVXKILLCITE drops lines with two or more ">" in a row, so "> > text" stays; at
  // level 1 a single mark is enough, even inside the line, as in "a > b". Its last kept line gains
  // a break if it had none. QVXGETLINKS finds a scheme in the middle of a word ("sftp:" gives
  // "ftp:"), stops at "?", "<", blanks and Cyrillic, keeps a closing stop or comma, and puts CR LF
  // between links but not after the last.
  const Case kCases[] = {
      {"cite 4 of 8",
       "QVXCITE",
       {eight, "skip"},
       {{2, 4}},
       header,
       "",
       "1\r\n2\r\nskip\r\n7\r\n8\r\n"},
      {"cite 5 of 8: one more at the end",
       "QVXCITE",
       {eight, "skip"},
       {{2, 5}},
       header,
       "",
       "1\r\n2\r\nskip\r\n6\r\n7\r\n8\r\n"},
      {"cite 8 of 8 leaves the text", "QVXCITE", {eight, "skip"}, {{2, 8}}, header, "", eight},
      {"cite 9 of 8 adds no break", "QVXCITE", {"1\r\n2", "skip"}, {{2, 9}}, header, "", "1\r\n2"},
      {"cite without a slogan",
       "QVXCITE",
       {eight, ""},
       {{2, 4}},
       header,
       "",
       "1\r\n2\r\n7\r\n8\r\n"},
      {"cite the message answered",
       "QVXCITE",
       {"", "skip"},
       {{2, 4}},
       header,
       eight,
       "1\r\n2\r\nskip\r\n7\r\n8\r\n"},
      {"cite with no count keeps only the slogan",
       "QVXCITE",
       {eight, "skip"},
       {},
       header,
       "",
       "skip\r\n"},
      {"killcite without a level",
       "QVXKILLCITE",
       {"a\r\n> text\r\n> > text\r\n>> two\r\n>>> three"},
       {},
       header,
       "",
       "a\r\n> text\r\n> > text\r\n"},
      {"killcite level 1",
       "QVXKILLCITE",
       {"a\r\na > b\r\n> c\r\nd"},
       {{1, 1}},
       header,
       "",
       "a\r\nd\r\n"},
      {"killcite ends the last kept line",
       "QVXKILLCITE",
       {"no break"},
       {},
       header,
       "",
       "no break\r\n"},
      {"killcite reads no message", "QVXKILLCITE", {}, {}, header, eight, ""},
      {"links keep their capitals and end at ?",
       "QVXGETLINKS",
       {"see http:/a/b.zip or FTP:/c/d?e=1"},
       {},
       header,
       "",
       "http:/a/b.zip\r\nFTP:/c/d"},
      {"links inside sftp, and https",
       "QVXGETLINKS",
       {"sftp:/h/x https://s.ru/p"},
       {},
       header,
       "",
       "ftp:/h/x\r\nhttps://s.ru/p"},
      {"links end at Cyrillic, < and breaks; stops stay",
       "QVXGETLINKS",
       {std::string(QVX_TEXT("http://a.ru/путь <http://b.ru/x> http://c.ru.\r\nhttp://d.ru,"))},
       {},
       header,
       "",
       "http://a.ru/\r\nhttp://b.ru/x\r\nhttp://c.ru.\r\nhttp://d.ru,"},
      {"links of the message answered",
       "QVXGETLINKS",
       {},
       {},
       header,
       "go ftp://f.ru/a now",
       "ftp://f.ru/a"},
      {"links: none", "QVXGETLINKS", {"nothing here"}, {}, header, "", ""},
      {"header by its name", "QVXGETHEADER", {"Subject"}, {}, header, "", "Hello"},
      {"header by its name and colon", "QVXGETHEADER", {"Subject:"}, {}, header, "", "Hello"},
      {"header in another case", "QVXGETHEADER", {"subject"}, {}, header, "", ""},
      {"header folded", "QVXGETHEADER", {"X-Long"}, {}, header, "", "onetwothree"},
      {"header missing", "QVXGETHEADER", {"Cc"}, {}, header, "", ""},
      {"cut here", "QVXCUTHERE", {}, {}, header, "", std::string{13, 10, 45, 45, 32, 13, 10}},
  };
  for (const auto& c : kCases) {
    MacroRunner runner;
    FakeProvider params, data;
    params.params = c.params;
    params.numbers = c.numbers;
    // The header and the body are supplied in each row, even to macros that must not use them.
    // That is how the row "killcite reads no message" works: eight lines lie in the body and the
    // result must still be empty, while cite and links do take the body when their own text is
    // empty or absent.
    data.data = {{kHeaderBlockId, c.header}, {kBodyTextId, c.body}};
    const auto run = runner.Run(c.name, params, data);
    // Finding nothing is no failure: rows with an empty text, such as a missing header, expect the
    // same result.
    EXPECT_EQ(run.result, kResultId) << c.what;
    EXPECT_EQ(run.Text(), c.text) << c.what;
    EXPECT_TRUE(run.balanced) << c.what;
  }
}

// Messages as mail programs write them; the sizes are those of the decoded part bodies.
struct EmlCase {
  const char* what;
  std::string file;
  // Only the end of the header block is compared. It includes the break of the last header line
  // but not the empty line that separates the body.
  std::string header_ends_with;
  // The first plain text part in Windows-1251, with CR LF breaks even where the file or the
  // decoded part has LF alone.
  std::string body;
  // Bytes after the transfer encoding is undone but before the charset is converted, so a Cyrillic
  // letter in UTF-8 counts as two and an LF stays one byte. Html parts and later plain parts count
  // here although they do not appear in `body`.
  int64_t text_size;
  // The same count for the remaining parts: those marked as attachments, even when they are plain
  // text, and those of other types, such as a picture without any disposition.
  int64_t attachment_size;
};

TEST(MessageDispatch, MessageFilesAsMailProgramsWriteThem) {
  // The break before a delimiter belongs to the delimiter, so "notes" counts 5 bytes. In the
  // signed message the text is 30 bytes: 12 for the six Cyrillic letters, 3 for the dash, 5 for
  // "café", 2 for the break, 5 for "line2" and 3 blanks. The blank written as =20 survives at its
  // line's end, and the "é", which Windows-1251 lacks, becomes "?" in the body while still
  // counting 2 bytes.
  const EmlCase kCases[] = {
      {"alternative inside mixed, base64 UTF-8 text, a PDF and a text file attached",
       "Received: by mx; Mon, 4 Mar 2024 02:15:07 -0800 (PST)\r\n"
       "Subject: =?utf-8?b?0J7RgtGH0ZHRgg==?=\r\n"
       "Content-Type: multipart/mixed; boundary=\"===============6914791392679567721==\"\r\n"
       "MIME-Version: 1.0\r\n"
       "\r\n"
       "--===============6914791392679567721==\r\n"
       "Content-Type: multipart/alternative;\r\n"
       " boundary=\"===============0422034774396586786==\"\r\n"
       "\r\n"
       "--===============0422034774396586786==\r\n"
       "Content-Type: text/plain; charset=\"utf-8\"\r\n"
       "Content-Transfer-Encoding: base64\r\n"
       "\r\n"
       "0J/RgNC40LLQtdGCIQrQodC80L7RgtGA0LggaHR0cHM6Ly9leGFtcGxlLnJ1L9C+0YLRh9GR0YI/\r\n"
       "aWQ9MQo+INGG0LjRgtCw0YLQsAo=\r\n"
       "\r\n"
       "--===============0422034774396586786==\r\n"
       "Content-Type: text/html; charset=\"utf-8\"\r\n"
       "Content-Transfer-Encoding: base64\r\n"
       "\r\n"
       "PHA+0J/RgNC40LLQtdGCITwvcD4=\r\n"
       "\r\n"
       "--===============0422034774396586786==--\r\n"
       "\r\n"
       "--===============6914791392679567721==\r\n"
       "Content-Type: application/pdf\r\n"
       "Content-Transfer-Encoding: base64\r\n"
       "Content-Disposition: attachment; filename=\"report.pdf\"\r\n"
       "\r\n"
       "JVBERi0xLjQK\r\n"
       "\r\n"
       "--===============6914791392679567721==\r\n"
       "Content-Type: text/plain; charset=\"utf-8\"\r\n"
       "Content-Disposition: attachment; filename=\"notes.txt\"\r\n"
       "\r\n"
       "notes\r\n"
       "--===============6914791392679567721==--\r\n",
       "MIME-Version: 1.0\r\n",
       std::string(QVX_TEXT("Привет!\r\nСмотри https://example.ru/отчёт?id=1\r\n> цитата\r\n")),
       // The plain text's UTF-8 bytes and the html part; the PDF and the attached text file.
       77 + 20, 9 + 5},
      {"KOI8-R quoted-printable, a soft break inside a word",
       "Subject: =?koi8-r?B?8NLJ18XU?=\r\n"
       "Content-Type: text/plain; charset=\"koi8-r\"\r\n"
       "Content-Transfer-Encoding: quoted-printable\r\n"
       "\r\n"
       "=E4=CF=C2=D2=D9=CA =C4=C5=CE=D8! =F3=D3=D9=CC=CB=C1: ftp://files.example.ru=\r\n"
       "/pub/a.zip, =C4=C1=CC=C5=C5 =D3=D4=D2=\r\n"
       "=CF=CB=C1 a=3Db.\r\n",
       "quoted-printable\r\n",
       std::string(QVX_TEXT(
           "Добрый день! Ссылка: ftp://files.example.ru/pub/a.zip, далее строка a=b.\r\n")),
       74, 0},
      {"signed, quoted-printable UTF-8 split inside a letter, a headerless part",
       "Content-Type: multipart/signed; protocol=\"application/pgp-signature\"; micalg=pgp-sha256;"
       "\r\n\tboundary=sig42\r\n"
       "\r\n"
       "--sig42\r\n"
       "Content-Type: multipart/mixed; boundary=\"----=_Part_1_2.3\"\r\n"
       "\r\n"
       "------=_Part_1_2.3\r\n"
       "Content-Type: text/plain; charset=\"UTF-8\"; format=flowed\r\n"
       "Content-Transfer-Encoding: quoted-printable\r\n"
       "\r\n"
       "=D0=9F=D1=80=D0=\r\n"
       "=B8=D0=B2=D0=B5=D1=82 =E2=80=94 caf=C3=A9=20\r\n"
       "line2\r\n"
       "------=_Part_1_2.3\r\n"
       "\r\n"
       "no headers\r\n"
       "------=_Part_1_2.3--\r\n"
       "\r\n"
       "--sig42\r\n"
       "Content-Type: application/pgp-signature; name=\"signature.asc\"\r\n"
       "\r\n"
       "SIG\r\n"
       "--sig42--\r\n",
       "boundary=sig42\r\n", std::string(QVX_TEXT("Привет — caf? \r\nline2")), 30 + 10, 3},
      {"LF line ends, related inside mixed, windows-1251 in 8 bits, an inline picture",
       "Subject: x\n"
       "Content-Type: multipart/mixed; boundary=\"m\"\n"
       "\n"
       "--m\n"
       "Content-Type: multipart/related;\n"
       "\tboundary=\"r\"\n"
       "\n"
       "--r\n"
       "Content-Type: multipart/alternative; boundary=\"a\"\n"
       "\n"
       "--a\n"
       "Content-Type: text/plain; charset=\"Windows-1251\"\n"
       "Content-Transfer-Encoding: 8bit\n"
       "\n"
       "\xD1\xF2\xF0\xEE\xEA\xE0\n"
       "\n"
       "--a\n"
       "Content-Type: text/html; charset=\"windows-1251\"\n"
       "\n"
       "<b>x</b>\n"
       "--a--\n"
       "--r\n"
       "Content-Type: image/png\n"
       "Content-Transfer-Encoding: base64\n"
       "Content-ID: <i1>\n"
       "\n"
       "iVBORw==\n"
       "--r--\n"
       "--m--\n",
       "boundary=\"m\"\n", std::string(QVX_TEXT("Строка\r\n")), 7 + 8, 4},
  };
  for (const auto& c : kCases) {
    const host::EmlMessage m = host::ParseEml(c.file);
    const std::string& h = m.header_block;
    // The length is tested first because the subtraction below is unsigned: for a header shorter
    // than the expected ending it would wrap round, and compare would throw instead of reporting a
    // failed check.
    EXPECT_TRUE(
        h.size() >= c.header_ends_with.size() &&
        h.compare(h.size() - c.header_ends_with.size(), std::string::npos, c.header_ends_with) == 0)
        << c.what << ": " << h;
    EXPECT_EQ(m.body_text, c.body) << c.what;
    EXPECT_EQ(m.text_size, c.text_size) << c.what;
    EXPECT_EQ(m.attachment_size, c.attachment_size) << c.what;
  }
}

}  // namespace
}  // namespace message
}  // namespace qvx
