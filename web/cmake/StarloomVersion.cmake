# SPDX-License-Identifier: GPL-3.0-or-later
# STARLOOM_VERSION: the version that the desktop build's project() names, for
# a build of the browser's code alone, so that the version has one home and
# the files that the browser exports say the same as the desktop's.
include_guard(GLOBAL)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../CMakeLists.txt starloom_project_line
     REGEX "^project\\(Starloom VERSION [0-9.]+")
if(NOT starloom_project_line MATCHES "VERSION ([0-9.]+)")
    message(FATAL_ERROR "The top CMakeLists.txt names no version in project(Starloom VERSION ...)")
endif()
set(STARLOOM_VERSION ${CMAKE_MATCH_1})
