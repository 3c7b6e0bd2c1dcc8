# GoogleTest from Debian's sources, built with our cross toolchain.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# Window tests run side by side, each in a display slot of its own (tools/wine/slots.sh):
# CTest hands out the slots listed in this file, which every ctest run here reads. Made
# once with the default count; tools/test.sh writes it again for the machine it runs on.
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/display-slots.json)
if(NOT EXISTS ${CTEST_RESOURCE_SPEC_FILE})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KIV_BUILD_DIR=${CMAKE_BINARY_DIR}
            bash ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/slots.sh resources
    RESULT_VARIABLE _slots_result)
  if(NOT _slots_result EQUAL 0)
    message(FATAL_ERROR "could not write ${CTEST_RESOURCE_SPEC_FILE}")
  endif()
endif()

# What a test that shows windows and reads back the screen, focus, capture or the pointer
# needs: a display slot alone. The label lets tools/test.sh give these, and only these, a
# second run.
set(KIV_SCREEN_TEST_PROPERTIES RESOURCE_GROUPS display:1 LABELS screen)

# kiv_gtest(<target> [SCREEN] SOURCES ... [LIBS ...]): a console test program run under Wine.
# Discovery happens when the tests run, never at build time (that would start Wine).
# SCREEN: its tests show windows and read back the screen, focus or capture, so each one
# runs in a display slot with no other test (windows at the same place cover each other).
function(kiv_gtest target)
  cmake_parse_arguments(ARG "SCREEN" "" "SOURCES;LIBS" ${ARGN})
  set(screen)
  if(ARG_SCREEN)
    set(screen ${KIV_SCREEN_TEST_PROPERTIES})
  endif()
  kiv_module(${target} CONSOLE SOURCES ${ARG_SOURCES} LIBS kiv_test_main ${ARG_LIBS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${KIV_OUTPUT_DIR}
    PROPERTIES TIMEOUT 120 ${screen})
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
