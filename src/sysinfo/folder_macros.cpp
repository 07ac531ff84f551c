// The folder macros other than the shell's: the temporary folder in both forms, the current,
// Windows and system directories and the two folders named in the machine's registry.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// The shell's folder identifiers, by the values Windows gives them.
enum Csidl {
  // Value 0 is a real identifier, the desktop as the root of the shell's namespace, and must not
  // be taken for "no folder". The numbers are passed to ShellFolder() as they stand, so each is
  // written out: the list has gaps, and a value left to automatic counting would name a different
  // folder.
  kDesktop = 0,
  kPrograms = 2,
  kPersonal = 5,
  kFavorites = 6,
  kStartup = 7,
  kRecent = 8,
  kSendTo = 9,
  kStartMenu = 11,
  // The desktop as a directory on disk, distinct from kDesktop, the shell's root.
  kDesktopDirectory = 16,
  kNetHood = 19,
  kFonts = 20,
  kTemplates = 21,
  // From here the per-user and all-users folders mix: 22 to 25 are the shared counterparts of 11,
  // 2, 7 and 16, while 26 and 27 belong to the user again.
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

// The path is relative to the machine's registry root, which MachineValue() supplies, so it starts
// without a backslash. Both registry macros below share it and differ only in the value name they
// ask for.
constexpr char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// The path goes out unchanged, so the closing backslash comes from TempPath() and is not added
// here. When the system gives no path the result is an empty text, the rule for the folder macros
// throughout.
std::string TempPathMacro(MacroCall&, Services& s) {
  return s.system->TempPath().value_or(std::string());
}

// The row ties the macro's name to its function by position, so the order of the values matters.
// Being constexpr, it accepts only values known at compile time. Defining a row does not make the
// macro available; it must also stand in the list in RegisterFolderMacros.
constexpr MacroRow kTempPathRow = {"QVXTEMPPATH",
                                   &TempPathMacro,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   QVX_TEXT("папка временных файлов с «\\» на конце."),
                                   Varies("%QVXTEMPPATH")};

// Starts from the same TempPath() as TempPathMacro, so the two macros differ only in the closing
// backslash.
std::string FolderTempMacro(MacroCall&, Services& s) {
  std::string path = s.system->TempPath().value_or(std::string());
  // The empty check comes first because back() on an empty string is undefined, and a missing path
  // arrives here as one. At most one backslash is removed: "C:\Temp\" becomes "C:\Temp", and a
  // path without one at the end stays as it is.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

constexpr MacroRow kFolderTempRow = {"QVXGFTEMP",
                                     &FolderTempMacro,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка временных файлов без «\\» на конце."),
                                     Varies("%QVXGFTEMP")};

// The current directory belongs to the whole process and can change while it runs, so it is asked
// for at each call and not kept here.
std::string FolderCurrentMacro(MacroCall&, Services& s) {
  return s.system->CurrentDirectory().value_or(std::string());
}

constexpr MacroRow kFolderCurrentRow = {"QVXGFCURRENT",
                                        &FolderCurrentMacro,
                                        kResultId,
                                        InfoSection::kStorage,
                                        "",
                                        QVX_TEXT("текущая папка почтового клиента."),
                                        Varies("%QVXGFCURRENT")};

// The path is not edited here, so any difference in its form, such as a closing backslash, would
// come from WindowsDirectory().
std::string FolderWindowsMacro(MacroCall&, Services& s) {
  return s.system->WindowsDirectory().value_or(std::string());
}

constexpr MacroRow kFolderWindowsRow = {
    "QVXGFWIN", &FolderWindowsMacro,        kResultId,          InfoSection::kStorage,
    "",         QVX_TEXT("папка Windows."), Varies("%QVXGFWIN")};

// Asks for the system directory itself instead of adding a fixed name to the result of
// FolderWindowsMacro, so it does not depend on how that folder is laid out.
std::string FolderSystemMacro(MacroCall&, Services& s) {
  return s.system->SystemDirectory().value_or(std::string());
}

constexpr MacroRow kFolderSystemRow = {"QVXGFSYS",
                                       &FolderSystemMacro,
                                       kResultId,
                                       InfoSection::kStorage,
                                       "",
                                       QVX_TEXT("системная папка Windows."),
                                       Varies("%QVXGFSYS")};

// Uses the same call and key as FolderProgramFilesMacro, which keeps both answers in one registry
// view, as the help text of this row promises. Changing the key or the call in one of them alone
// would break that.
std::string FolderCommonFilesMacro(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "CommonFilesDir").value_or(std::string());
}

// Defined before the Program Files row but registered after it: the order of the definitions has
// no effect on the order of the macros.
constexpr MacroRow kFolderCommonFilesRow = {"QVXGFCOMMON",
                                            &FolderCommonFilesMacro,
                                            kResultId,
                                            InfoSection::kStorage,
                                            "",
                                            QVX_TEXT("папка Common Files, из того же представления "
                                                     "реестра, что и у %QVXGFPROGRAMFILES."),
                                            Varies("%QVXGFCOMMON")};

// A missing registry value gives the empty text; no usual path such as C:\Program Files is put in
// its place.
std::string FolderProgramFilesMacro(MacroCall&, Services& s) {
  return s.system->MachineValue(kCurrentVersionKey, "ProgramFilesDir").value_or(std::string());
}

// The help text explains the registry view because the same macro can give different folders in a
// 32-bit and a 64-bit module on one machine. It has to be kept in step with the view
// MachineValue() reads.
constexpr MacroRow kFolderProgramFilesRow = {
    "QVXGFPROGRAMFILES",
    &FolderProgramFilesMacro,
    kResultId,
    InfoSection::kStorage,
    "",
    QVX_TEXT("папка Program Files, как её записывает раздел "
             "HKEY_LOCAL_MACHINE реестра в представлении "
             "разрядности модуля: 64-разрядный модуль "
             "читает 64-разрядное представление (обычно "
             "C:\\Program Files), 32-разрядный в "
             "64-разрядной Windows — 32-разрядное "
             "(C:\\Program Files (x86))."),
    Varies("%QVXGFPROGRAMFILES")};

// A row holds a function but has no place for a folder number, so the number is a template
// argument and each folder gets a function of its own with the signature the row needs.
// ShellFolderMacro<kFonts>, for example, calls ShellFolder(20). Csidl is an unscoped enum, which
// lets its names convert to the int parameter without a cast.
template <int kCsidl>
std::string ShellFolderMacro(MacroCall&, Services& s) {
  // A folder the system cannot name gives the empty text, so a macro with no answer leaves nothing
  // in its place.
  return s.system->ShellFolder(kCsidl).value_or(std::string());
}

// Passes 0, the shell's root; the row below passes 16, the directory. The two identifiers are
// close in name and easily swapped.
constexpr MacroRow kGfDesktopRow = {"QVXGFDESKTOP",
                                    &ShellFolderMacro<kDesktop>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("рабочий стол."),
                                    Varies("%QVXGFDESKTOP")};

constexpr MacroRow kGfDesktopdRow = {"QVXGFDESKTOPD",
                                     &ShellFolderMacro<kDesktopDirectory>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка рабочего стола пользователя."),
                                     Varies("%QVXGFDESKTOPD")};

// The user's own menu, identifier 2; QVXGFCPROGRAMS gives the one shared by all users, 23.
constexpr MacroRow kGfProgramsRow = {"QVXGFPROGRAMS",
                                     &ShellFolderMacro<kPrograms>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("меню «Программы» пользователя."),
                                     Varies("%QVXGFPROGRAMS")};

// The Start menu's top folder, 11, in which the Programs folder of the row above normally lies.
constexpr MacroRow kGfMenuRow = {
    "QVXGFMENU", &ShellFolderMacro<kStartMenu>,          kResultId,           InfoSection::kStorage,
    "",          QVX_TEXT("главное меню пользователя."), Varies("%QVXGFMENU")};

constexpr MacroRow kGfStartupRow = {"QVXGFSTARTUP",
                                    &ShellFolderMacro<kStartup>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("папка автозагрузки пользователя."),
                                    Varies("%QVXGFSTARTUP")};

// The shell calls the documents folder "personal", hence the identifier's name.
constexpr MacroRow kGfPersonalRow = {"QVXGFPERSONAL",
                                     &ShellFolderMacro<kPersonal>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка документов пользователя."),
                                     Varies("%QVXGFPERSONAL")};

constexpr MacroRow kGfFavoritesRow = {"QVXGFFAVORITES",
                                      &ShellFolderMacro<kFavorites>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      QVX_TEXT("папка «Избранное» пользователя."),
                                      Varies("%QVXGFFAVORITES")};

constexpr MacroRow kGfRecentRow = {"QVXGFRECENT",
                                   &ShellFolderMacro<kRecent>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   QVX_TEXT("недавние документы пользователя."),
                                   Varies("%QVXGFRECENT")};

constexpr MacroRow kGfSendtoRow = {"QVXGFSENDTO",
                                   &ShellFolderMacro<kSendTo>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   QVX_TEXT("папка меню «Отправить» пользователя."),
                                   Varies("%QVXGFSENDTO")};

// The directory that holds the user's network shortcuts, not the shell's virtual network folder,
// which has another identifier.
constexpr MacroRow kGfNethoodRow = {"QVXGFNETHOOD",
                                    &ShellFolderMacro<kNetHood>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("папка сетевого окружения пользователя."),
                                    Varies("%QVXGFNETHOOD")};

// As with NetHood, a directory of shortcuts and not the virtual printers folder.
constexpr MacroRow kGfPrinthoodRow = {"QVXGFPRINTHOOD",
                                      &ShellFolderMacro<kPrintHood>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      QVX_TEXT("папка принтеров пользователя."),
                                      Varies("%QVXGFPRINTHOOD")};

constexpr MacroRow kGfTemplatesRow = {"QVXGFTEMPLATES",
                                      &ShellFolderMacro<kTemplates>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      QVX_TEXT("шаблоны документов пользователя."),
                                      Varies("%QVXGFTEMPLATES")};

// The roaming application data, 26. The local, non-roaming folder has its own identifier, which
// Csidl does not list.
constexpr MacroRow kGfAppdataRow = {"QVXGFAPPDATA",
                                    &ShellFolderMacro<kAppData>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("папка данных программ пользователя."),
                                    Varies("%QVXGFAPPDATA")};

// Fonts has a single identifier here, with no separate all-users row.
constexpr MacroRow kGfFontsRow = {"QVXGFFONTS",
                                  &ShellFolderMacro<kFonts>,
                                  kResultId,
                                  InfoSection::kStorage,
                                  "",
                                  QVX_TEXT("папка шрифтов."),
                                  Varies("%QVXGFFONTS")};

// The first of the all-users rows, whose macro names carry a C after QVXGF. Each of the six has a
// per-user counterpart above, here QVXGFMENU, and the two differ only in the identifier passed.
constexpr MacroRow kGfCmenuRow = {"QVXGFCMENU",
                                  &ShellFolderMacro<kCommonStartMenu>,
                                  kResultId,
                                  InfoSection::kStorage,
                                  "",
                                  QVX_TEXT("главное меню всех пользователей."),
                                  Varies("%QVXGFCMENU")};

constexpr MacroRow kGfCprogramsRow = {"QVXGFCPROGRAMS",
                                      &ShellFolderMacro<kCommonPrograms>,
                                      kResultId,
                                      InfoSection::kStorage,
                                      "",
                                      QVX_TEXT("меню «Программы» всех пользователей."),
                                      Varies("%QVXGFCPROGRAMS")};

constexpr MacroRow kGfCstartupRow = {"QVXGFCSTARTUP",
                                     &ShellFolderMacro<kCommonStartup>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка автозагрузки всех пользователей."),
                                     Varies("%QVXGFCSTARTUP")};

// The counterpart of QVXGFDESKTOPD, the directory, and not of QVXGFDESKTOP, the shell's root.
constexpr MacroRow kGfCdesktopRow = {"QVXGFCDESKTOP",
                                     &ShellFolderMacro<kCommonDesktopDirectory>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка рабочего стола всех пользователей."),
                                     Varies("%QVXGFCDESKTOP")};

constexpr MacroRow kGfCfavoritesRow = {"QVXGFCFAVORITES",
                                       &ShellFolderMacro<kCommonFavorites>,
                                       kResultId,
                                       InfoSection::kStorage,
                                       "",
                                       QVX_TEXT("папка «Избранное» всех пользователей."),
                                       Varies("%QVXGFCFAVORITES")};

// Passes 35, which stands apart from the other shared folders in the numbering, after the Internet
// folders.
constexpr MacroRow kGfCappdataRow = {"QVXGFCAPPDATA",
                                     &ShellFolderMacro<kCommonAppData>,
                                     kResultId,
                                     InfoSection::kStorage,
                                     "",
                                     QVX_TEXT("папка данных программ всех пользователей."),
                                     Varies("%QVXGFCAPPDATA")};

// The Internet cache, 32, is a different folder from the one QVXTEMPPATH and QVXGFTEMP give,
// although the help texts of all three speak of temporary files.
constexpr MacroRow kGfIcacheRow = {"QVXGFICACHE",
                                   &ShellFolderMacro<kInternetCache>,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "",
                                   QVX_TEXT("папка временных файлов Интернета."),
                                   Varies("%QVXGFICACHE")};

constexpr MacroRow kGfCookiesRow = {"QVXGFCOOKIES",
                                    &ShellFolderMacro<kCookies>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("папка файлов cookie."),
                                    Varies("%QVXGFCOOKIES")};

constexpr MacroRow kGfHistoryRow = {"QVXGFHISTORY",
                                    &ShellFolderMacro<kHistory>,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "",
                                    QVX_TEXT("папка журнала Интернета."),
                                    Varies("%QVXGFHISTORY")};

}  // namespace

