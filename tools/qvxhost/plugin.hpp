// The plug-in as the stand-in host drives it: loaded from its file, its exports looked up by
// their undecorated names, texts taken by the length-then-bytes convention.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvxhost/host_provider.hpp"
#include "qvxhost/template.hpp"

namespace qvx {
namespace host {

using MessageCallback = int32_t(__stdcall*)(intptr_t message, int32_t id, char* buffer,
                                            int32_t length);

struct PluginExports {
  void(__stdcall* Initialize)();
  void(__stdcall* Finalize)();
  int32_t(__stdcall* GetName)(char*, int32_t);
  int32_t(__stdcall* GetVersion)(char*, int32_t);
  int32_t(__stdcall* GetInfo)(char*, int32_t);
  int32_t(__stdcall* GetMacroList)(char*, int32_t);
  int32_t(__stdcall* GetStatus)();
  int32_t(__stdcall* NeedConfig)();
  int32_t(__stdcall* NeedCOM)();
  int32_t(__stdcall* Setup)();
  int32_t(__stdcall* GetSpamScore)(intptr_t message, MessageCallback callback);
  int32_t(__stdcall* FeedSpam)(int32_t, int32_t, int32_t);
  int32_t(__stdcall* ExecMacro)(const char* name, int32_t length, void* data, void* params);
};

// The names the host looks the exports up by, in the order of PluginExports.
extern const char* const kExportNames[13];

class Plugin {
 public:
  // Null with `error` set when the file cannot be loaded or lacks an export.
  static std::unique_ptr<Plugin> Load(const std::wstring& path, std::string& error);
  ~Plugin();

  const PluginExports& exports() const { return exports_; }
  HMODULE module() const { return module_; }

  std::string Name() const { return TakeText(exports_.GetName); }
  std::string Version() const { return TakeText(exports_.GetVersion); }
  std::string Info() const { return TakeText(exports_.GetInfo); }
  std::string MacroList() const { return TakeText(exports_.GetMacroList); }

  // Runs one macro with `args` as parameters and `message` as the message data (ids 241, 243).
  MacroAnswer Exec(const std::string& name, const std::vector<std::string>& args,
                   const std::map<int32_t, std::string>& message) const;

 private:
  Plugin() = default;
  static std::string TakeText(int32_t(__stdcall* get)(char*, int32_t));

  HMODULE module_ = nullptr;
  PluginExports exports_{};
};

}  // namespace host
}  // namespace qvx
