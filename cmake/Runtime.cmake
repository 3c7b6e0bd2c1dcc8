# The GCC runtime is linked dynamically (exceptions and exported classes cross our
# module boundaries), so its DLLs travel in the output folder.
set(KIV_RUNTIME_DLLS
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libstdc++-6.dll
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libgcc_s_dw2-1.dll
  /usr/i686-w64-mingw32/lib/libwinpthread-1.dll)

file(MAKE_DIRECTORY ${KIV_OUTPUT_DIR})
set(_kiv_runtime_copies)
foreach(dll IN LISTS KIV_RUNTIME_DLLS)
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "GCC runtime DLL missing: ${dll}")
  endif()
  get_filename_component(name ${dll} NAME)
  add_custom_command(OUTPUT ${KIV_OUTPUT_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${KIV_OUTPUT_DIR}/${name}
    DEPENDS ${dll} VERBATIM)
  list(APPEND _kiv_runtime_copies ${KIV_OUTPUT_DIR}/${name})
endforeach()
add_custom_target(kiv_runtime ALL DEPENDS ${_kiv_runtime_copies})
