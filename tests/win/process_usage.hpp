// What a test reads of its own process to tell that the plug-in left nothing behind.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qvx {
namespace testing {

// The committed private memory of the process, added up region by region: the same figure as
// the private bytes the system reports, and readable under Wine, which leaves that field 0.
inline size_t PrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION mbi;
  for (char* p = nullptr; VirtualQuery(p, &mbi, sizeof mbi) == sizeof mbi;
       p = static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += mbi.RegionSize;
    if (static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize < p) break;
  }
  return total;
}

// The value of the next handle the process is given. Handles are handed out lowest free slot
// first, so a handle left open by a macro pushes it up; Wine's GetProcessHandleCount says 0.
inline uintptr_t NextHandle() {
  HANDLE h = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(h);
  return reinterpret_cast<uintptr_t>(h);
}

}  // namespace testing
}  // namespace qvx
