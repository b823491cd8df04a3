# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build folder makes
# starloom_<version>_<arch>.deb with both programs, the desktop entry, the
# icon, the AppStream metadata and the documents that Debian asks for.
include(GNUInstallDirs)

# A package must name a maintainer with a mail address, and Starloom has no
# address to give. The default says so plainly: .invalid is the top-level
# domain reserved for names that cannot exist (RFC 2606), so mail to it
# fails at once instead of reaching a stranger. Whoever builds the package
# for a lab gives their own: -DSTARLOOM_MAINTAINER="Name <address>".
set(STARLOOM_MAINTAINER "Starloom maintainers <nobody@starloom.invalid>" CACHE STRING
    "The package's maintainer and the signer of its changelog, as \"Name <address>\"")
set(STARLOOM_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/starloom)

# Debian wants its documents gzip-compressed at the highest level and
# without a time stamp (-n), so that the package builds the same each time.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(STARLOOM_PACKAGE_DOCS)
function(starloom_gzip_doc source output destination)
    set(gzipped ${CMAKE_BINARY_DIR}/packaging/${output})
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${gzipped}
        DEPENDS ${source}
        VERBATIM)
    install(FILES ${gzipped} DESTINATION ${destination})
    set(STARLOOM_PACKAGE_DOCS ${STARLOOM_PACKAGE_DOCS} ${gzipped} PARENT_SCOPE)
endfunction()

set(debian ${CMAKE_CURRENT_LIST_DIR}/debian)
# The changelog is made from CHANGELOG.md (cmake/Releases.cmake).
starloom_debian_changelog(${STARLOOM_DEBIAN_CHANGELOG} "${STARLOOM_MAINTAINER}")
starloom_gzip_doc(${STARLOOM_DEBIAN_CHANGELOG} changelog.gz ${STARLOOM_DOC_DIR})
# The manual pages take their version from the project's.
foreach(page ${debian}/Starloom.1 ${PROJECT_SOURCE_DIR}/tools/starloom-sim/starloom-sim.1)
    get_filename_component(name ${page} NAME)
    configure_file(${page} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
    starloom_gzip_doc(${CMAKE_BINARY_DIR}/man/${name} ${name}.gz ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(starloom_package_docs ALL DEPENDS ${STARLOOM_PACKAGE_DOCS})
install(FILES ${debian}/copyright DESTINATION ${STARLOOM_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starloom)
# The release's number, not the program's version (cmake/Releases.cmake).
set(CPACK_PACKAGE_VERSION ${STARLOOM_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Starloom maintainers")
set(CPACK_PACKAGE_CONTACT ${STARLOOM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CCD camera simulator for teaching astronomy")
set(CPACK_PACKAGE_DESCRIPTION
"Starloom simulates what a CCD camera on a telescope records: a 600 x 400
grey frame with the bias level and its readout noise, the sky background,
the dark current of every pixel (hot pixels included) and the light of 500
stars. Students set the sky brightness, the chip temperature and the
exposure time, take a frame, then subtract a simulated dark frame and see
the hot pixels vanish while the noise grows. The windows are in Japanese,
with an English translation shown where the user's language is English.

The package also holds starloom-sim, which replays the same button presses
without a window and exports the frames as FITS and PNG files for SAOImage
DS9, Siril or astropy.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STARLOOM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps, except what is loaded by name at run
# time, which no library dependency reveals: the fonts (the Japanese faces,
# DejaVu Sans for the Latin window face, whose metrics the designed window
# height of 532 pixels assumes, and URW Gothic for the About window's title), Qt's own translations (the
# file dialog and the message boxes in Japanese), and cfitsio, loaded when the
# first FITS file is written. Its package is named from its SONAME as
# Debian names library packages: libcfitsio.so.10 is in libcfitsio10, and
# a name ending in a digit takes a hyphen (libfoo2.so.3 in libfoo2-3).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT STARLOOM_CFITSIO_SONAME MATCHES "^(lib[^.]+)\\.so\\.([0-9]+)$")
    message(FATAL_ERROR "Cannot name the package of ${STARLOOM_CFITSIO_SONAME}")
endif()
set(cfitsio_name ${CMAKE_MATCH_1})
set(cfitsio_major ${CMAKE_MATCH_2})
if(cfitsio_name MATCHES "[0-9]$")
    set(cfitsio_package ${cfitsio_name}-${cfitsio_major})
else()
    set(cfitsio_package ${cfitsio_name}${cfitsio_major})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${cfitsio_package}, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-urw-base35, fonts-dejavu-core, qt6-translations-l10n")
# Debian ships programs stripped the way dh_strip does it: no symbols, and
# neither the compiler's .comment nor the .note section. CPack's own strip
# keeps those, so the programs are stripped in the staging tree instead.
set(CPACK_STRIP_FILES OFF)
set(STARLOOM_STRIP_PROGRAM ${CMAKE_STRIP})
configure_file(${CMAKE_CURRENT_LIST_DIR}/StripPrograms.cmake.in ${CMAKE_BINARY_DIR}/packaging/StripPrograms.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/packaging/StripPrograms.cmake)
# The archive's members get one mode, whatever the builder's umask.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake)
# Directories 0755 whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Reproducible: two package builds of one source are the same bytes. Every
# time stamp in the package is the build's one time (cmake/SourceDate.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake.in ${CMAKE_BINARY_DIR}/packaging/PackageTime.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/PackageTime.cmake)
include(CPack)
