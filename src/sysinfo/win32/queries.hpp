// The Windows queries behind the system interface, one free function each, grouped by area in
// the files of this folder.
#pragma once

#include <windows.h>

#include <memory>

#include "sysinfo/system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

// Processor.
ProcessorIdentity Processor();
double MeasureMegahertz(DWORD sleep_ms);
uint64_t UptimeMilliseconds();

// Memory, display, input, power, version and BIOS.
MemoryStatus Memory();
Size VirtualScreen();
int32_t ColorResolution();
int32_t RefreshRate();
int32_t MouseButtons();
bool WheelPresent();
std::optional<Point> CursorPosition();
std::string KeyboardLayoutName();
std::string DefaultPrinter();
std::optional<PowerStatus> Power();
int32_t BootMode();
WindowsVersion Version();
Bios BiosValues();

// Storage and folders.
std::optional<DiskSpace> FreeSpace(const std::string& root);
std::optional<std::string> LogicalDriveStrings();
std::optional<Volume> VolumeOf(const std::string& root);
std::vector<uint64_t> MatchingEntrySizes(const std::string& pattern);
std::optional<std::string> TempPath();
std::optional<std::string> CurrentDirectory();
std::optional<std::string> WindowsDirectory();
std::optional<std::string> SystemDirectory();
std::optional<std::string> ShellFolder(int csidl);
std::optional<std::string> RegistryString(HKEY root, const std::string& key,
                                          const std::string& value);

// Network, identity and processes.
std::optional<std::string> OwnAddress();
std::string LookUpAddress(const std::string& host);
std::optional<std::string> ComputerName();
std::optional<std::string> UserName();
std::optional<std::vector<std::string>> Processes();

// The system with the clock measured over `sleep_ms` instead of the usual half second; the
// Windows tests use it to stay quick.
std::unique_ptr<System> MakeSystem(DWORD sleep_ms);

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
