// The handler std::terminate falls back on, replaced by a plain abort. libstdc++'s own prints
// the exception's demangled type and so links the whole demangler into the DLL; no exception
// leaves an export, and a DLL has no console to print to anyway.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
