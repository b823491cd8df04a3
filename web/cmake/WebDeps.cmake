# SPDX-License-Identifier: GPL-3.0-or-later
# The C libraries of the browser build, as static WebAssembly libraries made
# from Debian's sources by scripts/web-deps.sh:
#   Cfitsio::Cfitsio  cfitsio, with fitsio.h, bringing zlib with it
#   WebDeps::zlib     zlib
# They are built once, when the build folder is configured, into
# STARLOOM_WEB_DEPS (default: the build folder's third_party/), and kept
# there: the script does nothing while the versions stay the same. Their
# sources come from the cache folder that scripts/install-deps.sh --web
# fills; without them, configuring stops and names that command.
include_guard(GLOBAL)

if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "WebDeps.cmake is for the Emscripten build (emcmake cmake ...)")
endif()

get_filename_component(starloom_repository ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(STARLOOM_WEB_DEPS ${CMAKE_BINARY_DIR}/third_party
    CACHE PATH "where scripts/web-deps.sh builds zlib and cfitsio for WebAssembly")
execute_process(COMMAND bash ${starloom_repository}/scripts/web-deps.sh ${STARLOOM_WEB_DEPS}
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "zlib and cfitsio could not be built for WebAssembly (scripts/web-deps.sh says why, above)")
endif()
set(starloom_web_prefix ${STARLOOM_WEB_DEPS}/wasm32)
# A change of the patches shows at the next build.
file(GLOB starloom_web_patches ${starloom_repository}/web/third_party/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${starloom_web_patches}
                                                               ${starloom_repository}/scripts/web-deps.sh
                                                               ${starloom_repository}/scripts/debian-sources.sh)

add_library(WebDeps::zlib STATIC IMPORTED GLOBAL)
set_target_properties(WebDeps::zlib PROPERTIES
    IMPORTED_LOCATION ${starloom_web_prefix}/lib/libz.a
    INTERFACE_INCLUDE_DIRECTORIES ${starloom_web_prefix}/include)

add_library(Cfitsio::Cfitsio STATIC IMPORTED GLOBAL)
set_target_properties(Cfitsio::Cfitsio PROPERTIES
    IMPORTED_LOCATION ${starloom_web_prefix}/lib/libcfitsio.a
    INTERFACE_INCLUDE_DIRECTORIES ${starloom_web_prefix}/include
    INTERFACE_LINK_LIBRARIES WebDeps::zlib)
