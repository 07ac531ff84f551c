// The Windows system: each query handed to its function in this folder.
#include "sysinfo/win32/queries.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

class Win32System : public System {
 public:
  explicit Win32System(DWORD sleep_ms) : sleep_ms_(sleep_ms) {}

  ProcessorIdentity Processor() override { return win32::Processor(); }
  double MeasureMegahertz() override { return win32::MeasureMegahertz(sleep_ms_); }
  uint64_t UptimeMilliseconds() override { return win32::UptimeMilliseconds(); }
  MemoryStatus Memory() override { return win32::Memory(); }
  Size VirtualScreen() override { return win32::VirtualScreen(); }
  int32_t ColorResolution() override { return win32::ColorResolution(); }
  int32_t RefreshRate() override { return win32::RefreshRate(); }
  int32_t MouseButtons() override { return win32::MouseButtons(); }
  bool WheelPresent() override { return win32::WheelPresent(); }
  std::optional<Point> CursorPosition() override { return win32::CursorPosition(); }
  std::string KeyboardLayoutName() override { return win32::KeyboardLayoutName(); }
  std::string DefaultPrinter() override { return win32::DefaultPrinter(); }
  std::optional<PowerStatus> Power() override { return win32::Power(); }
  int32_t BootMode() override { return win32::BootMode(); }
  WindowsVersion Version() override { return win32::Version(); }
  Bios BiosValues() override { return win32::BiosValues(); }
  std::optional<DiskSpace> FreeSpace(const std::string& root) override {
    return win32::FreeSpace(root);
  }
  std::optional<std::string> LogicalDriveStrings() override { return win32::LogicalDriveStrings(); }
  std::optional<Volume> VolumeOf(const std::string& root) override { return win32::VolumeOf(root); }
  std::vector<uint64_t> MatchingEntrySizes(const std::string& pattern) override {
    return win32::MatchingEntrySizes(pattern);
  }
  std::optional<std::string> TempPath() override { return win32::TempPath(); }
  std::optional<std::string> CurrentDirectory() override { return win32::CurrentDirectory(); }
  std::optional<std::string> WindowsDirectory() override { return win32::WindowsDirectory(); }
  std::optional<std::string> SystemDirectory() override { return win32::SystemDirectory(); }
  std::optional<std::string> ShellFolder(int csidl) override { return win32::ShellFolder(csidl); }
  std::optional<std::string> MachineValue(const std::string& key,
                                          const std::string& value) override {
    return RegistryString(HKEY_LOCAL_MACHINE, key, value);
  }
  std::optional<std::string> OwnAddress() override { return win32::OwnAddress(); }
  std::string LookUpAddress(const std::string& host) override { return win32::LookUpAddress(host); }
  std::optional<std::string> ComputerName() override { return win32::ComputerName(); }
  std::optional<std::string> UserName() override { return win32::UserName(); }
  std::optional<std::vector<std::string>> Processes() override { return win32::Processes(); }

 private:
  DWORD sleep_ms_;
};

}  // namespace

std::unique_ptr<System> MakeSystem(DWORD sleep_ms) {
  return std::make_unique<Win32System>(sleep_ms);
}

}  // namespace win32

std::unique_ptr<System> MakeSystem() {
  return win32::MakeSystem(500);
}  // half a second of counting

}  // namespace sysinfo
}  // namespace qvx
