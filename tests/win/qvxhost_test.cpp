// The stand-in host as a user runs it: a real process, its output read back from a pipe.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "win/child_process.hpp"
#include "win/versioned.hpp"

namespace qvx {
namespace {

using testing::Outcome;

std::string Reversed(std::string text) { return std::string(text.rbegin(), text.rend()); }

Outcome RunHost(const std::wstring& arguments) {
  return testing::RunProgram(L"qvxhost.exe " + arguments);
}

// UTF-8 bytes as the host prints them.
std::string Utf8(const wchar_t* text) {
  char buf[1024];
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, nullptr, nullptr);
  return std::string(buf, n > 0 ? static_cast<size_t>(n - 1) : 0);
}

TEST(StandInHost, ExpandsTemplates) {
  struct Case {
    std::wstring arguments;
    std::string out;
  };
  const Case kCases[] = {
      {L"%QVXSVER", Versioned("1.0.#.1\n")},
      {L"\"%qvxsver %NOSUCH\"", Versioned("1.0.#.1 %NOSUCH\n")},
      {L"\"100%% %QVXSYSPATH\"", "100% %QVXSYSPATH\n"},
      {L"%QVXREVERSE(abc)", "cba\r\n\n"},
      {L"\"%QVXREVERSE(%QVXSVER)\"", Reversed(Versioned("1.0.#.1")) + "\r\n\n"},
      {L"-- --list", "--list\n"},
      {L"%QVXTRANSLIT(\"\u0427\u0435\u0440\u0435\u043d\u043e\u043a\")", "Cherenok\n"},
      {L"\"%QVXREVERSE(\"\"\u0416\u0451\"\")\"", Utf8(L"\u0451\u0416\r\n\n")},
  };
  for (const auto& c : kCases) {
    Outcome o = RunHost(c.arguments);
    EXPECT_EQ(o.exit_code, 0u) << o.err;
    EXPECT_EQ(o.out, c.out);
  }
}

TEST(StandInHost, ListsMacrosAndReportsErrors) {
  Outcome list = RunHost(L"--list");
  EXPECT_EQ(list.exit_code, 0u);
  size_t lines = 0;
  for (char c : list.out) lines += c == '\n';
  EXPECT_EQ(lines, 111u);

  Outcome raw = RunHost(L"--cp1251 %QVXREVERSE(\u0416)");
  EXPECT_EQ(raw.out, "\xC6\r\n");

  Outcome unbalanced = RunHost(L"%QVXVER(");
  EXPECT_NE(unbalanced.exit_code, 0u);
  EXPECT_TRUE(unbalanced.out.empty());
  EXPECT_NE(unbalanced.err.find("unbalanced"), std::string::npos);

  Outcome no_plugin = RunHost(L"--plugin nowhere\\quorvel.tbp %QVX");
  EXPECT_NE(no_plugin.exit_code, 0u);
  EXPECT_NE(no_plugin.err.find("cannot load"), std::string::npos);

  Outcome no_file = RunHost(L"--message nowhere.eml %QVXCITE()");
  EXPECT_NE(no_file.exit_code, 0u);
  EXPECT_NE(no_file.err.find("cannot read"), std::string::npos);
}

TEST(StandInHost, ReadsTheMessageBeingAnswered) {
  const char kMessage[] =
      "Received: from a by b; Mon, 21 Dec 2026 10:01:05 +0300\r\n"
      "Received: from c by a; Mon, 21 Dec 2026 06:59:53 +0000\r\n"
      "Subject: test\r\n"
      "Content-Type: text/plain; charset=koi8-r\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n"
      "\r\n"
      "=F0=D2=C9=D7=C5=D4\r\n";  // "Привет" in KOI8-R
  FILE* f = std::fopen("qvxhost_test.eml", "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(kMessage, 1, sizeof kMessage - 1, f);
  std::fclose(f);
  const char kTemplate[] =
      "[%QVXDELIVERYTIME] [%QVXGETHEADER(Subject)] %QVXREVERSE(%QVXCITE(\"\", x, 5))";
  f = std::fopen("qvxhost_test.txt", "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(kTemplate, 1, sizeof kTemplate - 1, f);
  std::fclose(f);
  Outcome o = RunHost(L"--message qvxhost_test.eml --file qvxhost_test.txt");
  EXPECT_EQ(o.exit_code, 0u) << o.err;
  EXPECT_EQ(o.out.rfind(Utf8(L"[1 \u043c\u0438\u043d 12 \u0441\u0435\u043a] [test] "), 0), 0u)
      << o.out;
  // The body arrives converted from KOI8-R: the cited text, reversed, holds "Привет" backwards.
  EXPECT_NE(o.out.find(Utf8(L"\u0442\u0435\u0432\u0438\u0440\u041f")), std::string::npos) << o.out;
  DeleteFileA("qvxhost_test.eml");
  DeleteFileA("qvxhost_test.txt");
}

}  // namespace
}  // namespace qvx
