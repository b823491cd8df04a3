# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles engine/ to WebAssembly with Emscripten, as the browser build
# does: the table generator must then be built with the build machine's
# compiler and run there, and the tables it writes must be those of the
# native build, value for value. Where Emscripten is not installed it says
# so and the test is skipped (the caller's SKIP_REGULAR_EXPRESSION).
# usage: cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DNATIVE_TABLES=... -P BuildEngineForWebAssembly.cmake
find_program(EMCMAKE emcmake)
if(NOT EMCMAKE)
    message("skipped: emcmake not found, Emscripten is not installed")
    return()
endif()
file(REMOVE_RECURSE ${BINARY_DIR})
# Debian's Emscripten needs its acorn module, which a node of another origin
# does not look for where Debian puts it.
set(ENV{NODE_PATH} /usr/share/nodejs)
execute_process(COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "engine/ does not configure for WebAssembly")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "engine/ does not build for WebAssembly")
endif()
file(READ ${BINARY_DIR}/RoundedTables.cpp cross_tables)
file(READ ${NATIVE_TABLES} native_tables)
if(NOT cross_tables STREQUAL native_tables)
    message(FATAL_ERROR "the WebAssembly build's tables differ from the native build's")
endif()
message("engine/ builds for WebAssembly, with the native build's tables")
