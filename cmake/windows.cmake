# The Windows build: the plug-in DLL, the stand-in host and the Windows tests, all statically
# linked so that they import system DLLs only.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
add_compile_options(-ffunction-sections -fdata-sections)
# Small by default, fast where the time goes: the text and message families and the path of a
# call (-Os halves the speed of the text code). Whole-program optimisation across all of it.
add_compile_options(-Os -flto=auto)
add_link_options(-Os -flto=auto -flto-partition=one)
file(GLOB QVX_HOT_SOURCES CONFIGURE_DEPENDS src/text/*.cpp src/common/lines.cpp)
list(FILTER QVX_HOT_SOURCES EXCLUDE REGEX "_macros\\.cpp$")
set_source_files_properties(${QVX_HOT_SOURCES} PROPERTIES COMPILE_OPTIONS "-O2;-fno-align-functions;-fno-align-jumps;-fno-align-loops;-fno-align-labels;-fno-tree-vectorize")

set(QVX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env QVX_WINEPREFIX=${QVX_WINEPREFIX}
    ${CMAKE_SOURCE_DIR}/cmake/wine-run)

file(GLOB QVX_WIN32_SOURCES CONFIGURE_DEPENDS src/*/win32/*.cpp)
add_library(qvx_objects OBJECT ${QVX_CORE_SOURCES} ${QVX_WIN32_SOURCES})
qvx_options(qvx_objects)
# The product asks no object for its type; its classes carry no type names.
target_compile_options(qvx_objects PRIVATE -fno-rtti)
set(QVX_SYSTEM_LIBS version advapi32 user32 gdi32 shell32 ws2_32 comctl32 ole32 uuid)

string(REPLACE "." "," QVX_VERSION_COMMAS ${PROJECT_VERSION})
set(QVX_FILE_VERSION ${PROJECT_VERSION})
configure_file(src/plugin/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)

function(qvx_plugin target folder)
  add_library(${target} SHARED $<TARGET_OBJECTS:qvx_objects> src/plugin/quorvel.def ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".tbp" OUTPUT_NAME quorvel
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder}
                        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/implib/${target})
  # Undecorated export names; unused code dropped and symbols stripped from the shipped file.
  target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--gc-sections -s)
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

file(GLOB QVX_HOST_SOURCES CONFIGURE_DEPENDS tools/qvxhost/*.cpp)
list(FILTER QVX_HOST_SOURCES EXCLUDE REGEX "main\\.cpp$")
add_library(qvxhost_lib STATIC ${QVX_HOST_SOURCES})
qvx_options(qvxhost_lib)
target_include_directories(qvxhost_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(qvxhost_lib PUBLIC ws2_32)

add_executable(qvxhost tools/qvxhost/main.cpp)
qvx_options(qvxhost)
target_link_libraries(qvxhost PRIVATE qvxhost_lib)
target_link_options(qvxhost PRIVATE -municode)
add_dependencies(qvxhost quorvel)

# GoogleTest from the Debian source package, built with the MinGW compilers.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB QVX_WIN_TEST_SOURCES CONFIGURE_DEPENDS tests/win/*.cpp)
add_executable(win_tests ${QVX_WIN_TEST_SOURCES} bench/mail_text.cpp $<TARGET_OBJECTS:qvx_objects>)
qvx_options(win_tests)
target_include_directories(win_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(win_tests PRIVATE qvxhost_lib gmock gtest_main ${QVX_SYSTEM_LIBS})
add_dependencies(win_tests quorvel quorvel_other quorvel_bare qvxhost)
set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_target_properties(qvxhost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# One Wine process runs them all: they share the prefix's registry, so they must not run side
# by side.
add_test(NAME win_tests COMMAND win_tests --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(win_tests PROPERTIES LABELS wine TIMEOUT 1200)

# The benchmark of the shipped plug-in that ./benchmark runs under Wine, and the trivial plug-in
# with the same imports that its load time is held against.
add_executable(qvx_winbench bench/win/shipped_bench.cpp bench/mail_text.cpp)
qvx_options(qvx_winbench)
target_include_directories(qvx_winbench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(qvx_winbench PRIVATE qvxhost_lib)
add_library(trivial_plugin SHARED bench/win/trivial_plugin.cpp)
qvx_options(trivial_plugin)
set_target_properties(trivial_plugin PROPERTIES PREFIX "")
target_link_options(trivial_plugin PRIVATE -Wl,--kill-at -s)
target_link_libraries(trivial_plugin PRIVATE ${QVX_SYSTEM_LIBS})
add_dependencies(qvx_winbench quorvel trivial_plugin)
set_target_properties(qvx_winbench trivial_plugin PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_BINARY_DIR})
