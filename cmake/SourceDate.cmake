# SPDX-License-Identifier: GPL-3.0-or-later
# One time for every time stamp the build writes, so that two builds of one
# source give the same bytes, whenever and wherever they run: the date of
# the newest release in CHANGELOG.md, at midnight UTC (Debian likewise takes
# a package's time from its changelog), unless whoever builds gives
# SOURCE_DATE_EPOCH when configuring.
#
# Every command the build runs besides the compiler and the linker gets it:
# Qt's rcc, above all, would otherwise store each resource's modification
# time in the program (the pictures', and the translation's, which is made
# anew in every build). cpack reads it too (cmake/PackageTime.cmake.in).
# Sets STARLOOM_SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(STARLOOM_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND date --utc --date=${STARLOOM_RELEASE_DATE} +%s
                    RESULT_VARIABLE result OUTPUT_VARIABLE STARLOOM_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Cannot read the release date ${STARLOOM_RELEASE_DATE} of CHANGELOG.md")
    endif()
endif()
if(NOT STARLOOM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${STARLOOM_SOURCE_DATE_EPOCH}'")
endif()
# rcc reads QT_RCC_SOURCE_DATE_OVERRIDE; Debian's also reads SOURCE_DATE_EPOCH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${STARLOOM_SOURCE_DATE_EPOCH} QT_RCC_SOURCE_DATE_OVERRIDE=${STARLOOM_SOURCE_DATE_EPOCH}")
