// Host addresses through Windows Sockets, the computer and user names, and the running
// processes from a process snapshot. Names and paths are read in UTF-16 and converted to code
// page 1251, so that a Cyrillic one reads right whatever the system's ANSI code page.

// Windows Sockets before <windows.h>, and the headers that need <windows.h> after it.
// clang-format off
#include <winsock2.h>
#include "sysinfo/win32/win32_system.hpp"
#include <lmcons.h>
#include <tlhelp32.h>
// clang-format on

#include <cstring>
#include <cwchar>

#include "common/win32/cp1251_wide.hpp"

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
// be up to 32,767 characters); the bare name when the process cannot be asked.
std::string ImagePath(const PROCESSENTRY32W& entry) {
  constexpr DWORD kMaxRoom = DWORD{1} << 15;
  if (entry.th32ProcessID != 0) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (process) {
      std::wstring path;
      bool found = false;
      for (DWORD room = MAX_PATH; room <= kMaxRoom; room *= 2) {
        path.resize(room);
        DWORD size = room;
        if (QueryFullProcessImageNameW(process, 0, &path[0], &size)) {
          found = size > 0 && size < room;
          path.resize(size);
          break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
      }
      CloseHandle(process);
      if (found) return Cp1251FromWide(path);
    }
  }
  return Cp1251FromWide(std::wstring_view(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH)));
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

// Room for 15 characters and the NUL, as the name's 16-byte buffer has: every character is one
// byte in code page 1251, so the same names fit.
std::optional<std::string> Win32System::ComputerName() {
  wchar_t name[16];
  DWORD size = 16;
  if (!GetComputerNameW(name, &size) || size >= 16) return std::nullopt;
  return Cp1251FromWide(std::wstring_view(name, size));
}

std::optional<std::string> Win32System::UserName() {
  wchar_t name[UNLEN + 1];
  DWORD size = UNLEN + 1;
  if (!GetUserNameW(name, &size) || size == 0 || size > UNLEN + 1) return std::nullopt;
  return Cp1251FromWide(std::wstring_view(name, wcsnlen(name, size)));
}

std::optional<std::vector<std::string>> Win32System::Processes() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::string> list;
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof entry;
  if (!Process32FirstW(snapshot, &entry)) {
    CloseHandle(snapshot);
    return std::nullopt;
  }
  do {
    list.push_back(ImagePath(entry));
    entry.dwSize = sizeof entry;
  } while (Process32NextW(snapshot, &entry));
  CloseHandle(snapshot);
  return list;
}

}  // namespace win32
}  // namespace sysinfo
}  // namespace qvx
