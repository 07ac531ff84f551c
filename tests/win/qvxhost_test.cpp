// The stand-in host as a user runs it: a real process, its output read back from a pipe.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "qvxhost/charset.hpp"
#include "shared/charset_cases.hpp"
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
      // The plug-in's CR LF and the host's own line ends come out as one convention.
      {L"%QVXREVERSE(abc)", "cba\n\n"},
      {L"--crlf %QVXREVERSE(abc)", "cba\r\n\r\n"},
      {L"--crlf \"a%QVXCUTHERE\"", "a\r\n-- \r\n\r\n"},
      {L"\"%QVXREVERSE(%QVXSVER)\"", Reversed(Versioned("1.0.#.1")) + "\n\n"},
      // A nested macro's line break survives as an argument.
      {L"%QVXKILLCITE(%QVXCUTHERE)", "\n-- \n\n"},
      {L"-- --list", "--list\n"},
      {L"%QVXTRANSLIT(\"\u0427\u0435\u0440\u0435\u043d\u043e\u043a\")", "Cherenok\n"},
      // A character code page 1251 lacks becomes "?", not a look-alike of it.
      {L"%QVXREVERSE(caf\u00e9)", "?fac\n\n"},
      // A character past the first plane is one "?", not two.
      {L"%QVXREVERSE(a\U0001F600b)", "b?a\n\n"},
      {L"\"%QVXREVERSE(\"\"\u0416\u0451\"\")\"", Utf8(L"\u0451\u0416\n\n")},
  };
  for (const auto& c : kCases) {
    Outcome o = RunHost(c.arguments);
    EXPECT_EQ(o.exit_code, 0u) << o.err;
    EXPECT_EQ(o.out, c.out);
  }
}

