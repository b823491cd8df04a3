# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds engine/ as a project of its own, with Qt out of
# reach, as on a machine without Qt: the engine must need nothing but the
# C++ standard library (and MPFR, for its tables, at build time only).
# usage: cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... [-DLAUNCHER=...] -P BuildEngineAlone.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}
                        -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_CXX_FLAGS=-Werror
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "engine/ does not configure on its own")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "engine/ does not build on its own")
endif()
