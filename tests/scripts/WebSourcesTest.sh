#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/web-deps.sh, which builds the web page's C libraries, takes their
# sources only from the folder that installing the dependencies fills: with
# a tarball missing or altered there, it stops before building anything,
# says which file and names the command that fetches it, and downloads
# nothing.
# usage: WebSourcesTest.sh SOURCE_DIR
set -euo pipefail
script=$1/scripts/web-deps.sh
source "$1/scripts/debian-sources.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The real sources' names, from Debian's index, as the installer fetched
# them.
version=$(source_version zlib1g)
line=$(upstream_line zlib "$version")
[[ -n $line ]] || fail "apt knows no source of zlib $version: run bash scripts/install-deps.sh --test first"
read -r _ _ zlib_file <<<"$line"

# case: what the sources folder holds | what the message must say
cases=(
    "nothing|$zlib_file is missing; run \`bash scripts/install-deps.sh --web\` first"
    "an altered zlib|$zlib_file does not have the checksum of Debian's source index"
)
for case in "${cases[@]}"; do
    holds=${case%%|*}
    said=${case#*|}
    rm -rf "$work/sources" "$work/build"
    mkdir "$work/sources"
    [[ $holds == nothing ]] || echo "not zlib" >"$work/sources/$zlib_file"
    status=0
    STARLOOM_WEB_SOURCES=$work/sources bash "$script" "$work/build" >"$work/out" 2>&1 || status=$?
    [[ $status != 0 ]] || fail "with $holds in the sources folder, web-deps.sh succeeded: $(cat "$work/out")"
    grep -qF -- "$said" "$work/out" || fail "with $holds, the message does not say '$said': $(cat "$work/out")"
    [[ ! -e $work/build/wasm32 && ! -e $work/build/zlib ]] || fail "with $holds, web-deps.sh began building"
    [[ $(ls -A "$work/sources") == "$([[ $holds == nothing ]] || echo "$zlib_file")" ]] \
        || fail "with $holds, web-deps.sh changed the sources folder: $(ls -A "$work/sources")"
done
echo "web-deps.sh stops, naming the install command, without its sources"
