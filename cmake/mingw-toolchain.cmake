# The MinGW-w64 toolchain of both editions and both thread models, chosen by two cache variables:
#   QVX_EDITION        x86 (i686, 32-bit) or x64 (x86_64)
#   QVX_MINGW_THREADS  posix (the default): std::mutex and std::thread, which GoogleTest and the
#                      test programs need, with the winpthreads runtime linked in;
#                      win32: no winpthreads runtime, so a DLL built with it keeps no record of
#                      the threads that load it (the plug-in's own configuration)
# CMakePresets.json sets them for the tests' configurations; cmake/windows_tests.cmake for the
# plug-in's.
set(QVX_EDITION "" CACHE STRING "The Windows edition to build: x86 or x64")
set(QVX_MINGW_THREADS posix CACHE STRING "The MinGW-w64 compilers' thread model: posix or win32")
if(QVX_EDITION STREQUAL "x86")
  set(QVX_MINGW_ARCH i686)
elseif(QVX_EDITION STREQUAL "x64")
  set(QVX_MINGW_ARCH x86_64)
else()
  message(FATAL_ERROR "QVX_EDITION must be x86 or x64, not '${QVX_EDITION}'")
endif()
if(NOT QVX_MINGW_THREADS MATCHES "^(posix|win32)$")
  message(FATAL_ERROR "QVX_MINGW_THREADS must be posix or win32, not '${QVX_MINGW_THREADS}'")
endif()
# The compiler checks configure projects of their own, which read this file again.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QVX_EDITION QVX_MINGW_THREADS)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QVX_MINGW_ARCH})
set(CMAKE_C_COMPILER ${QVX_MINGW_ARCH}-w64-mingw32-gcc-${QVX_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${QVX_MINGW_ARCH}-w64-mingw32-g++-${QVX_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${QVX_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QVX_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(QVX_EDITION STREQUAL "x86")
  # The 32-bit DLL requires SSE2, which every processor Windows 7 runs on has; its floating
  # point runs in SSE registers instead of the x87 stack. (x86-64 has both by definition.)
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()
