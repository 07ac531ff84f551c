// The Windows system queries under Wine, held against the Linux machine beneath where Wine
// shows it, and against other Windows calls elsewhere.
#include <gtest/gtest.h>
#include <windows.h>
#include <winsock2.h>
#include <winternl.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "common/win32/cp1251_wide.hpp"
#include "qvxhost/plugin.hpp"
#include "sysinfo/macros.hpp"
#include "win/sysinfo_linux.hpp"

namespace qvx {
namespace {

using testing::LinuxField;
using testing::LinuxFile;
using testing::Lower;
using testing::RealMachine;

// The Linux fields come from LinuxField, which stops at the first matching line, so the first
// processor entry stands for the whole machine. Vendor and model name are required because they
// are dereferenced below. The other fields are optional, and a missing one drops its own check.
TEST(Win32Processor, IdentityMatchesTheLinuxProcessorDescription) {
  const auto cpuinfo = LinuxFile("/proc/cpuinfo");
  if (!cpuinfo) GTEST_SKIP() << "/proc/cpuinfo cannot be read";
  RealMachine m;
  const sysinfo::ProcessorIdentity cpu = m.system->Processor();
  const auto vendor = LinuxField(*cpuinfo, "vendor_id");
  const auto name = LinuxField(*cpuinfo, "model name");
  ASSERT_TRUE(vendor && name);
  struct Maker {
    const char* vendor;
    sysinfo::MakerKind kind;
    const char* maker;
  };
  const Maker kMakers[] = {{"GenuineIntel", sysinfo::MakerKind::kIntel, "Intel"},
                           {"AuthenticAMD", sysinfo::MakerKind::kAmd, "AMD"}};
  // Stays false when the Linux vendor matches no row of the table. Such a processor must then be
  // reported as kOther, and its maker and name texts are not compared.
  bool known = false;
  for (const Maker& k : kMakers) {
    if (*vendor != k.vendor) continue;
    known = true;
    EXPECT_EQ(cpu.kind, k.kind);
    EXPECT_EQ(m.Run("QVXCPUVENDOR"), k.maker);
    EXPECT_EQ(m.Run("QVXCPUNAME"), *name);
  }
  if (!known) {
    EXPECT_EQ(cpu.kind, sysinfo::MakerKind::kOther) << *vendor;
  }
  // Linux adds the extended family and model; only the basic four bits are ours.
  if (const auto family = LinuxField(*cpuinfo, "cpu family")) {
    // A Linux family above 15 means that the basic four bits are 15 and the rest was added from
    // the extended field. Family 25 is therefore expected as 15, while family 6 stays 6.
    EXPECT_EQ(cpu.family, std::min(std::stoi(*family), 15));
  }
  if (const auto model = LinuxField(*cpuinfo, "model")) {
    // The extended model sits above the low four bits, so the remainder drops it: Linux model 158
    // is 9 * 16 + 14 and is expected as 14.
    EXPECT_EQ(cpu.model, std::stoi(*model) % 16);
  }
  if (const auto stepping = LinuxField(*cpuinfo, "stepping")) {
    EXPECT_EQ(cpu.stepping, std::stoi(*stepping));
  }
  if (const auto flags = LinuxField(*cpuinfo, "flags")) {
    // The added spaces let the first and last flag match too, and keep a longer flag such as
    // "mmxext" from passing as "mmx".
    EXPECT_EQ(cpu.mmx, (" " + *flags + " ").find(" mmx ") != std::string::npos);
  }
  const std::string raw = m.Run("QVX_CPU");
  // The literal " (Stepping " has 11 characters, hence the length. The comparison stops before the
  // stepping number, so that number is not checked here.
  EXPECT_EQ(m.Run("QVXCPUNAMEL").substr(0, raw.size() + 11), raw + " (Stepping ");
}

TEST(Win32Processor, MeasuringPutsBackEveryPriorityItFound) {
  struct Case {
    DWORD priority_class;
    int thread_priority;
  };
  const Case kCases[] = {
      {NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_NORMAL},
      {IDLE_PRIORITY_CLASS, THREAD_PRIORITY_LOWEST},
      {HIGH_PRIORITY_CLASS, THREAD_PRIORITY_ABOVE_NORMAL},
      {BELOW_NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_IDLE},
  };
  RealMachine m;
  for (const Case& c : kCases) {
    ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), c.priority_class));
    ASSERT_TRUE(SetThreadPriority(GetCurrentThread(), c.thread_priority));
    // Both priorities are read back after being set, so the later checks compare with what the
    // system reports, not with the constants in the table.
    const DWORD before_class = GetPriorityClass(GetCurrentProcess());
    const int before_thread = GetThreadPriority(GetCurrentThread());
    const std::string speed = m.Run("QVXCPUSPEED");
    EXPECT_TRUE(std::regex_match(speed, std::regex("[1-9][0-9]*"))) << speed;
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), before_class);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), before_thread);
    // The text of this macro is not checked. It runs so that the two priorities can be compared
    // again after a second kind of measurement.
    m.Run("QVXCPUTICKS");
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), before_class);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), before_thread);
  }
  // Class and thread priority belong to the test program itself, so without this reset the tests
  // that follow would run at the last row's below-normal class and idle thread priority.
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
}

