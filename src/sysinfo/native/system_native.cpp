// The system of the native build: a machine that can tell nothing, so that every system macro
// gives its answer for a failed query.
#include "contract/system.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Answers every system query with a fixed empty value: zero, false, an empty string or list, a
// default-made structure or no value at all. It keeps no state and asks the machine nothing, so
// the order of calls doesn't matter. The macros turn these answers into their own fallback texts,
// and the factory at the end hands the object out as a plain System.
class NativeSystem final : public System {
 public:
  ProcessorIdentity Processor() override { return {}; }
  double MeasureMegahertz() override { return 0; }
  uint64_t UptimeMilliseconds() override { return 0; }
  MemoryStatus Memory() override { return {}; }
  Size VirtualScreen() override { return {}; }
  int32_t ColorResolution() override { return 0; }
  int32_t RefreshRate() override { return 0; }
  // Zero makes the mouse macro say that there is no mouse.
  int32_t MouseButtons() override { return 0; }
  bool WheelPresent() override { return false; }
  std::optional<Point> CursorPosition() override { return std::nullopt; }
  std::string KeyboardLayoutName() override { return {}; }
  std::string DefaultPrinter() override { return {}; }
  std::optional<PowerStatus> Power() override { return std::nullopt; }
  // Zero is also the code of a normal start, so the startup macro reports one and not an unknown
  // state.
  int32_t BootMode() override { return 0; }
  WindowsVersion Version() override { return {}; }
  Bios BiosValues() override { return {}; }
  std::optional<DiskSpace> FreeSpace(const std::string&) override { return std::nullopt; }
  std::optional<std::string> LogicalDriveStrings() override { return std::nullopt; }
  std::optional<Volume> VolumeOf(const std::string&) override { return std::nullopt; }
  std::vector<uint64_t> MatchingEntrySizes(const std::string&) override { return {}; }
  std::optional<std::string> TempPath() override { return std::nullopt; }
  std::optional<std::string> CurrentDirectory() override { return std::nullopt; }
  std::optional<std::string> WindowsDirectory() override { return std::nullopt; }
  std::optional<std::string> SystemDirectory() override { return std::nullopt; }
  std::optional<std::string> ShellFolder(int) override { return std::nullopt; }
  std::optional<std::string> MachineValue(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // No value, unlike an empty string, lets the address macro fall back to 127.0.0.1.
  std::optional<std::string> OwnAddress() override { return std::nullopt; }
  std::string LookUpAddress(const std::string&) override { return {}; }
  std::optional<std::string> ComputerName() override { return std::nullopt; }
  std::optional<std::string> UserName() override { return std::nullopt; }
  // No value means that the list is unavailable; an empty vector would give the process macro an
  // empty text instead of its message.
  std::optional<std::vector<std::string>> Processes() override { return std::nullopt; }
};

}  // namespace

// The class is local to this file, so other code gets it only through this call; the caller owns
// the result.
std::unique_ptr<System> MakeSystem() { return std::make_unique<NativeSystem>(); }

}  // namespace sysinfo
}  // namespace qvx
