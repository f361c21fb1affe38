# Skeletons: each assets/skeletons/NAME/ holds skeleton.json and its parts, parts/*.svg.
# The parts are packed into one atlas (tools/pack-atlas) and the skeleton file is copied
# beside it, into Game/skeletons/NAME/. docs/skeleton-format.md tells how to author one.
# Included by assets/CMakeLists.txt; appends to its asset_outputs.

set(skeletons_dir ${CMAKE_CURRENT_SOURCE_DIR}/skeletons)
file(GLOB skeleton_files CONFIGURE_DEPENDS ${skeletons_dir}/*/skeleton.json)
foreach(skeleton_file IN LISTS skeleton_files)
    cmake_path(GET skeleton_file PARENT_PATH skeleton_source)
    cmake_path(GET skeleton_source FILENAME skeleton)
    if(NOT skeleton MATCHES "${name_pattern}")
        message(FATAL_ERROR "skeletons/${skeleton}: name it with a-z, 0-9 and - only")
    endif()
    file(GLOB skeleton_parts CONFIGURE_DEPENDS ${skeleton_source}/parts/*.svg)
    if(NOT skeleton_parts)
        message(FATAL_ERROR "skeletons/${skeleton} has no parts/*.svg to make its atlas from")
    endif()
    set(skeleton_out ${game_dir}/skeletons/${skeleton})
    set(skeleton_work ${CMAKE_CURRENT_BINARY_DIR}/skeletons/${skeleton})
    add_custom_command(OUTPUT ${skeleton_out}/atlas.png ${skeleton_out}/atlas.json
        COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${ORV_RSVG_CONVERT}
                ${ORV_SH} ${ORV_TOOLS_DIR}/pack-atlas ${skeleton_source}/parts ${skeleton_work}
                ${skeleton_out}
        DEPENDS ${skeleton_parts} ${ORV_TOOLS_DIR}/pack-atlas
        COMMENT "Packing skeletons/${skeleton}/atlas.png"
        VERBATIM)
    add_custom_command(OUTPUT ${skeleton_out}/skeleton.json
        COMMAND ${CMAKE_COMMAND} -E copy ${skeleton_file} ${skeleton_out}/skeleton.json
        DEPENDS ${skeleton_file}
        COMMENT "Copying skeletons/${skeleton}/skeleton.json"
        VERBATIM)
    # pack-atlas leaves the atlas's drawing in its work folder.
    orv_add_tier(${skeleton_work}/atlas.svg ${skeleton_out}/atlas.png ""
        "skeletons/${skeleton}/atlas.png")
    list(APPEND asset_outputs ${skeleton_out}/atlas.png ${skeleton_out}/atlas.json
        ${skeleton_out}/skeleton.json ${tier_png})
endforeach()
