// The folder macros other than the shell's: the temporary folder in both forms, the current,
// Windows and system directories and the two folders named in the machine's registry.
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// The shell's folder identifiers, by the values Windows gives them.
enum Csidl {
  kDesktop = 0,
  kPrograms = 2,
  kPersonal = 5,
  kFavorites = 6,
  kStartup = 7,
  kRecent = 8,
  kSendTo = 9,
  kStartMenu = 11,
  kDesktopDirectory = 16,
  kNetHood = 19,
  kFonts = 20,
  kTemplates = 21,
  kCommonStartMenu = 22,
  kCommonPrograms = 23,
  kCommonStartup = 24,
  kCommonDesktopDirectory = 25,
  kAppData = 26,
  kPrintHood = 27,
  kCommonFavorites = 31,
  kInternetCache = 32,
  kCookies = 33,
  kHistory = 34,
  kCommonAppData = 35,
};

constexpr char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

}  // namespace

std::string TempPathMacro(MacroCall&, Services& s) {
  return s.system->TempPath().value_or(std::string());
}

constexpr MacroRow kTempPathRow = {"QVXTEMPPATH",
                                   &TempPathMacro,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   "папка временных файлов с «\\» на конце.",
                                   Varies("%QVXTEMPPATH")};

std::string FolderTempMacro(MacroCall&, Services& s) {
  std::string path = s.system->TempPath().value_or(std::string());
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

constexpr MacroRow kFolderTempRow = {"QVXGFTEMP",
                                     &FolderTempMacro,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка временных файлов без «\\» на конце.",
                                     Varies("%QVXGFTEMP")};

std::string FolderCurrentMacro(MacroCall&, Services& s) {
  return s.system->CurrentDirectory().value_or(std::string());
}

constexpr MacroRow kFolderCurrentRow = {"QVXGFCURRENT",
                                        &FolderCurrentMacro,
                                        kResultId,
                                        InfoSection::kStorage,
                                        "",
                                        "текущая папка почтового клиента.",
                                        Varies("%QVXGFCURRENT")};

std::string FolderWindowsMacro(MacroCall&, Services& s) {
  return s.system->WindowsDirectory().value_or(std::string());
}

constexpr MacroRow kFolderWindowsRow = {
    "QVXGFWIN", &FolderWindowsMacro, kResultId,          InfoSection::kStorage,
    "",         "папка Windows.",    Varies("%QVXGFWIN")};

std::string FolderSystemMacro(MacroCall&, Services& s) {
  return s.system->SystemDirectory().value_or(std::string());
}

constexpr MacroRow kFolderSystemRow = {
    "QVXGFSYS", &FolderSystemMacro,         kResultId,          InfoSection::kStorage,
    "",         "системная папка Windows.", Varies("%QVXGFSYS")};

std::string FolderCommonFilesMacro(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "CommonFilesDir").value_or(std::string());
}

constexpr MacroRow kFolderCommonFilesRow = {
    "QVXGFCOMMON",         &FolderCommonFilesMacro, kResultId, InfoSection::kStorage, "",
    "папка Common Files.", Varies("%QVXGFCOMMON")};

std::string FolderProgramFilesMacro(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "ProgramFilesDir").value_or(std::string());
}

constexpr MacroRow kFolderProgramFilesRow = {
    "QVXGFPROGRAMFILES",    &FolderProgramFilesMacro,    kResultId, InfoSection::kStorage, "",
    "папка Program Files.", Varies("%QVXGFPROGRAMFILES")};

template <int kCsidl>
std::string ShellFolderMacro(MacroCall&, Services& s) {
  return s.system->ShellFolder(kCsidl).value_or(std::string());
}

constexpr MacroRow kGfDesktopRow = {
    "QVXGFDESKTOP",  &ShellFolderMacro<kDesktop>, kResultId, InfoSection::kStorage, "",
    "рабочий стол.", Varies("%QVXGFDESKTOP")};

constexpr MacroRow kGfDesktopdRow = {"QVXGFDESKTOPD",
                                     &ShellFolderMacro<kDesktopDirectory>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка рабочего стола пользователя.",
                                     Varies("%QVXGFDESKTOPD")};

constexpr MacroRow kGfProgramsRow = {"QVXGFPROGRAMS",
                                     &ShellFolderMacro<kPrograms>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "меню «Программы» пользователя.",
                                     Varies("%QVXGFPROGRAMS")};

constexpr MacroRow kGfMenuRow = {
    "QVXGFMENU", &ShellFolderMacro<kStartMenu>, kResultId,           InfoSection::kStorage,
    "",          "главное меню пользователя.",  Varies("%QVXGFMENU")};

constexpr MacroRow kGfStartupRow = {"QVXGFSTARTUP",
                                    &ShellFolderMacro<kStartup>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    "папка автозагрузки пользователя.",
                                    Varies("%QVXGFSTARTUP")};

constexpr MacroRow kGfPersonalRow = {"QVXGFPERSONAL",
                                     &ShellFolderMacro<kPersonal>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка документов пользователя.",
                                     Varies("%QVXGFPERSONAL")};

