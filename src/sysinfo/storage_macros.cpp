// The drive, volume and file macros: free space, the drive list, a volume's label, serial
// number and file system, and the count and size of the files that match a pattern.
#include <cstdio>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Tells a call without parameters apart from one whose drive could not be queried, which the
// macros below answer differently.
constexpr std::string_view kNoDrive = QVX_TEXT("задайте диск!");

// The free space of the drive that parameter 0 names; nullopt when the query fails or the
// character names no drive.
struct DriveQuery {
  bool asked = false;  // false when the call has no parameter at all
  // Empty both when nothing was asked and when the query failed, so callers test asked first.
  std::optional<DiskSpace> space;
};

// Separates three outcomes. No parameter leaves asked false; an empty parameter becomes NUL, which
// DriveRoot rejects, so asked is true and space is empty; a usable letter such as c is queried as
// "C:\".
DriveQuery QueryDrive(MacroCall& call, Services& s) {
  DriveQuery q;
  if (call.ParamCount() < 1) return q;
  q.asked = true;
  // A NUL preset: a parameter that is present but empty names no drive.
  const std::optional<std::string> root = DriveRoot(call.CharParam(0, '\0'));
  // Tests whether a root exists, not whether it has text: the empty root that DriveRoot gives for
  // '@' is still passed on to the query.
  if (root) q.space = s.system->FreeSpace(*root);
  return q;
}

// Divides in floating point and then rounds to a whole number, so 2097152 bytes with unit 1024
// become "2048K". The value -1 that callers pass for an unavailable drive comes out as zero units.
std::string RoundedUnits(int64_t bytes, double unit, const char* suffix) {
  return std::to_string(static_cast<int64_t>(RoundHalfEven(static_cast<double>(bytes) / unit))) +
         suffix;
}

// Adds the sizes as signed 64-bit numbers; an empty list gives 0.
int64_t MatchingTotal(const std::vector<uint64_t>& sizes) {
  int64_t total = 0;
  for (uint64_t size : sizes) {
    // Checked before the cast, since a size of 9223372036854775808 or more does not fit the signed
    // type. The sum goes through CheckedAdd because overflow in a plain signed addition is
    // undefined.
    if (size > static_cast<uint64_t>(INT64_MAX)) throw ArithmeticError("file size out of range");
    total = CheckedAdd(total, static_cast<int64_t>(size));
  }
  return total;
}

// The one source of the total for the byte, kilobyte and megabyte macros, so they differ only in
// how they format it. Parameter 0 is the folder and parameter 1 the mask.
int64_t FilesTotal(MacroCall& call, Services& s) {
  return MatchingTotal(
      s.system->MatchingEntrySizes(FilePattern(call.TextParam(0), call.TextParam(1))));
}

}  // namespace

// Returns nullopt for a character that names no drive and an empty string for '@', and callers
// must keep the two apart. 'c' (99) becomes 'C' (67) and gives "C:\"; '[' (91) lies past 'Z' and
// is rejected.
std::optional<std::string> DriveRoot(char letter) {
  int code = static_cast<unsigned char>(letter);
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  // '@' has code 64, directly before 'A', so the lower bound lets it through to the next line.
  if (code < 64 || code > 'Z') return std::nullopt;
  if (code == 64) return std::string();
  return std::string(1, static_cast<char>(code)) + ":\\";
}

std::string DriveListText(std::string buffer) {
  // Only NULs before this limit become spaces; a NUL beyond it ends the returned text.
  const size_t limit = std::min<size_t>(buffer.size(), 9999);
  for (size_t i = 0; i < limit; ++i) {
    if (buffer[i] != '\0') continue;
    buffer[i] = ' ';
    // The bounds test must come first, so that a buffer ending in a single NUL is not read past
    // its end. Stopping here keeps the closing NUL, which the final cut looks for.
    if (i + 1 >= buffer.size() || buffer[i + 1] == '\0') break;
  }
  // When no NUL is left, find returns npos and substr keeps the whole buffer.
  return buffer.substr(0, buffer.find('\0'));
}

