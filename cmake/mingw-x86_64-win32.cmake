# Cross-builds for 64-bit Windows with the win32-thread MinGW-w64 compilers.
# The win32 thread model links no winpthreads runtime, so a DLL built with it keeps no record
# of the threads that load it.
set(QVX_MINGW_ARCH x86_64)
set(QVX_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
