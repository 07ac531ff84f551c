# Cross-builds for 64-bit Windows with the posix-thread MinGW-w64 compilers.
# The posix thread model gives std::mutex and std::thread, which GoogleTest and the test programs
# need; it links the winpthreads runtime.
set(QVX_MINGW_ARCH x86_64)
set(QVX_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
