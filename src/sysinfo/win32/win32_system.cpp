// The Windows implementation of the system queries.
#include <windows.h>

#include "sysinfo/system.hpp"

namespace qvx {
namespace sysinfo {
namespace {

class Win32System : public System {};

}  // namespace

std::unique_ptr<System> MakeSystem() { return std::make_unique<Win32System>(); }

}  // namespace sysinfo
}  // namespace qvx
