// Loading the plug-in and calling its exports as a mail client does.
#include "qvxhost/plugin.hpp"

#include <algorithm>
#include <cstring>

namespace qvx {
namespace host {

// Turns a DLL's path into a Plugin object with its exports resolved, then calls through those
// pointers. Load first has ReasonNotToLoad inspect the file's attributes, headers and sizes, so
// that common failures get a plain explanation before LoadLibraryW is tried. After that the Plugin
// owns the module handle, and its destructor releases it, also when an export turns out to be
// missing. TakeText and Exec use the export table without null checks, relying on Load to return
// only objects whose table is full.
const char* const kExportNames[13] = {
    "TBP_Initialize",   "TBP_Finalize",  "TBP_GetName",    "TBP_GetVersion", "TBP_GetInfo",
    "TBP_GetMacroList", "TBP_GetStatus", "TBP_NeedConfig", "TBP_NeedCOM",    "TBP_Setup",
    "TBP_GetSpamScore", "TBP_FeedSpam",  "TBP_ExecMacro"};

namespace {

// Where a PE file's header begins; 0 when the bytes are no Windows executable.
size_t FileHeaderAt(const unsigned char* bytes, size_t size) {
  if (size < sizeof(IMAGE_DOS_HEADER)) return 0;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes);
  // e_lfanew is signed, so a negative offset must be refused before the cast to size_t makes it
  // huge.
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0) return 0;
  const size_t nt = static_cast<size_t>(dos->e_lfanew);
  if (nt + 4 + sizeof(IMAGE_FILE_HEADER) > size) return 0;
  if (std::memcmp(bytes + nt, "PE\0\0", 4) != 0) return 0;
  return nt + 4;
}

// The machine field of a PE file's header; 0 when the bytes are no Windows executable.
WORD MachineOf(const unsigned char* bytes, size_t size) {
  const size_t at = FileHeaderAt(bytes, size);
  return at == 0 ? 0 : reinterpret_cast<const IMAGE_FILE_HEADER*>(bytes + at)->Machine;
}

// The file size its sections' raw data reach; 0 when the section table lies beyond `size`.
uint64_t SizeTheSectionsNeed(const unsigned char* bytes, size_t size) {
  const size_t at = FileHeaderAt(bytes, size);
  if (at == 0) return 0;
  const auto* header = reinterpret_cast<const IMAGE_FILE_HEADER*>(bytes + at);
  // The section table follows the optional header, whose length varies between files, so the
  // header's own SizeOfOptionalHeader gives the distance.
  const size_t table = at + sizeof(IMAGE_FILE_HEADER) + header->SizeOfOptionalHeader;
  const size_t count = header->NumberOfSections;
  if (table + count * sizeof(IMAGE_SECTION_HEADER) > size) return 0;
  uint64_t end = 0;
  for (size_t k = 0; k < count; ++k) {
    IMAGE_SECTION_HEADER section;
    std::memcpy(&section, bytes + table + k * sizeof section, sizeof section);
    // Takes the furthest end of any section, as the table need not be in file order: raw data at
    // 1024 with 512 bytes needs a file of 1536. The sum is made in 64 bits because two 32-bit
    // fields could wrap.
    end = std::max<uint64_t>(end, uint64_t{section.PointerToRawData} + section.SizeOfRawData);
  }
  return end;
}

std::string MachineName(WORD machine) {
  switch (machine) {
    case IMAGE_FILE_MACHINE_I386:
      return "32-bit x86";
    case IMAGE_FILE_MACHINE_AMD64:
      return "64-bit x86-64";
    case IMAGE_FILE_MACHINE_ARM64:
      return "64-bit ARM";
    default:
      return "machine type " + std::to_string(machine);
  }
}

// Why the file at `path` cannot be this host's plug-in, in words; empty when nothing is seen
// wrong before loading it.
std::string ReasonNotToLoad(const std::wstring& path) {
  // Folders are tested before the open, because CreateFileW without backup semantics fails on a
  // folder and the answer would be a vague "cannot be opened".
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return "a folder, not a plug-in file";
  // Devices have no attributes under Wine, yet open.
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
               ? "no such file"
               : "the file cannot be opened";
  }
  // A device (NUL, /dev/null under Wine) opens like a file and reads as nothing.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return "a device, not a file";
  }
  LARGE_INTEGER file_size{};
  GetFileSizeEx(file, &file_size);
  // Only the first 4096 bytes are examined, so the PE header has to lie within them to be
  // recognised.
  unsigned char head[4096];
  DWORD size = 0;
  const BOOL read = ::ReadFile(file, head, sizeof head, &size, nullptr);
  CloseHandle(file);
  if (!read) return "the file cannot be read";
  if (file_size.QuadPart == 0) return "not a DLL: the file is empty";
  const WORD machine = MachineOf(head, size);
  if (machine == 0) return "not a DLL: the file holds no Windows executable header";
  // A result of 0, as when the section table reaches past the bytes read, can never exceed the
  // file size, so the truncation check then passes.
  const uint64_t needed = SizeTheSectionsNeed(head, size);
  if (needed > static_cast<uint64_t>(file_size.QuadPart))
    return "the file is cut short: " + std::to_string(file_size.QuadPart) +
           " bytes, where its sections need " + std::to_string(needed);
  // The module handle of the running program is the address of its mapped image, which starts with
  // the same headers as the file, so MachineOf can read it too.
  const auto* own = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const WORD own_machine = MachineOf(own, 4096);
  if (machine != own_machine)
    return "the wrong architecture: the plug-in is a " + MachineName(machine) +
           " DLL and this qvxhost is " + MachineName(own_machine);
  return std::string();
}

