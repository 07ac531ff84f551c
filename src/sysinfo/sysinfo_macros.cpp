// The system-information family's macro table, its entries in the info document and the wheel
// flag taken when the plug-in starts.
#include "common/cp1251_text.hpp"
#include "plugin/host_contract.hpp"
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"
#include "sysinfo/macros.hpp"
#include "sysinfo/system.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// The shell's folder identifiers, by the values Windows gives them.
enum Csidl {
  // The values are written out because the numbering has gaps: without them kPrograms would become
  // 1 instead of 2, and the later names would shift too. This one is the root of the shell's
  // namespace; the folder that holds the user's desktop files is kDesktopDirectory.
  kDesktop = 0,
  kPrograms = 2,
  // The user's documents folder, which %QVXGFPERSONAL returns.
  kPersonal = 5,
  kFavorites = 6,
  kStartup = 7,
  kRecent = 8,
  kSendTo = 9,
  // The value 10 is skipped on purpose: Windows uses it for the Recycle Bin.
  kStartMenu = 11,
  // The desktop as a real folder on disk, behind %QVXGFDESKTOPD, as opposed to the namespace root
  // with value 0.
  kDesktopDirectory = 16,
  // The folder that holds the user's network shortcuts; the virtual network folder has a separate
  // identifier in Windows, 18.
  kNetHood = 19,
  // Has no all-users partner in this list, since Windows keeps this folder for the system as a
  // whole.
  kFonts = 20,
  kTemplates = 21,
  // Values 22 to 25 are the all-users counterparts of 11, 2, 7 and 16. No fixed offset links the
  // pairs, so one cannot be computed from the other.
  kCommonStartMenu = 22,
  kCommonPrograms = 23,
  kCommonStartup = 24,
  kCommonDesktopDirectory = 25,
  // The roaming application data of the user. The all-users counterpart is kCommonAppData, 35; the
  // local, non-roaming folder is 28 in Windows and is not listed here.
  kAppData = 26,
  // The folder of the user's printer shortcuts, the printer counterpart of kNetHood.
  kPrintHood = 27,
  // The all-users counterpart of kFavorites, again with no arithmetic link between 31 and 6.
  kCommonFavorites = 31,
  // Values 32 to 34 are the user's Internet cache, cookies and history, each behind a macro of its
  // own.
  kInternetCache = 32,
  kCookies = 33,
  kHistory = 34,
  kCommonAppData = 35,
};

