// Reads the export names and imported DLL names straight from a PE file's tables, so that the
// tests see what the loader and the host will see.
#pragma once

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qvx {
namespace testing {

struct PeTables {
  bool ok = false;
  WORD machine = 0;  // IMAGE_FILE_MACHINE_I386 or IMAGE_FILE_MACHINE_AMD64
  bool pe32_plus = false;
  std::vector<std::string> exports;
  std::vector<std::string> imports;
};

inline PeTables ReadPeTables(const std::string& path) {
  PeTables t;
  std::ifstream f(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto at = [&b](size_t off, size_t n) { return off + n <= b.size() ? &b[off] : nullptr; };
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return t;
  // The headers of both editions agree up to the optional header's magic; the data directories
  // sit at different offsets in the 32-bit and the 64-bit optional header.
  auto nt =
      reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS64)));
  if (!nt || nt->Signature != IMAGE_NT_SIGNATURE) return t;
  t.machine = nt->FileHeader.Machine;
  const IMAGE_DATA_DIRECTORY* dirs = nullptr;
  if (nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    t.pe32_plus = true;
    dirs = nt->OptionalHeader.DataDirectory;
  } else if (nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    dirs = reinterpret_cast<const IMAGE_NT_HEADERS32*>(nt)->OptionalHeader.DataDirectory;
  } else {
    return t;
  }
  auto sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      reinterpret_cast<const char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
  auto offset = [&](DWORD rva) -> size_t {
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const auto& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return static_cast<size_t>(-1);
  };
  auto str = [&](DWORD rva) {
    size_t off = offset(rva);
    return off < b.size() ? std::string(&b[off]) : std::string();
  };
  if (dirs[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress) {
    auto ed = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(at(
        offset(dirs[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress), sizeof(IMAGE_EXPORT_DIRECTORY)));
    if (!ed) return t;
    auto names =
        reinterpret_cast<const DWORD*>(at(offset(ed->AddressOfNames), 4 * ed->NumberOfNames));
    for (DWORD i = 0; names && i < ed->NumberOfNames; ++i) t.exports.push_back(str(names[i]));
  }
  if (dirs[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress) {
    size_t off = offset(dirs[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    for (;; off += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
          at(off, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
      if (!d || d->Name == 0) break;
      t.imports.push_back(str(d->Name));
    }
  }
  t.ok = true;
  return t;
}

}  // namespace testing
}  // namespace qvx
