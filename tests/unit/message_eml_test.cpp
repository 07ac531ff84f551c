// The stand-in host's message-file reader: header and body split, multipart walking, transfer
// encodings, charsets against the C library's converter, and the statistics sizes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "common/cp1251_text.hpp"
#include "qvxhost/eml.hpp"

namespace qvx {
namespace host {
namespace {

// One character through the C library's converter into cp1251, "?" where it fails.
std::string SystemCp1251(const std::string& from, const std::string& bytes) {
  iconv_t cd = iconv_open("CP1251", from.c_str());
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from;
  std::string in = bytes;
  char out[16];
  char* in_ptr = &in[0];
  size_t in_left = in.size();
  char* out_ptr = out;
  size_t out_left = sizeof out;
  const size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || r > 0 || in_left != 0) return "?";
  return std::string(out, static_cast<size_t>(out_ptr - out));
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(EmlCharsets, SingleByteCharsetsAgreeWithTheSystem) {
  struct Case {
    const char* ours;
    const char* system;
  };
  const Case kCases[] = {
      {"koi8-r", "KOI8-R"}, {"ISO-8859-5", "ISO-8859-5"}, {"windows-1251", "CP1251"}};
  for (const auto& c : kCases)
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::string expected =
          std::string(c.ours) == "windows-1251" ? byte : SystemCp1251(c.system, byte);
      EXPECT_EQ(ToCp1251(byte, c.ours), expected) << c.ours << " byte " << b;
    }
}

TEST(EmlCharsets, Utf8AgreesWithTheSystem) {
  for (char32_t cp = 0x80; cp < 0x2200; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string bytes = Utf8(cp);
    EXPECT_EQ(ToCp1251(bytes, "utf-8"), SystemCp1251("UTF-8", bytes)) << std::hex << cp;
  }
  EXPECT_EQ(ToCp1251(Utf8(0x1F600), "UTF-8"), "?");
}

TEST(EmlCharsets, MalformedAndPlainText) {
  struct Case {
    std::string text;
    std::string charset;
    std::string result;
  };
  const Case kCases[] = {
      {"\xD0\x9F\xD1\x80\xD0\xB8", "utf-8", std::string(QVX_TEXT("При"))},
      {"\xEF\xBB\xBFok", "UTF8", "ok"},       // a byte-order mark shows nothing
      {"a\xD0", "utf-8", "a?"},               // cut short at the end
      {"\xD0z", "utf-8", "?z"},               // a lead byte without its follower
      {"\xC0\xAF", "utf-8", "??"},            // an overlong "/"
      {"\xED\xA0\x80", "utf-8", "???"},       // a surrogate
      {"\xF4\x90\x80\x80", "utf-8", "????"},  // past Unicode
      {"\xF0\xD4\xC5\xD3\xD4", "koi8-r", std::string(QVX_TEXT("Птест"))},
      {"\xBF\xE0\xD8", "iso-8859-5", std::string(QVX_TEXT("При"))},
      {"plain \xE9", "us-ascii", "plain ?"},
      {"plain \xE9", "x-unknown", "plain ?"},
      {"\xCF\xF0\xE8", "CP1251", std::string(QVX_TEXT("При"))},
  };
  for (const auto& c : kCases) EXPECT_EQ(ToCp1251(c.text, c.charset), c.result) << c.text;
}

TEST(EmlTransferEncodings, QuotedPrintableAndBase64) {
  struct Case {
    std::string encoded;
    std::string qp;
    std::string base64;
  };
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
    EXPECT_EQ(m.header_size, static_cast<int64_t>(c.header.size())) << c.what;
    EXPECT_EQ(m.total_size, static_cast<int64_t>(c.file.size())) << c.what;
  }
}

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
  EXPECT_EQ(m.total_size, static_cast<int64_t>(sizeof kNested - 1));
  EXPECT_EQ(m.text_size, 6 + 11);        // the decoded plain part and the html part
  EXPECT_EQ(m.attachment_size, 13 + 5);  // the attached text file and five binary bytes
}

TEST(Eml, OddMultiparts) {
  struct Case {
    const char* what;
    std::string file;
    std::string body;
    int64_t text_size;
    int64_t attachment_size;
  };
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

TEST(Eml, DeepNestingEndsInAnAttachment) {
  // Each level opens the next; the reader gives up at a fixed depth instead of recursing on.
  std::string body;
  for (int i = 0; i < 5000; ++i)
    body += "--b" + std::to_string(i) + "\r\nContent-Type: multipart/mixed; boundary=b" +
            std::to_string(i + 1) + "\r\n\r\n";
  const std::string file = "Content-Type: multipart/mixed; boundary=b0\r\n\r\n" + body;
  const EmlMessage m = ParseEml(file);
  EXPECT_EQ(m.body_text, "");
  EXPECT_GT(m.attachment_size, 0);
}

}  // namespace
}  // namespace host
}  // namespace qvx
