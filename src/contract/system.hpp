// The one interface through which the system-information macros query the machine. It returns
// plain values as the system reports them; the macros do all the formatting, so that every rule
// of their texts can be tested without Windows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvx {
namespace sysinfo {

enum class MakerKind { kIntel, kCyrix, kAmd, kTransmeta, kOther };

// What the processor's identification instruction tells, in the fixed fields it comes in.
struct ProcessorIdentity {
  std::array<char, 48> name{};   // ends at its first NUL, or takes all 48 bytes
  std::array<char, 10> maker{};  // ends at its first NUL, or takes all 10 bytes
  MakerKind kind = MakerKind::kOther;
  uint8_t family = 0;
  uint8_t model = 0;
  uint8_t stepping = 0;
  bool mmx = false;
  // AMD and Cyrix processors that offer the extended identification functions; the signature
  // and the feature word then come from those functions.
  bool extended = false;
  uint32_t features = 0;
};

// The memory status in bytes, 64 bits wide so that no size is capped at 4 GiB.
struct MemoryStatus {
  uint32_t load = 0;  // percent in use
  uint64_t total_phys = 0;
  uint64_t avail_phys = 0;
  uint64_t total_page = 0;
  uint64_t avail_page = 0;
  uint64_t total_virtual = 0;
  uint64_t avail_virtual = 0;
};

struct PowerStatus {
  uint8_t ac_line = 255;
  uint8_t battery_flag = 255;
  uint8_t battery_percent = 255;
  uint32_t battery_seconds = 0xFFFFFFFFu;
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

struct WindowsVersion {
  std::string name;          // "Windows XP"; empty for a version not known
  std::string edition;       // "Professional"; empty when it cannot be told
  std::string service_pack;  // "SP2"; empty when none is installed
};

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct Bios {
  std::string name;
  std::string copyright;
  std::string info;
  std::optional<CivilDate> date;
};

struct DiskSpace {
  int64_t free_to_caller = 0;  // the free bytes the calling user may fill
  uint64_t total = 0;
};

struct Volume {
  std::string label;
  uint32_t serial = 0;
  std::string file_system;
};

class System {
 public:
  virtual ~System() = default;

  // Processor.
  virtual ProcessorIdentity Processor() = 0;
  // Cycles per microsecond from the time-stamp counter over a short sleep, with the process and
  // thread raised for the measurement and put back afterwards.
  virtual double MeasureMegahertz() = 0;
  // Milliseconds since the system started, in 64 bits.
  virtual uint64_t UptimeMilliseconds() = 0;

  // Memory.
  virtual MemoryStatus Memory() = 0;

  // Display, input, power and the system itself.
  virtual Size VirtualScreen() = 0;  // as the metrics give it, sign included
  virtual int32_t ColorResolution() = 0;
  virtual int32_t RefreshRate() = 0;
  virtual int32_t MouseButtons() = 0;
  virtual bool WheelPresent() = 0;
  virtual std::optional<Point> CursorPosition() = 0;
  virtual std::string KeyboardLayoutName() = 0;
  virtual std::string DefaultPrinter() = 0;
  virtual std::optional<PowerStatus> Power() = 0;
  virtual int32_t BootMode() = 0;
  virtual WindowsVersion Version() = 0;
  virtual Bios BiosValues() = 0;

  // Storage. An empty root stands for the drive of the current directory.
  virtual std::optional<DiskSpace> FreeSpace(const std::string& root) = 0;
  // The buffer the logical drive strings are written to: root paths each ended by a NUL, one
  // more NUL after the last; nullopt when the call fails.
  virtual std::optional<std::string> LogicalDriveStrings() = 0;
  virtual std::optional<Volume> VolumeOf(const std::string& root) = 0;
  // The size in bytes of every entry that matches the pattern, of any attribute.
  virtual std::vector<uint64_t> MatchingEntrySizes(const std::string& pattern) = 0;
  virtual std::optional<std::string> TempPath() = 0;  // with its trailing "\"
  virtual std::optional<std::string> CurrentDirectory() = 0;
  virtual std::optional<std::string> WindowsDirectory() = 0;
  virtual std::optional<std::string> SystemDirectory() = 0;
  // The file-system path of a shell folder identifier; nullopt when it has none.
  virtual std::optional<std::string> ShellFolder(int csidl) = 0;
  // A string value under HKEY_LOCAL_MACHINE as stored; nullopt when missing.
  virtual std::optional<std::string> MachineValue(const std::string& key,
                                                  const std::string& value) = 0;

  // Network and identity.
  // The first address of this computer's own host entry, with Windows Sockets as the host
  // process left them; nullopt when the name or the lookup fails.
  virtual std::optional<std::string> OwnAddress() = 0;
  // The first address of the named host (empty for this computer), starting and ending its own
  // use of Windows Sockets; empty when it cannot be found.
  virtual std::string LookUpAddress(const std::string& host) = 0;
  virtual std::optional<std::string> ComputerName() = 0;
  virtual std::optional<std::string> UserName() = 0;
  // Every running process by the full path of its program file where it can be learnt,
  // otherwise by the name the system gives it.
  virtual std::optional<std::vector<std::string>> Processes() = 0;
};

// The Windows implementation (win32/); native builds link a harmless stand-in.
std::unique_ptr<System> MakeSystem();

// Whether a mouse wheel is present, read once when the plug-in starts.
bool WheelPresentAtStart(System& system);

}  // namespace sysinfo
}  // namespace qvx
