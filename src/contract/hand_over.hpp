// Handing a text to the host's buffer: the host asks for the length first, then for the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvx {

// Whether `length` bytes at `buffer` may be written; the Windows build asks the memory manager.
using WritableProbe = bool (*)(void* buffer, size_t length);

// The text's length for a null buffer or a negative length; otherwise the count of bytes copied
// (no terminating zero), or 0 when the buffer cannot be written.
int32_t HandOverText(std::string_view text, char* buffer, int32_t length, WritableProbe probe);

}  // namespace qvx
