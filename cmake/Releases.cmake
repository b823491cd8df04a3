# SPDX-License-Identifier: GPL-3.0-or-later
# The releases, read from CHANGELOG.md, their one record.
#
# The program's version information is 1.0.0.0 by design (PROJECT_VERSION)
# and does not move, yet apt upgrades only to a higher package version. So a
# release is numbered by its package version, PROJECT_VERSION+N for the N-th
# release (the first was PROJECT_VERSION itself): dpkg and AppStream both
# order 1.0.0.0 < 1.0.0.0+2 < ... < 1.0.0.0+10. The newest release heading in
# CHANGELOG.md gives it; the Debian changelog and the AppStream <release>
# elements are made from the same file.
#
# Sets STARLOOM_PACKAGE_VERSION, STARLOOM_RELEASE_DATE (YYYY-MM-DD),
# STARLOOM_METAINFO_RELEASES and
# STARLOOM_DEBIAN_CHANGELOG (where the package's changelog is made), and
# defines starloom_debian_changelog().
find_program(STARLOOM_AWK NAMES mawk gawk awk REQUIRED)
set(STARLOOM_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(STARLOOM_RELEASES_AWK ${CMAKE_CURRENT_LIST_DIR}/Releases.awk)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${STARLOOM_CHANGELOG} ${STARLOOM_RELEASES_AWK})

function(starloom_read_releases what output_variable)
    execute_process(COMMAND ${STARLOOM_AWK} ${ARGN} -v what=${what} -f ${STARLOOM_RELEASES_AWK} ${STARLOOM_CHANGELOG}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Cannot read the releases from CHANGELOG.md: ${error}")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

starloom_read_releases(latest latest)
string(REGEX REPLACE " .*" "" STARLOOM_PACKAGE_VERSION "${latest}")
string(REGEX REPLACE ".* " "" STARLOOM_RELEASE_DATE "${latest}")
if(NOT STARLOOM_PACKAGE_VERSION MATCHES "^${PROJECT_VERSION}(\\+[1-9][0-9]*)?$")
    message(FATAL_ERROR "The newest release in CHANGELOG.md, ${STARLOOM_PACKAGE_VERSION}, is not "
                        "${PROJECT_VERSION} or ${PROJECT_VERSION}+N")
endif()
starloom_read_releases(appstream STARLOOM_METAINFO_RELEASES)
string(STRIP "${STARLOOM_METAINFO_RELEASES}" STARLOOM_METAINFO_RELEASES)

set(STARLOOM_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)

# Writes the Debian changelog, every release signed by `maintainer`.
function(starloom_debian_changelog output maintainer)
    starloom_read_releases(debian changelog -v "maintainer=${maintainer}")
    # Rewritten only when it changes, so that an unchanged one is not
    # packed again.
    file(WRITE ${output}.new "${changelog}")
    configure_file(${output}.new ${output} COPYONLY)
endfunction()
