// A lock for short steps shared by the host's threads: a slim reader/writer lock in the plug-in
// (no handle, nothing to give back), std::mutex natively. Not to be taken again by the thread
// that holds it.
#pragma once

namespace qvx {

class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void Acquire();
  void Release();

 private:
  // The platform's lock itself, made in place.
  alignas(8) unsigned char state_[48];
};

// Holds a lock for its own lifetime, released on every way out.
class Hold {
 public:
  explicit Hold(Lock& lock) : lock_(lock) { lock_.Acquire(); }
  ~Hold() { lock_.Release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  Lock& lock_;
};

}  // namespace qvx
