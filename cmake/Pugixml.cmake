# pugixml, cross-built from Debian's source package by tools/deps/pugixml.sh (pinned there)
# into a cache outside the build folder (KIV_DEPS_CACHE, default ~/.cache/kiv-deps), at
# configure time, so a fresh clone's first cmake brings it and later ones find it.
if(NOT TARGET kiv_pugixml)
  set(KIV_DEPS_CACHE "$ENV{KIV_DEPS_CACHE}" CACHE PATH "cache of the cross-built dependencies")
  if(NOT KIV_DEPS_CACHE)
    set(KIV_DEPS_CACHE "$ENV{HOME}/.cache/kiv-deps")
  endif()
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/tools/deps/pugixml.sh ${KIV_DEPS_CACHE}
    OUTPUT_VARIABLE _kiv_pugixml_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _kiv_pugixml_rc)
  if(NOT _kiv_pugixml_rc EQUAL 0 OR NOT EXISTS "${_kiv_pugixml_prefix}/lib/libpugixml.a")
    message(FATAL_ERROR "pugixml could not be built (tools/deps/pugixml.sh)")
  endif()
  add_library(kiv_pugixml STATIC IMPORTED GLOBAL)
  set_target_properties(kiv_pugixml PROPERTIES
    IMPORTED_LOCATION ${_kiv_pugixml_prefix}/lib/libpugixml.a
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${_kiv_pugixml_prefix}/include
    INTERFACE_INCLUDE_DIRECTORIES ${_kiv_pugixml_prefix}/include)
endif()
