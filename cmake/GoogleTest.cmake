# GoogleTest from Debian's sources, built with our cross toolchain.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# kiv_gtest(<target> [SCREEN] SOURCES ... [LIBS ...]): a console test program run under Wine.
# Discovery happens when the tests run, never at build time (that would start Wine).
# SCREEN: its tests show windows and read back the screen, focus or capture, so they run one
# at a time with every other SCREEN program's (windows at the same place cover each other).
function(kiv_gtest target)
  cmake_parse_arguments(ARG "SCREEN" "" "SOURCES;LIBS" ${ARGN})
  set(lock)
  if(ARG_SCREEN)
    set(lock RESOURCE_LOCK kiv_screen)
  endif()
  kiv_module(${target} CONSOLE SOURCES ${ARG_SOURCES} LIBS kiv_test_main ${ARG_LIBS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${KIV_OUTPUT_DIR}
    PROPERTIES TIMEOUT 120 ${lock})
endfunction()

# kiv_test_support(<target> SOURCES ... [LIBS ...]): helpers that several test programs
# share, compiled once into a static library. Programs link <target> whole: its fixtures'
# globals (Winsock start, skin managers, test environments) register themselves, and
# nothing else would pull them out of the archive.
function(kiv_test_support target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  kiv_module(${target}_archive STATIC SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_archive>")
endfunction()