TEST(Win32Processor, ClockAgreesWithTheTimeStampFrequencyLinuxReports) {
  RealMachine m;
  const double mhz = m.system->MeasureMegahertz();
  // These wide bounds come before the skip, so they hold even on a machine where Linux gives no
  // clock figure.
  EXPECT_GT(mhz, 50);
  EXPECT_LT(mhz, 20000);
  const auto cpuinfo = LinuxFile("/proc/cpuinfo");
  const auto linux_mhz = cpuinfo ? LinuxField(*cpuinfo, "cpu MHz") : std::nullopt;
  if (!linux_mhz) GTEST_SKIP() << "no clock figure from Linux";
  // The sleep may last a little longer than asked, and the figure Linux shows may be the
  // current, not the counter's, frequency: only the order of magnitude is held.
  EXPECT_GT(mhz, std::stod(*linux_mhz) / 3);
  // With the lower bound above, a Linux figure of 3000 MHz accepts a measurement between 1000 and
  // 9000.
  EXPECT_LT(mhz, std::stod(*linux_mhz) * 3);
}

TEST(Win32Processor, UptimeIsTheSystemsUptime) {
  RealMachine m;
  const uint64_t before = GetTickCount64();
  const uint64_t uptime = m.system->UptimeMilliseconds();
  // The uptime is bracketed by two readings of the same system counter. Equality is allowed at
  // both ends because that counter advances in steps of several milliseconds, so all three
  // readings may be the same.
  EXPECT_GE(uptime, before);
  EXPECT_LE(uptime, GetTickCount64());
}

TEST(Win32Memory, TotalPhysicalMemoryIsLinuxsMemTotal) {
  RealMachine m;
  const sysinfo::MemoryStatus mem = m.system->Memory();
  EXPECT_LE(mem.load, 100u);
  EXPECT_LE(mem.avail_phys, mem.total_phys);
  EXPECT_LE(mem.avail_page, mem.total_page);
  EXPECT_LE(mem.avail_virtual, mem.total_virtual);
  EXPECT_EQ(m.Run("QVXMEMTPHYS"), sysinfo::MegabytesText(mem.total_phys, '.'));
  const auto meminfo = LinuxFile("/proc/meminfo");
  const auto total = meminfo ? LinuxField(*meminfo, "MemTotal") : std::nullopt;
  if (!total) GTEST_SKIP() << "/proc/meminfo cannot be read";
  const double linux_bytes = std::stod(*total) * 1024;  // "24680652 kB"
  // The conversion stops at the space before "kB", so 24680652 becomes 25272987648 bytes. One
  // percent of that, about 253 million bytes, is the difference allowed between the two systems'
  // totals.
  EXPECT_NEAR(static_cast<double>(mem.total_phys), linux_bytes, linux_bytes * 0.01);
}

