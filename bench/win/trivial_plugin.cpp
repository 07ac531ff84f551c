// A plug-in that does nothing but answer one macro, importing the same system DLLs as the real
// one: the benchmark's yardstick for load time, since loading is dominated by the imports.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <winsock2.h>

#include <cstdint>
#include <cstdlib>

#include "contract/host_contract.hpp"

namespace {

// One function of each DLL the real plug-in imports, kept so that the import stays.
__attribute__((used)) void* const kImports[] = {reinterpret_cast<void*>(&RegCloseKey),
                                                reinterpret_cast<void*>(&InitCommonControlsEx),
                                                reinterpret_cast<void*>(&GetStockObject),
                                                reinterpret_cast<void*>(&GetTickCount),
                                                reinterpret_cast<void*>(&SHGetFolderPathW),
                                                reinterpret_cast<void*>(&GetSystemMetrics),
                                                reinterpret_cast<void*>(&GetFileVersionInfoSizeW),
                                                reinterpret_cast<void*>(&WSAGetLastError),
                                                reinterpret_cast<void*>(&std::free)};

}  // namespace

extern "C" __declspec(dllexport) int32_t
    __stdcall TBP_ExecMacro(const char*, int32_t, qvx::ITBPDataProvider* data,
                            qvx::ITBPDataProvider*) {
  data->WriteItem(qvx::kResultId, "1.0", 3);
  return qvx::kResultId;
}
