# cmake -DGAME_DIR=... -DEXPECTED=list.txt -P remove-stale-assets.cmake
# Deletes the files in the generated folders under GAME_DIR that EXPECTED (one path a line,
# as written by assets/CMakeLists.txt) does not name: what a removed or renamed source left.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${EXPECTED} expected)
foreach(folder art sounds music voices MultilangSounds skeletons video)
    file(GLOB_RECURSE present LIST_DIRECTORIES false ${GAME_DIR}/${folder}/*)
    foreach(file IN LISTS present)
        if(NOT file IN_LIST expected)
            message(STATUS "Removing stale ${file}")
            file(REMOVE ${file})
        endif()
    endforeach()
endforeach()
