// What a test reads of its own process to tell that the plug-in left nothing behind.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// The process's open handles counted by object type ("Semaphore", "Event", "Key" ...). Wine's
// GetProcessHandleCount says 0 and a handle left open need not move the next free value, so the
// handles are listed from the system's handle table and each one's type asked of the object.
using HandleCounts = std::map<std::wstring, int>;

inline HandleCounts HandlesByType() {
  struct Entry {  // SYSTEM_HANDLE_TABLE_ENTRY_INFO_EX
    void* object;
    ULONG_PTR process_id;
    ULONG_PTR handle;
    ULONG access;
    USHORT back_trace;
    USHORT type_index;
    ULONG attributes;
    ULONG reserved;
  };
  struct Table {  // SYSTEM_HANDLE_INFORMATION_EX
    ULONG_PTR count;
    ULONG_PTR reserved;
    Entry entries[1];
  };
  using QuerySystem = NTSTATUS(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  using QueryObject = NTSTATUS(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto query_system = reinterpret_cast<QuerySystem>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
  const auto query_object = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryObject")));
  const ULONG kExtendedHandleInformation = 64, kObjectTypeInformation = 2;
  const NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
  HandleCounts counts;
  std::vector<ULONG_PTR> table(1 << 16);
  NTSTATUS status;
  for (;;) {
    ULONG needed = 0;
    const ULONG bytes = static_cast<ULONG>(table.size() * sizeof(ULONG_PTR));
    status = query_system(kExtendedHandleInformation, table.data(), bytes, &needed);
    if (status != kLengthMismatch) break;
    table.resize(table.size() * 2 + needed / sizeof(ULONG_PTR));
  }
  if (status != 0) {
    counts[L"<handle table unreadable>"] = 1;
    return counts;
  }
  const Table& t = *reinterpret_cast<const Table*>(table.data());
  const ULONG_PTR self = GetCurrentProcessId();
  for (ULONG_PTR i = 0; i < t.count; ++i) {
    if (t.entries[i].process_id != self) continue;
    alignas(8) unsigned char info[1024];
    ULONG length = 0;
    const HANDLE h = reinterpret_cast<HANDLE>(t.entries[i].handle);
    if (query_object(h, kObjectTypeInformation, info, sizeof info, &length) != 0) {
      ++counts[L"<unknown>"];
      continue;
    }
    const auto& name = *reinterpret_cast<const UNICODE_STRING*>(info);
    ++counts[std::wstring(name.Buffer, name.Length / sizeof(wchar_t))];
  }
  return counts;
}

// "Semaphore +1000, Event -1": what changed between two counts, empty when nothing did.
inline std::string HandleChange(const HandleCounts& before, const HandleCounts& after) {
  HandleCounts change;
  for (const auto& [type, n] : after) change[type] += n;
  for (const auto& [type, n] : before) change[type] -= n;
  std::string text;
  for (const auto& [type, n] : change) {
    if (n == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(type.begin(), type.end()) + (n > 0 ? " +" : " ") + std::to_string(n);
  }
  return text;
}

inline int HandleTotal(const HandleCounts& counts) {
  int total = 0;
  for (const auto& entry : counts) total += entry.second;
  return total;
}

}  // namespace testing
}  // namespace qvx
