// The macros about Windows itself: how it started and its version.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Describes Windows itself in two texts, one for the way it started and one for its version. Both
// macros ask the system when called and keep nothing between calls. The start mode is a number
// mapped to a fixed phrase.
std::string StartupInfoMacro(MacroCall&, Services& s) {
  switch (s.system->BootMode()) {
    case 0:
      return std::string(QVX_TEXT("обычная загрузка"));
    case 1:
      return std::string(QVX_TEXT("режим защиты от сбоев"));
    case 2:
      return std::string(QVX_TEXT("режим защиты от сбоев с поддержкой сети"));
    // Catches every code but 0, 1 and 2, negative ones included, so the macro always has a phrase
    // to give.
    default:
      return std::string(QVX_TEXT("состояние неизвестно"));
  }
}

constexpr MacroRow kStartupInfoRow = {
    "QVXSTARTUPINFO",
    &StartupInfoMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT(
        "режим загрузки Windows: «обычная загрузка», «режим защиты от сбоев» или «режим защиты "
        "от сбоев с поддержкой сети»."),
    Varies("%QVXSTARTUPINFO")};

// Both blanks are written whatever the parts hold, so an empty service pack leaves a blank at the
// end of the text.
std::string WinVerMacro(MacroCall&, Services& s) {
  const WindowsVersion v = s.system->Version();
  return v.name + " " + v.edition + " " + v.service_pack;
}

constexpr MacroRow kWinVerRow = {
    "QVXWINVER",
    &WinVerMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("версия Windows, её выпуск и пакет обновлений через пробел, например Windows XP "
             "Professional SP2."),
    Varies("%QVXWINVER")};

}  // namespace

void RegisterOsMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kStartupInfoRow, kWinVerRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
