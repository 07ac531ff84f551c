# The plug-in's configuration of a Windows edition: quorvel.tbp, and two variants of it for the
# Windows tests. Built with the win32-thread compilers: the posix ones link the winpthreads
# runtime, whose record of the thread that loads the DLL stays behind on every unload (a thread
# handle and an event each time). The tests' configuration (cmake/windows_tests.cmake) builds
# this one in its plugin/ folder.
include(cmake/windows_common.cmake)

string(REPLACE "." "," QVX_VERSION_COMMAS ${PROJECT_VERSION})
set(QVX_FILE_VERSION ${PROJECT_VERSION})
configure_file(src/plugin/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)

# One export list for both editions: src/plugin/quorvel.def carries the 32-bit stdcall
# decorations. The 32-bit list exports each undecorated name as an alias of the decorated
# symbol (TBP_FeedSpam = TBP_FeedSpam@12), so that a wrong argument size names no symbol and
# fails the link; a bare decorated entry would not, as --kill-at matches it by its undecorated
# name. x64 has one calling convention and no decorations: its list drops them.
file(READ ${CMAKE_SOURCE_DIR}/src/plugin/quorvel.def QVX_DEF)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  string(REGEX REPLACE "@[0-9]+" "" QVX_DEF "${QVX_DEF}")
else()
  string(REGEX REPLACE "([A-Za-z_]+)@([0-9]+)" "\\1 = \\1@\\2" QVX_DEF "${QVX_DEF}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/quorvel.def CONTENT "${QVX_DEF}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS src/plugin/quorvel.def)

# What only the DLL holds: its entry point, which gives back on unload what the static runtime
# took while the DLL was loaded. The runtime's CreateSemaphoreW and CloseHandle go through
# src/plugin/win32/dll/runtime_semaphores.cpp, which closes the semaphores the runtime leaves
# open once the runtime's own unload is done.
file(GLOB QVX_DLL_SOURCES CONFIGURE_DEPENDS src/plugin/win32/dll/*.cpp)
add_library(qvx_dll_objects OBJECT ${QVX_DLL_SOURCES})
qvx_options(qvx_dll_objects)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QVX_DLL_LINK_OPTIONS -Wl,--wrap=__imp_CreateSemaphoreW -Wl,--wrap=__imp_CloseHandle
                           -Wl,-e,QvxDllEntry)
else()
  set(QVX_DLL_LINK_OPTIONS -Wl,--wrap=_imp__CreateSemaphoreW@16 -Wl,--wrap=_imp__CloseHandle@4
                           -Wl,-e,_QvxDllEntry@12)
endif()

# A fixed preferred address for each edition: ld would derive one from the output path, so that
# two folders gave two DLLs, and the one it picked for x86 could overlap Wine's own gdi32.dll and
# have the DLL relocated at every load. Both lie where neither Windows nor Wine puts a system DLL:
# x86 below the range Windows randomises system DLLs into (0x50000000-0x78000000) and in the gap
# between Wine's 32-bit DLLs (0x10074000-0x61500000); x64 above the last of Wine's 64-bit DLLs
# (0x3BB661000) and far below Windows' (0x7FF800000000). ASLR and NX stay on (ld's defaults).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QVX_IMAGE_BASE 0x480000000)
else()
  set(QVX_IMAGE_BASE 0x48000000)
endif()

set(QVX_PLUGIN_DIR ${QVX_PLUGIN_OUTPUT_DIR})
if(NOT QVX_PLUGIN_DIR)
  set(QVX_PLUGIN_DIR ${CMAKE_BINARY_DIR})
endif()

function(qvx_plugin target folder)
  add_library(${target} SHARED $<TARGET_OBJECTS:qvx_objects> $<TARGET_OBJECTS:qvx_dll_objects>
              ${CMAKE_BINARY_DIR}/quorvel.def ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".tbp" OUTPUT_NAME quorvel
                        RUNTIME_OUTPUT_DIRECTORY ${QVX_PLUGIN_DIR}/${folder}
                        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/implib/${target})
  # Undecorated export names; unused code dropped and symbols stripped from the shipped file.
  target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--gc-sections -s
                      -Wl,--image-base=${QVX_IMAGE_BASE} ${QVX_DLL_LINK_OPTIONS})
  target_link_libraries(${target} PRIVATE ${QVX_SYSTEM_LIBS})
endfunction()
qvx_plugin(quorvel "" ${CMAKE_BINARY_DIR}/version.rc)

# Two more builds of the same plug-in for the Windows tests: one with another version in its
# resource, loaded from a folder of its own, shows that the plug-in reads its own file; one
# without a version resource shows the defaults.
set(QVX_FILE_VERSION 9.8.7.6)
set(QVX_VERSION_COMMAS 9,8,7,6)
configure_file(src/plugin/version.rc.in ${CMAKE_BINARY_DIR}/version_other.rc @ONLY)
qvx_plugin(quorvel_other other ${CMAKE_BINARY_DIR}/version_other.rc)
qvx_plugin(quorvel_bare bare)

# A plug-in that answers one macro and imports the same system DLLs, built by the same compilers:
# the yardstick for the benchmark's load time.
add_library(trivial_plugin SHARED bench/win/trivial_plugin.cpp)
qvx_options(trivial_plugin)
set_target_properties(trivial_plugin PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${QVX_PLUGIN_DIR})
target_link_options(trivial_plugin PRIVATE -Wl,--kill-at -s)
target_link_libraries(trivial_plugin PRIVATE ${QVX_SYSTEM_LIBS})
