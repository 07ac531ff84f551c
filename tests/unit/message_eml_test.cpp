// The stand-in host's message-file reader: header and body split, multipart walking, transfer
// encodings, charsets through the C library's converter, and the statistics sizes.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251_text.hpp"
#include "qvxhost/charset.hpp"
#include "qvxhost/code_pages.hpp"
#include "qvxhost/eml.hpp"
#include "shared/charset_cases.hpp"

namespace qvx {
namespace host {
namespace {

// The rows come from a table in a shared header, so a charset added there is tested here with no
// change to this loop.
TEST(EmlCharsets, ConvertedByTheSystem) {
  for (const CharsetCase& c : kCharsetCases)
    EXPECT_EQ(ToCp1251(c.text, c.charset), c.cp1251) << c.charset << " " << c.text;
}

// CodePageOf ignores letter case and accepts aliases such as "x-cp1251" and a bare "866". For the
// ISO 8859 family the part number is added to 28590, so part 5 gives 28595 and part 15 gives
// 28605; a year after a colon is dropped.
TEST(EmlCharsets, NamesGiveTheirWindowsCodePages) {
  struct Case {
    const char* name;
    // 0 means that the name has no code page. Parts 0 and 16 of ISO 8859, a prefix without digits
    // and an overlong number must end there and not in a page computed from them.
    uint32_t code_page;
  };
  const Case kCases[] = {{"KOI8-U", 21866},      {"koi8-r", 20866},     {"x-cp1251", 1251},
                         {"Windows-1252", 1252}, {"IBM866", 866},       {"cp866", 866},
                         {"866", 866},           {"ISO-8859-1", 28591}, {"iso_8859-5:1988", 28595},
                         {"iso8859-15", 28605},  {"UTF-8", 65001},      {"us-ascii", 20127},
                         {"iso-8859-0", 0},      {"iso-8859-16", 0},    {"windows-", 0},
                         {"cp99999999", 0},      {"bogus", 0},          {"", 0}};
  for (const auto& c : kCases) EXPECT_EQ(CodePageOf(c.name), c.code_page) << c.name;
}

// Bad input costs one "?" for each byte that cannot be used, and reading resumes at the next byte:
// in "\xD0z" the "z" survives. A well-formed character that Windows-1251 lacks costs a single "?"
// whatever its length, so the four bytes of the last row give one mark while the four of the row
// before it give four.
TEST(EmlCharsets, MalformedUtf8BecomesQuestionMarks) {
  struct Case {
    std::string text;
    std::string result;
  };
  const Case kCases[] = {
      {"a\xD0", "a?"},               // cut short at the end
      {"\xD0z", "?z"},               // a lead byte without its follower
      {"\xC0\xAF", "??"},            // an overlong "/"
      {"\xED\xA0\x80", "???"},       // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // past Unicode
      {"\xF0\x9F\x98\x80", "?"},     // a character past the first plane, one "?"
  };
  for (const auto& c : kCases) EXPECT_EQ(ToCp1251(c.text, "utf-8"), c.result) << c.text;
}

TEST(EmlTransferEncodings, QuotedPrintableAndBase64) {
  struct Case {
    std::string encoded;
    std::string qp;
    std::string base64;
  };
  // Hex digits are read in either case, "=3D" and "=3d" alike. A "=" at a line's end joins the
  // lines, also when blanks or a bare LF follow it, and blanks before a hard break are dropped. A
  // "=" without two hex digits after it stays as written, except at the very end of the text,
  // where it vanishes.
  const Case kCases[] = {
      {"a=3Db=3d", "a=b=", "ab9vb3"},
      {"soft=\r\nbreak\r\nhard  \r\n", "softbreak\r\nhard\r\n", "softbreakhard"},
      {"soft= \nbreak", "softbreak", "softbreak"},
      {"=zz=4", "=zz=4", ""},
      {"=", "", ""},
      {"", "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(DecodeQuotedPrintable(c.encoded), c.qp) << c.encoded;
  struct Base64Case {
    std::string encoded;
    std::string decoded;
  };
  // Characters outside the alphabet, line breaks among them, are skipped. Missing padding is
  // tolerated: "YW" carries 12 bits, enough for one byte, while "Y" has only 6 and gives nothing.
  // Padding closes its own group but not the text, which lets "YQ==" be followed by further lines.
  const Base64Case kBase64[] = {
      {"0J/RgNC40LLQtdGC", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"aGVs\r\nbG8=\r\n", "hello"},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YW", "a"},
      {"Y", ""},
      {"!!YWJj!!", "abc"},
      {"", ""},
      // Lines encoded one by one, each with its own padding.
      {"YQ==\r\nYWI=\r\nYWJj\r\n", "aababc"},
  };
  for (const auto& c : kBase64) EXPECT_EQ(DecodeBase64(c.encoded), c.decoded) << c.encoded;
}

// The first empty line divides the file. The header block keeps its own last break and its line
// ends as written, whereas the body is converted to Windows-1251 with CR LF breaks. Without an
// empty line the whole file is header; with an empty first line there is no header at all.
TEST(Eml, SimpleMessages) {
  struct Case {
    const char* what;
    std::string file;
    std::string header;
    std::string body;
  };
  const Case kCases[] = {
      {"no Content-Type is us-ascii text", "Subject: x\r\nFrom: a\r\n\r\nHello\r\nthere\r\n",
       "Subject: x\r\nFrom: a\r\n", "Hello\r\nthere\r\n"},
      {"LF line ends become CR LF", "Subject: x\n\nHello\nthere\n", "Subject: x\n",
       "Hello\r\nthere\r\n"},
      {"folded content type, charset quoted, names in any case",
       "Subject: x\r\ncontent-TYPE: Text/Plain;\r\n\tCHARSET=\"KOI8-R\"\r\n\r\n\xF0\xD2\xC9\r\n",
       "Subject: x\r\ncontent-TYPE: Text/Plain;\r\n\tCHARSET=\"KOI8-R\"\r\n",
       std::string(QVX_TEXT("При\r\n"))},
      {"quoted-printable utf-8",
       "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: Quoted-Printable"
       "\r\n\r\n=D0=9F=D1=80=D0=B8=\r\n=D0=B2=D0=B5=D1=82 http://a.ru/?q=3D1\r\n",
       "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: Quoted-Printable"
       "\r\n",
       std::string(QVX_TEXT("Привет http://a.ru/?q=1\r\n"))},
      {"base64 utf-8 with LF inside",
       "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
       "0J/RgNC4CtCy0LXRgg==\n",
       "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n",
       std::string(QVX_TEXT("При\r\nвет"))},
      {"no empty line: all header", "Subject: x\r\nFrom: a", "Subject: x\r\nFrom: a", ""},
      {"an empty first line: no header", "\r\nbody", "", "body"},
      {"html only has no body text", "Content-Type: text/html\r\n\r\n<p>x</p>",
       "Content-Type: text/html\r\n", ""},
      {"an empty file", "", "", ""},
  };
  for (const auto& c : kCases) {
    const EmlMessage m = ParseEml(c.file);
    EXPECT_EQ(m.header_block, c.header) << c.what;
    EXPECT_EQ(m.body_text, c.body) << c.what;
    // The size covers the header block alone; the empty line after it is not counted.
    EXPECT_EQ(m.header_size, static_cast<int64_t>(c.header.size())) << c.what;
    // The total is that of the raw file, so an LF that becomes CR LF in the body still counts as
    // one byte.
    EXPECT_EQ(m.total_size, static_cast<int64_t>(c.file.size())) << c.what;
  }
}

// An alternative pair of plain and html inside a mixed message, followed by two attachments. The
// first of them is text/plain too, so only its Content-Disposition keeps it out of the text. The
// preamble and the epilogue lie outside the delimiters and must show up in neither size.
const char kNested[] =
    "From: a@example.org\r\n"
    "Subject: nested\r\n"
    "Content-Type: multipart/mixed; boundary=\"outer\"\r\n"
    "\r\n"
    "This is the preamble.\r\n"
    "--outer\r\n"
    "Content-Type: multipart/alternative; boundary=inner\r\n"
    "\r\n"
    "--inner\r\n"
    "Content-Type: text/plain; charset=windows-1251\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "z/Do4uXy\r\n"
    "--inner\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "\r\n"
    "<p>html</p>\r\n"
    "--inner--\r\n"
    "--outer\r\n"
    "Content-Type: text/plain; name=\"notes.txt\"\r\n"
    "Content-Disposition: attachment; filename=\"notes.txt\"\r\n"
    "\r\n"
    "attached text\r\n"
    "--outer\r\n"
    "Content-Type: application/octet-stream\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "AAECAwQ=\r\n"
    "--outer--\r\n"
    "epilogue\r\n";

TEST(Eml, NestedMultipart) {
  const EmlMessage m = ParseEml(kNested);
  EXPECT_EQ(m.header_block,
            "From: a@example.org\r\nSubject: nested\r\n"
            "Content-Type: multipart/mixed; boundary=\"outer\"\r\n");
  EXPECT_EQ(m.body_text, QVX_TEXT("Привет"));
  EXPECT_EQ(m.header_size, static_cast<int64_t>(m.header_block.size()));
  // The array's sizeof includes the terminating zero, which is no part of the message.
  EXPECT_EQ(m.total_size, static_cast<int64_t>(sizeof kNested - 1));
  EXPECT_EQ(m.text_size, 6 + 11);        // the decoded plain part and the html part
  EXPECT_EQ(m.attachment_size, 13 + 5);  // the attached text file and five binary bytes
}

// Malformed structures must still give a result. Without a closing delimiter the last part runs to
// the end of the file and keeps its final break, hence 4 bytes for "PNG\n". A delimiter must fill
// its line, so "--bx" is content of the part: 3 + 2 + 4 + 2 + 3 = 14 bytes.
TEST(Eml, OddMultiparts) {
  struct Case {
    const char* what;
    std::string file;
    std::string body;
    int64_t text_size;
    int64_t attachment_size;
  };
  // A multipart that names no boundary cannot be divided and counts whole as an attachment, 12
  // bytes here. One whose boundary is named but does not occur has no parts, so both sizes are 0.
  // An enclosed message is not opened: its header, empty line and body are the 15 bytes counted.
  const Case kCases[] = {
      {"no closing delimiter, LF line ends",
       "Content-Type: multipart/mixed; boundary=b\n\n--b\n\nfirst\n--b\nContent-Type: image/png"
       "\n\nPNG\n",
       "first", 5, 4},
      {"a line that only begins like the delimiter stays inside",
       "Content-Type: multipart/mixed; "
       "boundary=b\r\n\r\n--b\r\n\r\none\r\n--bx\r\ntwo\r\n--b--\r\n",
       "one\r\n--bx\r\ntwo", 14, 0},
      {"the first plain part wins",
       "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\none\r\n--b\r\n\r\ntwo\r\n"
       "--b--\r\n",
       "one", 6, 0},
      {"multipart without a boundary counts as an attachment",
       "Content-Type: multipart/mixed\r\n\r\n--b\r\n\r\none\r\n", "", 0, 12},
      {"no delimiter at all", "Content-Type: multipart/mixed; boundary=b\r\n\r\nnone here\r\n", "",
       0, 0},
      {"a message inside counts as an attachment",
       "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: message/rfc822"
       "\r\n\r\nSubject: y\r\n\r\nz\r\n--b--\r\n",
       "", 0, 15},
  };
  for (const auto& c : kCases) {
    const EmlMessage m = ParseEml(c.file);
    EXPECT_EQ(m.body_text, c.body) << c.what;
    EXPECT_EQ(m.text_size, c.text_size) << c.what;
    EXPECT_EQ(m.attachment_size, c.attachment_size) << c.what;
  }
}

// A parameter may be written percent-encoded after a charset and language prefix, or cut into
// numbered pieces, or both. Only a piece whose name ends in "*" is decoded, and pieces are joined
// by number, not by their order in the field.
TEST(Eml, ExtendedParameters) {
  struct Case {
    const char* what;
    std::string content_type;
    std::string body;
  };
  // Each message: one part, "При" in KOI8-R, found only when the boundary and the charset are
  // read from their extended forms.
  const Case kCases[] = {
      {"encoded boundary and charset", "multipart/mixed; boundary*=us-ascii'en'b%3D1",
       "\xCF\xF0\xE8"},
      {"continued boundary, one piece encoded",
       "multipart/mixed;\r\n boundary*0=\"b\";\r\n boundary*1*=%3D1", "\xCF\xF0\xE8"},
      {"continuations in any order of writing", "multipart/mixed; boundary*1=\"=1\"; boundary*0=b",
       "\xCF\xF0\xE8"},
      {"a gap in the numbering ends the value", "multipart/mixed; boundary*0=b; boundary*2=x", ""},
  };
  for (const auto& c : kCases) {
    // The delimiter here is "--b=1", so the boundary must come out as "b=1" from whichever form
    // the row uses. In the row with a gap, piece 2 has no piece 1 before it, the value ends at
    // "b", and "--b=1" is then an ordinary line: no part is found and the body is empty. The
    // part's charset leaves both prefix fields empty, which is allowed.
    const std::string file = "Content-Type: " + c.content_type +
                             "\r\n\r\n--b=1\r\nContent-Type: text/plain; charset*=''KOI8-R\r\n"
                             "\r\n\xF0\xD2\xC9\r\n--b=1--\r\n";
    EXPECT_EQ(ParseEml(file).body_text, c.body) << c.what;
  }
  // The pieces of an encoded value join after its charset prefix is dropped.
  EXPECT_EQ(ParseEml("Content-Type: text/plain; charset*0*=us-ascii''koi8;\r\n"
                     " charset*1*=%2Dr\r\n\r\n\xF0")
                .body_text,
            "\xCF");
}

TEST(Eml, DigestsEnvelopeLinesAndEncodedWords) {
  // A digest part without a Content-Type is an enclosed message: no text of its own.
  const std::string digest =
      "Content-Type: multipart/digest; boundary=d\r\n\r\n"
      "--d\r\n\r\nSubject: first\r\n\r\nenclosed one\r\n"
      "--d\r\nContent-Type: text/plain\r\n\r\nplain\r\n--d--\r\n";
  const EmlMessage d = ParseEml(digest);
  EXPECT_EQ(d.body_text, "plain");
  // The enclosed message is counted whole: 14 bytes of "Subject: first", 4 of breaks and 12 of
  // "enclosed one".
  EXPECT_EQ(d.attachment_size, 30);
  EXPECT_EQ(d.text_size, 5);
  // In other multiparts such a part stays text.
  std::string mixed = digest;
  // The first "digest" in the text is the subtype, so the parts stay identical and only the
  // default type of a part without Content-Type changes.
  mixed.replace(mixed.find("digest"), 6, "mixed");
  // The same part is now plain text, and as the first such part it takes the body from "plain".
  EXPECT_EQ(ParseEml(mixed).body_text, "Subject: first\r\n\r\nenclosed one");

  // The mbox envelope line is no part of the message.
  const std::string mbox =
      "From someone@example.org Mon Dec 21 10:01:05 2026\nSubject: =?utf-8?B?0J/RgNC4?=\n"
      "\nbody\n";
  const EmlMessage m = ParseEml(mbox);
  EXPECT_EQ(m.header_block, "Subject: =?utf-8?B?0J/RgNC4?=\n");  // encoded words as written
  EXPECT_EQ(m.body_text, "body\r\n");
  // The size counts from just after the envelope line's break, so that line is left out of the
  // total as well as of the header.
  EXPECT_EQ(m.total_size, static_cast<int64_t>(mbox.size() - (mbox.find('\n') + 1)));
  // An envelope line without a break takes up the whole input, leaving an empty header.
  EXPECT_EQ(ParseEml("From x").header_block, "");
  // The envelope mark is "From" followed by a blank; with a colon it is the sender field and
  // stays.
  EXPECT_EQ(ParseEml("From: a\r\n\r\nb").header_block, "From: a\r\n");
  // The mark is also matched by letter case, so a lower-case line remains part of the header.
  EXPECT_EQ(ParseEml("from x\nSubject: y\n\n").header_block, "from x\nSubject: y\n");
}

// Comments in parentheses are removed before the value is read, wherever they stand. They may
// nest, and an escaped ")" or a ";" inside one ends neither the comment nor the parameter.
TEST(Eml, ContentTypeCommentsAndTheCharsetLeftOut) {
  struct Case {
    const char* what;
    std::string content_type;  // empty: no Content-Type field
    std::string body;
    // The expected body in Windows-1251. Bytes that US-ASCII cannot hold give one "?" each: three
    // for the KOI8-R word, six for the UTF-8 one, where an explicit us-ascii rules out the guess
    // at UTF-8.
    std::string text;
  };
  const std::string koi8 = "\xF0\xD2\xC9";              // "При" in KOI8-R
  const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8";  // and in UTF-8
  const std::string cp1251(QVX_TEXT("При"));
  // In the utf-16 row the opening FF FE says that the low byte comes first, so 1F 04 is U+041F and
  // 40 04 is U+0440. The mark itself leaves nothing in the text.
  const Case kCases[] = {
      {"a comment after a quoted value", "text/plain; charset=\"koi8-r\" (Russian)", koi8, cp1251},
      {"a comment after a bare value", "text/plain; charset=koi8-r (Russian)", koi8, cp1251},
      {"comments anywhere, nested, with a quoted parenthesis",
       "text/plain (a (nested) note \\) ;); charset=(x)koi8-r", koi8, cp1251},
      // No charset: UTF-8 bytes are read as UTF-8, others as US-ASCII, as before.
      {"no charset, UTF-8 bytes", "text/plain", utf8, cp1251},
      {"no Content-Type, UTF-8 bytes", "", utf8, cp1251},
      {"no charset, other bytes", "text/plain", koi8, "???"},
      {"us-ascii named stays us-ascii", "text/plain; charset=us-ascii", utf8, "??????"},
      {"utf-16 named", "text/plain; charset=utf-16", "\xFF\xFE\x1F\x04\x40\x04", "\xCF\xF0"},
  };
  for (const auto& c : kCases) {
    // For the rows without a Content-Type the header is empty, so the file opens with its
    // separating empty line.
    const std::string header =
        c.content_type.empty() ? "" : "Content-Type: " + c.content_type + "\r\n";
    EXPECT_EQ(ParseEml(header + "\r\n" + c.body).body_text, c.text) << c.what;
  }
  // Parentheses inside quotes are no comment.
  EXPECT_EQ(ParseEml("Content-Type: multipart/mixed; boundary=\"a(b)c\" (the boundary)\r\n\r\n"
                     "--a(b)c\r\n\r\ninside\r\n--a(b)c--\r\n")
                .body_text,
            "inside");
}

// MboxMessages cuts where a "From " line follows an empty line, and ParseEml then reads each
// piece. The third message has CR LF line ends while the others have LF, so the cut must not
// depend on one kind of break.
TEST(Eml, AnMboxFileHoldsOneMessageForEachEnvelopeLine) {
  const std::string mbox =
      "From a@example.org Mon Dec 21 10:01:05 2026\n"
      "Subject: one\n\nfirst\nFrom here on, a line of text\n\n"
      "From b@example.org Mon Dec 21 10:02:05 2026\n"
      "Subject: two\n\nsecond\n\n"
      "From c@example.org Mon Dec 21 10:03:05 2026\r\n"
      "Subject: three\r\n\r\nthird\r\n";
  // The elements are views and own no text, so the string they are cut from has to outlive them.
  const std::vector<std::string_view> messages = MboxMessages(mbox);
  // An assertion and not an expectation, because the loop below indexes three elements and would
  // read past the end of a shorter list.
  ASSERT_EQ(messages.size(), 3u);
  struct Expected {
    const char* header;
    const char* body;
  };
  // The empty line before an envelope line belongs to no message; a "From " line that follows
  // no empty line is text.
  const Expected kExpected[] = {{"Subject: one\n", "first\r\nFrom here on, a line of text\r\n"},
                                {"Subject: two\n", "second\r\n"},
                                {"Subject: three\r\n", "third\r\n"}};
  for (size_t k = 0; k < 3; ++k) {
    const EmlMessage m = ParseEml(messages[k]);
    EXPECT_EQ(m.header_block, kExpected[k].header) << k;
    EXPECT_EQ(m.body_text, kExpected[k].body) << k;
  }
  // Any other file is one message, even with a "From " line after an empty one.
  const std::string eml = "Subject: x\n\nbody\n\nFrom me\n";
  // The file does not begin with an envelope line, so it is not taken for an mbox and comes back
  // as a single view of the whole.
  EXPECT_EQ(MboxMessages(eml), std::vector<std::string_view>{eml});
  // There is at least one message even for a lone envelope line or an empty file, so a caller may
  // use the first element without a check.
  EXPECT_EQ(MboxMessages("From x").size(), 1u);
  EXPECT_EQ(MboxMessages("").size(), 1u);
}

TEST(Eml, DeepNestingEndsInAnAttachment) {
  // Each level opens the next; the reader gives up at a fixed depth instead of recursing on.
  std::string body;
  // Level i is opened by "--b" and i and names i + 1 as the boundary inside it; nothing is ever
  // closed. Since "--b10" begins like "--b1", the numbering also relies on a delimiter matching
  // its whole line.
  for (int i = 0; i < 5000; ++i)
    body += "--b" + std::to_string(i) + "\r\nContent-Type: multipart/mixed; boundary=b" +
            std::to_string(i + 1) + "\r\n\r\n";
  const std::string file = "Content-Type: multipart/mixed; boundary=b0\r\n\r\n" + body;
  const EmlMessage m = ParseEml(file);
  EXPECT_EQ(m.body_text, "");
  // More than zero shows that the reader stopped early. Had it gone down to the last level, it
  // would have met a multipart without any delimiter, which adds nothing to either size. The exact
  // number is left open, so the depth limit can change without touching this test.
  EXPECT_GT(m.attachment_size, 0);
}

}  // namespace
}  // namespace host
}  // namespace qvx
