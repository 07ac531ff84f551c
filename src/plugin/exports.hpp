// The thirteen functions the host looks up by name. Each is thin and lets no failure out.
#pragma once

#include <cstdint>

#include "contract/host_contract.hpp"

#if defined(_WIN32)
// Gives the plug-in its C-linkage entry points, through which only integers, character buffers, a
// callback and host interface pointers pass. On Windows the macro also places each function in the
// module's export table; elsewhere C linkage alone is enough for a program that links them
// directly.
#define QVX_EXPORT extern "C" __declspec(dllexport)
#else
#define QVX_EXPORT extern "C"
#endif

QVX_EXPORT void QVX_STDCALL TBP_Initialize();
QVX_EXPORT void QVX_STDCALL TBP_Finalize();
// The text getters answer 0 when making the text or handing it over throws.
QVX_EXPORT int32_t QVX_STDCALL TBP_GetName(char* buffer, int32_t length);
QVX_EXPORT int32_t QVX_STDCALL TBP_GetVersion(char* buffer, int32_t length);
QVX_EXPORT int32_t QVX_STDCALL TBP_GetInfo(char* buffer, int32_t length);
QVX_EXPORT int32_t QVX_STDCALL TBP_GetMacroList(char* buffer, int32_t length);
QVX_EXPORT int32_t QVX_STDCALL TBP_GetStatus();
QVX_EXPORT int32_t QVX_STDCALL TBP_NeedConfig();
QVX_EXPORT int32_t QVX_STDCALL TBP_NeedCOM();
QVX_EXPORT int32_t QVX_STDCALL TBP_Setup();
// Counts the message for the statistics; the answer is -1 whether or not counting succeeded.
QVX_EXPORT int32_t QVX_STDCALL TBP_GetSpamScore(intptr_t message,
                                                qvx::MessageDataCallback callback);
QVX_EXPORT int32_t QVX_STDCALL TBP_FeedSpam(int32_t a, int32_t b, int32_t c);
QVX_EXPORT int32_t QVX_STDCALL TBP_ExecMacro(const char* name, int32_t name_length,
                                             qvx::ITBPDataProvider* data,
                                             qvx::ITBPDataProvider* params);
