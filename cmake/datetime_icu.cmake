# The Russian number agreement of the day and hour counts, checked against ICU's plural rules.
# A native test of its own, built only where ICU's development files are installed (libicu-dev).
find_package(ICU COMPONENTS uc i18n QUIET)
if(ICU_FOUND)
  add_executable(datetime_icu_tests tests/unit/icu/datetime_plural_icu_test.cpp)
  qvx_options(datetime_icu_tests)
  target_link_libraries(datetime_icu_tests PRIVATE qvx_fakes ICU::i18n ICU::uc GTest::gtest_main)
  gtest_discover_tests(datetime_icu_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS datetime)
else()
  message(STATUS "ICU not found (libicu-dev): the plural rules comparison is not built")
endif()
