# SPDX-License-Identifier: GPL-3.0-or-later
# MPFR, for the build-time table generator and the tests that check its
# rounding: Starloom::Mpfr, an imported target. Debian: libmpfr-dev (it
# brings GMP's libgmp-dev).
if(NOT TARGET Starloom::Mpfr)
    find_path(MPFR_INCLUDE_DIR mpfr.h)
    find_library(MPFR_LIBRARY mpfr)
    find_library(GMP_LIBRARY gmp)
    if(NOT MPFR_INCLUDE_DIR OR NOT MPFR_LIBRARY OR NOT GMP_LIBRARY)
        message(FATAL_ERROR "MPFR not found: the engine's tables are computed with it at build time "
                            "(Debian: apt-get install libmpfr-dev)")
    endif()
    add_library(Starloom::Mpfr INTERFACE IMPORTED GLOBAL)
    target_include_directories(Starloom::Mpfr INTERFACE ${MPFR_INCLUDE_DIR})
    target_link_libraries(Starloom::Mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
endif()
