# The app as a web page (docs/web.md): orvendale.js and orvendale.wasm from the link,
# orvendale.data with every resource, mounted at /resources, and the page that loads them.

# The decoding workers are made at start-up, so that the first video does not wait for one.
target_link_options(orvendale PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sPTHREAD_POOL_SIZE=16 -Wno-pthreads-mem-growth -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
    -lopenal)

set(ORV_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(ORV_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set_target_properties(orvendale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_WEB_PAGE_DIR})
# Packed apart from the link, so that a changed asset needs no new link; packed on every
# build, as the asset rules leave no single file to depend on (13 MB take a second).
add_custom_target(orv_web_data ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORV_WEB_PAGE_DIR}
    COMMAND python3 /usr/share/emscripten/tools/file_packager.py
        ${ORV_WEB_PAGE_DIR}/orvendale.data --preload ${ORV_RESOURCE_DIR}@/resources
        # The page has no fontconfig: the text's font is where the engine looks without it.
        ${ORV_WEB_FONTS}/DejaVuSans.ttf@${ORV_WEB_FONTS}/DejaVuSans.ttf
        ${ORV_WEB_FONTS}/DejaVuSans-Bold.ttf@${ORV_WEB_FONTS}/DejaVuSans-Bold.ttf
        # For a page that must reach only this machine (the browser test): ?services=offline.json
        ${CMAKE_SOURCE_DIR}/web/services-offline.json@/resources/offline.json
        --js-output=${ORV_WEB_PAGE_DIR}/orvendale-data.js
    COMMENT "Packing the resources for the page"
    VERBATIM)
add_dependencies(orv_web_data orv_builtin_resources orv_assets)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${ORV_WEB_PAGE_DIR}/index.html COPYONLY)
