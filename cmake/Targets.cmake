# Common settings for every module of ours, and helpers to declare them.

add_library(kiv_options INTERFACE)
target_compile_definitions(kiv_options INTERFACE UNICODE _UNICODE
  NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800)
target_compile_options(kiv_options INTERFACE
  -msse2 -mfpmath=sse -municode
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)
target_link_options(kiv_options INTERFACE -municode
  # The C runtime's start-up objects come with debug sections; builds without -g drop them.
  $<$<NOT:$<CONFIG:Debug,RelWithDebInfo>>:-Wl,--strip-debug>)
# Our headers are included by their path from the project root ("shared/KivArray.h").
target_include_directories(kiv_options INTERFACE ${CMAKE_SOURCE_DIR})

# kiv_module(<target> <kind> SOURCES ... [LIBS ...])
# kind: DLL (shared library without prefix), GUI (windowed program), CONSOLE, STATIC,
# OBJECT (sources compiled once for several of the others).
function(kiv_module target kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(kind STREQUAL "DLL")
    add_library(${target} SHARED ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
  elseif(kind STREQUAL "STATIC")
    add_library(${target} STATIC ${ARG_SOURCES})
  elseif(kind STREQUAL "OBJECT")
    add_library(${target} OBJECT ${ARG_SOURCES})
  elseif(kind STREQUAL "GUI")
    add_executable(${target} WIN32 ${ARG_SOURCES})
  elseif(kind STREQUAL "CONSOLE")
    add_executable(${target} ${ARG_SOURCES})
  else()
    message(FATAL_ERROR "kiv_module: unknown kind ${kind}")
  endif()
  target_link_libraries(${target} PRIVATE kiv_options ${ARG_LIBS})
  if(kind MATCHES "^(DLL|GUI|CONSOLE)$")
    add_dependencies(${target} kiv_runtime)
  endif()
endfunction()
