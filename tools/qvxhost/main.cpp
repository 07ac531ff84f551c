// qvxhost.exe: stands in for the mail client. It loads quorvel.tbp, starts Windows Sockets as
// a mail client does, calls TBP_Initialize first and TBP_Finalize last, and expands templates.
// Only the expansion (and what --list and --version print) goes to stdout; counts, warnings and
// errors go to stderr, so that the output can be piped on as it is.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "qvxhost/eml.hpp"
#include "qvxhost/plugin.hpp"
#include "qvxhost/signatures.hpp"
#include "qvxhost/template.hpp"
#include "qvxhost/text_codec.hpp"
#include "qvxhost/unicode_forms.hpp"

using namespace qvx::host;

namespace {

// Exit codes, as --help lists them.
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Replaces only a 0 from Drive; a failed run keeps its own code, whatever warnings came before.
constexpr int kWarned = 3;

const char kHelp[] =
    "usage: qvxhost [options] [--] TEMPLATE...\n"
    "Expands TEMPLATE (several arguments are joined with blanks) through the plug-in, as the\n"
    "mail client would, and prints the expansion on stdout. Counts, warnings and errors go to\n"
    "stderr.\n"
    "\n"
    "  TEMPLATE         text with %NAME or %NAME(arg, ...) macros; %% is a percent sign\n"
    "                     qvxhost '%QVXREVERSE(\"abc\")'\n"
    "  --plugin PATH    the plug-in to load (default: quorvel.tbp beside qvxhost.exe)\n"
    "                     qvxhost --plugin other/quorvel.tbp %QVXSVER\n"
    "  --file FILE      read the template from FILE (UTF-8, a byte-order mark is dropped)\n"
    "                     qvxhost --file examples/reply.txt --message examples/reply-to.eml\n"
    "  --message FILE   the message being answered (.eml or one mbox message): its header\n"
    "                   block and its text\n"
    "                     qvxhost --message examples/reply-to.eml '%QVXGETHEADER(Subject)'\n"
    "  --count FILE...  feed each message to the statistics as incoming mail, up to the next\n"
    "                   option; prints \"counted N messages\" on stderr\n"
    "                     qvxhost --count examples/*.eml -- '%STATCOUNT'\n"
    "  --reset-stats    start the statistics anew (before any --count)\n"
    "                     qvxhost --reset-stats --count examples/koi8.eml -- '%STATCOUNT'\n"
    "  --strict         warn on stderr about names the plug-in does not answer and wrong\n"
    "                   parameter counts (from the plug-in's info document); exit code 3\n"
    "                     qvxhost --strict '%QVXCITE(\"\", \"[...]\", 4)'\n"
    "  --list           print the macro list, one name a line\n"
    "                     qvxhost --list\n"
    "  --info FILE      write the info document (HTML, windows-1251) to FILE\n"
    "                     qvxhost --info info.html\n"
    "  --version        print the plug-in's name and version\n"
    "                     qvxhost --version\n"
    "  --setup          open the plug-in's setup dialog (needs a display)\n"
    "                     qvxhost --setup\n"
    "  --cp1251         raw code page 1251 in (--file) and out (to a file or a pipe) instead\n"
    "                   of UTF-8; line breaks as the plug-in gives them; no line break added\n"
    "                   after the expansion\n"
    "                     qvxhost --cp1251 --file letter-1251.txt\n"
    "  --crlf           end output lines with CR LF instead of LF (--cp1251 leaves them as\n"
    "                   the plug-in gives them)\n"
    "                     qvxhost --crlf %QVXCUTHERE\n"
    "  --               everything after it is template text\n"
    "                     qvxhost -- --list\n"
    "  --help           this text\n"
    "\n"
    "output: in a console window, UTF-16 through the console's own functions, so that every\n"
    "character shows whatever the console's code page; to a file or a pipe, UTF-8 (stdout\n"
    "in code page 1251 with --cp1251); stderr to a file or a pipe is UTF-8\n"
    "\n"
    "exit codes: 0 done; 1 failed (plug-in, file or template error, with FILE:LINE:COLUMN);\n"
    "2 wrong options; 3 done, with --strict warnings\n";

// Filled by ParseOptions, then read by the steps of Run. The one field changed later is
// has_template, which ReadTemplate also sets for a template from a file.
struct Options {
  std::wstring plugin;
  std::wstring template_file;
  std::wstring info_file;
  bool list = false;
  bool version = false;
  bool setup = false;
  bool cp1251 = false;
  bool crlf = false;
  bool strict = false;
  bool reset_stats = false;
  std::wstring message_file;
  std::vector<std::wstring> count_files;
  std::wstring template_text;
  // Kept apart from template_text because an empty argument is a template too, one that expands to
  // nothing.
  bool has_template = false;
};

// A standard stream as the user meets it. A console window gets UTF-16 through WriteConsoleW:
// bytes would be read in the console's code page (866 or 1251 on a Russian Windows, 437 on an
// English one), and neither shows UTF-8. A file or a pipe gets bytes.
class Channel {
 public:
  // GetConsoleMode succeeds for a console handle and fails for a file or a pipe, which is how the
  // two are told apart.
  Channel(DWORD which, FILE* file) : handle_(GetStdHandle(which)), file_(file) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               GetConsoleMode(handle_, &mode) != 0;
    // In text mode the C runtime would write each LF as CR LF, which would undo the plain LF
    // output and give CR CR LF with --crlf.
    _setmode(_fileno(file), _O_BINARY);
  }
  bool console() const { return console_; }
  // Flushed at once, so that expansion and messages keep their order when both streams go to the
  // same place.
  void Bytes(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
  }
  // For a console handle only; Utf8 and Output::Text test console() first. A text of 20000 units
  // goes out as 8192, 8192 and 3616.
  void Wide(std::wstring_view text) {
    // The console takes a limited amount at a time.
    constexpr size_t kChunk = 8192;
    for (size_t at = 0; at < text.size(); at += kChunk) {
      const size_t n = std::min(kChunk, text.size() - at);
      DWORD written = 0;
      WriteConsoleW(handle_, text.data() + at, static_cast<DWORD>(n), &written, nullptr);
    }
  }
  void Utf8(std::string_view text) {
    if (console_) {
      Wide(Utf8ToWide(text));
    } else {
      Bytes(text);
    }
  }

