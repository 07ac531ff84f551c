// A machine that reports whatever a test sets, and remembers what it was asked.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fakes/macro_runner.hpp"
#include "contract/system.hpp"

namespace qvx {
namespace testing {

// Stands in for the real machine: each override answers from the public fields a test filled in
// beforehand. Lookups by path, pattern, folder number, registry-style key pair or host name match
// the map key exactly, and a key that was not set reads as nullopt, an empty list or empty text,
// as the return type allows. Some calls also leave a trace, in a list of arguments or a counter,
// which the test reads after the macro has run. FakeMachine joins one such system to a
// MacroRunner, so that a macro's calls arrive here through the services.
class FakeSystem : public sysinfo::System {
 public:
  sysinfo::ProcessorIdentity processor;
  double megahertz = 0;
  uint64_t uptime_ms = 0;
  sysinfo::MemoryStatus memory;
  sysinfo::Size screen;
  int32_t color_resolution = 0;
  int32_t refresh_rate = 0;
  int32_t mouse_buttons = 0;
  bool wheel = false;
  // Successive cursor readings; once they run out the position cannot be read.
  std::vector<sysinfo::Point> cursor;
  std::string keyboard_layout;
  std::string printer;
  std::optional<sysinfo::PowerStatus> power;
  int32_t boot_mode = 0;
  sysinfo::WindowsVersion version;
  sysinfo::Bios bios;
  std::map<std::string, sysinfo::DiskSpace> disks;  // by root path
  std::optional<std::string> drive_strings;
  std::map<std::string, sysinfo::Volume> volumes;        // by root path
  std::map<std::string, std::vector<uint64_t>> entries;  // by pattern
  std::optional<std::string> temp_path, current_directory, windows_directory, system_directory;
  std::map<int, std::string> shell_folders;
  std::map<std::pair<std::string, std::string>, std::string> machine_values;
  std::optional<std::string> own_address;
  std::map<std::string, std::string> addresses;  // by host name
  std::optional<std::string> computer_name, user_name;
  std::optional<std::vector<std::string>> processes;

  // What the macros asked for.
  std::vector<std::string> disk_queries, volume_queries, pattern_queries, lookups;
  int measurements = 0;
  // Records call order and not just call counts. Two uptime reads followed by a measurement leave
  // 2 here; a measurement that comes first leaves 0, because reads after it are not counted.
  int uptime_reads_before_measuring = 0;

  sysinfo::ProcessorIdentity Processor() override { return processor; }
  double MeasureMegahertz() override {
    ++measurements;
    return megahertz;
  }
  uint64_t UptimeMilliseconds() override {
    if (measurements == 0) ++uptime_reads_before_measuring;
    return uptime_ms;
  }
  sysinfo::MemoryStatus Memory() override { return memory; }
  sysinfo::Size VirtualScreen() override { return screen; }
  int32_t ColorResolution() override { return color_resolution; }
  int32_t RefreshRate() override { return refresh_rate; }
  int32_t MouseButtons() override { return mouse_buttons; }
  bool WheelPresent() override { return wheel; }
  std::optional<sysinfo::Point> CursorPosition() override {
    // The index moves only when a reading is handed out. With two points set, the third call and
    // those after it give nullopt, and the index stays at 2, so a point appended later would be
    // the next one read.
    if (cursor_reads_ >= cursor.size()) return std::nullopt;
    return cursor[cursor_reads_++];
  }
  std::string KeyboardLayoutName() override { return keyboard_layout; }
  std::string DefaultPrinter() override { return printer; }
  std::optional<sysinfo::PowerStatus> Power() override { return power; }
  int32_t BootMode() override { return boot_mode; }
  sysinfo::WindowsVersion Version() override { return version; }
  sysinfo::Bios BiosValues() override { return bios; }

  std::optional<sysinfo::DiskSpace> FreeSpace(const std::string& root) override {
    // Logged before the map is searched, so a root the test did not set still shows up as asked
    // for, and a root asked for twice is listed twice.
    disk_queries.push_back(root);
    auto it = disks.find(root);
    if (it == disks.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> LogicalDriveStrings() override { return drive_strings; }
  std::optional<sysinfo::Volume> VolumeOf(const std::string& root) override {
    volume_queries.push_back(root);
    auto it = volumes.find(root);
    if (it == volumes.end()) return std::nullopt;
    return it->second;
  }
  std::vector<uint64_t> MatchingEntrySizes(const std::string& pattern) override {
    pattern_queries.push_back(pattern);
    auto it = entries.find(pattern);
    // A pattern that was not set and one set to an empty list give the same answer, so a test
    // cannot tell the two apart from the result; pattern_queries shows what was asked.
    return it == entries.end() ? std::vector<uint64_t>{} : it->second;
  }
  std::optional<std::string> TempPath() override { return temp_path; }
  std::optional<std::string> CurrentDirectory() override { return current_directory; }
  std::optional<std::string> WindowsDirectory() override { return windows_directory; }
  std::optional<std::string> SystemDirectory() override { return system_directory; }
  std::optional<std::string> ShellFolder(int csidl) override {
    auto it = shell_folders.find(csidl);
    if (it == shell_folders.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> MachineValue(const std::string& key,
                                          const std::string& value) override {
    // Both halves of the pair must match, letter case included, so a test has to spell the key and
    // the value name just as the calling code does.
    auto it = machine_values.find({key, value});
    if (it == machine_values.end()) return std::nullopt;
    return it->second;
  }

  std::optional<std::string> OwnAddress() override { return own_address; }
  std::string LookUpAddress(const std::string& host) override {
    lookups.push_back(host);
    auto it = addresses.find(host);
    // The return type has no absent state, so a host without an entry reads as empty text.
    return it == addresses.end() ? std::string() : it->second;
  }
  std::optional<std::string> ComputerName() override { return computer_name; }
  std::optional<std::string> UserName() override { return user_name; }
  std::optional<std::vector<std::string>> Processes() override { return processes; }

 private:
  // Private so that only CursorPosition moves it. It is not reset between macro runs, so a second
  // run on the same object goes on from where the first stopped.
  size_t cursor_reads_ = 0;
};

// A macro runner on a fake machine, for the system macros' tests.
struct FakeMachine {
  MacroRunner runner;
  FakeSystem system;
  // The runner keeps the address of this object's own system. Use a FakeMachine where it was
  // built: a copy's services would still point at the first object's system.
  FakeMachine() { runner.services.system = &system; }
  std::string Run(const std::string& name, std::vector<std::string> params = {}) {
    // Only the text comes back; the result code and the reference balance are dropped. A test that
    // needs those calls runner.Run itself. System fields must be set before this call, since the
    // macro reads them while it runs.
    return runner.Run(name, std::move(params)).Text();
  }
};

}  // namespace testing
}  // namespace qvx
