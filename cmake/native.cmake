# The native build: the portable core with fakes in place of the platform.
if(QVX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(qvx_core STATIC ${QVX_CORE_SOURCES})
qvx_options(qvx_core)

file(GLOB QVX_FAKE_SOURCES CONFIGURE_DEPENDS tests/fakes/*.cpp)
add_library(qvx_fakes STATIC ${QVX_FAKE_SOURCES})
qvx_options(qvx_fakes)
target_link_libraries(qvx_fakes PUBLIC qvx_core)
# The core calls the platform that the fakes stand in for: the two libraries need each other.
target_link_libraries(qvx_core PUBLIC qvx_fakes)

# Texts for the plug-in are written as QVX_TEXT("..."), which any compiler turns into the same
# code page 1251 bytes; this check finds a non-ASCII literal written without it.
add_executable(literal_check tools/literal_check.cpp)
qvx_options(literal_check)
add_test(NAME literal_check COMMAND literal_check ${CMAKE_SOURCE_DIR})
set_tests_properties(literal_check PROPERTIES LABELS native)
# And QVX_TEXT itself refuses what it cannot convert: the compiler names the reason.
foreach(fault MISSING:CharacterMissingFromCodePage1251 NOT_UTF8:TextIsNotUtf8)
  string(REPLACE ":" ";" fault ${fault})
  list(GET fault 0 define)
  list(GET fault 1 reason)
  add_test(NAME cp1251_text_rejects_${define}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -D${define} -I${CMAKE_SOURCE_DIR}/src
                   ${CMAKE_SOURCE_DIR}/tests/compile_fail/cp1251_text_rejects.cpp)
  set_tests_properties(cp1251_text_rejects_${define} PROPERTIES LABELS native
                       PASS_REGULAR_EXPRESSION ${reason})
endforeach()

find_package(GTest REQUIRED)
# The stand-in host's portable parts: template syntax and the host's data provider.
add_library(qvxhost_portable STATIC tools/qvxhost/template.cpp tools/qvxhost/host_provider.cpp
            tools/qvxhost/eml.cpp)
qvx_options(qvxhost_portable)
target_include_directories(qvxhost_portable PUBLIC ${CMAKE_SOURCE_DIR}/tools)

file(GLOB QVX_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${QVX_UNIT_SOURCES})
qvx_options(unit_tests)
target_link_libraries(unit_tests PRIVATE qvx_fakes qvxhost_portable GTest::gmock GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)

if(QVX_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB QVX_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
  add_executable(qvx_bench ${QVX_BENCH_SOURCES})
  qvx_options(qvx_bench)
  target_include_directories(qvx_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(qvx_bench PRIVATE qvx_fakes benchmark::benchmark)
endif()

if(QVX_FUZZ)
  # Each fuzz/<name>_fuzz.cpp holds one LLVMFuzzerTestOneInput; fuzz/driver.cpp runs it on
  # generated and mutated inputs for a bounded time.
  file(GLOB QVX_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
  foreach(source ${QVX_FUZZ_TARGETS})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source} fuzz/driver.cpp)
    qvx_options(${name})
    target_link_libraries(${name} PRIVATE qvx_fakes qvxhost_portable)
    # A short pass with every test run; ./fuzzing runs them longer.
    add_test(NAME ${name} COMMAND ${name} --seconds 10 --crash-file ${CMAKE_BINARY_DIR}/fuzz-crash-${name})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
                         ENVIRONMENT "ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1")
  endforeach()
endif()
include(cmake/datetime_icu.cmake)
include(cmake/message_gmime.cmake)
