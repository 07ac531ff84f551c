// The Windows system: the interface's queries, each defined once in the area file of this
// folder that asks Windows for it.
#pragma once

#include <windows.h>

#include <memory>

#include "contract/system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {

class Win32System final : public System {
 public:
  // The clock is measured over `sleep_ms`; the Windows tests shorten it to stay quick.
  explicit Win32System(DWORD sleep_ms) : sleep_ms_(sleep_ms) {}

  // processor_win32.cpp
  ProcessorIdentity Processor() override;
  double MeasureMegahertz() override;
  uint64_t UptimeMilliseconds() override;
  // display_win32.cpp
  MemoryStatus Memory() override;
  Size VirtualScreen() override;
  int32_t ColorResolution() override;
  int32_t RefreshRate() override;
  int32_t MouseButtons() override;
  bool WheelPresent() override;
  std::optional<Point> CursorPosition() override;
  std::string KeyboardLayoutName() override;
  std::string DefaultPrinter() override;
  std::optional<PowerStatus> Power() override;
  int32_t BootMode() override;
  WindowsVersion Version() override;
  Bios BiosValues() override;
  // storage_win32.cpp
  std::optional<DiskSpace> FreeSpace(const std::string& root) override;
  std::optional<std::string> LogicalDriveStrings() override;
  std::optional<Volume> VolumeOf(const std::string& root) override;
  std::vector<uint64_t> MatchingEntrySizes(const std::string& pattern) override;
  std::optional<std::string> TempPath() override;
  std::optional<std::string> CurrentDirectory() override;
  std::optional<std::string> WindowsDirectory() override;
  std::optional<std::string> SystemDirectory() override;
  std::optional<std::string> ShellFolder(int csidl) override;
  std::optional<std::string> MachineValue(const std::string& key,
                                          const std::string& value) override;
  // network_win32.cpp
  std::optional<std::string> OwnAddress() override;
  std::string LookUpAddress(const std::string& host) override;
  std::optional<std::string> ComputerName() override;
  std::optional<std::string> UserName() override;
  std::optional<std::vector<std::string>> Processes() override;

 private:
  DWORD sleep_ms_;
};

// A string value as stored under `root`; nullopt when missing.
std::optional<std::string> RegistryString(HKEY root, const std::string& key,
                                          const std::string& value);

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
