# Toolchain for the web build: Debian's Emscripten, with the libraries scripts/web-deps builds.
#   scripts/web-deps
#   cmake -S . -B build/web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web.cmake -DORV_WEB=ON
# ORV_WEB_DEPS (cache or environment) names the folder web-deps built; build/web-deps if unset.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Kept in the cache, so that a reconfigure by the build itself finds the same folder.
if(NOT ORV_WEB_DEPS)
    if(DEFINED ENV{ORV_WEB_DEPS})
        set(deps $ENV{ORV_WEB_DEPS})
    else()
        set(deps ${CMAKE_CURRENT_LIST_DIR}/../build/web-deps)
    endif()
    cmake_path(ABSOLUTE_PATH deps NORMALIZE)
    set(ORV_WEB_DEPS ${deps} CACHE PATH "The folder scripts/web-deps built the libraries in")
endif()
if(NOT EXISTS ${ORV_WEB_DEPS}/prefix/lib)
    message(FATAL_ERROR "No web libraries in ${ORV_WEB_DEPS}: run scripts/web-deps first")
endif()
# Try-compiles read this file again in a project of their own: they need the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORV_WEB_DEPS)

# Ahead of Emscripten's own sysroot, whose SDL2 files would point at its downloading ports.
list(PREPEND CMAKE_FIND_ROOT_PATH ${ORV_WEB_DEPS}/prefix ${ORV_WEB_DEPS}/headers)
set(ENV{PKG_CONFIG_LIBDIR} ${ORV_WEB_DEPS}/prefix/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Emscripten's JS optimiser needs acorn from Debian's node modules, when linking too.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Emscripten's default node flag makes Node 20 stop; programs run under node need this one.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# Every library in the prefix shares memory with worker threads (web-deps builds them so), and
# C++ exceptions are on as on the desktop.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")
