#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What configuring and building must leave alone, in one listing: the
# sources' state as git sees it, apt's configuration (each file with its
# checksum), the sources that installing the dependencies put into the
# cache for the web page, and Emscripten's cache of system libraries.
# The build folder notes it when it is configured (snapshot), and a test
# compares it with the state after the build (compare), showing what
# changed.
# usage: OutsideTheBuild.sh snapshot SOURCE_DIR FILE
#        OutsideTheBuild.sh compare SOURCE_DIR FILE
set -euo pipefail
mode=$1
source_dir=$2
file=$3

listing() {
    echo "== git status of $source_dir"
    git -C "$source_dir" status --porcelain=v1 --untracked-files=all 2>&1 || true
    echo "== /etc/apt"
    find /etc/apt -type f -readable -print0 | sort -z | xargs -0r sha256sum
    local folder
    for folder in "${STARLOOM_WEB_SOURCES:-/var/cache/starloom/web-sources}" /usr/share/emscripten/cache; do
        echo "== $folder"
        [[ ! -d $folder ]] || find "$folder" -printf '%P %s\n' | sort
    done
}

case $mode in
    snapshot) listing >"$file" ;;
    compare)
        if ! changes=$(diff "$file" <(listing)); then
            echo "FAIL: configuring or building changed something outside the build folder (< before, > now):"
            echo "$changes"
            exit 1
        fi
        echo "nothing outside the build folder changed since it was configured"
        ;;
    *) echo "usage: OutsideTheBuild.sh snapshot|compare SOURCE_DIR FILE" >&2; exit 2 ;;
esac
