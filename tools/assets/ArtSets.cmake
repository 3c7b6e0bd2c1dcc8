# Every set of placeholder art, one manifest each (tools/assets/art/<set>.art): the set's
# name is the manifest's. A program or library that carries a set adds it to its resource
# script with
#     kiv_target_art(<target> <its .rc> <set>)
# and #include "<set>.art.rc" in that script.
file(GLOB _kiv_art_manifests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art/*.art)
foreach(_kiv_manifest IN LISTS _kiv_art_manifests)
  get_filename_component(_kiv_set ${_kiv_manifest} NAME_WE)
  kiv_art(${_kiv_set} MANIFEST ${_kiv_manifest})
endforeach()

# The table folders of the work directory, one manifest each (tools/assets/tables/<folder>.art):
# a game's folder is named after its client program up to the first "."; AvertCheatMode is
# the anti-cheat rooms' shared one.
file(GLOB _kiv_table_manifests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tables/*.art)
foreach(_kiv_manifest IN LISTS _kiv_table_manifests)
  get_filename_component(_kiv_folder ${_kiv_manifest} NAME_WE)
  kiv_table_art(${_kiv_folder} MANIFEST ${_kiv_manifest})
endforeach()

# Sets kept beside the program or library that carries them.
kiv_art(hornpool MANIFEST ${CMAKE_SOURCE_DIR}/games/bull/hornpool/Hornpool.art)
kiv_art(hornquad MANIFEST ${CMAKE_SOURCE_DIR}/games/bull/hornquad/Hornquad.art)
kiv_art(wares MANIFEST ${CMAKE_SOURCE_DIR}/items/Wares.art)
# Hornduel.exe's pictures and sounds.
kiv_art(hornduel MANIFEST ${CMAKE_SOURCE_DIR}/games/bull/hornduel/Hornduel.art)
