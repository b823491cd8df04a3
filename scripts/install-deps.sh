#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's archive, whatever this machine lacks to build and
# run Starloom; with --test, also what the tests and the benchmarks need
# (the browser build among them); with --web, only what building the page
# for web browsers needs (scripts/web.sh). With --test and --web, also puts
# the sources of the C libraries that the page compiles for WebAssembly into
# /var/cache/starloom/web-sources (scripts/fetch-web-sources.sh), so that
# building it downloads nothing and changes nothing outside the build folder.
# Does nothing when everything is there. When another program is using the
# package manager (an update running in the background, say), waits for it
# to finish, up to ten minutes, instead of failing.
# usage: install-deps.sh [--test | --web]
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libcfitsio-dev zlib1g-dev
    # the engine's correctly rounded tables are computed with MPFR at build time
    libmpfr-dev
    # the desktop icons are made from the window icon at build time
    imagemagick
    # the histogram of the statistics window (Qt Charts needs Qt OpenGL's
    # CMake files, which Debian ships apart)
    qt6-charts-dev libqt6opengl6-dev
    # the English translation (lupdate, lrelease, qt_add_translations)
    qt6-tools-dev qt6-l10n-tools
    # fonts that can show the Japanese texts
    fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
    # faces that stand in for the forms' Latin faces
    fonts-dejavu-core fonts-urw-base35
    # Qt's own texts (the file dialog, the message boxes' buttons) in Japanese
    qt6-translations-l10n
)
# The page for web browsers (web/): the engine compiled to WebAssembly, the
# page's texts and icons made at build time. Debian's emscripten needs
# node-acorn. zlib and cfitsio are compiled to WebAssembly from Debian's
# source packages: fetched with apt-get source (dpkg-dev) by
# scripts/fetch-web-sources.sh, then unpacked (xz-utils), cfitsio patched
# and zlib built with make by scripts/web-deps.sh.
web_packages=(emscripten node-acorn dpkg-dev xz-utils patch make)
# The engine's tables are computed with MPFR by a program built for this
# machine, also when the engine itself is compiled for WebAssembly.
web_build_packages=(g++ cmake ninja-build libmpfr-dev python3 imagemagick)
test_packages=(
    # test and benchmark frameworks
    libgtest-dev libgmock-dev libbenchmark-dev
    # the formatting check of the sources
    clang-format git
    # checks of the desktop entry and the AppStream description
    desktop-file-utils appstream appstream-compose
    # tests in a real X server, screenshots, FITS and package checks
    xvfb xauth xdotool x11-apps python3
    # the pixel readout copied out of its boxes in the end-to-end test
    xclip
    fitsverify lintian dpkg-dev file
    # the FITS exports opened in the class's own tools, and the lessons run
    # as printed (their Python plots with matplotlib)
    siril python3-astropy python3-ccdproc python3-matplotlib
    # the launch benchmark's stopwatch talks to the X server
    libxcb1-dev
    # statistics checked against numpy
    python3-numpy
    # a dark theme of another family, for the tests that every text stays
    # whole and readable in it
    adwaita-qt6
    # the page in a real browser, driven by Selenium
    chromium chromium-driver python3-selenium
    # rebuilds of unchanged sources are taken from its cache (scripts/build.sh)
    ccache
    # what differs between two builds of the package that should be the same
    diffoscope-minimal
)

web_sources=false
case ${1:-} in
    '') ;;
    --test) packages+=("${web_packages[@]}" "${test_packages[@]}"); web_sources=true ;;
    --web) packages=("${web_build_packages[@]}" "${web_packages[@]}"); web_sources=true ;;
    *) echo "usage: install-deps.sh [--test | --web]" >&2; exit 2 ;;
esac

# The sources of the page's C libraries, once their packages are there.
fetch_web_sources() {
    ! $web_sources || bash "$(dirname "$0")/fetch-web-sources.sh"
}

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    fetch_web_sources
    exit 0
fi

echo "Installing: ${missing[*]}"
source "$(dirname "$0")/apt-lists.sh"

update_package_lists
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fetch_web_sources