 private:
  HANDLE handle_;
  FILE* file_;
  bool console_ = false;
};

// Built at the first call, which is also when stdout is switched to binary mode; anything meant
// for stdout should therefore come through here.
Channel& Out() {
  static Channel out(STD_OUTPUT_HANDLE, stdout);
  return out;
}

Channel& Err() {
  static Channel err(STD_ERROR_HANDLE, stderr);
  return err;
}

void Note(const std::string& utf8) { Err().Utf8(utf8); }

// Hands the exit code back so that a caller can print and leave in one statement, as in "return
// Fail(...)".
int Fail(const std::string& utf8, int code = kFailed) {
  Note("qvxhost: " + utf8 + "\n");
  return code;
}

// The folder is cut after its last slash, which stays, so the file name can be added directly. A
// path without a slash leaves the bare file name.
std::wstring BesideExe(const wchar_t* file) {
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring p(path, n);
  const size_t slash = p.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1)) + file;
}

// Empty when read, else why not, in words.
std::string ReadFileBytes(const std::wstring& path, std::string& out) {
  // The bytes are appended to out, so callers pass an empty string.
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (f == nullptr) {
    // Asked only after the open has failed, to turn the failure into a more exact reason.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "no such file";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder, not a file";
    return "the file cannot be opened";
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // fread gives 0 at the end of the file and on an error alike; ferror tells them apart and has to
  // be asked before fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? "the file cannot be read" : "";
}

// stdout: UTF-8 with every line break LF (or CR LF with --crlf), or with --cp1251 the
// plug-in's bytes as they are; in a console the same text as UTF-16.
class Output {
 public:
  Output(bool cp1251, bool crlf) : cp1251_(cp1251), crlf_(crlf) {}
  // The console needs UTF-16 even with --cp1251, so there the option decides only whether the line
  // breaks are left alone. For a file or a pipe it also skips the conversion to UTF-8.
  void Text(const std::string& cp1251_text) {
    if (Out().console()) {
      Out().Wide(Cp1251ToWide(cp1251_ ? cp1251_text : Lines(cp1251_text)));
    } else {
      Out().Bytes(cp1251_ ? cp1251_text : Lines(Cp1251ToUtf8(cp1251_text)));
    }
  }
  // The added LF passes through Lines like the others, so it becomes CR LF with --crlf; with
  // --cp1251 it stays a bare LF.
  void Line(const std::string& cp1251_text) { Text(cp1251_text + "\n"); }

 private:
  // The CR of each CR LF is dropped first and put back only with --crlf, so mixed input comes out
  // even: "a\r\nb\n" becomes "a\nb\n" or "a\r\nb\r\n". A CR without LF stays. It serves both
  // cp1251 and UTF-8 text, as CR and LF are the same single bytes in both.
  std::string Lines(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      if (text[i] == '\n' && crlf_) out += '\r';
      out += text[i];
    }
    return out;
  }
  bool cp1251_;
  bool crlf_;
};