// Ties each macro name, written without the percent sign, to its handler. The folder macros use
// one instance of ShellFolderMacro per identifier: the number is a template argument, so a plain
// function pointer is enough to carry it. QVXPROCLIST and QVXTASKLIST share a handler and so
// cannot drift apart, while QVXTEMPPATH and QVXGFTEMP have separate ones because their
// descriptions differ in the final backslash. Nothing checks these names against the entry texts
// below, so a renamed or added macro must be changed in both places.
constexpr MacroRow kRows[] = {
    {"QVXCPUNAME", &CpuName, kResultId},
    {"QVX_CPU", &CpuRawName, kResultId},
    {"QVXCPUVENDOR", &CpuVendor, kResultId},
    {"QVXCPUNAMEL", &CpuLongName, kResultId},
    {"QVXCPUSPEED", &CpuSpeed, kResultId},
    {"QVXCPUTICKS", &CpuTicks, kResultId},

    {"QVXMEMLOAD", &MemLoad, kResultId},
    {"QVXMEMTPHYS", &MemTotalPhys, kResultId},
    {"QVXMEMAPHYS", &MemAvailPhys, kResultId},
    {"QVXMEMTPAGE", &MemTotalPage, kResultId},
    {"QVXMEMAPAGE", &MemAvailPage, kResultId},
    {"QVXMEMTVIRT", &MemTotalVirtual, kResultId},
    {"QVXMEMAVIRT", &MemAvailVirtual, kResultId},

    {"QVXSCREENRES", &ScreenRes, kResultId},
    {"QVXSCREENDEPTH", &ScreenDepth, kResultId},
    {"QVXSCREENRRATE", &ScreenRefreshRate, kResultId},
    {"QVXMOUSEINFO", &MouseInfo, kResultId},
    {"QVXMOUSEPOS", &MousePos, kResultId},
    {"QVXKBD", &Keyboard, kResultId},
    {"QVXPRN", &Printer, kResultId},
    {"QVXBATT", &Battery, kResultId},
    {"QVXSTARTUPINFO", &StartupInfo, kResultId},
    {"QVXWINVER", &WinVer, kResultId},
    {"QVXBIOSNAME", &BiosName, kResultId},
    {"QVXBIOSCOPY", &BiosCopyright, kResultId},
    {"QVXBIOSINFO", &BiosInfo, kResultId},
    {"QVXBIOSDATE", &BiosDate, kResultId},

    {"QVXDRVFREE", &DrvFree, kResultId},
    {"QVXDRVFREEK", &DrvFreeK, kResultId},
    {"QVXDRVFREEM", &DrvFreeM, kResultId},
    {"QVXDRVFREEP", &DrvFreeP, kResultId},
    {"QVXDRVLIST", &DrvList, kResultId},
    {"QVXVOLNAME", &VolName, kResultId},
    {"QVXVOLSNUM", &VolSerial, kResultId},
    {"QVXVOLFS", &VolFileSystem, kResultId},
    {"QVXFILESCOUNT", &FilesCount, kResultId},
    {"QVXFILESSIZE", &FilesSize, kResultId},
    {"QVXFILESSIZEK", &FilesSizeK, kResultId},
    {"QVXFILESSIZEM", &FilesSizeM, kResultId},

    {"QVXTEMPPATH", &TempPath, kResultId},
    {"QVXGFCOMMON", &FolderCommonFiles, kResultId},
    {"QVXGFCURRENT", &FolderCurrent, kResultId},
    {"QVXGFPROGRAMFILES", &FolderProgramFiles, kResultId},
    {"QVXGFWIN", &FolderWindows, kResultId},
    {"QVXGFSYS", &FolderSystem, kResultId},
    {"QVXGFTEMP", &FolderTemp, kResultId},
    {"QVXGFDESKTOP", &ShellFolderMacro<kDesktop>, kResultId},
    {"QVXGFPROGRAMS", &ShellFolderMacro<kPrograms>, kResultId},
    {"QVXGFPERSONAL", &ShellFolderMacro<kPersonal>, kResultId},
    {"QVXGFFAVORITES", &ShellFolderMacro<kFavorites>, kResultId},
    {"QVXGFSTARTUP", &ShellFolderMacro<kStartup>, kResultId},
    {"QVXGFRECENT", &ShellFolderMacro<kRecent>, kResultId},
    {"QVXGFSENDTO", &ShellFolderMacro<kSendTo>, kResultId},
    {"QVXGFMENU", &ShellFolderMacro<kStartMenu>, kResultId},
    {"QVXGFDESKTOPD", &ShellFolderMacro<kDesktopDirectory>, kResultId},
    {"QVXGFNETHOOD", &ShellFolderMacro<kNetHood>, kResultId},
    {"QVXGFFONTS", &ShellFolderMacro<kFonts>, kResultId},
    {"QVXGFTEMPLATES", &ShellFolderMacro<kTemplates>, kResultId},
    {"QVXGFCMENU", &ShellFolderMacro<kCommonStartMenu>, kResultId},
    {"QVXGFCPROGRAMS", &ShellFolderMacro<kCommonPrograms>, kResultId},
    {"QVXGFCSTARTUP", &ShellFolderMacro<kCommonStartup>, kResultId},
    {"QVXGFCDESKTOP", &ShellFolderMacro<kCommonDesktopDirectory>, kResultId},
    {"QVXGFAPPDATA", &ShellFolderMacro<kAppData>, kResultId},
    {"QVXGFPRINTHOOD", &ShellFolderMacro<kPrintHood>, kResultId},
    {"QVXGFCFAVORITES", &ShellFolderMacro<kCommonFavorites>, kResultId},
    {"QVXGFICACHE", &ShellFolderMacro<kInternetCache>, kResultId},
    {"QVXGFCOOKIES", &ShellFolderMacro<kCookies>, kResultId},
    {"QVXGFHISTORY", &ShellFolderMacro<kHistory>, kResultId},
    {"QVXGFCAPPDATA", &ShellFolderMacro<kCommonAppData>, kResultId},

    {"QVXIP", &OwnIp, kResultId},
    {"QVXGETIP", &HostIp, kResultId},
    {"QVXCOMPNAME", &ComputerName, kResultId},
    {"QVXUSERNAME", &UserName, kResultId},
    {"QVXPROCLIST", &ProcessList, kResultId},
    {"QVXTASKLIST", &ProcessList, kResultId},
};

