# The GCC runtime is linked dynamically (exceptions and exported classes cross our
# module boundaries), so its DLLs travel in the output folder. The compiler says where
# its own copies are; they are shipped without their debug sections, which Wine would
# map into every process.
set(KIV_RUNTIME_DLL_NAMES libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)

if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy of the cross toolchain not found")
endif()

file(MAKE_DIRECTORY ${KIV_OUTPUT_DIR})
set(_kiv_runtime_copies)
foreach(name IN LISTS KIV_RUNTIME_DLL_NAMES)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  # An unknown name comes back as it was asked, without a folder.
  if(NOT rc EQUAL 0 OR NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
    message(FATAL_ERROR "GCC runtime DLL ${name} not found by ${CMAKE_CXX_COMPILER}")
  endif()
  cmake_path(NORMAL_PATH dll)
  add_custom_command(OUTPUT ${KIV_OUTPUT_DIR}/${name}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug ${dll} ${KIV_OUTPUT_DIR}/${name}
    DEPENDS ${dll} ${CMAKE_CURRENT_LIST_FILE} VERBATIM)
  list(APPEND _kiv_runtime_copies ${KIV_OUTPUT_DIR}/${name})
endforeach()
add_custom_target(kiv_runtime ALL DEPENDS ${_kiv_runtime_copies})
