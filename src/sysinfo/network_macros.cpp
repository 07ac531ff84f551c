// The network, identity and process macros: this computer's address and any host's, the
// computer and user names, and the running processes.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

namespace {

// Answers the macros about addresses, names and running processes by asking the system and putting
// a readable text in place of a missing answer. Where a query returns an optional, the macro
// itself supplies the fallback; the host lookup returns a plain string, which goes out as it is.
// Here the fallback is the loopback address, so the text alone doesn't tell a failed query from a
// real 127.0.0.1.
std::string OwnIpMacro(MacroCall&, Services& s) {
  return s.system->OwnAddress().value_or("127.0.0.1");
}

constexpr MacroRow kOwnIpRow = {
    "QVXIP",
    &OwnIpMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("сетевой адрес этого компьютера, например 192.168.0.5, или 127.0.0.1, если его не "
             "удалось узнать."),
    Varies("%QVXIP")};

// The only macro here that reads its call: parameter 0 is the host name. It is passed on
// unchecked, an empty name included, so what such a name means is decided by the system's lookup.
std::string GetIpMacro(MacroCall& call, Services& s) {
  return s.system->LookUpAddress(call.TextParam(0));
}

constexpr MacroRow kGetIpRow = {
    "QVXGETIP",
    &GetIpMacro,
    kResultId,
    InfoSection::kSystem,
    "(\"Host\")",
    QVX_TEXT("сетевой адрес компьютера с именем Host (пустое имя — этот компьютер); пустой "
             "текст, если имя не найдено."),
    Varies("%QVXGETIP(\"localhost\")")};

// The fallback replaces only a missing value; a name that is present but empty would come out as
// empty text.
std::string ComputerNameMacro(MacroCall&, Services& s) {
  return s.system->ComputerName().value_or(std::string(QVX_TEXT("Имя компьютера неизвестно")));
}

constexpr MacroRow kComputerNameRow = {"QVXCOMPNAME",
                                       &ComputerNameMacro,
                                       kResultId,
                                       InfoSection::kSystem,
                                       "",
                                       QVX_TEXT("имя компьютера."),
                                       Varies("%QVXCOMPNAME")};

std::string UserNameMacro(MacroCall&, Services& s) {
  return s.system->UserName().value_or(std::string(QVX_TEXT("Имя пользователя неизвестно")));
}

constexpr MacroRow kUserNameRow = {"QVXUSERNAME",
                                   &UserNameMacro,
                                   kResultId,
                                   InfoSection::kSystem,
                                   "",
                                   QVX_TEXT("имя пользователя, вошедшего в систему."),
                                   Varies("%QVXUSERNAME")};

// Keeps the order in which the system lists the processes and ends each with a CRLF, the last one
// too: a.exe and b.exe give "a.exe\r\nb.exe\r\n".
std::string ProcessListMacro(MacroCall&, Services& s) {
  const std::optional<std::vector<std::string>> processes = s.system->Processes();
  // Only a missing list gives this message; an empty list runs through the loop and gives empty
  // text.
  if (!processes) return std::string(QVX_TEXT("информация о процессах недоступна"));
  std::string out;
  for (const std::string& p : *processes) {
    out += p;
    out += "\r\n";
  }
  return out;
}

constexpr MacroRow kProcessListRow = {
    "QVXPROCLIST",
    &ProcessListMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("список запущенных процессов, по одной программе с полным путём в строке."),
    Varies("%QVXPROCLIST")};

// A second name for the same function, so a change to the process list's format shows under both
// names.
constexpr MacroRow kTaskListRow = {"QVXTASKLIST",
                                   &ProcessListMacro,
                                   kResultId,
                                   InfoSection::kSystem,
                                   "",
                                   QVX_TEXT("то же, что %QVXPROCLIST."),
                                   Varies("%QVXTASKLIST")};

}  // namespace

void RegisterNetworkMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kOwnIpRow,    kGetIpRow,       kComputerNameRow,
                             kUserNameRow, kProcessListRow, kTaskListRow};
  // The rows are copied out of the local array, which ends with this function.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