void WriteBytes(const char* path, const std::string& bytes) {
  FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TEST(StandInHost, ListsMacrosAndReportsErrors) {
  Outcome list = RunHost(L"--list");
  EXPECT_EQ(list.exit_code, 0u);
  size_t lines = 0;
  for (char c : list.out) lines += c == '\n';
  EXPECT_EQ(lines, MacroListNames().size());
  EXPECT_EQ(list.out.find('\r'), std::string::npos);

  Outcome raw = RunHost(L"--cp1251 %QVXREVERSE(\u0416)");
  EXPECT_EQ(raw.out, "\xC6\r\n");

  Outcome help = RunHost(L"--help");
  EXPECT_EQ(help.exit_code, 0u);
  for (const char* words : {"exit codes", "--strict", "--reset-stats", "--crlf", "qvxhost --list",
                            "in a console window, UTF-16", "to a file or a pipe, UTF-8"})
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  EXPECT_EQ(RunHost(L"--no-such-option").exit_code, 2u);
}

std::string ReadBytes(const char* path) {
  std::string bytes;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

TEST(StandInHost, ExplainsWhyThePluginDoesNotLoad) {
  WriteBytes("qvxhost_test_not_a_dll.tbp", "just text");
  // The plug-in's own file with its header claiming the other edition's machine.
  std::string other = ReadBytes("quorvel.tbp");
  ASSERT_GT(other.size(), 0x200u);
  const uint32_t pe = *reinterpret_cast<const uint32_t*>(&other[0x3C]);
  ASSERT_LT(pe + 6, other.size());
  const bool x86 = other[pe + 4] == '\x4C' && other[pe + 5] == '\x01';
  other[pe + 4] = x86 ? '\x64' : '\x4C';  // IMAGE_FILE_MACHINE_AMD64 or _I386
  other[pe + 5] = x86 ? '\x86' : '\x01';
  WriteBytes("qvxhost_test_other_machine.tbp", other);
  WriteBytes("qvxhost_test_empty.tbp", "");
  WriteBytes("qvxhost_test_cut.tbp", ReadBytes("quorvel.tbp").substr(0, 20000));
  struct Case {
    std::wstring plugin;
    const char* words;
  };
  const Case kCases[] = {
      {L"nowhere\\quorvel.tbp", "no such file"},
      {L"qvxhost_test_not_a_dll.tbp", "not a DLL"},
      {L"qvxhost_test_other_machine.tbp", "the wrong architecture: the plug-in is a "},
      {L".", "a folder"},
      // A Windows program, but none of the plug-in's functions.
      {L"qvxhost.exe", "exports none of its TBP_ functions"},
      {L"NUL", "a device, not a file"},
      {L"qvxhost_test_empty.tbp", "not a DLL: the file is empty"},
      // The system's own message would be "Bad EXE format for %1".
      {L"qvxhost_test_cut.tbp", "the file is cut short: 20000 bytes, where its sections need "},
  };
  for (const auto& c : kCases) {
    Outcome o = RunHost(L"--plugin " + c.plugin + L" %QVX");
    EXPECT_EQ(o.exit_code, 1u);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find(c.words), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("%1"), std::string::npos) << o.err;
  }
  DeleteFileA("qvxhost_test_empty.tbp");
  DeleteFileA("qvxhost_test_cut.tbp");
  DeleteFileA("qvxhost_test_not_a_dll.tbp");
  DeleteFileA("qvxhost_test_other_machine.tbp");
}

TEST(StandInHost, PointsAtTheMistakeByLineAndColumn) {
  // A byte-order mark first, then the open macro on line 3, column 3.
  WriteBytes("qvxhost_test_error.txt",
             "\xEF\xBB\xBF"
             "Dear reader,\r\n\r\n  %QVXCITE(\"\", \"[...]\",\r\nend\r\n");
  Outcome file = RunHost(L"--file qvxhost_test_error.txt");
  EXPECT_EQ(file.exit_code, 1u);
  EXPECT_TRUE(file.out.empty());
  EXPECT_EQ(file.err,
            "qvxhost_test_error.txt:3:3: unbalanced parenthesis: %QVXCITE( is not closed\n"
            "  %QVXCITE(\"\", \"[...]\",\n"
            "  ^\n");
  Outcome argument = RunHost(L"\"ok %QVXREVERSE(\"\"x\"\" y)\"");
  EXPECT_EQ(argument.exit_code, 1u);
  EXPECT_EQ(argument.err.rfind("template:1:20: text after a quoted argument", 0), 0u)
      << argument.err;

  // The mark is no character of the template.
  WriteBytes("qvxhost_test_bom.txt", "\xEF\xBB\xBF%QVXSVER\xE2\x80\x94");
  Outcome bom = RunHost(L"--file qvxhost_test_bom.txt");
  EXPECT_EQ(bom.exit_code, 0u) << bom.err;
  EXPECT_EQ(bom.out, Versioned("1.0.#.1\xE2\x80\x94\n"));
  DeleteFileA("qvxhost_test_error.txt");
  DeleteFileA("qvxhost_test_bom.txt");
}

// The place of a mistake as the user's editor counts it: characters, not bytes or UTF-16 units;
// CR, LF and CR LF as line breaks; the file's own name, Cyrillic included; a window of a long
// line; one warning where the file stops being UTF-8.
TEST(StandInHost, NamesThePlaceAsAnEditorDoes) {
  CreateDirectoryW(L"qvxhost_test_\u0448\u0430\u0431\u043b\u043e\u043d\u044b", nullptr);
  const std::wstring file =
      L"qvxhost_test_\u0448\u0430\u0431\u043b\u043e\u043d\u044b\\\u0448\u0430\u0431\u043b"
      L"\u043e\u043d.txt";
  const std::string file_utf8 = Utf8(file.c_str());
  auto write = [&file](const std::string& bytes) {
    FILE* f = _wfopen(file.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  struct Case {
    std::string bytes;
    std::string err;
  };
  const std::string x(100000, 'x');
  const Case kCases[] = {
      // An emoji and a Cyrillic letter are one column each; lone CR ends a line.
      {"one\rtwo\r\n\xF0\x9F\x98\x80\xD0\x96 %QVXCITE(",
       ":3:4: unbalanced parenthesis: %QVXCITE( is not closed\n?\xD0\x96 %QVXCITE(\n   ^\n"},
      {x + "%QVXCITE(" + x, ":1:100001: unbalanced parenthesis: %QVXCITE( is not closed\n..." +
                                std::string(40, 'x') + "%QVXCITE(" + std::string(51, 'x') +
                                "...\n" + std::string(43, ' ') + "^\n"},
  };
  for (const auto& c : kCases) {
    write(c.bytes);
    Outcome o = RunHost(L"--file " + file);
    EXPECT_EQ(o.exit_code, 1u);
    EXPECT_EQ(o.err, file_utf8 + c.err);
  }
  // cp1251 read as UTF-8: warned once, at the first such byte, and run.
  write("ok\r\n%QVXREVERSE(\xCF\xF0\xE8)\xE2\x80\x94\xCF");
  Outcome cp1251 = RunHost(L"--file " + file);
  EXPECT_EQ(cp1251.exit_code, 0u);
  EXPECT_EQ(cp1251.out, "ok\n???\n\xE2\x80\x94?\n");
  EXPECT_EQ(cp1251.err, file_utf8 +
                            ":2:13: warning: the file is not UTF-8 here; such bytes are read as "
                            "\"?\" (a file in code page 1251 needs --cp1251)\n"
                            "%QVXREVERSE(???"
                            ")\xE2\x80\x94?\n            ^\n");
  Outcome right = RunHost(L"--cp1251 --file " + file);
  EXPECT_EQ(right.err, "");
  DeleteFileW(file.c_str());
  RemoveDirectoryW(L"qvxhost_test_\u0448\u0430\u0431\u043b\u043e\u043d\u044b");
}

TEST(StandInHost, CountsOnlyAfterTheTemplateParses) {
  WriteBytes("qvxhost_test_count.eml", "Subject: x\r\n\r\nbody\r\n");
  Outcome reset = RunHost(L"--reset-stats");
  EXPECT_EQ(reset.exit_code, 0u) << reset.err;
  EXPECT_EQ(reset.err, "statistics reset\n");
  EXPECT_TRUE(reset.out.empty());

  Outcome typo = RunHost(L"--count qvxhost_test_count.eml -- %STATCOUNT(");
  EXPECT_EQ(typo.exit_code, 1u);
  EXPECT_EQ(typo.err.find("counted"), std::string::npos) << typo.err;

  // Counts and notes on stderr, the expansion alone on stdout.
  Outcome fixed = RunHost(L"--count qvxhost_test_count.eml qvxhost_test_count.eml -- %STATCOUNT");
  EXPECT_EQ(fixed.exit_code, 0u) << fixed.err;
  EXPECT_EQ(fixed.out, "2\n");
  EXPECT_EQ(fixed.err, "counted 2 messages\n");

  Outcome again = RunHost(L"--reset-stats --count qvxhost_test_count.eml -- %STATCOUNT");
  EXPECT_EQ(again.out, "1\n");
  EXPECT_EQ(again.err, "statistics reset\ncounted 1 message\n");

  // A run that fails changes no statistics: not when the plug-in does not load, not when the
  // info document cannot be written, not when a "message file" is the template.
  const std::wstring kFailing[] = {
      L"--reset-stats --plugin nowhere.tbp %STATCOUNT",
      L"--count qvxhost_test_count.eml --info nowhere\\info.html",
      L"--reset-stats --count qvxhost_test_count.eml --info nowhere\\info.html",
      L"--count qvxhost_test_count.eml %STATCOUNT",
  };
  for (const std::wstring& arguments : kFailing) {
    Outcome failed = RunHost(arguments);
    EXPECT_EQ(failed.exit_code, 1u);
    EXPECT_EQ(failed.err.find("reset"), std::string::npos) << failed.err;
    EXPECT_EQ(failed.err.find("counted"), std::string::npos) << failed.err;
    EXPECT_EQ(RunHost(L"%STATCOUNT").out, "1\n");
  }
  // The last one says how to end the file list.
  EXPECT_NE(RunHost(kFailing[3]).err.find("write -- before the template"), std::string::npos);

  // An mbox file: each message counted, the first one answered.
  WriteBytes("qvxhost_test.mbox",
             "From a@example.org Mon Dec 21 10:01:05 2026\nSubject: one\n\nfirst\n\n"
             "From b@example.org Mon Dec 21 10:02:05 2026\nSubject: two\n\nsecond\n");
  Outcome mbox = RunHost(L"--reset-stats --count qvxhost_test.mbox -- %STATCOUNT");
  EXPECT_EQ(mbox.out, "2\n");
  EXPECT_EQ(mbox.err, "statistics reset\ncounted 2 messages\n");
  Outcome first = RunHost(L"--message qvxhost_test.mbox %QVXGETHEADER(Subject)");
  EXPECT_EQ(first.out, "one\n");
  EXPECT_EQ(first.err, "qvxhost: qvxhost_test.mbox holds 2 messages; --message takes the first\n");
  DeleteFileA("qvxhost_test.mbox");
  DeleteFileA("qvxhost_test_count.eml");
}

// In a console window the host writes UTF-16, which shows whatever the console's code page:
// here 437, in which UTF-8 or cp1251 bytes would show as other letters.
TEST(StandInHost, WritesUtf16ToAConsole) {
  const HANDLE saved[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                          GetStdHandle(STD_ERROR_HANDLE)};
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  SetConsoleOutputCP(437);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherit, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = saved[0];
  si.hStdOutput = screen;
  si.hStdError = screen;
  std::wstring command = L"qvxhost.exe %QVXREVERSE(\u0416\u0451\u043b\u0443\u0434\u044c)";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  wchar_t row[16] = {};
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, row, 6, COORD{0, 0}, &read);
  CloseHandle(screen);
  FreeConsole();
  SetStdHandle(STD_INPUT_HANDLE, saved[0]);
  SetStdHandle(STD_OUTPUT_HANDLE, saved[1]);
  SetStdHandle(STD_ERROR_HANDLE, saved[2]);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(std::wstring(row, read), L"\u044c\u0434\u0443\u043b\u0451\u0416");
}

TEST(StandInHost, StrictWarnsAboutNamesAndParameterCounts) {
  Outcome o = RunHost(
      L"--strict \"%QVXCITE(\"\"\"\") %NOSUCH %QVXSYSPATH %qvxsver %QVXSTRINGS(a,b,c) "
      L"%QVXDAYSLEFT(1,2,3,4,5) %QVXDAYSLEFT(1) %QVXREVERSE(%QVXTIME(x))\"");
  EXPECT_EQ(o.exit_code, 3u);
  EXPECT_EQ(o.out.rfind(Versioned(" %NOSUCH %QVXSYSPATH 1.0.#.1 a\nb\nc"), 0), 0u) << o.out;
  const std::string kWarnings[] = {
      "template:1:1: warning: %QVXCITE takes 3 parameters (\"Text\", \"Slogan\", nStrings), "
      "given 1\n",
      "template:1:62: warning: %QVXDAYSLEFT takes 1 to 4 parameters",
      "template:1:114: warning: %QVXTIME takes 0 parameters, given 1\n",
      "template:1:14: warning: %NOSUCH is no macro the plug-in answers",
      "template:1:22: warning: %QVXSYSPATH is no macro the plug-in answers",
      "qvxhost: 5 warnings\n"};
  for (const std::string& w : kWarnings) EXPECT_NE(o.err.find(w), std::string::npos) << o.err;

  Outcome clean = RunHost(L"--strict \"%QVXCITE(\"\"\"\", x, 4) %QVXSTRINGS(a, b)\"");
  EXPECT_EQ(clean.exit_code, 0u) << clean.err;
  EXPECT_TRUE(clean.err.empty()) << clean.err;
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
  Outcome missing = RunHost(L"--message nowhere.eml %QVXCITE()");
  EXPECT_EQ(missing.exit_code, 1u);
  EXPECT_NE(missing.err.find("cannot read the message file nowhere.eml: no such file"),
            std::string::npos)
      << missing.err;
  EXPECT_EQ(o.exit_code, 0u) << o.err;
  EXPECT_EQ(o.out.rfind(Utf8(L"[1 \u043c\u0438\u043d 12 \u0441\u0435\u043a] [test] "), 0), 0u)
      << o.out;
  // The body arrives converted from KOI8-R: the cited text, reversed, holds "Привет" backwards.
  EXPECT_NE(o.out.find(Utf8(L"\u0442\u0435\u0432\u0438\u0440\u041f")), std::string::npos) << o.out;
  DeleteFileA("qvxhost_test.eml");
  DeleteFileA("qvxhost_test.txt");
}

TEST(StandInHost, ReadsTheCharsetsMailProgramsWrite) {
  struct Case {
    const char* content_type;  // empty: none
    std::string body;
  };
  // "Привет" each time.
  const Case kCases[] = {
      {"text/plain; charset=\"koi8-r\" (Russian)", "\xF0\xD2\xC9\xD7\xC5\xD4"},
      {"", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"text/plain; charset=utf-16",
       std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 14)},
      {"text/plain; charset=utf-32be",
       std::string("\0\0\x04\x1F\0\0\x04\x40\0\0\x04\x38\0\0\x04\x32\0\0\x04\x35\0\0\x04\x42", 24)},
  };
  for (const auto& c : kCases) {
    const std::string type =
        *c.content_type ? "Content-Type: " + std::string(c.content_type) + "\r\n" : "";
    WriteBytes("qvxhost_test_charset.eml", "Subject: x\r\n" + type + "\r\n" + c.body);
    Outcome o = RunHost(L"--message qvxhost_test_charset.eml \"%QVXCITE(\"\"\"\", x, 1)\"");
    EXPECT_EQ(o.out, Utf8(L"\u041f\u0440\u0438\u0432\u0435\u0442\n")) << c.content_type;
  }
  DeleteFileA("qvxhost_test_charset.eml");
}

TEST(StandInHost, ConvertsMessageCharsetsThroughTheSystem) {
  for (const CharsetCase& c : kCharsetCases)
    EXPECT_EQ(host::ToCp1251(c.text, c.charset), c.cp1251) << c.charset << " " << c.text;
}

}  // namespace
}  // namespace qvx
