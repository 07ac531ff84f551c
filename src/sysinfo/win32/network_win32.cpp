// Host addresses through Windows Sockets, the computer and user names, and the running
// processes from a process snapshot.

// Windows Sockets before <windows.h>, and the headers that need <windows.h> after it.
// clang-format off
#include <winsock2.h>
#include "sysinfo/win32/win32_system.hpp"
#include <lmcons.h>
#include <tlhelp32.h>
// clang-format on

#include <cstring>

namespace qvx {
namespace sysinfo {
namespace win32 {
namespace {

// The first IPv4 address of the named host, or nullopt.
std::optional<std::string> FirstAddress(const char* name) {
  const hostent* entry = gethostbyname(name);
  if (!entry || entry->h_addrtype != AF_INET || entry->h_length != 4 || !entry->h_addr_list ||
      !entry->h_addr_list[0])
    return std::nullopt;
  in_addr address;
  std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  const char* text = inet_ntoa(address);
  if (!text) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> OwnHostName() {
  char name[256] = {};
  if (gethostname(name, 255) != 0) return std::nullopt;
  return std::string(name);
}

// The process's full image path, read into room that doubles until the path fits (a path may
// be up to 32,767 characters, each up to two bytes in the code page); the bare name when the
// process cannot be asked.
std::string ImagePath(const PROCESSENTRY32& entry) {
  constexpr DWORD kMaxRoom = DWORD{1} << 17;
  if (entry.th32ProcessID != 0) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (process) {
      std::string path;
      bool found = false;
      for (DWORD room = MAX_PATH * 4; room <= kMaxRoom; room *= 2) {
        path.resize(room);
        DWORD size = room;
        if (QueryFullProcessImageNameA(process, 0, &path[0], &size)) {
          found = size > 0 && size < room;
          path.resize(size);
          break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
      }
      CloseHandle(process);
      if (found) return path;
    }
  }
  return std::string(entry.szExeFile);
}

}  // namespace

std::optional<std::string> Win32System::OwnAddress() {
  // The host process has started Windows Sockets, or both calls fail.
  const std::optional<std::string> name = OwnHostName();
  if (!name) return std::nullopt;
  return FirstAddress(name->c_str());
}

std::string Win32System::LookUpAddress(const std::string& host) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return std::string();
  std::optional<std::string> address;
  const std::optional<std::string> name = host.empty() ? OwnHostName() : host;
  if (name) address = FirstAddress(name->c_str());
  WSACleanup();
  return address.value_or(std::string());
}

std::optional<std::string> Win32System::ComputerName() {
  char name[16];
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size) || size >= sizeof name) return std::nullopt;
  return std::string(name, size);
}

std::optional<std::string> Win32System::UserName() {
  char name[UNLEN + 1];
  DWORD size = sizeof name;
  if (!GetUserNameA(name, &size) || size == 0 || size > sizeof name) return std::nullopt;
  return std::string(name, strnlen(name, size));
}

std::optional<std::vector<std::string>> Win32System::Processes() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::string> list;
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  if (!Process32First(snapshot, &entry)) {
    CloseHandle(snapshot);
    return std::nullopt;
  }
  do {
    list.push_back(ImagePath(entry));
    entry.dwSize = sizeof entry;
  } while (Process32Next(snapshot, &entry));
  CloseHandle(snapshot);
  return list;
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
