// The processor's identification instruction and the clock measured with its time-stamp
// counter.
#include <cpuid.h>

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

// Lifts the process to real-time and the thread to time-critical for its lifetime, and puts
// back what it found on every way out. The process's class is shared by every thread, so one
// measurement at a time holds it: one that began inside another would take the raised class for
// the one to put back.
class RaisedPriority {
 public:
  RaisedPriority()
      : hold_(&lock_),
        process_(GetCurrentProcess()),
        thread_(GetCurrentThread()),
        old_class_(GetPriorityClass(process_)),
        old_priority_(GetThreadPriority(thread_)) {
    SetPriorityClass(process_, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  }
  ~RaisedPriority() {
    SetThreadPriority(thread_, old_priority_);
    SetPriorityClass(process_, old_class_);
  }
  RaisedPriority(const RaisedPriority&) = delete;
  RaisedPriority& operator=(const RaisedPriority&) = delete;

 private:
  class Hold {
   public:
    explicit Hold(SRWLOCK* lock) : lock_(lock) { AcquireSRWLockExclusive(lock_); }
    ~Hold() { ReleaseSRWLockExclusive(lock_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SRWLOCK* lock_;
  };

  static SRWLOCK lock_;
  Hold hold_;  // first in, last out: taken before the priorities are read, released after
  HANDLE process_;
  HANDLE thread_;
  DWORD old_class_;
  int old_priority_;
};

SRWLOCK RaisedPriority::lock_ = SRWLOCK_INIT;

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
