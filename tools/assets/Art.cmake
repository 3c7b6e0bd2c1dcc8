# Placeholder art made at build time by tools/assets/make_art.pl (see README.md there).
#
# kiv_art(<name> MANIFEST <file.art>)
#   Generates every picture the manifest lists into ${CMAKE_BINARY_DIR}/art/<name>/ plus
#   the resource script fragment <name>.art.rc there, and makes the target <name>_art.
#   Sets <name>_ART_DIR and <name>_ART_FILES in the caller's scope (and as global
#   properties KIV_ART_DIR_<name> / KIV_ART_FILES_<name>, so other folders can use them).
#
# kiv_target_art(<target> <rc file> <name> ...)
#   Lets <target>'s resource script include "<name>.art.rc" and the pictures: adds the
#   art folder to the include path, the dependency, and rebuilds the .rc when art changes.
#   The target's property KIV_ART_SETS lists the sets it carries.

find_program(KIV_PERL perl REQUIRED)
set(KIV_ART_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/make_art.pl CACHE INTERNAL "placeholder art generator")
# Labels the built-in 5 x 7 font cannot draw (Chinese ones) are drawn by ImageMagick in this
# font (Debian's imagemagick and fonts-wqy-microhei).
find_program(KIV_ART_CONVERT convert REQUIRED)
# A file of the build machine, not of the cross-compiled target.
find_file(KIV_ART_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(kiv_art name)
  cmake_parse_arguments(ARG "" "MANIFEST" "" ${ARGN})
  if(NOT ARG_MANIFEST)
    message(FATAL_ERROR "kiv_art(${name}): MANIFEST is required")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/art/${name})
  # Reconfigure when the manifest changes: its lines name the outputs.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  file(STRINGS ${ARG_MANIFEST} lines ENCODING UTF-8 REGEX "^[ \t]*[^# \t]")
  set(outputs ${dir}/${name}.art.rc)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*defaults([ \t]|$)")
      # Options for the lines after it, no picture.
    elseif(line MATCHES "^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+([^ \t]+)")
      list(APPEND outputs ${dir}/${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "${ARG_MANIFEST}: cannot read the file name of: ${line}")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${KIV_PERL} ${KIV_ART_GENERATOR} ${ARG_MANIFEST} ${dir} ${name}.art.rc ${KIV_ART_CONVERT} ${KIV_ART_FONT}
    DEPENDS ${KIV_ART_GENERATOR} ${ARG_MANIFEST} ${KIV_ART_FONT}
    COMMENT "Making placeholder art: ${name}"
    VERBATIM)
  add_custom_target(${name}_art DEPENDS ${outputs})
  set(${name}_ART_DIR ${dir} PARENT_SCOPE)
  set(${name}_ART_FILES ${outputs} PARENT_SCOPE)
  set_property(GLOBAL PROPERTY KIV_ART_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY KIV_ART_FILES_${name} ${outputs})
endfunction()

function(kiv_target_art target rc)
  foreach(name ${ARGN})
    get_property(dir GLOBAL PROPERTY KIV_ART_DIR_${name})
    get_property(files GLOBAL PROPERTY KIV_ART_FILES_${name})
    if(NOT dir)
      message(FATAL_ERROR "kiv_target_art: no art named ${name} (call kiv_art first)")
    endif()
    add_dependencies(${target} ${name}_art)
    set_property(TARGET ${target} APPEND PROPERTY KIV_ART_SETS ${name})
    target_include_directories(${target} PRIVATE ${dir})
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${files})
  endforeach()
endfunction()

# kiv_table_art(<folder> MANIFEST <file.art>)
#   A table folder of the work directory (the room loads a game's tables from
#   ${KIV_OUTPUT_DIR}/<folder>/): the set table_<folder> made from the manifest, its files
#   (no subfolders) copied there in the ALL build, so the demo and the tests see the same
#   folders. Appends "<folder>:<chairs>" (chairs= of the manifest's defaults line) to the
#   global property KIV_TABLE_FOLDERS; the target kiv_table_folders makes them all.
function(kiv_table_art folder)
  cmake_parse_arguments(ARG "" "MANIFEST" "" ${ARGN})
  string(MAKE_C_IDENTIFIER "table_${folder}" set)
  kiv_art(${set} MANIFEST ${ARG_MANIFEST})
  file(STRINGS ${ARG_MANIFEST} defaults REGEX "^[ \t]*defaults[ \t].*chairs=[0-9]+")
  if(NOT defaults MATCHES "chairs=([0-9]+)")
    message(FATAL_ERROR "${ARG_MANIFEST}: a table folder's defaults line gives chairs=")
  endif()
  set(chairs ${CMAKE_MATCH_1})
  set(dest ${KIV_OUTPUT_DIR}/${folder})
  set(files)
  set(outputs)
  foreach(file IN LISTS ${set}_ART_FILES)
    file(RELATIVE_PATH name ${${set}_ART_DIR} ${file})
    if(name MATCHES "\\.art\\.rc$")
      continue()
    elseif(name MATCHES "/")
      message(FATAL_ERROR "${ARG_MANIFEST}: ${name}: a table folder has no subfolders")
    endif()
    list(APPEND files ${file})
    list(APPEND outputs ${dest}/${name})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy ${files} ${dest}
    DEPENDS ${files}
    COMMENT "Table folder ${folder}"
    VERBATIM)
  add_custom_target(${set}_folder ALL DEPENDS ${outputs})
  # The pictures are made once, by the set's own target.
  add_dependencies(${set}_folder ${set}_art)
  if(NOT TARGET kiv_table_folders)
    add_custom_target(kiv_table_folders ALL)
  endif()
  add_dependencies(kiv_table_folders ${set}_folder)
  set_property(GLOBAL APPEND PROPERTY KIV_TABLE_FOLDERS "${folder}:${chairs}")
endfunction()