// Called once per monitor, it grows the rectangle passed through the last argument until it
// encloses them all. UnionRect ignores an empty rectangle, so the caller's zero start adds
// nothing. Returning TRUE keeps the enumeration going. Two 1920x1080 monitors side by side give
// "3840x1080".
BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT r, LPARAM all) {
  UnionRect(reinterpret_cast<RECT*>(all), reinterpret_cast<RECT*>(all), r);
  return TRUE;
}

TEST(Win32Display, ScreenAgreesWithTheMonitors) {
  RealMachine m;
  RECT all{0, 0, 0, 0};
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&all));
  if (IsRectEmpty(&all)) GTEST_SKIP() << "no monitor";
  EXPECT_EQ(m.Run("QVXSCREENRES"),
            std::to_string(all.right - all.left) + "x" + std::to_string(all.bottom - all.top));
  HDC dc = GetDC(nullptr);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
  const std::string depth = m.Run("QVXSCREENDEPTH");
  EXPECT_TRUE(std::regex_match(depth, std::regex("[0-9]+"))) << depth;
  // A depth of 24 must not come out of the macro, whatever the device context reports. The
  // context's own figure is merely required to be positive and is not compared with the macro's
  // text.
  EXPECT_NE(depth, "24");
  EXPECT_GT(bits, 0);
  EXPECT_TRUE(std::regex_match(m.Run("QVXSCREENRRATE"), std::regex("[0-9]+")));
}

TEST(Win32Input, MouseKeyboardAndPrinter) {
  RealMachine m;
  const std::string mouse = m.Run("QVXMOUSEINFO");
  EXPECT_TRUE(mouse == QVX_TEXT("мышь отсутствует") ||
              std::regex_match(
                  mouse, std::regex(std::string(QVX_TEXT("[0-9]+-кнопочная мышь( с колёсиком)?")))))
      << mouse;
  // The macro is compared when the cursor really went to the point. The move can be refused, or
  // the cursor can end up elsewhere, and neither says anything about the macro.
  if (SetCursorPos(123, 45)) {
    POINT p;
    if (GetCursorPos(&p) && p.x == 123 && p.y == 45) {
      EXPECT_EQ(m.Run("QVXMOUSEPOS"), "(123,45)");
    }
  }
  // The layout name's low four digits are the language of the active layout.
  const std::string layout = m.Run("QVXKBD");
  // Asserted, not just expected, because the next statement cuts the text at its fourth character
  // and parses the rest as hexadecimal. "00000409" gives "0409", which is compared with the low
  // word of the layout handle. The handle's high word identifies the layout, so it is masked off.
  ASSERT_TRUE(std::regex_match(layout, std::regex("[0-9A-Fa-f]{8}"))) << layout;
  EXPECT_EQ(std::stoul(layout.substr(4), nullptr, 16) & 0xFFFFu,
            reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFFu);

  // Written in UTF-16: the system's ANSI code page need not be 1251.
  wchar_t old[255];
  const DWORD n = GetProfileStringW(L"Windows", L"device", L"", old, 255);
  ASSERT_TRUE(WriteProfileStringW(L"Windows", L"device",
                                  WideFromCp1251(QVX_TEXT("Тест принтер,winspool,LPT1:")).c_str()));
  EXPECT_EQ(m.Run("QVXPRN"), QVX_TEXT("Тест принтер,winspool,LPT1:"));
  // Puts back the device entry saved above. When nothing was read there, the null pointer makes
  // Windows delete the entry instead of leaving the test's printer behind.
  WriteProfileStringW(L"Windows", L"device", n ? old : nullptr);
}