// Adds a backslash only where the folder lacks one: "C:\Windows" and "*.exe" give
// "C:\Windows\*.exe", while "C:\" gets no second one. An empty mask becomes "*.*". An empty folder
// gives a pattern that starts with a backslash, which Windows reads as the root of the current
// drive.
std::string FilePattern(std::string_view folder, std::string_view mask) {
  std::string pattern(folder);
  // The empty test guards back(), which is undefined on an empty string.
  if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
  pattern += mask.empty() ? std::string_view("*.*") : mask;
  return pattern;
}

// Prints the high and low 16 bits as four upper-case hex digits each: 0x1C2A09F3 gives "1C2A-09F3"
// and 5 gives "0000-0005". That is nine characters and a terminator, which fit the buffer.
std::string VolumeSerialText(uint32_t serial) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFFu));
  return buf;
}

namespace {

// Gives the exact byte count without rounding; "-1" marks a drive that was named but could not be
// queried.
std::string DrvFreeMacro(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return q.space ? std::to_string(q.space->free_to_caller) : "-1";
}

constexpr MacroRow kDrvFreeRow = {
    "QVXDRVFREE",
    &DrvFreeMacro,
    kResultId,
    InfoSection::kStorage,
    "(Char)",
    QVX_TEXT(
        "свободное место на диске Char в байтах (буква диска; «@» — текущий диск); -1, если диск "
        "недоступен; «задайте диск!» без параметра."),
    Varies("%QVXDRVFREE(C)")};

std::string DrvFreeKMacro(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return RoundedUnits(q.space ? q.space->free_to_caller : -1, 1024, "K");
}

constexpr MacroRow kDrvFreeKRow = {"QVXDRVFREEK",
                                   &DrvFreeKMacro,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "(Char)",
                                   QVX_TEXT("то же в килобайтах, например 2048K."),
                                   Varies("%QVXDRVFREEK(C)")};

std::string DrvFreeMMacro(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return RoundedUnits(q.space ? q.space->free_to_caller : -1, 1048576, "M");
}

constexpr MacroRow kDrvFreeMRow = {"QVXDRVFREEM",
                                   &DrvFreeMMacro,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "(Char)",
                                   QVX_TEXT("то же в мегабайтах, например 512M."),
                                   Varies("%QVXDRVFREEM(C)")};

std::string DrvFreePMacro(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  // Covers a failed query and also a size of zero, which would otherwise be a divisor below.
  if (!q.space || q.space->total == 0) return std::string();
  // Both counts are converted before dividing, as an integer division would drop the fraction.
  // With 189 free of 512 the result is 36.9, shown as "37%".
  const double percent =
      static_cast<double>(q.space->free_to_caller) / static_cast<double>(q.space->total) * 100;
  return std::to_string(static_cast<int64_t>(RoundHalfEven(percent))) + "%";
}

constexpr MacroRow kDrvFreePRow = {"QVXDRVFREEP",
                                   &DrvFreePMacro,
                                   kResultId,
                                   InfoSection::kStorage,
                                   "(Char)",
                                   QVX_TEXT("свободное место на диске Char в процентах от его "
                                            "размера, например 37%; пустой текст, если диск "
                                            "недоступен."),
                                   Varies("%QVXDRVFREEP(C)")};

std::string DrvListMacro(MacroCall&, Services& s) {
  const std::optional<std::string> buffer = s.system->LogicalDriveStrings();
  return buffer ? DriveListText(*buffer) : std::string();
}

constexpr MacroRow kDrvListRow = {
    "QVXDRVLIST",
    &DrvListMacro,
    kResultId,
    InfoSection::kStorage,
    "",
    QVX_TEXT("список всех дисков через пробел, например A:\\ C:\\ D:\\."),
    Varies("%QVXDRVLIST")};

// The parameter is joined to ":\" as it stands, without DriveRoot, so "C" becomes "C:\" and '@'
// has no special meaning here. A failed query and an empty label both lead to the second
// parameter.
std::string VolNameMacro(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  if (v && !v->label.empty()) return v->label;
  return call.TextParam(1);
}

constexpr MacroRow kVolNameRow = {
    "QVXVOLNAME",
    &VolNameMacro,
    kResultId,
    InfoSection::kStorage,
    "(\"Drive\", [\"Default\"])",
    QVX_TEXT("метка тома на диске Drive (буква без двоеточия); текст Default, если метки нет."),
    Varies(QVX_TEXT("%QVXVOLNAME(\"C\", \"без метки\")"))};

// A failed query gives an empty text, whereas a serial number of zero is still printed, as
// "0000-0000".
std::string VolSerialMacro(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  return v ? VolumeSerialText(v->serial) : std::string();
}

constexpr MacroRow kVolSerialRow = {"QVXVOLSNUM",
                                    &VolSerialMacro,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "(\"Drive\")",
                                    QVX_TEXT("серийный номер тома, например 1C2A-09F3."),
                                    Varies("%QVXVOLSNUM(\"C\")")};

std::string VolFileSystemMacro(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  return v ? v->file_system : std::string();
}

constexpr MacroRow kVolFileSystemRow = {"QVXVOLFS",
                                        &VolFileSystemMacro,
                                        kResultId,
                                        InfoSection::kStorage,
                                        "(\"Drive\")",
                                        QVX_TEXT("файловая система тома, например NTFS."),
                                        Varies("%QVXVOLFS(\"C\")")};

// Counts the entries of the same list that the size macros add up. The sizes are never summed
// here, so the range errors of MatchingTotal cannot arise.
std::string FilesCountMacro(MacroCall& call, Services& s) {
  return std::to_string(
      s.system->MatchingEntrySizes(FilePattern(call.TextParam(0), call.TextParam(1))).size());
}

constexpr MacroRow kFilesCountRow = {
    "QVXFILESCOUNT",
    &FilesCountMacro,
    kResultId,
    InfoSection::kStorage,
    "(\"Folder\", [\"Mask\"])",
    QVX_TEXT(
        "число файлов и папок в папке Folder, подходящих под маску Mask (по умолчанию *.*), без "
        "вложенных папок."),
    Varies("%QVXFILESCOUNT(\"C:\\Windows\", \"*.exe\")")};

std::string FilesSizeMacro(MacroCall& call, Services& s) {
  return std::to_string(FilesTotal(call, s));
}

constexpr MacroRow kFilesSizeRow = {"QVXFILESSIZE",
                                    &FilesSizeMacro,
                                    kResultId,
                                    InfoSection::kStorage,
                                    "(\"Folder\", [\"Mask\"])",
                                    QVX_TEXT("их общий размер в байтах."),
                                    Varies("%QVXFILESSIZE(\"C:\\Windows\", \"*.exe\")")};

// Converts the total to floating point before dividing, so 1536 bytes give 1.50 and not 1. The
// separator comes from the locale: with a comma the text is "1,50K".
std::string FilesSizeKMacro(MacroCall& call, Services& s) {
  return FormatFixed(static_cast<double>(FilesTotal(call, s)) / 1024, 2,
                     s.locale->decimal_separator) +
         "K";
}

constexpr MacroRow kFilesSizeKRow = {
    "QVXFILESSIZEK",
    &FilesSizeKMacro,
    kResultId,
    InfoSection::kStorage,
    "(\"Folder\", [\"Mask\"])",
    QVX_TEXT("их общий размер в килобайтах, например 1.50K, с десятичным разделителем из "
             "региональных настроек Windows."),
    Varies("%QVXFILESSIZEK(\"C:\\Windows\", \"*.exe\")")};

// Works like the kilobyte form with 1048576 as the unit: 1572864 bytes give 1.50 before the
// suffix.
std::string FilesSizeMMacro(MacroCall& call, Services& s) {
  return FormatFixed(static_cast<double>(FilesTotal(call, s)) / 1048576, 2,
                     s.locale->decimal_separator) +
         "M";
}

constexpr MacroRow kFilesSizeMRow = {
    "QVXFILESSIZEM",
    &FilesSizeMMacro,
    kResultId,
    InfoSection::kStorage,
    "(\"Folder\", [\"Mask\"])",
    QVX_TEXT(
        "их общий размер в мегабайтах с десятичным разделителем из региональных настроек Windows."),
    Varies("%QVXFILESSIZEM(\"C:\\Windows\", \"*.exe\")")};

}  // namespace

// Appends copies after the rows already present. A row defined above but left out of this array is
// not added by this call.
void RegisterStorageMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kDrvFreeRow,    kDrvFreeKRow,  kDrvFreeMRow,   kDrvFreePRow,
                             kDrvListRow,    kVolNameRow,   kVolSerialRow,  kVolFileSystemRow,
                             kFilesCountRow, kFilesSizeRow, kFilesSizeKRow, kFilesSizeMRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
