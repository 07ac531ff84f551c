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

constexpr std::string_view kNoDrive = QVX_TEXT("задайте диск!");

// The free space of the drive that parameter 0 names; nullopt when the query fails or the
// character names no drive.
struct DriveQuery {
  bool asked = false;  // false when the call has no parameter at all
  std::optional<DiskSpace> space;
};

DriveQuery QueryDrive(MacroCall& call, Services& s) {
  DriveQuery q;
  if (call.ParamCount() < 1) return q;
  q.asked = true;
  // A NUL preset: a parameter that is present but empty names no drive.
  const std::optional<std::string> root = DriveRoot(call.CharParam(0, '\0'));
  if (root) q.space = s.system->FreeSpace(*root);
  return q;
}

std::string RoundedUnits(int64_t bytes, double unit, const char* suffix) {
  return std::to_string(static_cast<int64_t>(RoundHalfEven(static_cast<double>(bytes) / unit))) +
         suffix;
}

int64_t MatchingTotal(const std::vector<uint64_t>& sizes) {
  int64_t total = 0;
  for (uint64_t size : sizes) {
    if (size > static_cast<uint64_t>(INT64_MAX)) throw ArithmeticError("file size out of range");
    total = CheckedAdd(total, static_cast<int64_t>(size));
  }
  return total;
}

int64_t FilesTotal(MacroCall& call, Services& s) {
  return MatchingTotal(
      s.system->MatchingEntrySizes(FilePattern(call.TextParam(0), call.TextParam(1))));
}

}  // namespace

std::optional<std::string> DriveRoot(char letter) {
  int code = static_cast<unsigned char>(letter);
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  if (code < 64 || code > 'Z') return std::nullopt;
  if (code == 64) return std::string();
  return std::string(1, static_cast<char>(code)) + ":\\";
}

std::string DriveListText(std::string buffer) {
  const size_t limit = std::min<size_t>(buffer.size(), 9999);
  for (size_t i = 0; i < limit; ++i) {
    if (buffer[i] != '\0') continue;
    buffer[i] = ' ';
    if (i + 1 >= buffer.size() || buffer[i + 1] == '\0') break;
  }
  return buffer.substr(0, buffer.find('\0'));
}

std::string FilePattern(std::string_view folder, std::string_view mask) {
  std::string pattern(folder);
  if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
  pattern += mask.empty() ? std::string_view("*.*") : mask;
  return pattern;
}

std::string VolumeSerialText(uint32_t serial) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFFu));
  return buf;
}

std::string DrvFree(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return q.space ? std::to_string(q.space->free_to_caller) : "-1";
}

std::string DrvFreeK(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return RoundedUnits(q.space ? q.space->free_to_caller : -1, 1024, "K");
}

std::string DrvFreeM(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  return RoundedUnits(q.space ? q.space->free_to_caller : -1, 1048576, "M");
}

std::string DrvFreeP(MacroCall& call, Services& s) {
  const DriveQuery q = QueryDrive(call, s);
  if (!q.asked) return std::string(kNoDrive);
  if (!q.space || q.space->total == 0) return std::string();
  const double percent =
      static_cast<double>(q.space->free_to_caller) / static_cast<double>(q.space->total) * 100;
  return std::to_string(static_cast<int64_t>(RoundHalfEven(percent))) + "%";
}

std::string DrvList(MacroCall&, Services& s) {
  const std::optional<std::string> buffer = s.system->LogicalDriveStrings();
  return buffer ? DriveListText(*buffer) : std::string();
}

std::string VolName(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  if (v && !v->label.empty()) return v->label;
  return call.TextParam(1);
}

std::string VolSerial(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  return v ? VolumeSerialText(v->serial) : std::string();
}

std::string VolFileSystem(MacroCall& call, Services& s) {
  const std::optional<Volume> v = s.system->VolumeOf(call.TextParam(0) + ":\\");
  return v ? v->file_system : std::string();
}

std::string FilesCount(MacroCall& call, Services& s) {
  return std::to_string(
      s.system->MatchingEntrySizes(FilePattern(call.TextParam(0), call.TextParam(1))).size());
}

std::string FilesSize(MacroCall& call, Services& s) { return std::to_string(FilesTotal(call, s)); }

std::string FilesSizeK(MacroCall& call, Services& s) {
  return FormatFixed(static_cast<double>(FilesTotal(call, s)) / 1024, 2,
                     s.locale->decimal_separator) +
         "K";
}

std::string FilesSizeM(MacroCall& call, Services& s) {
  return FormatFixed(static_cast<double>(FilesTotal(call, s)) / 1048576, 2,
                     s.locale->decimal_separator) +
         "M";
}

}  // namespace sysinfo
}  // namespace qvx