TEST(Win32Power, BatteryAndStartup) {
  RealMachine m;
  SYSTEM_POWER_STATUS s;
  ASSERT_TRUE(GetSystemPowerStatus(&s));
  const std::string battery = m.Run("QVXBATT");
  // Searching backwards from position 0 can match at the very start alone, so rfind(...) == 0 is a
  // prefix test. Whatever follows the prefix is left out, since charge figures may change between
  // the system call above and the macro's own.
  if (s.ACLineStatus == 1) {
    EXPECT_EQ(battery.rfind(QVX_TEXT("питание от сети"), 0), 0u) << battery;
  }
  if (s.ACLineStatus == 0) {
    EXPECT_EQ(battery.rfind(QVX_TEXT("питание от"), 0), 0u) << battery;
  }
  if (s.ACLineStatus > 1) {
    EXPECT_EQ(battery.rfind(QVX_TEXT("состояние батарей неизвестно"), 0), 0u);
  }
  EXPECT_EQ(m.Run("QVXSTARTUPINFO"), QVX_TEXT("обычная загрузка"));
}

TEST(Win32Version, NumbersAgreeWithTheRegistry) {
  RealMachine m;
  const sysinfo::WindowsVersion v = m.system->Version();
  EXPECT_EQ(m.Run("QVXWINVER"), v.name + " " + v.edition + " " + v.service_pack);
  EXPECT_EQ(v.name.rfind("Windows ", 0), 0u) << v.name;
  const std::string key = "Software\\Microsoft\\Windows NT\\CurrentVersion";
  const auto number = sysinfo::win32::RegistryString(HKEY_LOCAL_MACHINE, key, "CurrentVersion");
  struct Case {
    const char* registry;
    const char* name_start;
  };
  const Case kCases[] = {{"5.1", "Windows XP"},
                         {"6.0", "Windows Vista"},
                         {"6.1", "Windows 7"},
                         {"6.2", "Windows 8"},
                         {"6.3", "Windows 8.1"}};
  // A missing value or a number outside the table leaves the name held to its "Windows " prefix
  // and nothing more.
  if (number)
    for (const Case& c : kCases)
      if (*number == c.registry) {
        EXPECT_EQ(v.name, c.name_start);
      }
  const auto csd = sysinfo::win32::RegistryString(HKEY_LOCAL_MACHINE, key, "CSDVersion");
  if (csd && csd->rfind("Service Pack ", 0) == 0) {
    // "Service Pack " has 13 characters, so "Service Pack 3" is expected as "SP3".
    EXPECT_EQ(v.service_pack, "SP" + csd->substr(13));
  }
}

TEST(Win32Bios, TextsAgreeWithLinuxsFirmwareView) {
  const auto vendor = LinuxFile("/sys/class/dmi/id/bios_vendor");
  const auto version = LinuxFile("/sys/class/dmi/id/bios_version");
  if (!vendor || !version) GTEST_SKIP() << "Linux shows no firmware texts";
  RealMachine m;
  // The sysfs texts end with a newline, which Trim removes before the comparison.
  EXPECT_EQ(m.Run("QVXBIOSCOPY"), std::string(Trim(*vendor)));
  EXPECT_EQ(m.Run("QVXBIOSNAME"), std::string(Trim(*version)));
}

