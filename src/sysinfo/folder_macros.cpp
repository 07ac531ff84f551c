// The folder macros other than the shell's: the temporary folder in both forms, the current,
// Windows and system directories and the two folders named in the machine's registry.
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

constexpr char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

}  // namespace

std::string TempPath(MacroCall&, Services& s) {
  return s.system->TempPath().value_or(std::string());
}

std::string FolderTemp(MacroCall&, Services& s) {
  std::string path = s.system->TempPath().value_or(std::string());
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string FolderCurrent(MacroCall&, Services& s) {
  return s.system->CurrentDirectory().value_or(std::string());
}

std::string FolderWindows(MacroCall&, Services& s) {
  return s.system->WindowsDirectory().value_or(std::string());
}

std::string FolderSystem(MacroCall&, Services& s) {
  return s.system->SystemDirectory().value_or(std::string());
}

std::string FolderCommonFiles(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "CommonFilesDir").value_or(std::string());
}

std::string FolderProgramFiles(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "ProgramFilesDir").value_or(std::string());
}

}  // namespace sysinfo
}  // namespace qvx
