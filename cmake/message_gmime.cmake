# The mail date parser's differential test links GMime 3 when it is installed
# (libgmime-3.0-dev); without it the test is compiled as a skipped one.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(QVX_GMIME QUIET IMPORTED_TARGET gmime-3.0)
endif()
if(QVX_GMIME_FOUND)
  target_link_libraries(unit_tests PRIVATE PkgConfig::QVX_GMIME)
  target_compile_definitions(unit_tests PRIVATE QVX_HAVE_GMIME=1)
else()
  message(STATUS "GMime 3 not found: the mail date differential test will be skipped")
endif()