TEST(Win32Identity, ComputerAndUserNamesAreLinuxs) {
  RealMachine m;
  const std::string computer = m.Run("QVXCOMPNAME");
  EXPECT_NE(computer, QVX_TEXT("Имя компьютера неизвестно"));
  if (const auto host = LinuxFile("/proc/sys/kernel/hostname")) {
    std::string name(Trim(*host));
    // Windows holds the name to 15 characters and without a domain part, so the Linux name is cut
    // the same way: "workstation-number-7.lan" becomes "workstation-num". A name with no dot is
    // kept whole before the cut. Letter case is ignored in the comparison.
    name = name.substr(0, name.find('.')).substr(0, 15);
    EXPECT_EQ(Lower(computer), Lower(name));
  }
  const std::string user = m.Run("QVXUSERNAME");
  EXPECT_NE(user, QVX_TEXT("Имя пользователя неизвестно"));
  const auto status = LinuxFile("/proc/self/status");
  const auto passwd = LinuxFile("/etc/passwd");
  if (!status || !passwd) GTEST_SKIP() << "the Linux user cannot be read";
  const auto uid = LinuxField(*status, "Uid");
  ASSERT_TRUE(uid);
  // The Uid line lists several ids separated by tabs, the real one first. That first number is
  // what the passwd entries are searched for.
  const std::string id = uid->substr(0, uid->find_first_of(" \t"));
  std::istringstream lines(*passwd);
  std::string line;
  while (std::getline(lines, line)) {
    // These are the first three colons of a passwd entry, and the user id lies between the second
    // and third. In "tester:x:1000:1000::/home/tester:/bin/sh" they are at 6, 8 and 13, which
    // gives the id "1000" and the name "tester".
    const size_t a = line.find(':'), b = line.find(':', a + 1), c = line.find(':', b + 1);
    if (c != std::string::npos && line.substr(b + 1, c - b - 1) == id) {
      EXPECT_EQ(user, line.substr(0, a));
    }
  }
}

TEST(Win32Network, AddressesOfThisComputerAndOthers) {
  WSADATA data;
  // Winsock counts startups per process, so this one covers the lookups up to WSACleanup. The last
  // lookup then runs with the test's own startup undone.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  RealMachine m;
  const std::string own = m.Run("QVXIP");
  const std::regex dotted("[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}");
  EXPECT_TRUE(std::regex_match(own, dotted)) << own;
  EXPECT_EQ(m.Run("QVXGETIP", {""}), own);
  EXPECT_EQ(m.Run("QVXGETIP", {"localhost"}), "127.0.0.1");
  // The "invalid" top-level domain is reserved and never resolves, so this is a dependable failed
  // lookup. It must give an empty text.
  EXPECT_EQ(m.Run("QVXGETIP", {"no-such-host.invalid"}), "");
  WSACleanup();
  // The lookup starts and ends its own use of the sockets.
  EXPECT_EQ(m.Run("QVXGETIP", {"localhost"}), "127.0.0.1");
}

TEST(Win32Processes, ListHoldsThisProgramByItsFullPath) {
  RealMachine m;
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  ASSERT_GT(n, 0u);
  const std::string list = m.Run("QVXPROCLIST");
  // Guards the next line: on a text shorter than two characters, size() - 2 would wrap round to a
  // huge position and substr would throw.
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list.substr(list.size() - 2), "\r\n");
  // The line end is part of the search, so the path must close its line and cannot match as the
  // beginning of a longer one. Letter case is ignored because the two sources may spell the path
  // differently.
  EXPECT_NE(Lower(list).find(Lower(std::string(self, n)) + "\r\n"), std::string::npos) << list;
  const std::string tasks = m.Run("QVXTASKLIST");
  EXPECT_NE(Lower(tasks).find(Lower(std::string(self, n)) + "\r\n"), std::string::npos);
}

