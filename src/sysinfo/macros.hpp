// The system-information macros, one function each, and the pure texts they are made of. The
// area files define them; sysinfo_macros.cpp joins them into the family's one table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/macro_table.hpp"
#include "sysinfo/system.hpp"

namespace qvx {
namespace sysinfo {

// Processor.
std::string LongProcessorName(const ProcessorIdentity& cpu);
// Billions of cycles since start, or trillions from 100000 billions on.
std::string CycleCountText(uint64_t uptime_ms, double megahertz, char separator);

std::string CpuName(MacroCall&, Services&);
std::string CpuRawName(MacroCall&, Services&);
std::string CpuVendor(MacroCall&, Services&);
std::string CpuLongName(MacroCall&, Services&);
std::string CpuSpeed(MacroCall&, Services&);
std::string CpuTicks(MacroCall&, Services&);

// Memory.
std::string MegabytesText(uint64_t bytes, char separator);

std::string MemLoad(MacroCall&, Services&);
std::string MemTotalPhys(MacroCall&, Services&);
std::string MemAvailPhys(MacroCall&, Services&);
std::string MemTotalPage(MacroCall&, Services&);
std::string MemAvailPage(MacroCall&, Services&);
std::string MemTotalVirtual(MacroCall&, Services&);
std::string MemAvailVirtual(MacroCall&, Services&);

// Display, input, power, the system and its BIOS.
std::string BatteryText(const std::optional<PowerStatus>& power, char separator);

std::string ScreenRes(MacroCall&, Services&);
std::string ScreenDepth(MacroCall&, Services&);
std::string ScreenRefreshRate(MacroCall&, Services&);
std::string MouseInfo(MacroCall&, Services&);
std::string MousePos(MacroCall&, Services&);
std::string Keyboard(MacroCall&, Services&);
std::string Printer(MacroCall&, Services&);
std::string Battery(MacroCall&, Services&);
std::string StartupInfo(MacroCall&, Services&);
std::string WinVer(MacroCall&, Services&);
std::string BiosName(MacroCall&, Services&);
std::string BiosCopyright(MacroCall&, Services&);
std::string BiosInfo(MacroCall&, Services&);
std::string BiosDate(MacroCall&, Services&);

// Storage.
// The root path a drive character names ("" for the current directory's drive, the at sign),
// or nullopt when the character names no drive.
std::optional<std::string> DriveRoot(char letter);
// The logical drive strings with every separating NUL made a blank.
std::string DriveListText(std::string buffer);
std::string FilePattern(std::string_view folder, std::string_view mask);
std::string VolumeSerialText(uint32_t serial);

std::string DrvFree(MacroCall&, Services&);
std::string DrvFreeK(MacroCall&, Services&);
std::string DrvFreeM(MacroCall&, Services&);
std::string DrvFreeP(MacroCall&, Services&);
std::string DrvList(MacroCall&, Services&);
std::string VolName(MacroCall&, Services&);
std::string VolSerial(MacroCall&, Services&);
std::string VolFileSystem(MacroCall&, Services&);
std::string FilesCount(MacroCall&, Services&);
std::string FilesSize(MacroCall&, Services&);
std::string FilesSizeK(MacroCall&, Services&);
std::string FilesSizeM(MacroCall&, Services&);

// Folders.
std::string TempPath(MacroCall&, Services&);
std::string FolderTemp(MacroCall&, Services&);
std::string FolderCurrent(MacroCall&, Services&);
std::string FolderWindows(MacroCall&, Services&);
std::string FolderSystem(MacroCall&, Services&);
std::string FolderCommonFiles(MacroCall&, Services&);
std::string FolderProgramFiles(MacroCall&, Services&);

template <int kCsidl>
std::string ShellFolderMacro(MacroCall&, Services& s) {
  return s.system->ShellFolder(kCsidl).value_or(std::string());
}

// Network, identity and processes.
std::string OwnIp(MacroCall&, Services&);
std::string HostIp(MacroCall&, Services&);
std::string ComputerName(MacroCall&, Services&);
std::string UserName(MacroCall&, Services&);
std::string ProcessList(MacroCall&, Services&);

}  // namespace sysinfo
}  // namespace qvx
