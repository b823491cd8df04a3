# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that the program, the
# replay tool and the desktop integration land where desktops look for them,
# all under the one application id, and that AppStream's compose, as
# software centres' catalogues are made, takes the program in.
# usage: cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DVERSION=... -DAPPSTREAMCLI=... -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}/usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

# GNUInstallDirs without a project: only the folders that need no
# architecture are used.
set(CMAKE_INSTALL_LIBDIR lib)
include(GNUInstallDirs)
set(usr ${PREFIX}/usr)
set(expected
    ${CMAKE_INSTALL_BINDIR}/Starloom
    ${CMAKE_INSTALL_BINDIR}/starloom-sim
    ${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml)
foreach(size 32 64 128 256)
    list(APPEND expected ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${usr}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The launcher must start the installed program, show the installed icon and
# match the program's windows; the AppStream entry must point at the
# launcher and carry the project's version and licence.
file(READ ${usr}/${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop desktop)
foreach(line "Exec=Starloom" "Icon=${APP_ID}" "StartupWMClass=Starloom")
    if(NOT desktop MATCHES "\n${line}\n")
        message(FATAL_ERROR "the desktop entry lacks the line ${line}")
    endif()
endforeach()
file(READ ${usr}/${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml metainfo)
foreach(needle "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
               "<release version=\"${VERSION}\"" "<project_license>GPL-3.0-or-later</project_license>")
    string(FIND "${metainfo}" "${needle}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "metainfo lacks ${needle}")
    endif()
endforeach()

# Compose reads the tree as a package's root with its files under /usr, and
# writes the catalogue and the icons it found; offline, so that no address
# is looked up. Any remark in its full report fails the check.
set(result_root ${PREFIX}-compose)
file(REMOVE_RECURSE ${result_root})
execute_process(COMMAND ${APPSTREAMCLI} compose --no-net --print-report=full --origin=starloom
                        --result-root=${result_root} ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0 OR NOT output MATCHES "^Processing directory: [^\n]*\nComposing metadata\\.\\.\\.\nSuccess!\n$")
    message(FATAL_ERROR "appstreamcli compose has something to say (status ${result})")
endif()
set(catalogue ${result_root}/usr/share/swcatalog/xml/starloom.xml.gz)
execute_process(COMMAND gzip -dc ${catalogue} RESULT_VARIABLE result OUTPUT_VARIABLE components)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli compose wrote no catalogue ${catalogue}")
endif()
# Software centres want an icon of at least 64 x 64 pixels.
foreach(needle "<id>${APP_ID}</id>" "<icon type=\"cached\" width=\"64\" height=\"64\">${APP_ID}.png</icon>"
               "<icon type=\"cached\" width=\"128\" height=\"128\">${APP_ID}.png</icon>")
    string(FIND "${components}" "${needle}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the catalogue that appstreamcli compose wrote lacks ${needle}:\n${components}")
    endif()
endforeach()