// Copies in blocks of 64 KiB until a read returns no bytes. A short write counts as failure, and
// CREATE_ALWAYS replaces a file left by an earlier run.
bool CopyBytes(const std::wstring& from, const std::wstring& to) {
  HANDLE in =
      CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  HANDLE out = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  bool ok = out != INVALID_HANDLE_VALUE;
  char buffer[1 << 16];
  DWORD got = 0, put = 0;
  while (ok && ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
    ok = WriteFile(out, buffer, got, &put, nullptr) && put == got;
  CloseHandle(in);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  return ok;
}

// Starts the program at `path` with its first thread suspended and returns the process, or
// nullptr. Wine's CreateProcessW cannot start a program from a path longer than MAX_PATH, so the
// process is made one level below it, from the path's NT form.
HANDLE StartSuspended(std::wstring path) {
  struct ProcessInformation {
    ULONG length;
    HANDLE process, thread;
    CLIENT_ID client;
    // Room for the image details that ntdll writes at the end of this block. Nothing here reads
    // them, but the structure must be large enough to receive them.
    BYTE image[64];
  };
  using MakeParameters = NTSTATUS(NTAPI*)(
      RTL_USER_PROCESS_PARAMETERS**, UNICODE_STRING*, UNICODE_STRING*, UNICODE_STRING*,
      UNICODE_STRING*, void*, UNICODE_STRING*, UNICODE_STRING*, UNICODE_STRING*, UNICODE_STRING*);
  using MakeProcess = NTSTATUS(NTAPI*)(UNICODE_STRING*, ULONG, RTL_USER_PROCESS_PARAMETERS*, void*,
                                       void*, HANDLE, BOOLEAN, HANDLE, HANDLE, ProcessInformation*);
  // ntdll is mapped into every Windows process, so its handle can be looked up without loading it,
  // and there is no reference to release.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto make_parameters = reinterpret_cast<MakeParameters>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateProcessParameters")));
  const auto make_process = reinterpret_cast<MakeProcess>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateUserProcess")));
  if (!make_parameters || !make_process) return nullptr;
  std::wstring nt_path = L"\\??\\" + path;
  std::wstring command = L"qvxhost --version";
  // A UNICODE_STRING holds its length in bytes, without a NUL, and points into the caller's text.
  // The strings must therefore outlive both calls, which is why they are named locals taken by
  // reference. The count is 16 bits wide: the test's 1437 characters take 2874 bytes.
  auto counted = [](std::wstring& text) {
    const USHORT bytes = static_cast<USHORT>(text.size() * sizeof(wchar_t));
    return UNICODE_STRING{bytes, bytes, &text[0]};
  };
  UNICODE_STRING image = counted(path), nt_image = counted(nt_path), line = counted(command);
  RTL_USER_PROCESS_PARAMETERS* parameters = nullptr;
  if (make_parameters(&parameters, &image, nullptr, nullptr, &line, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != 0)
    return nullptr;
  ProcessInformation info{};
  info.length = sizeof info;
  if (make_process(&nt_image, OBJ_CASE_INSENSITIVE, parameters, nullptr, nullptr, nullptr, FALSE,
                   nullptr, nullptr, &info) != 0)
    return nullptr;
  // Closing the handle neither resumes nor ends the thread, so the program stays suspended. The
  // caller owns the returned process handle and has to terminate the process and close it.
  CloseHandle(info.thread);
  return info.process;
}

// A program whose path is far longer than MAX_PATH: the list shows its full path, not its bare
// name. It is started suspended, so it runs nothing while it is looked at.
TEST(Win32Processes, ListHoldsALongPathWhole) {
  std::wstring path = L"C:\\qvx-long-path";
  const size_t kLength = 1437;
  const std::wstring kName = L"\\qvxhost.exe";
  const std::wstring kLong = L"\\\\?\\";
  std::vector<std::wstring> folders;
  // Adds folders until the path plus the file name is exactly kLength long. It starts at 16
  // characters and must reach 1437 - 12 = 1425: seven levels of 201 give 1423, then room is 1 and
  // the last level adds 2. A kLength that left a gap of one would add a bare backslash. Names of
  // 200 letters stay below the 255-character limit for one folder.
  while (path.size() + kName.size() < kLength) {
    folders.push_back(path);
    const size_t room = kLength - kName.size() - path.size() - 1;
    path += L"\\" + std::wstring(std::min<size_t>(room, 200), L'q');
  }
  folders.push_back(path);
  path += kName;
  ASSERT_EQ(path.size(), kLength);
  // The folders were collected parents first, and CreateDirectoryW makes one level per call, so
  // this order matters. Results are ignored because a folder may remain from an earlier run; a
  // really missing one makes the copy below fail.
  for (const std::wstring& folder : folders) CreateDirectoryW((kLong + folder).c_str(), nullptr);
  // Copied by hand: Wine's CopyFileW copies to so long a path but then reports a failure.
  ASSERT_TRUE(CopyBytes(L"qvxhost.exe", kLong + path)) << GetLastError();
  const HANDLE process = StartSuspended(path);
  ASSERT_NE(process, nullptr);
  RealMachine m;
  const std::string list = m.Run("QVXPROCLIST");
  const std::string tasks = m.Run("QVXTASKLIST");
  TerminateProcess(process, 0);
  // Termination is asynchronous, and Windows does not delete the file of a running program, so the
  // wait has to come before the deletion.
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  DeleteFileW((kLong + path).c_str());
  // Deepest folder first, since RemoveDirectoryW takes away empty folders alone.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    RemoveDirectoryW((kLong + *folder).c_str());
  // The path is plain ASCII, so narrowing it character by character loses nothing.
  const std::string expected = Lower(std::string(path.begin(), path.end())) + "\r\n";
  EXPECT_NE(Lower(list).find(expected), std::string::npos) << list;
  EXPECT_NE(Lower(tasks).find(expected), std::string::npos);
}

// One thread of the host: measures the clock at its own priority once `start` is set.
struct SpeedCaller {
  const host::Plugin* plugin;
  HANDLE start;
  int priority;
  DWORD delay_ms;  // after the start, so that each call begins inside the one before
  // Written by the thread together with speed, and read by the test after all threads have ended,
  // so neither field needs a lock.
  int priority_after;
  std::string speed;
};

DWORD WINAPI MeasureOnThread(void* argument) {
  SpeedCaller& c = *static_cast<SpeedCaller*>(argument);
  // Set before the wait, so the thread already has its own priority when the measurement begins.
  SetThreadPriority(GetCurrentThread(), c.priority);
  WaitForSingleObject(c.start, INFINITE);
  Sleep(c.delay_ms);
  c.speed = c.plugin->Exec("QVXCPUSPEED", {}, {}).text;
  c.priority_after = GetThreadPriority(GetCurrentThread());
  return 0;
}

// Measurements that overlap, four threads each starting 100 ms after the one before, taking turns
// through `plugins`: each thread must get its own priority back, and the process its class,
// however the calls interleave.
void ExpectOverlappingMeasurementsPutThePrioritiesBack(
    const std::vector<const host::Plugin*>& plugins) {
  // Four different priorities, so a thread that was given another one's value back is noticed.
  const int kPriorities[] = {THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL,
                             THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_ABOVE_NORMAL};
  // A manual-reset event: one SetEvent releases all the waiting threads, and a thread that arrives
  // late passes straight through.
  const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::vector<SpeedCaller> callers;
  for (int priority : kPriorities) {
    // The vector's size serves as the index of the caller being added, giving delays of 0, 100,
    // 200 and 300 ms. The remainder below hands out the plug-ins in turn: 0, 1, 0, 1 for two
    // copies, and 0 throughout for one.
    const DWORD delay = static_cast<DWORD>(callers.size()) * 100;
    callers.push_back({plugins[callers.size() % plugins.size()], start, priority, delay, 0, ""});
  }
  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS));
  std::vector<HANDLE> threads;
  // The threads receive pointers into the vector, so it must be complete before the first one
  // starts: a later push_back could move the elements.
  for (SpeedCaller& c : callers)
    threads.push_back(CreateThread(nullptr, 0, &MeasureOnThread, &c, 0, nullptr));
  Sleep(50);
  SetEvent(start);
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (HANDLE t : threads) CloseHandle(t);
  CloseHandle(start);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  for (const SpeedCaller& c : callers) {
    EXPECT_TRUE(std::regex_match(c.speed, std::regex("[1-9][0-9]*"))) << c.speed;
    EXPECT_EQ(c.priority_after, c.priority);
  }
}