// One long text joined from adjacent literals. The compiler puts nothing between them, so a space
// at the end of a piece is needed wherever a sentence runs on to the next one; dropping it would
// glue two words together. Each macro has a paragraph of its own, opened and closed within its
// entry, so entries can be moved or removed whole. Besides the processor, memory and device
// macros, this text also holds the network, user and process ones, whose rows stand at the end of
// kRows, after the folders.
constexpr std::string_view kSystemEntries = QVX_TEXT(
    "<p><b>%QVXCPUNAME</b> — название процессора без пробелов в начале и в конце.</p>"
    "<p><b>%QVX_CPU</b> — название процессора в точности так, как его сообщает процессор, с "
    "пробелами; этого макроса нет в списке, который модуль сообщает почтовому клиенту.</p>"
    "<p><b>%QVXCPUVENDOR</b> — краткое название производителя процессора.</p>"
    "<p><b>%QVXCPUNAMEL</b> — полное название процессора: название, затем в скобках степпинг, "
    "модель, семейство и особенности (MMX, APIC, 36-bit addr, EMMX, 3Dnow!).</p>"
    "<p><b>%QVXCPUSPEED</b> — тактовая частота процессора в мегагерцах, измеренная на месте, "
    "например 2394; измерение длится около полсекунды.</p>"
    "<p><b>%QVXCPUTICKS</b> — примерное число тактов процессора с запуска системы, в "
    "миллиардах («млрд») или триллионах («трлн»); измерение длится около полсекунды.</p>"
    "<p><b>%QVXMEMLOAD</b> — загрузка памяти в процентах, например 57%.</p>"
    "<p><b>%QVXMEMTPHYS</b> — объём физической памяти в мегабайтах, например 511.43M.</p>"
    "<p><b>%QVXMEMAPHYS</b> — свободная физическая память в мегабайтах.</p>"
    "<p><b>%QVXMEMTPAGE</b> — наибольший объём памяти, который можно выделить вместе с файлом "
    "подкачки, в мегабайтах.</p>"
    "<p><b>%QVXMEMAPAGE</b> — сколько из этого объёма ещё можно выделить, в мегабайтах.</p>"
    "<p><b>%QVXMEMTVIRT</b> — размер пользовательской части адресного пространства почтового "
    "клиента в мегабайтах.</p>"
    "<p><b>%QVXMEMAVIRT</b> — свободная часть этого адресного пространства в мегабайтах.</p>"
    "<p><b>%QVXSCREENRES</b> — ширина и высота рабочего стола всех мониторов, например "
    "1280x1024.</p>"
    "<p><b>%QVXSCREENDEPTH</b> — глубина цвета экрана в битах (24 показывается как 32).</p>"
    "<p><b>%QVXSCREENRRATE</b> — частота обновления экрана в герцах.</p>"
    "<p><b>%QVXMOUSEINFO</b> — число кнопок мыши и наличие колёсика, например «3-кнопочная "
    "мышь с колёсиком», или «мышь отсутствует».</p>"
    "<p><b>%QVXMOUSEPOS</b> — положение указателя мыши на экране, например (512,384); пустой "
    "текст, если его не удалось узнать.</p>"
    "<p><b>%QVXKBD</b> — идентификатор текущей раскладки клавиатуры, например 00000419.</p>"
    "<p><b>%QVXPRN</b> — принтер по умолчанию, как он записан в настройках Windows; пустой "
    "текст, если его нет.</p>"
    "<p><b>%QVXBATT</b> — источник питания и состояние батарей: «питание от сети», «питание от "
    "батарей» с остатком заряда в процентах и временем работы в секундах, «зарядка батарей» "
    "или «состояние батарей неизвестно».</p>"
    "<p><b>%QVXSTARTUPINFO</b> — режим загрузки Windows: «обычная загрузка», «режим защиты от "
    "сбоев» или «режим защиты от сбоев с поддержкой сети».</p>"
    "<p><b>%QVXWINVER</b> — версия Windows, её выпуск и пакет обновлений через пробел, например "
    "Windows XP Professional SP2.</p>"
    "<p><b>%QVXBIOSNAME</b> — версия BIOS; пустой текст, если система её не сообщает.</p>"
    "<p><b>%QVXBIOSCOPY</b> — производитель BIOS; пустой текст, если система его не "
    "сообщает.</p>"
    "<p><b>%QVXBIOSINFO</b> — производитель и модель компьютера, как их записал BIOS; пустой "
    "текст, если система их не сообщает.</p>"
    "<p><b>%QVXBIOSDATE</b> — дата BIOS в кратком формате даты пользователя, например "
    "15.03.2004; пустой текст, если система её не сообщает.</p>"
    "<p><b>%QVXIP</b> — сетевой адрес этого компьютера, например 192.168.0.5, или 127.0.0.1, "
    "если его не удалось узнать.</p>"
    "<p><b>%QVXGETIP</b>(\"Host\") — сетевой адрес компьютера с именем Host (пустое имя — этот "
    "компьютер); пустой текст, если имя не найдено.</p>"
    "<p><b>%QVXCOMPNAME</b> — имя компьютера.</p>"
    "<p><b>%QVXUSERNAME</b> — имя пользователя, вошедшего в систему.</p>"
    "<p><b>%QVXPROCLIST</b> — список запущенных процессов, по одной программе с полным путём в "
    "строке.</p>"
    "<p><b>%QVXTASKLIST</b> — то же, что %QVXPROCLIST.</p>");

