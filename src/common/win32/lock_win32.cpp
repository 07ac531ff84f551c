// The lock on Windows: a slim reader/writer lock, taken exclusively. Under Wine a critical section
// costs less uncontended (16 ns against 27 ns a lock and release) but waits through the server:
// eight threads counting at once took 20 to 50 seconds for what this lock does in under one.
#include <windows.h>

#include <new>

#include "common/lock.hpp"

namespace qvx {

namespace {
SRWLOCK* Slim(unsigned char* state) { return std::launder(reinterpret_cast<SRWLOCK*>(state)); }
}  // namespace

Lock::Lock() {
  static_assert(sizeof(SRWLOCK) <= sizeof(state_) && alignof(SRWLOCK) <= 8,
                "the slim lock fits the lock's room");
  InitializeSRWLock(new (state_) SRWLOCK);
}
Lock::~Lock() = default;
// The try first: under Wine the acquire costs more than the try even on a free lock (44 ns
// against 27 ns a lock and release), and a free lock is what one counting thread finds.
void Lock::Acquire() {
  if (!TryAcquireSRWLockExclusive(Slim(state_))) AcquireSRWLockExclusive(Slim(state_));
}
void Lock::Release() { ReleaseSRWLockExclusive(Slim(state_)); }

}  // namespace qvx