TEST(Win32Processor, OverlappingSpeedMeasurementsPutThePrioritiesBack) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  ExpectOverlappingMeasurementsPutThePrioritiesBack({plugin.get()});
}

// A host that loads the same plug-in twice under two file names (a user who added a copy) has
// two copies of the DLL, each with its own statics: their measurements must take turns too.
TEST(Win32Processor, TwoCopiesOfTheDllInOneProcessPutThePriorityClassBack) {
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetFullPathNameW(L"quorvel.tbp", MAX_PATH, path, nullptr), 0u);
  std::wstring twin = path;
  // The last occurrence is replaced, so a folder of the same name earlier in the path stays as it
  // is. The 11 is the length of "quorvel.tbp".
  twin.replace(twin.rfind(L"quorvel.tbp"), 11, L"quorvel_twin.tbp");
  ASSERT_TRUE(CopyFileW(path, twin.c_str(), FALSE));
  std::string error;
  auto first = host::Plugin::Load(path, error);
  ASSERT_TRUE(first) << error;
  auto second = host::Plugin::Load(twin, error);
  ASSERT_TRUE(second) << error;
  // Confirms that the loader made two modules. If both paths led to one module, the statics would
  // be shared and the test would repeat the previous one.
  ASSERT_NE(first->module(), second->module());
  ExpectOverlappingMeasurementsPutThePrioritiesBack({first.get(), second.get()});
  // Both plug-ins are released before the copy is deleted, as Windows does not delete the file of
  // a loaded DLL.
  first.reset();
  second.reset();
  DeleteFileW(twin.c_str());
}