std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When FormatMessageW fails, n is 0 and the message stays empty, which leads to the bare
  // "Windows error N" below.
  std::wstring message(text != nullptr ? text : L"", n);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.pop_back();
  // The system's texts name the file as "%1", which this host does not fill in: the file's
  // name follows the message.
  for (size_t at; (at = message.find(L"%1")) != std::wstring::npos;)
    message.replace(at, 2, L"the file");
  std::string out;
  // Each UTF-16 unit outside ASCII becomes one "?", so a localised system message loses its
  // letters but keeps the error number.
  for (wchar_t c : message) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out.empty() ? "Windows error " + std::to_string(code)
                     : out + " (Windows error " + std::to_string(code) + ")";
}

}  // namespace

std::unique_ptr<Plugin> Plugin::Load(const std::wstring& path, std::string& error) {
  const std::string reason = ReasonNotToLoad(path);
  if (!reason.empty()) {
    error = "cannot load the plug-in: " + reason;
    return nullptr;
  }
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    // The code is read at once, since later system calls may overwrite it. ReasonNotToLoad has
    // already opened the file, so ERROR_MOD_NOT_FOUND here points to a dependency.
    const DWORD code = GetLastError();
    error =
        "cannot load the plug-in: " +
        (code == ERROR_MOD_NOT_FOUND ? std::string("a DLL it needs is missing (Windows error 126)")
                                     : SystemMessage(code));
    return nullptr;
  }
  // From here the unique_ptr owns the module, so the early returns below also unload the DLL.
  std::unique_ptr<Plugin> plugin(new Plugin);
  plugin->module_ = module;
  // The struct is filled as an array of pointers, so PluginExports must hold exactly thirteen
  // function pointers in the order of kExportNames. A field moved in one place only would call the
  // wrong function.
  FARPROC* slots = reinterpret_cast<FARPROC*>(&plugin->exports_);
  std::string missing;
  int found = 0;
  for (int i = 0; i < 13; ++i) {
    slots[i] = GetProcAddress(module, kExportNames[i]);
    if (slots[i] == nullptr) missing += std::string(missing.empty() ? "" : ", ") + kExportNames[i];
    found += slots[i] != nullptr;
  }
  if (found == 0) {
    error = "not a plug-in for this mail client: the DLL exports none of its TBP_ functions";
    return nullptr;
  }
  if (!missing.empty()) {
    error = "not a plug-in for this mail client: the DLL lacks the exports " + missing;
    return nullptr;
  }
  return plugin;
}

Plugin::~Plugin() {
  if (module_ != nullptr) FreeLibrary(module_);
}

// Asks for the length with a null buffer and -1, then fetches the bytes into a buffer of that
// size. The second call's count decides the final length, and zero or a negative count from either
// call gives an empty string.
std::string Plugin::TakeText(int32_t(__stdcall* get)(char*, int32_t)) {
  const int32_t length = get(nullptr, -1);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  const int32_t n = get(&text[0], length);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

MacroAnswer Plugin::Exec(const std::string& name, const std::vector<std::string>& args,
                         const std::map<int32_t, std::string>& message) const {
  HostProvider data, params;
  data.data = message;
  params.items = args;
  // The macro's return value is an id, not the text: the text is looked up among the writes
  // recorded by `data`. Both providers are locals, so their interfaces are valid only during this
  // call.
  const int32_t result = exports_.ExecMacro(name.data(), static_cast<int32_t>(name.size()),
                                            data.Interface(), params.Interface());
  MacroAnswer answer;
  // -2 leaves the answer marked as unanswered; any other result counts as answered, even with no
  // matching write.
  if (result == -2) return answer;
  answer.answered = true;
  // There is no break, so the last write to the returned id wins.
  for (const HostWrite& w : data.writes)
    if (w.id == result) answer.text = w.text;
  return answer;
}

}  // namespace host
}  // namespace qvx
