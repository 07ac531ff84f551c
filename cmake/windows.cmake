# The Windows build: the plug-in DLL, the stand-in host and the Windows tests, all statically
# linked so that they import system DLLs only.
add_link_options(-static -static-libgcc -static-libstdc++)
# The same commit gives the same bytes from any folder at any time: no build folder in the
# objects (assertions, debug records), no link time in the PE header.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(-Wl,--no-insert-timestamp)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
add_compile_options(-ffunction-sections -fdata-sections)
# Small by default, fast where the time goes: the text operations and the line rule at -O2 (-Os
# halves the speed of the text code), without the padding that aligned code would add.
# Whole-program optimisation across all of it.
add_compile_options(-Os -flto=auto)
add_link_options(-Os -flto=auto -flto-partition=one)
file(GLOB QVX_HOT_SOURCES CONFIGURE_DEPENDS src/text/*.cpp src/common/lines.cpp)
list(FILTER QVX_HOT_SOURCES EXCLUDE REGEX "_macros\\.cpp$")
set_source_files_properties(${QVX_HOT_SOURCES} PROPERTIES COMPILE_OPTIONS "-O2;-fno-align-functions;-fno-align-jumps;-fno-align-loops;-fno-align-labels;-fno-tree-vectorize")

file(GLOB QVX_WIN32_SOURCES CONFIGURE_DEPENDS src/*/win32/*.cpp)
add_library(qvx_objects OBJECT ${QVX_CORE_SOURCES} ${QVX_WIN32_SOURCES})
qvx_options(qvx_objects)
# The product asks no object for its type; its classes carry no type names.
target_compile_options(qvx_objects PRIVATE -fno-rtti)
set(QVX_SYSTEM_LIBS version advapi32 user32 gdi32 shell32 ws2_32 comctl32 ole32 uuid)

# Each edition is two configurations. The plug-in is built with the win32-thread compilers: the
# posix ones link the winpthreads runtime, whose record of the thread that loads the DLL stays
# behind on every unload (a thread handle and an event each time). Everything else (the
# stand-in host, GoogleTest and the tests, which need std::mutex) is built with the posix ones,
# and builds the plug-in's configuration as a step of its own.
if(QVX_PLUGIN_ONLY)
  include(cmake/windows_plugin.cmake)
  return()
endif()

include(ExternalProject)
ExternalProject_Add(quorvel
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/plugin
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-${QVX_MINGW_ARCH}-win32.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DQVX_PLUGIN_ONLY=ON
             -DQVX_PLUGIN_OUTPUT_DIR=${CMAKE_BINARY_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/quorvel.tbp ${CMAKE_BINARY_DIR}/other/quorvel.tbp
                   ${CMAKE_BINARY_DIR}/bare/quorvel.tbp
  USES_TERMINAL_BUILD ON)

set(QVX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QVX_WINEARCH win64)
else()
  set(QVX_WINEARCH win32)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env QVX_WINEPREFIX=${QVX_WINEPREFIX}
    QVX_WINEARCH=${QVX_WINEARCH} ${CMAKE_SOURCE_DIR}/cmake/wine-run)

file(GLOB QVX_HOST_SOURCES CONFIGURE_DEPENDS tools/qvxhost/*.cpp tools/qvxhost/win32/*.cpp)
list(FILTER QVX_HOST_SOURCES EXCLUDE REGEX "main\\.cpp$")
add_library(qvxhost_lib STATIC ${QVX_HOST_SOURCES})
qvx_options(qvxhost_lib)
target_include_directories(qvxhost_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(qvxhost_lib PUBLIC ws2_32)

add_executable(qvxhost tools/qvxhost/main.cpp)
qvx_options(qvxhost)
target_link_libraries(qvxhost PRIVATE qvxhost_lib)
# Shipped in the package beside each edition's DLL: symbols stripped, as the DLL's are.
target_link_options(qvxhost PRIVATE -municode -s)
add_dependencies(qvxhost quorvel)

# GoogleTest from the Debian source package, built with the MinGW compilers.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB QVX_WIN_TEST_SOURCES CONFIGURE_DEPENDS tests/win/*.cpp)
add_executable(win_tests ${QVX_WIN_TEST_SOURCES} bench/mail_text.cpp $<TARGET_OBJECTS:qvx_objects>)
qvx_options(win_tests)
target_include_directories(win_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(win_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(win_tests PRIVATE qvxhost_lib gmock gtest_main ${QVX_SYSTEM_LIBS})
add_dependencies(win_tests quorvel qvxhost)
set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_target_properties(qvxhost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# A waiting program of this edition's width, for the process-list tests.
math(EXPR QVX_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
add_executable(qvx_child tests/win/child/qvx_child.cpp)
set_target_properties(qvx_child PROPERTIES OUTPUT_NAME qvx_child${QVX_BITS}
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# A window program: it gets no console, so no console host stays behind once it is stopped
# (under Wine that keeps the prefix's server, and the test run waiting on it, alive).
target_link_options(qvx_child PRIVATE -mwindows)
add_dependencies(win_tests qvx_child)
# The x64 suite also drives the x86 edition's host and programs, from its build folder, in its
# own 64-bit prefix (where both kinds run): the statistics both editions share, and what each
# sees of the other's processes and registry view.
set(QVX_X86_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/win CACHE PATH "The x86 edition's build folder")
# One CTest entry per family (wine.stats, wine.host ...), labelled with the family. They share
# the prefix's registry and its files, so the lock keeps them from running side by side.
include(cmake/test_families.cmake)
qvx_test_families(QVX_WIN ${QVX_WIN_TEST_SOURCES})
foreach(family ${QVX_WIN_FAMILIES})
  add_test(NAME wine.${family} COMMAND win_tests --gtest_brief=1 "--gtest_filter=${QVX_WIN_${family}}"
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(wine.${family} PROPERTIES LABELS "wine;${family}" TIMEOUT 1200
                       RESOURCE_LOCK wineprefix ENVIRONMENT "QVX_X86_BUILD=${QVX_X86_BUILD_DIR}")
endforeach()
# The code-page suites once more in a prefix made for a user named in Cyrillic, under each ANSI
# code page a user's Windows may run with; that prefix is theirs alone.
foreach(code_page 1252 65001 1251)
  add_test(NAME CodePage.UnderCodePage${code_page}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/codepage_suite.sh ${CMAKE_BINARY_DIR}
                   ${QVX_WINEARCH} ${code_page})
  set_tests_properties(CodePage.UnderCodePage${code_page} PROPERTIES LABELS "wine;sysinfo"
                       RESOURCE_LOCK wineprefix-cyrillic TIMEOUT 300)
endforeach()
add_test(NAME failure_trace
         COMMAND ${CMAKE_COMMAND} -E env QVX_WINEPREFIX=${QVX_WINEPREFIX} QVX_WINEARCH=${QVX_WINEARCH}
                 ${CMAKE_SOURCE_DIR}/tests/win/failure_trace.sh ${CMAKE_SOURCE_DIR}/cmake/wine-run
                 ${CMAKE_BINARY_DIR}/qvxhost.exe)
set_tests_properties(failure_trace PROPERTIES LABELS "wine;plugin" TIMEOUT 120
                     RESOURCE_LOCK wineprefix)

# The benchmark of the shipped plug-in that ./benchmark runs under Wine (the trivial plug-in its
# load time is held against comes with the plug-in's configuration).
add_executable(qvx_winbench bench/win/shipped_bench.cpp bench/workloads.cpp bench/mail_text.cpp)
qvx_options(qvx_winbench)
target_include_directories(qvx_winbench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools
                           ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(qvx_winbench PRIVATE qvxhost_lib)
add_dependencies(qvx_winbench quorvel)
set_target_properties(qvx_winbench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The stand-in host as a user meets it from the shell: --setup without a display, and (once,
# with the x86 edition that ./qvx runs by default) every example of the README run as written,
# through ./qvx with its own prefix.
add_test(NAME StandInHost.SetupWithoutADisplayFails
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/setup_without_display.sh ${CMAKE_BINARY_DIR}
                 ${QVX_WINEARCH})
set_tests_properties(StandInHost.SetupWithoutADisplayFails PROPERTIES LABELS "wine;host"
                     RESOURCE_LOCK wineprefix TIMEOUT 120)
if(QVX_WINEARCH STREQUAL win32)
  add_test(NAME Readme.ExamplesRunAsWritten
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/readme_examples.sh)
  # ./qvx may rebuild qvxhost.exe and the plug-in that the other entries run: it takes its turn.
  set_tests_properties(Readme.ExamplesRunAsWritten PROPERTIES LABELS "wine;readme"
                       RESOURCE_LOCK "wineprefix;qvx-wineprefix" TIMEOUT 600)
endif()
