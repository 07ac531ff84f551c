// qvxhost.exe: stands in for the mail client. It loads quorvel.tbp, starts Windows Sockets as
// a mail client does, calls TBP_Initialize first and TBP_Finalize last, and expands templates.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winsock2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "qvxhost/eml.hpp"
#include "qvxhost/plugin.hpp"
#include "qvxhost/template.hpp"
#include "qvxhost/text_codec.hpp"

using namespace qvx::host;

namespace {

const char kUsage[] =
    "usage: qvxhost [options] [--] TEMPLATE...\n"
    "  TEMPLATE         text with %NAME or %NAME(arg, ...) macros; %% is a percent sign\n"
    "  --plugin PATH    the plug-in to load (default: quorvel.tbp beside qvxhost.exe)\n"
    "  --file FILE      read the template from FILE\n"
    "  --list           print the macro list\n"
    "  --info FILE      write the info document (HTML, windows-1251) to FILE\n"
    "  --version        print the plug-in's name and version\n"
    "  --setup          open the plug-in's setup dialog\n"
    "  --message FILE   the message being answered (.eml): its header block and text\n"
    "  --count FILE...  feed each message (.eml) to the statistics, as incoming mail\n"
    "  --cp1251         raw code page 1251 in and out instead of UTF-8\n";

struct Options {
  std::wstring plugin;
  std::wstring template_file;
  std::wstring info_file;
  bool list = false;
  bool version = false;
  bool setup = false;
  bool cp1251 = false;
  std::wstring message_file;
  std::vector<std::wstring> count_files;
  std::wstring template_text;
  bool has_template = false;
};

int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "qvxhost: %s\n", message.c_str());
  return code;
}

std::wstring BesideExe(const wchar_t* file) {
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring p(path, n);
  const size_t slash = p.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1)) + file;
}

bool ReadFile(const std::wstring& path, std::string& out) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (f == nullptr) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return true;
}

bool WriteFile(const std::wstring& path, const std::string& bytes) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

class Output {
 public:
  explicit Output(bool cp1251) : cp1251_(cp1251) { _setmode(_fileno(stdout), _O_BINARY); }
  void Text(const std::string& cp1251_text) {
    const std::string bytes = cp1251_ ? cp1251_text : Cp1251ToUtf8(cp1251_text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  void Line(const std::string& cp1251_text) {
    Text(cp1251_text);
    std::fputc('\n', stdout);
  }

 private:
  bool cp1251_;
};

// The message the anti-spam hook is being told about, for the size callback.
const EmlMessage* g_counted = nullptr;

int32_t Clamp(int64_t size) { return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size); }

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

// Returns 0, or the exit code of a usage error after printing it.
int ParseOptions(int argc, wchar_t** argv, Options& o) {
  bool rest_is_template = false;
  for (int i = 1; i < argc; ++i) {
    std::wstring a = argv[i];
    auto value = [&](std::wstring& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (!rest_is_template && a == L"--") {
      rest_is_template = true;
    } else if (!rest_is_template && a == L"--plugin") {
      if (!value(o.plugin)) return Fail("--plugin needs a path", 2);
    } else if (!rest_is_template && a == L"--file") {
      if (!value(o.template_file)) return Fail("--file needs a file", 2);
    } else if (!rest_is_template && a == L"--info") {
      if (!value(o.info_file)) return Fail("--info needs a file", 2);
    } else if (!rest_is_template && a == L"--list") {
      o.list = true;
    } else if (!rest_is_template && a == L"--version") {
      o.version = true;
    } else if (!rest_is_template && a == L"--setup") {
      o.setup = true;
    } else if (!rest_is_template && a == L"--message") {
      if (!value(o.message_file)) return Fail("--message needs a file", 2);
    } else if (!rest_is_template && a == L"--count") {
      const size_t before = o.count_files.size();
      while (i + 1 < argc && std::wstring(argv[i + 1]).rfind(L"--", 0) != 0)
        o.count_files.push_back(argv[++i]);
      if (o.count_files.size() == before) return Fail("--count needs at least one file", 2);
    } else if (!rest_is_template && a == L"--cp1251") {
      o.cp1251 = true;
    } else if (!rest_is_template && (a == L"--help" || a == L"-h")) {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (!rest_is_template && a.size() > 1 && a[0] == L'-' && a[1] == L'-') {
      return Fail("unknown option " + WideToUtf8(a) + "\n" + kUsage, 2);
    } else {
      if (o.has_template) o.template_text += L' ';
      o.template_text += a;
      o.has_template = true;
    }
  }
  return 0;
}

int Run(int argc, wchar_t** argv) {
  Options o;
  if (int code = ParseOptions(argc, argv, o)) return code < 0 ? 0 : code;
  std::string template_bytes;
  if (!o.template_file.empty()) {
    std::string raw;
    if (!ReadFile(o.template_file, raw))
      return Fail("cannot read the template file " + WideToUtf8(o.template_file));
    template_bytes = o.cp1251 ? raw : Utf8ToCp1251(raw);
    o.has_template = true;
  } else {
    template_bytes = WideToCp1251(o.template_text);
  }
  if (!o.has_template && !o.list && !o.version && !o.setup && o.info_file.empty() &&
      o.count_files.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  std::map<int32_t, std::string> message;
  if (!o.message_file.empty()) {
    std::string raw;
    if (!ReadFile(o.message_file, raw))
      return Fail("cannot read the message file " + WideToUtf8(o.message_file));
    EmlMessage m = ParseEml(raw);
    message[243] = m.header_block;
    message[241] = m.body_text;
  }
  std::vector<EmlMessage> incoming;
  for (const std::wstring& file : o.count_files) {
    std::string raw;
    if (!ReadFile(file, raw)) return Fail("cannot read the message file " + WideToUtf8(file));
    incoming.push_back(ParseEml(raw));
  }

  const std::wstring path = o.plugin.empty() ? BesideExe(L"quorvel.tbp") : o.plugin;
  std::string error;
  std::unique_ptr<Plugin> plugin = Plugin::Load(path, error);
  if (!plugin) return Fail(error + ": " + WideToUtf8(path));

  WSADATA wsa;
  const bool sockets = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
  plugin->exports().Initialize();
  Output out(o.cp1251);
  int code = 0;
  if (!incoming.empty()) {
    for (size_t k = 0; k < incoming.size(); ++k) {
      g_counted = &incoming[k];
      plugin->exports().GetSpamScore(static_cast<intptr_t>(k + 1), &MessageSize);
    }
    g_counted = nullptr;
    out.Line("counted " + std::to_string(incoming.size()) + " message" +
             (incoming.size() == 1 ? "" : "s"));
  }
  if (o.version) out.Line(plugin->Name() + " " + plugin->Version());
  if (o.setup) plugin->exports().Setup();
  if (o.list) out.Text(plugin->MacroList());
  if (!o.info_file.empty() && !WriteFile(o.info_file, plugin->Info()))
    code = Fail("cannot write " + WideToUtf8(o.info_file));
  if (o.has_template && code == 0) {
    try {
      const std::string result = ExpandTemplate(
          template_bytes, [&](const std::string& name, const std::vector<std::string>& args) {
            return plugin->Exec(name, args, message);
          });
      if (o.cp1251) {
        out.Text(result);
      } else {
        out.Line(result);
      }
    } catch (const TemplateError& e) {
      code = Fail(e.what());
    }
  }
  std::fflush(stdout);
  plugin->exports().Finalize();
  if (sockets) WSACleanup();
  return code;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return Run(argc, argv); }
