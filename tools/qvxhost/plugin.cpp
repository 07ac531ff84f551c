// Loading the plug-in and calling its exports as a mail client does.
#include "qvxhost/plugin.hpp"

namespace qvx {
namespace host {

const char* const kExportNames[13] = {
    "TBP_Initialize",   "TBP_Finalize",  "TBP_GetName",    "TBP_GetVersion", "TBP_GetInfo",
    "TBP_GetMacroList", "TBP_GetStatus", "TBP_NeedConfig", "TBP_NeedCOM",    "TBP_Setup",
    "TBP_GetSpamScore", "TBP_FeedSpam",  "TBP_ExecMacro"};

std::unique_ptr<Plugin> Plugin::Load(const std::wstring& path, std::string& error) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    error = "cannot load the plug-in (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  std::unique_ptr<Plugin> plugin(new Plugin);
  plugin->module_ = module;
  FARPROC* slots = reinterpret_cast<FARPROC*>(&plugin->exports_);
  for (int i = 0; i < 13; ++i) {
    slots[i] = GetProcAddress(module, kExportNames[i]);
    if (slots[i] == nullptr) {
      error = std::string("the plug-in lacks the export ") + kExportNames[i];
      return nullptr;
    }
  }
  return plugin;
}

Plugin::~Plugin() {
  if (module_ != nullptr) FreeLibrary(module_);
}

std::string Plugin::TakeText(int32_t(__stdcall* get)(char*, int32_t)) {
  const int32_t length = get(nullptr, -1);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  const int32_t n = get(&text[0], length);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

MacroAnswer Plugin::Exec(const std::string& name, const std::vector<std::string>& args,
                         const std::map<int32_t, std::string>& message) const {
  HostProvider data, params;
  data.data = message;
  params.items = args;
  const int32_t result = exports_.ExecMacro(name.data(), static_cast<int32_t>(name.size()),
                                            data.Interface(), params.Interface());
  MacroAnswer answer;
  if (result == -2) return answer;
  answer.answered = true;
  for (const HostWrite& w : data.writes)
    if (w.id == result) answer.text = w.text;
  return answer;
}

}  // namespace host
}  // namespace qvx
