# GoogleTest from Debian's sources, built with our cross toolchain.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# kiv_gtest(<target> SOURCES ... [LIBS ...]): a console test program run under Wine.
# Discovery happens when the tests run, never at build time (that would start Wine).
function(kiv_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  kiv_module(${target} CONSOLE SOURCES ${ARG_SOURCES} LIBS kiv_test_main ${ARG_LIBS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${KIV_OUTPUT_DIR}
    PROPERTIES TIMEOUT 120)
endfunction()
