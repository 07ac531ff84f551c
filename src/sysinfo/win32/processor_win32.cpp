// The processor's identification instruction and the clock measured with its time-stamp
// counter.
#include <cpuid.h>

#include <string>

#include "sysinfo/processor_identity.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// The compiler's intrinsic, so that one source serves the 32-bit and the 64-bit processor
// (every x86-64 processor has the instruction; on i686 the plug-in's minimum has it too).
CpuidRegisters Cpuid(uint32_t function) {
  uint32_t a, b, c, d;
  __cpuid_count(function, 0, a, b, c, d);
  return {a, b, c, d};
}

// One measurement at a time in the whole process: the priority class is shared by every thread,
// and a measurement that began inside another would take the raised class for the one to put
// back. A lock of the DLL's own would not do, as a host may load two copies of the plug-in under
// two file names; the mutex is named for the process, so every copy in it finds the same one.
// The digits are written by hand: std::to_wstring would bring the C runtime's wide printf, 13 KB
// of the DLL.
std::wstring MutexName(DWORD process) {
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + process % 10));
    process /= 10;
  } while (process != 0);
  return L"Local\\QuorvelCpuSpeed." + digits;
}

class ProcessWideHold {
 public:
  ProcessWideHold() {
    mutex_ = CreateMutexW(nullptr, FALSE, MutexName(GetCurrentProcessId()).c_str());
    if (mutex_ != nullptr) {
      const DWORD wait = WaitForSingleObject(mutex_, INFINITE);
      // Left by a thread that ended inside a measurement, the mutex is still ours to take.
      held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
  }
  ~ProcessWideHold() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  ProcessWideHold(const ProcessWideHold&) = delete;
  ProcessWideHold& operator=(const ProcessWideHold&) = delete;

  bool held() const { return held_; }

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

// Lifts the process to real-time and the thread to time-critical for its lifetime, and puts
// back what it found on every way out; only while it holds the process-wide guard, so that
// without one (the mutex cannot be made) the clock is measured at the priority it finds.
class RaisedPriority {
 public:
  RaisedPriority()
      : process_(GetCurrentProcess()),
        thread_(GetCurrentThread()),
        old_class_(GetPriorityClass(process_)),
        old_priority_(GetThreadPriority(thread_)) {
    if (!hold_.held()) return;
    SetPriorityClass(process_, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  }
  ~RaisedPriority() {
    if (!hold_.held()) return;
    SetThreadPriority(thread_, old_priority_);
    SetPriorityClass(process_, old_class_);
  }
  RaisedPriority(const RaisedPriority&) = delete;
  RaisedPriority& operator=(const RaisedPriority&) = delete;

 private:
  // First in, last out: taken before the priorities are read, released after they are back.
  ProcessWideHold hold_;
  HANDLE process_;
  HANDLE thread_;
  DWORD old_class_;
  int old_priority_;
};

}  // namespace

ProcessorIdentity Win32System::Processor() { return IdentifyProcessor(&Cpuid); }

double Win32System::MeasureMegahertz() {
  uint64_t t1, t2;
  {
    RaisedPriority raised;
    Sleep(10);
    t1 = __builtin_ia32_rdtsc();
    Sleep(sleep_ms_);
    t2 = __builtin_ia32_rdtsc();
  }
  return static_cast<double>(t2 - t1) / (static_cast<double>(sleep_ms_) * 1000);
}

uint64_t Win32System::UptimeMilliseconds() { return GetTickCount64(); }

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
