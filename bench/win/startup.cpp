// The plug-in's footprint as a host meets it: the file's size, the DLLs it imports, and the time
// from LoadLibrary to the first answered TBP_ExecMacro (fresh loads, the best and the median).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qvxhost/host_provider.hpp"
#include "win/pe_file.hpp"

// Prints the file's size and imports, then times 25 rounds of load, lookup and one call, and sums
// them up. The clock stops before FreeLibrary, so unloading is not counted. A missing file, a
// failed load or an unexpected result ends the run with code 1 before any timing is printed.
int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "quorvel.tbp";
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &fa)) {
    std::fprintf(stderr, "startup: cannot find %s\n", path);
    return 1;
  }
  std::printf("%s edition, quorvel.tbp size: %lu bytes\n", sizeof(void*) == 8 ? "x64" : "x86",
              static_cast<unsigned long>(fa.nFileSizeLow));
  qvx::testing::PeTables pe = qvx::testing::ReadPeTables(path);
  std::string imports;
  for (const auto& name : pe.imports) imports += (imports.empty() ? "" : ", ") + name;
  std::printf("imports: %s\n", imports.c_str());

  using Exec = int32_t(__stdcall*)(const char*, int32_t, void*, void*);
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  std::vector<double> ms;
  for (int run = 0; run < 25; ++run) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    HMODULE m = LoadLibraryA(path);
    if (m == nullptr) return 1;
    auto exec = reinterpret_cast<Exec>(reinterpret_cast<void*>(GetProcAddress(m, "TBP_ExecMacro")));
    qvx::host::HostProvider data, params;
    const int32_t r = exec("QVXSVER", 7, data.Interface(), params.Interface());
    QueryPerformanceCounter(&t1);
    // Drops the module before the next round; otherwise LoadLibraryA would only raise its
    // reference count and later rounds would time no real load.
    FreeLibrary(m);
    if (r != 118999) return 1;
    // Ticks to milliseconds: at 10,000,000 ticks a second, a difference of 25,000 is 2.5 ms.
    ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                 static_cast<double>(freq.QuadPart));
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "LoadLibrary to first answered TBP_ExecMacro: best %.2f ms, median %.2f ms (%zu loads)\n",
      ms.front(), ms[ms.size() / 2], ms.size());
  return 0;
}