TEST(Win32SystemMacros, ThroughThePluginsExports) {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  char computer[16];
  // Sixteen bytes hold the longest name, 15 characters, and its NUL. On return the size no longer
  // counts the NUL, so it is the length of the name.
  DWORD size = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &size));
  EXPECT_EQ(plugin->Exec("QVXCOMPNAME", {}, {}).text, std::string(computer, size));
  MEMORYSTATUSEX mem{};
  // GlobalMemoryStatusEx fails unless the structure's size is filled in first.
  mem.dwLength = sizeof mem;
  ASSERT_TRUE(GlobalMemoryStatusEx(&mem));
  EXPECT_EQ(plugin->Exec("QVXMEMTPHYS", {}, {}).text,
            sysinfo::MegabytesText(mem.ullTotalPhys, '.'));
  // The address space of the plug-in's own edition, printed in full: 128 TiB for x64, at most
  // 4 GiB for x86.
  EXPECT_EQ(plugin->Exec("QVXMEMTVIRT", {}, {}).text,
            sysinfo::MegabytesText(mem.ullTotalVirtual, '.'));
  if (sizeof(void*) == 8) {
    // 1 << 40 is 1 TiB, far below the x64 figure but out of reach for x86, whose bound in the
    // other branch is 1 << 32, or 4 GiB.
    EXPECT_GT(mem.ullTotalVirtual, uint64_t{1} << 40);
  } else {
    EXPECT_LE(mem.ullTotalVirtual, uint64_t{1} << 32);
  }
  const auto raw = plugin->Exec("qvx_cpu", {}, {});
  EXPECT_TRUE(raw.answered);
  EXPECT_FALSE(raw.text.empty());
  // The measurement with its full half second, from a priority of the test's choosing.
  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS));
  ASSERT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
  const std::string speed = plugin->Exec("QVXCPUSPEED", {}, {}).text;
  EXPECT_TRUE(std::regex_match(speed, std::regex("[1-9][0-9]*"))) << speed;
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
  // Asked without a drive, the macro must answer with this request to name one.
  EXPECT_EQ(plugin->Exec("QVXDRVFREE", {}, {}).text, QVX_TEXT("задайте диск!"));
}

}  // namespace
}  // namespace qvx
