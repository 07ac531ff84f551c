// The lock of the native build: a std::mutex.
#include <mutex>
#include <new>

#include "common/lock.hpp"

namespace qvx {

namespace {
std::mutex& Mutex(unsigned char* state) {
  return *std::launder(reinterpret_cast<std::mutex*>(state));
}
}  // namespace

Lock::Lock() {
  static_assert(sizeof(std::mutex) <= sizeof(state_) && alignof(std::mutex) <= 8,
                "the mutex fits the lock's room");
  new (state_) std::mutex;
}
Lock::~Lock() { Mutex(state_).~mutex(); }
void Lock::Acquire() { Mutex(state_).lock(); }
void Lock::Release() { Mutex(state_).unlock(); }

}  // namespace qvx