// RegisterMacros calls this last, so these rows close the system-information family. The list is
// the only place that sets their order and decides which are registered: 30 rows, seven with
// functions of their own and 23 made from ShellFolderMacro, one for each Csidl value. A new folder
// needs its identifier, its row and an entry here.
void RegisterFolderMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kTempPathRow,          kFolderTempRow,   kFolderCurrentRow,
                             kFolderWindowsRow,     kFolderSystemRow, kFolderProgramFilesRow,
                             kFolderCommonFilesRow, kGfDesktopRow,    kGfDesktopdRow,
                             kGfProgramsRow,        kGfMenuRow,       kGfStartupRow,
                             kGfPersonalRow,        kGfFavoritesRow,  kGfRecentRow,
                             kGfSendtoRow,          kGfNethoodRow,    kGfPrinthoodRow,
                             kGfTemplatesRow,       kGfAppdataRow,    kGfFontsRow,
                             kGfCmenuRow,           kGfCprogramsRow,  kGfCstartupRow,
                             kGfCdesktopRow,        kGfCfavoritesRow, kGfCappdataRow,
                             kGfIcacheRow,          kGfCookiesRow,    kGfHistoryRow};
  // The array's bounds are taken from the array itself, so adding a row needs no count to be
  // updated. The rows are copied in after those already present; a second call would append them
  // all again.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