// Covers the drive, volume and file macros and also the folder macros. The order carries meaning:
// the kilobyte and megabyte entries say "the same" about the entry before them, and the file size
// entries say "their" about the files described under %QVXFILESCOUNT, so these groups must stay
// together. The closing paragraph, on missing folders, speaks for the folder macros as a group and
// has to remain after them. The folders are arranged differently here than in kRows, so position
// cannot be used to match an entry to its row. Backslashes are doubled because these are ordinary
// literals.
constexpr std::string_view kStorageEntries = QVX_TEXT(
    "<p><b>%QVXDRVFREE</b>(Char) — свободное место на диске Char в байтах (буква диска; «@» — "
    "текущий диск); -1, если диск недоступен; «задайте диск!» без параметра.</p>"
    "<p><b>%QVXDRVFREEK</b>(Char) — то же в килобайтах, например 2048K.</p>"
    "<p><b>%QVXDRVFREEM</b>(Char) — то же в мегабайтах, например 512M.</p>"
    "<p><b>%QVXDRVFREEP</b>(Char) — свободное место на диске Char в процентах от его размера, "
    "например 37%; пустой текст, если диск недоступен.</p>"
    "<p><b>%QVXDRVLIST</b> — список всех дисков через пробел, например A:\\ C:\\ D:\\.</p>"
    "<p><b>%QVXVOLNAME</b>(\"Drive\", [\"Default\"]) — метка тома на диске Drive (буква без "
    "двоеточия); текст Default, если метки нет.</p>"
    "<p><b>%QVXVOLSNUM</b>(\"Drive\") — серийный номер тома, например 1C2A-09F3.</p>"
    "<p><b>%QVXVOLFS</b>(\"Drive\") — файловая система тома, например NTFS.</p>"
    "<p><b>%QVXFILESCOUNT</b>(\"Folder\", [\"Mask\"]) — число файлов и папок в папке Folder, "
    "подходящих под маску Mask (по умолчанию *.*), без вложенных папок.</p>"
    "<p><b>%QVXFILESSIZE</b>(\"Folder\", [\"Mask\"]) — их общий размер в байтах.</p>"
    "<p><b>%QVXFILESSIZEK</b>(\"Folder\", [\"Mask\"]) — их общий размер в килобайтах, "
    "например 1.50K.</p>"
    "<p><b>%QVXFILESSIZEM</b>(\"Folder\", [\"Mask\"]) — их общий размер в мегабайтах.</p>"
    "<p><b>%QVXTEMPPATH</b> — папка временных файлов с «\\» на конце.</p>"
    "<p><b>%QVXGFTEMP</b> — папка временных файлов без «\\» на конце.</p>"
    "<p><b>%QVXGFCURRENT</b> — текущая папка почтового клиента.</p>"
    "<p><b>%QVXGFWIN</b> — папка Windows.</p>"
    "<p><b>%QVXGFSYS</b> — системная папка Windows.</p>"
    "<p><b>%QVXGFPROGRAMFILES</b> — папка Program Files, как её записывает раздел "
    "HKEY_LOCAL_MACHINE реестра в представлении разрядности модуля: 64-разрядный модуль читает "
    "64-разрядное представление (обычно C:\\Program Files), 32-разрядный в 64-разрядной Windows — "
    "32-разрядное (C:\\Program Files (x86)).</p>"
    "<p><b>%QVXGFCOMMON</b> — папка Common Files, из того же представления реестра, что и у "
    "%QVXGFPROGRAMFILES.</p>"
    "<p><b>%QVXGFDESKTOP</b> — рабочий стол.</p>"
    "<p><b>%QVXGFDESKTOPD</b> — папка рабочего стола пользователя.</p>"
    "<p><b>%QVXGFPROGRAMS</b> — меню «Программы» пользователя.</p>"
    "<p><b>%QVXGFMENU</b> — главное меню пользователя.</p>"
    "<p><b>%QVXGFSTARTUP</b> — папка автозагрузки пользователя.</p>"
    "<p><b>%QVXGFPERSONAL</b> — папка документов пользователя.</p>"
    "<p><b>%QVXGFFAVORITES</b> — папка «Избранное» пользователя.</p>"
    "<p><b>%QVXGFRECENT</b> — недавние документы пользователя.</p>"
    "<p><b>%QVXGFSENDTO</b> — папка меню «Отправить» пользователя.</p>"
    "<p><b>%QVXGFNETHOOD</b> — папка сетевого окружения пользователя.</p>"
    "<p><b>%QVXGFPRINTHOOD</b> — папка принтеров пользователя.</p>"
    "<p><b>%QVXGFTEMPLATES</b> — шаблоны документов пользователя.</p>"
    "<p><b>%QVXGFAPPDATA</b> — папка данных программ пользователя.</p>"
    "<p><b>%QVXGFFONTS</b> — папка шрифтов.</p>"
    "<p><b>%QVXGFCMENU</b> — главное меню всех пользователей.</p>"
    "<p><b>%QVXGFCPROGRAMS</b> — меню «Программы» всех пользователей.</p>"
    "<p><b>%QVXGFCSTARTUP</b> — папка автозагрузки всех пользователей.</p>"
    "<p><b>%QVXGFCDESKTOP</b> — папка рабочего стола всех пользователей.</p>"
    "<p><b>%QVXGFCFAVORITES</b> — папка «Избранное» всех пользователей.</p>"
    "<p><b>%QVXGFCAPPDATA</b> — папка данных программ всех пользователей.</p>"
    "<p><b>%QVXGFICACHE</b> — папка временных файлов Интернета.</p>"
    "<p><b>%QVXGFCOOKIES</b> — папка файлов cookie.</p>"
    "<p><b>%QVXGFHISTORY</b> — папка журнала Интернета.</p>"
    "<p>Макросы папок дают пустой текст, если папки нет.</p>");

}  // namespace

// Adds to the end of the caller's table and does not clear it or look for names already there, so
// a second call would leave each of these macros in it twice.
void RegisterMacros(MacroRows& rows) {
  // The range is taken from the array itself, so a row added to kRows is picked up with no count
  // to update. The rows are copied, and the handlers and names they point to last as long as the
  // module is loaded.
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

// The view refers to a constant with static storage, so the caller may keep it and has nothing to
// free.
std::string_view SystemInfoEntries() { return kSystemEntries; }
// Returns a view with the same lifetime; the caller gets the folder entries through this one and
// not through the system text.
std::string_view StorageInfoEntries() { return kStorageEntries; }

// Nothing is remembered here: each call asks the system again. Reading the wheel just once, at
// start, is therefore up to the caller, which must keep the result if a mouse connected later is
// not to change it.
bool WheelPresentAtStart(System& system) { return system.WheelPresent(); }

}  // namespace sysinfo
}  // namespace qvx
