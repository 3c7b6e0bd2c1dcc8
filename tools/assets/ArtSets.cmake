# Every set of placeholder art, one manifest each (tools/assets/art/). A program or library
# that carries a set adds it to its resource script with
#     kiv_target_art(<target> <its .rc> <set>)
# and #include "<set>.art.rc" in that script.
kiv_art(veneer MANIFEST ${CMAKE_CURRENT_LIST_DIR}/art/veneer.art)
kiv_art(lobby MANIFEST ${CMAKE_CURRENT_LIST_DIR}/art/lobby.art)