// The message the anti-spam hook is being told about, for the size callback.
const EmlMessage* g_counted = nullptr;

// The callback answers in 32 bits, so a larger size is reported as INT32_MAX instead of wrapping
// to a negative number.
int32_t Clamp(int64_t size) { return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size); }

// Answers size queries only, that is, calls with a null buffer and length -1; other calls and
// unknown ids get 0. The message number in the first parameter is ignored: Drive points g_counted
// at the message before each call.
int32_t __stdcall MessageSize(intptr_t, int32_t id, char* buffer, int32_t length) {
  if (g_counted == nullptr || buffer != nullptr || length != -1) return 0;
  switch (id) {
    case 100000:
      return Clamp(g_counted->header_size);
    case 100005:
      return Clamp(g_counted->total_size);
    case 100001:
      return Clamp(g_counted->text_size);
    case 100002:
      return Clamp(g_counted->attachment_size);
    default:
      return 0;
  }
}

// Returns 0, or the exit code of a usage error after printing it; -1 after --help.
int ParseOptions(int argc, wchar_t** argv, Options& o) {
  bool rest_is_template = false;
  for (int i = 1; i < argc; ++i) {
    std::wstring a = argv[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves i past it,
    // so that the loop does not read it again. It gives false when no argument is left.
    auto value = [&](std::wstring& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    // A single dash other than -h does not make an option, so "-x" is template text; after "--"
    // even "--list" is.
    const bool option = !rest_is_template && (a.rfind(L"--", 0) == 0 || a == L"-h");
    if (!option) {
      // Template arguments need not stand together: pieces found between options are joined in
      // their order, with one blank between them.
      if (o.has_template) o.template_text += L' ';
      o.template_text += a;
      o.has_template = true;
    } else if (a == L"--") {
      rest_is_template = true;
    } else if (a == L"--plugin") {
      if (!value(o.plugin)) return Fail("--plugin needs a path", kUsage);
    } else if (a == L"--file") {
      if (!value(o.template_file)) return Fail("--file needs a file", kUsage);
    } else if (a == L"--info") {
      if (!value(o.info_file)) return Fail("--info needs a file", kUsage);
    } else if (a == L"--message") {
      if (!value(o.message_file)) return Fail("--message needs a file", kUsage);
    } else if (a == L"--count") {
      const size_t before = o.count_files.size();
      // Stops before the next argument that begins with "--" and leaves it to the outer loop: in
      // "--count a.eml b.eml -- T" two files are taken, and T becomes the template.
      while (i + 1 < argc && std::wstring(argv[i + 1]).rfind(L"--", 0) != 0)
        o.count_files.push_back(argv[++i]);
      if (o.count_files.size() == before) return Fail("--count needs at least one file", kUsage);
    } else if (a == L"--list") {
      o.list = true;
    } else if (a == L"--version") {
      o.version = true;
    } else if (a == L"--setup") {
      o.setup = true;
    } else if (a == L"--cp1251") {
      o.cp1251 = true;
    } else if (a == L"--crlf") {
      o.crlf = true;
    } else if (a == L"--strict") {
      o.strict = true;
    } else if (a == L"--reset-stats") {
      o.reset_stats = true;
    } else if (a == L"--help" || a == L"-h") {
      Out().Utf8(kHelp);
      // Main turns -1 into exit code 0; a plain 0 here would let the run go on.
      return -1;
    } else {
      return Fail("unknown option " + WideToUtf8(a) + " (qvxhost --help lists them)", kUsage);
    }
  }
  if (o.has_template && !o.template_file.empty())
    return Fail("a template as arguments and --file at once: give one of them", kUsage);
  // Options that only shape a run, such as --strict, --crlf or --message, give it nothing to do.
  // The help goes to stderr here, so a pipe on stdout receives nothing.
  if (!o.has_template && o.template_file.empty() && !o.list && !o.version && !o.setup &&
      o.info_file.empty() && o.count_files.empty() && !o.reset_stats) {
    Err().Utf8(kHelp);
    return kUsage;
  }
  return 0;
}

// A window the setup dialog could open: Wine without an X display creates none.
bool CanShowWindows() {
  // The window lacks WS_VISIBLE, so the probe does not show on the screen.
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

// The statistics live under HKEY_CURRENT_USER\QVX; without the key the plug-in starts a new
// period, exactly as its reset button does.
bool ResetStatistics() {
  // A key that is not there counts as success in both steps, so resetting works when no statistics
  // have been stored yet.
  const LONG r = RegDeleteTreeW(HKEY_CURRENT_USER, L"QVX");
  if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return false;
  const LONG k = RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
  return k == ERROR_SUCCESS || k == ERROR_FILE_NOT_FOUND;
}

// Makes the key for looking a macro up in signatures_, so a template may write the name in any
// letter case.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

// 1 gives "1 message", 0 and 2 give "0 messages" and "2 messages"; the noun must form its plural
// with a plain "s".
std::string CountText(size_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

// One run of the program. ParseOptions fills o_, ReadTemplate fills parsed_, and ReadMessages
// fills message_ and incoming_, all before the plug-in is loaded; Drive then works from these
// between Initialize and Finalize. Each step gives 0 to go on or the exit code to stop with.
class Run {
 public:
  int Main(int argc, wchar_t** argv) {
    if (int code = ParseOptions(argc, argv, o_)) return code < 0 ? 0 : code;
    if (int code = ReadTemplate()) return code;
    if (int code = ReadMessages()) return code;
    if (o_.setup && !CanShowWindows())
      return Fail(
          "--setup needs a display to open the dialog on, and there is none (under Wine: set "
          "DISPLAY to a running X server, or run it through xvfb-run)");

    // Whatever can fail is tried before the statistics are touched: a run that fails resets
    // nothing and counts nothing.
    const std::wstring path = o_.plugin.empty() ? BesideExe(L"quorvel.tbp") : o_.plugin;
    std::string error;
    plugin_ = Plugin::Load(path, error);
    if (!plugin_) return Fail(error + ": " + WideToUtf8(path));
    if (!o_.info_file.empty()) {
      info_ = _wfopen(o_.info_file.c_str(), L"wb");
      if (info_ == nullptr) return Fail("cannot write " + WideToUtf8(o_.info_file));
    }
    if (o_.reset_stats) {
      if (!ResetStatistics())
        return Fail("cannot reset the statistics: HKEY_CURRENT_USER\\QVX cannot be removed");
      Note("statistics reset\n");
    }
    // Works on the parsed template, so wrong counts are reported before any macro is expanded.
    if (o_.strict) CheckParameterCounts();

    WSADATA wsa;
    // A failed start does not end the run, but WSACleanup may only be paired with a start that
    // succeeded, hence the flag.
    const bool sockets = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    plugin_->exports().Initialize();
    // The code is kept rather than returned at once, so that Finalize and the socket cleanup also
    // follow a Drive that failed.
    const int code = Drive();
    std::fflush(stdout);
    plugin_->exports().Finalize();
    if (sockets) WSACleanup();
    if (code == 0 && warnings_ > 0) {
      Note("qvxhost: " + CountText(warnings_, "warning") + "\n");
      return kWarned;
    }
    return code;
  }

 private:
  // Whatever its source, the template ends up in template_ as cp1251, one byte a character, so the
  // offsets that the parser and the warnings use count characters.
  int ReadTemplate() {
    size_t invalid = std::string::npos;  // where the file stops being UTF-8, in template_
    if (o_.template_file.empty()) {
      source_ = "template";
      template_ = WideToCp1251(o_.template_text);
    } else {
      // Stands at the front of each place that At prints, so an error in a file names the file and
      // one in the arguments says "template".
      source_ = WideToUtf8(o_.template_file);
      std::string raw;
      const std::string why = ReadFileBytes(o_.template_file, raw);
      if (!why.empty()) return Fail("cannot read the template file " + source_ + ": " + why);
      // Editors that write a byte-order mark put it first; it is no character of the template.
      if (!o_.cp1251 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
      template_ = o_.cp1251 ? raw : Utf8ToCp1251(raw);
      o_.has_template = true;
      // This offset counts bytes of the file, while At needs one in template_, so the text before
      // it is converted and measured: after six Cyrillic letters, 12 bytes of UTF-8, the place is
      // 6.
      const size_t bad = o_.cp1251 ? std::string::npos : FirstInvalidUtf8(raw);
      // The well-formed text before it is one cp1251 byte a character.
      if (bad != std::string::npos) invalid = Utf8ToCp1251(raw.substr(0, bad)).size();
    }
    // With --list or --count alone there is nothing to parse; parsed_ stays empty, and Drive
    // returns before expanding.
    if (!o_.has_template) return 0;
    // Once, at the first such byte: a cp1251 file read as UTF-8 has them everywhere.
    if (invalid != std::string::npos)
      Note(At(invalid,
              "warning: the file is not UTF-8 here; such bytes are read as \"?\" (a file in "
              "code page 1251 needs --cp1251)"));
    // A malformed template ends the run here, with its place shown, before the plug-in is loaded.
    try {
      parsed_ = ParseTemplate(template_);
    } catch (const TemplateError& e) {
      Note(At(e.offset, e.what()));
      return kFailed;
    }
    return 0;
  }

  // Reads and parses every message up front, so an unreadable file ends the run before any message
  // is counted.
  int ReadMessages() {
    if (!o_.message_file.empty()) {
      std::string raw;
      const std::string why = ReadFileBytes(o_.message_file, raw);
      if (!why.empty())
        return Fail("cannot read the message file " + WideToUtf8(o_.message_file) + ": " + why);
      // The pieces are views into raw, which has to outlive them; ParseEml copies what it keeps.
      // There is at least one piece even for an empty file, so front() below is valid.
      const std::vector<std::string_view> messages = MboxMessages(raw);
      if (messages.size() > 1)
        Note("qvxhost: " + WideToUtf8(o_.message_file) + " holds " +
             CountText(messages.size(), "message") + "; --message takes the first\n");
      EmlMessage m = ParseEml(messages.front());
      // The keys are the ids under which the plug-in finds the header block and the body text in
      // the map given to Exec.
      message_[243] = m.header_block;
      message_[241] = m.body_text;
    }
    for (const std::wstring& file : o_.count_files) {
      std::string raw;
      const std::string why = ReadFileBytes(file, raw);
      if (!why.empty()) {
        // "--count a.eml %STATCOUNT" reads the template as one more message file.
        const std::string hint =
            file.rfind(L"%", 0) == 0
                ? " (--count takes every argument up to the next option; write -- before "
                  "the template: --count FILE... -- TEMPLATE)"
                : "";
        return Fail("cannot read the message file " + WideToUtf8(file) + ": " + why + hint);
      }
      // An mbox file adds one entry for each message it holds, so three messages in one file count
      // as three.
      for (std::string_view message : MboxMessages(raw)) incoming_.push_back(ParseEml(message));
    }
    return 0;
  }

  // "SOURCE:LINE:COLUMN: message" and the line, in UTF-8 for the terminal. The source is a
  // file name, UTF-8 already; the rest is the template's cp1251.
  std::string At(size_t offset, const std::string& message) const {
    const Place place = PlaceOf(template_, offset);
    return source_ + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " +
           Cp1251ToUtf8(message + "\n" + place.shown + "\n" + place.caret + "\n");
  }

  // The count is what makes Main end with kWarned. Its callers run under --strict alone; the UTF-8
  // warning in ReadTemplate goes through Note and leaves the exit code as it is.
  void Warn(size_t offset, const std::string& message) {
    ++warnings_;
    Note(At(offset, "warning: " + message));
  }

  // Compares each macro in the template with the signature read from the info document. A name
  // without a signature is passed over here; the expansion in Drive warns if the plug-in does not
  // answer it.
  void CheckParameterCounts() {
    signatures_ = ReadSignatures(plugin_->Info());
    ForEachMacro(parsed_, [this](const Node& macro) {
      const auto it = signatures_.find(Upper(macro.name));
      if (it == signatures_.end()) return;
      const Signature& s = it->second;
      const size_t given = macro.args.size();
      if (given >= s.least && given <= s.most) return;
      // Least and most both 2 give "2 parameters", 1 and kAny give "at least 1 parameter", 1 and 3
      // give "1 to 3 parameters".
      std::string takes = s.least == s.most ? CountText(s.least, "parameter")
                          : s.most == s.kAny
                              ? "at least " + CountText(s.least, "parameter")
                              : std::to_string(s.least) + " to " + CountText(s.most, "parameter");
      if (!s.written.empty()) takes += " (" + s.written + ")";
      Warn(macro.offset, "%" + macro.name + " takes " + takes + ", given " + std::to_string(given));
    });
  }

  // The order matters: messages are counted before the template is expanded, so a statistics macro
  // in the same run can already see them.
  int Drive() {
    Output out(o_.cp1251, o_.crlf);
    // Before anything is counted, so that a failure stores no counts.
    if (info_ != nullptr) {
      const std::string info = plugin_->Info();
      const bool written = std::fwrite(info.data(), 1, info.size(), info_) == info.size();
      // fwrite may only have filled a buffer, so a full disk can show first at fclose. It stands
      // first in the test so that the file is closed even after a short write.
      if (std::fclose(info_) != 0 || !written) {
        info_ = nullptr;
        return Fail("cannot write " + WideToUtf8(o_.info_file));
      }
      info_ = nullptr;
    }
    if (!incoming_.empty()) {
      for (size_t k = 0; k < incoming_.size(); ++k) {
        // Must be set before the call, since MessageSize reads the sizes through it. The pointer
        // stays valid because incoming_ no longer grows once ReadMessages is done.
        g_counted = &incoming_[k];
        // Numbers start at 1, so no message is passed as 0. The score itself is not used; the call
        // is made for its effect on the statistics.
        plugin_->exports().GetSpamScore(static_cast<intptr_t>(k + 1), &MessageSize);
      }
      // From here on a late size query gets 0 instead of the last message's sizes.
      g_counted = nullptr;
      Note("counted " + CountText(incoming_.size(), "message") + "\n");
    }
    if (o_.version) out.Line(plugin_->Name() + " " + plugin_->Version());
    if (o_.setup) plugin_->exports().Setup();
    if (o_.list) out.Text(plugin_->MacroList());
    if (!o_.has_template) return 0;
    const std::string result =
        ExpandTemplate(parsed_, [this](const Node& macro, const std::vector<std::string>& args) {
          // message_ is empty without --message; the macro is still run, with no message data to
          // read.
          MacroAnswer answer = plugin_->Exec(macro.name, args, message_);
          if (!answer.answered && o_.strict)
            Warn(macro.offset,
                 "%" + macro.name + " is no macro the plug-in answers; it stays as written");
          return answer;
        });
    if (o_.cp1251) {
      out.Text(result);
    } else {
      // Adds the line break that ends the output; the --cp1251 branch leaves it out so that the
      // bytes stay exactly the plug-in's.
      out.Line(result);
    }
    return 0;
  }

  Options o_;
  std::string source_;
  // Offsets in parsed_ and in template errors point into this text, so it must not change once it
  // is parsed.
  std::string template_;
  Template parsed_;
  std::map<int32_t, std::string> message_;
  std::vector<EmlMessage> incoming_;
  std::unique_ptr<Plugin> plugin_;
  FILE* info_ = nullptr;  // opened before anything runs, written once the plug-in is started
  std::map<std::string, Signature> signatures_;
  size_t warnings_ = 0;
};

}  // namespace

// The wide entry point receives the arguments as UTF-16, so file names and template text do not
// pass through the system's code page first.
int wmain(int argc, wchar_t** argv) { return Run().Main(argc, argv); }
