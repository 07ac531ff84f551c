# The native build: the portable core on the native platform (src/*/native/), and the tests,
# benchmarks and fuzz targets built on it with the fakes.
if(QVX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
# Clang builds the fuzz targets with libFuzzer; everything they reach then carries its coverage
# counters. The coverage build (QVX_COVERAGE, Clang) instead builds them as replayers with
# source-based coverage, from which ./fuzzing reports the lines each target reached.
if(QVX_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
elseif(QVX_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(QVX_LIBFUZZER ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

file(GLOB QVX_NATIVE_SOURCES CONFIGURE_DEPENDS src/*/native/*.cpp)
add_library(qvx_core STATIC ${QVX_CORE_SOURCES} ${QVX_NATIVE_SOURCES})
qvx_options(qvx_core)

# The fakes are headers built on the core; only the test targets see tests/.
add_library(qvx_fakes INTERFACE)
target_include_directories(qvx_fakes INTERFACE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(qvx_fakes INTERFACE qvx_core)

# Texts for the plug-in are written as QVX_TEXT("..."), which any compiler turns into the same
# code page 1251 bytes; this check finds a non-ASCII literal written without it.
add_executable(literal_check tools/literal_check.cpp)
qvx_options(literal_check)
add_test(NAME literal_check COMMAND literal_check ${CMAKE_SOURCE_DIR})
set_tests_properties(literal_check PROPERTIES LABELS source)
# And every include runs down the layers: common, contract, the families, the plug-in.
add_test(NAME include_check COMMAND ${CMAKE_SOURCE_DIR}/tools/include_check.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(include_check PROPERTIES LABELS source)
# And every C++ source is formatted as .clang-format says (clang-format -i FILE formats one).
add_test(NAME format_check COMMAND ${CMAKE_SOURCE_DIR}/tools/format_check.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(format_check PROPERTIES LABELS source)
# And QVX_TEXT itself refuses what it cannot convert: the compiler names the reason.
foreach(fault MISSING:CharacterMissingFromCodePage1251 NOT_UTF8:TextIsNotUtf8)
  string(REPLACE ":" ";" fault ${fault})
  list(GET fault 0 define)
  list(GET fault 1 reason)
  add_test(NAME cp1251_text_rejects_${define}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -D${define} -I${CMAKE_SOURCE_DIR}/src
                   ${CMAKE_SOURCE_DIR}/tests/compile_fail/cp1251_text_rejects.cpp)
  set_tests_properties(cp1251_text_rejects_${define} PROPERTIES LABELS source
                       PASS_REGULAR_EXPRESSION ${reason})
endforeach()

find_package(GTest REQUIRED)
# The stand-in host's portable parts: template syntax, the host's data provider, the info
# signatures and the message reader, with the C library's charset converter in place of the
# Windows code pages.
add_library(qvxhost_portable STATIC tools/qvxhost/template.cpp tools/qvxhost/host_provider.cpp
            tools/qvxhost/eml.cpp tools/qvxhost/code_pages.cpp tools/qvxhost/signatures.cpp
            tools/qvxhost/unicode_forms.cpp
            tools/qvxhost/posix/charset.cpp)
qvx_options(qvxhost_portable)
target_include_directories(qvxhost_portable PUBLIC ${CMAKE_SOURCE_DIR}/tools)

file(GLOB QVX_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
# The benchmarks' workload list is held against the macro rows by a unit test.
add_executable(unit_tests ${QVX_UNIT_SOURCES} bench/workloads.cpp bench/mail_text.cpp)
qvx_options(unit_tests)
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(unit_tests PRIVATE qvx_fakes qvxhost_portable GTest::gmock GTest::gtest_main)
include(GoogleTest)
include(cmake/test_families.cmake)
qvx_test_families(QVX_UNIT ${QVX_UNIT_SOURCES})
foreach(family ${QVX_UNIT_FAMILIES})
  gtest_discover_tests(unit_tests TEST_FILTER "${QVX_UNIT_${family}}" DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS ${family})
endforeach()
# The info document in headless Chromium; its screenshot stays under info-document/.
add_test(NAME info_document_browser
         COMMAND ${CMAKE_SOURCE_DIR}/tests/browser/info_document.sh $<TARGET_FILE:unit_tests>
                 ${CMAKE_BINARY_DIR})
set_tests_properties(info_document_browser PROPERTIES LABELS plugin TIMEOUT 300 SKIP_RETURN_CODE 77)

if(QVX_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB QVX_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
  add_executable(qvx_bench ${QVX_BENCH_SOURCES})
  qvx_options(qvx_bench)
  target_include_directories(qvx_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(qvx_bench PRIVATE qvx_fakes qvxhost_portable benchmark::benchmark)
endif()

if(QVX_FUZZ)
  # Each fuzz/<name>_fuzz.cpp holds one LLVMFuzzerTestOneInput. Built by Clang it is a libFuzzer
  # program, coverage-guided from its corpus in fuzz/corpus/<name>; ./fuzzing runs it for long,
  # every test run for a few seconds, and what it finds goes to fuzz-work/<name> in the build
  # folder, not to the repository. Built by GCC, or for line coverage (QVX_COVERAGE), it replays
  # the inputs it is given, files or folders. Every build replays the corpus and every input that
  # ever failed (fuzz/regressions/<name>) under its own sanitizers.
  file(GLOB QVX_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
  # The options and environment of every libFuzzer run, which ./fuzzing reads too.
  file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/libfuzzer.options lines REGEX "^[^#]")
  set(QVX_LIBFUZZER_OPTIONS)
  set(QVX_FUZZ_ENVIRONMENT)
  foreach(line ${lines})
    if(line MATCHES "^-")
      list(APPEND QVX_LIBFUZZER_OPTIONS ${line})
    else()
      list(APPEND QVX_FUZZ_ENVIRONMENT ${line})
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS fuzz/libfuzzer.options)
  # libFuzzer's targets run on a core with a small text limit of their own, so that an input
  # reaches the paths past the limit in microseconds instead of building 64 MiB under the
  # sanitizers; the coverage build replays what they found at the same limit. The GCC replayers
  # keep the shipped limit, so the corpus and the regressions meet it too at every test run.
  if(QVX_LIBFUZZER OR QVX_COVERAGE)
    set(QVX_FUZZ_MAX_TEXT_BYTES 4096 CACHE STRING "The text limit of the fuzz targets' core")
    add_library(qvx_core_fuzz STATIC ${QVX_CORE_SOURCES} ${QVX_NATIVE_SOURCES})
    qvx_options(qvx_core_fuzz)
    target_compile_definitions(qvx_core_fuzz PUBLIC QVX_MAX_TEXT_BYTES=${QVX_FUZZ_MAX_TEXT_BYTES})
    add_library(qvx_fakes_fuzz INTERFACE)
    target_include_directories(qvx_fakes_fuzz INTERFACE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(qvx_fakes_fuzz INTERFACE qvx_core_fuzz)
    set(fuzz_core qvx_fakes_fuzz)
  else()
    set(fuzz_core qvx_fakes)
  endif()
  foreach(source ${QVX_FUZZ_TARGETS})
    get_filename_component(name ${source} NAME_WE)
    file(GLOB kept CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name}/*
         ${CMAKE_SOURCE_DIR}/fuzz/regressions/${name}/*)
    if(QVX_LIBFUZZER)
      add_executable(${name} ${source})
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
      set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
      file(MAKE_DIRECTORY ${work} ${CMAKE_BINARY_DIR}/fuzz-crashes)
      add_test(NAME ${name}
               COMMAND ${name} -max_total_time=5 ${QVX_LIBFUZZER_OPTIONS}
                       -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-crashes/${name}-
                       ${work} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
      set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300
                           ENVIRONMENT "${QVX_FUZZ_ENVIRONMENT}")
    else()
      add_executable(${name} ${source} fuzz/replay.cpp)
    endif()
    qvx_options(${name})
    target_link_libraries(${name} PRIVATE ${fuzz_core} qvxhost_portable)
    if(kept)
      if(QVX_LIBFUZZER)
        set(replay_options ${QVX_LIBFUZZER_OPTIONS})
      else()
        set(replay_options)
      endif()
      add_test(NAME ${name}_replay COMMAND ${name} ${replay_options} ${kept})
      set_tests_properties(${name}_replay PROPERTIES LABELS fuzz TIMEOUT 300
                           ENVIRONMENT "${QVX_FUZZ_ENVIRONMENT}")
    endif()
  endforeach()
endif()
include(cmake/datetime_icu.cmake)
include(cmake/message_gmime.cmake)