constexpr MacroRow kGfFavoritesRow = {"QVXGFFAVORITES",
                                      &ShellFolderMacro<kFavorites>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      "папка «Избранное» пользователя.",
                                      Varies("%QVXGFFAVORITES")};

constexpr MacroRow kGfRecentRow = {"QVXGFRECENT",
                                   &ShellFolderMacro<kRecent>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   "недавние документы пользователя.",
                                   Varies("%QVXGFRECENT")};

constexpr MacroRow kGfSendtoRow = {"QVXGFSENDTO",
                                   &ShellFolderMacro<kSendTo>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   "папка меню «Отправить» пользователя.",
                                   Varies("%QVXGFSENDTO")};

constexpr MacroRow kGfNethoodRow = {"QVXGFNETHOOD",
                                    &ShellFolderMacro<kNetHood>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    "папка сетевого окружения пользователя.",
                                    Varies("%QVXGFNETHOOD")};

constexpr MacroRow kGfPrinthoodRow = {"QVXGFPRINTHOOD",
                                      &ShellFolderMacro<kPrintHood>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      "папка принтеров пользователя.",
                                      Varies("%QVXGFPRINTHOOD")};

constexpr MacroRow kGfTemplatesRow = {"QVXGFTEMPLATES",
                                      &ShellFolderMacro<kTemplates>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      "шаблоны документов пользователя.",
                                      Varies("%QVXGFTEMPLATES")};

constexpr MacroRow kGfAppdataRow = {"QVXGFAPPDATA",
                                    &ShellFolderMacro<kAppData>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    "папка данных программ пользователя.",
                                    Varies("%QVXGFAPPDATA")};

constexpr MacroRow kGfFontsRow = {
    "QVXGFFONTS",     &ShellFolderMacro<kFonts>, kResultId, InfoSection::kStorage, "",
    "папка шрифтов.", Varies("%QVXGFFONTS")};

constexpr MacroRow kGfCmenuRow = {"QVXGFCMENU",
                                  &ShellFolderMacro<kCommonStartMenu>,
                                  kResultId,
                                  InfoSection::kStorage,
                                  "",
                                  "главное меню всех пользователей.",
                                  Varies("%QVXGFCMENU")};

constexpr MacroRow kGfCprogramsRow = {"QVXGFCPROGRAMS",
                                      &ShellFolderMacro<kCommonPrograms>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      "меню «Программы» всех пользователей.",
                                      Varies("%QVXGFCPROGRAMS")};

constexpr MacroRow kGfCstartupRow = {"QVXGFCSTARTUP",
                                     &ShellFolderMacro<kCommonStartup>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка автозагрузки всех пользователей.",
                                     Varies("%QVXGFCSTARTUP")};

constexpr MacroRow kGfCdesktopRow = {"QVXGFCDESKTOP",
                                     &ShellFolderMacro<kCommonDesktopDirectory>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка рабочего стола всех пользователей.",
                                     Varies("%QVXGFCDESKTOP")};

constexpr MacroRow kGfCfavoritesRow = {"QVXGFCFAVORITES",
                                       &ShellFolderMacro<kCommonFavorites>,
                                       kResultId,
                                       InfoSection::kStorage,
                                       "",
                                       "папка «Избранное» всех пользователей.",
                                       Varies("%QVXGFCFAVORITES")};

constexpr MacroRow kGfCappdataRow = {"QVXGFCAPPDATA",
                                     &ShellFolderMacro<kCommonAppData>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     "папка данных программ всех пользователей.",
                                     Varies("%QVXGFCAPPDATA")};

constexpr MacroRow kGfIcacheRow = {"QVXGFICACHE",
                                   &ShellFolderMacro<kInternetCache>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   "папка временных файлов Интернета.",
                                   Varies("%QVXGFICACHE")};

constexpr MacroRow kGfCookiesRow = {
    "QVXGFCOOKIES",         &ShellFolderMacro<kCookies>, kResultId, InfoSection::kStorage, "",
    "папка файлов cookie.", Varies("%QVXGFCOOKIES")};

constexpr MacroRow kGfHistoryRow = {"QVXGFHISTORY",
                                    &ShellFolderMacro<kHistory>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    "папка журнала Интернета.",
                                    Varies("%QVXGFHISTORY")};

void RegisterFolderMacros(MacroRows& rows) {
  rows.insert(rows.end(), {
                              kTempPathRow,          kFolderTempRow,   kFolderCurrentRow,
                              kFolderWindowsRow,     kFolderSystemRow, kFolderProgramFilesRow,
                              kFolderCommonFilesRow, kGfDesktopRow,    kGfDesktopdRow,
                              kGfProgramsRow,        kGfMenuRow,       kGfStartupRow,
                              kGfPersonalRow,        kGfFavoritesRow,  kGfRecentRow,
                              kGfSendtoRow,          kGfNethoodRow,    kGfPrinthoodRow,
                              kGfTemplatesRow,       kGfAppdataRow,    kGfFontsRow,
                              kGfCmenuRow,           kGfCprogramsRow,  kGfCstartupRow,
                              kGfCdesktopRow,        kGfCfavoritesRow, kGfCappdataRow,
                              kGfIcacheRow,          kGfCookiesRow,    kGfHistoryRow,
                          });
}

}  // namespace sysinfo
}  // namespace qvx
