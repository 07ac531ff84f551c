// The processor identification built from the answers of the identification instruction, kept
// apart from the instruction itself so that any processor's answers can be tried.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "contract/system.hpp"

namespace qvx {
namespace sysinfo {

// EAX, EBX, ECX and EDX as the instruction leaves them for one function number.
using CpuidRegisters = std::array<uint32_t, 4>;
using CpuidQuery = std::function<CpuidRegisters(uint32_t function)>;

ProcessorIdentity IdentifyProcessor(const CpuidQuery& cpuid);

}  // namespace sysinfo
}  // namespace qvx
