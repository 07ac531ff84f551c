// The network, identity and process macros: this computer's address and any host's, the
// computer and user names, and the running processes.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

std::string OwnIp(MacroCall&, Services& s) { return s.system->OwnAddress().value_or("127.0.0.1"); }

std::string HostIp(MacroCall& call, Services& s) {
  return s.system->LookUpAddress(call.TextParam(0));
}

std::string ComputerName(MacroCall&, Services& s) {
  return s.system->ComputerName().value_or(std::string(QVX_TEXT("Имя компьютера неизвестно")));
}

std::string UserName(MacroCall&, Services& s) {
  return s.system->UserName().value_or(std::string(QVX_TEXT("Имя пользователя неизвестно")));
}

std::string ProcessList(MacroCall&, Services& s) {
  const std::optional<std::vector<std::string>> processes = s.system->Processes();
  if (!processes) return std::string(QVX_TEXT("информация о процессах недоступна"));
  std::string out;
  for (const std::string& p : *processes) {
    out += p;
    out += "\r\n";
  }
  return out;
}

}  // namespace sysinfo
}  // namespace qvx
