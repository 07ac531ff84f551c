# What both Windows configurations of an edition build alike (cmake/windows_plugin.cmake and
# cmake/windows_tests.cmake): everything statically linked, so that it imports system DLLs only,
# reproducible, optimised the same way, and the core with its Windows side (qvx_objects).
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
