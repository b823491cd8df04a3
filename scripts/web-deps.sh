#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the C libraries that the browser build links, zlib and cfitsio, as
# static WebAssembly libraries, from Debian's own source packages of the
# versions this machine has installed: the browser then writes FITS files
# with the very cfitsio that the desktop programs load, byte for byte.
#
# Emscripten's ports would download their sources from elsewhere, which
# this machine cannot reach; Debian's archive it can.
#
# The sources are checked against the checksums of Debian's signed source
# index, and the result is kept in DIR (default build-web/third_party, in
# the repository; the web build names its own build folder's):
# DIR/wasm32/include and DIR/wasm32/lib. Run again, it does nothing unless a
# version, emcc or the patches have changed.
# usage: web-deps.sh [DIR]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$repo/build-web/third_party}")
patches=$repo/web/third_party

# Debian's emscripten needs node's acorn module, which a node from another
# source does not find by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

for tool in emcc emcmake emconfigure emmake cmake make; do
    if ! command -v $tool >/dev/null; then
        echo "web-deps.sh: $tool is missing; install Debian's emscripten and cmake (scripts/install-deps.sh --web)" >&2
        exit 1
    fi
done

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
lock_wait=600  # seconds
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")

# The source version of the installed binary package `package`, or of the
# one that would be installed.
source_version() {
    local package=$1 version
    version=$(dpkg-query -W -f='${source:Version}' "$package" 2>/dev/null || true)
    if [[ -z $version ]]; then
        version=$(apt-cache policy "$package" | awk '/Candidate:/ { print $2 }')
        [[ $version != "(none)" ]] || version=
        version=${version%+b[0-9]*}  # a binary-only rebuild has its source's version
    fi
    if [[ -z $version ]]; then
        echo "web-deps.sh: Debian knows no package $package" >&2
        exit 1
    fi
    echo "$version"
}

# A deb-src entry beside the system's deb entry for bookworm: same mirror,
# same suites, same keyring, in a file of its own.
add_source_entry() {
    local sources=/etc/apt/sources.list.d/debian.sources
    local entry=/etc/apt/sources.list.d/starloom-deb-src.sources
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) stanzas=(/etc/apt/sources.list.d/*.sources)
    if grep -qsE '^deb-src .* bookworm ' "${lists[@]}" \
        || awk -v RS= '/(^|\n)Types:[^\n]*deb-src/ && /\nSuites:[^\n]*bookworm( |\n|$)/ { found = 1 }
                       END { exit !found }' "${stanzas[@]}" 2>/dev/null; then
        return
    fi
    if [[ ! -r $sources ]]; then
        echo "web-deps.sh: no deb-src entry and no $sources to take the mirror from; add a deb-src line for bookworm" >&2
        exit 1
    fi
    # The first stanza whose suites include bookworm itself.
    local stanza
    stanza=$(awk -v RS= '/\nSuites:[^\n]*bookworm( |\n|$)/ { print; exit }' "$sources")
    if [[ -z $stanza ]]; then
        echo "web-deps.sh: $sources has no entry for bookworm" >&2
        exit 1
    fi
    echo "web-deps.sh: adding a deb-src entry for bookworm: $entry" >&2
    printf '%s\n' "$stanza" | sed -e 's/^Types:.*/Types: deb-src/' -e '/^#/d' | "${sudo[@]}" tee "$entry" >/dev/null
}

# apt-get update, tried again while another program holds the lists' lock.
update_package_lists() {
    local waited=0 log
    until log=$("${apt_get[@]}" update -qq 2>&1); do
        if [[ $log != *"Could not get lock"* ]] || ((waited >= lock_wait)); then
            echo "$log" >&2
            return 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
}

# The "SHA256 size name" line of the upstream tarball of source package
# `name` at `version`, from Debian's signed source index; empty when the
# index does not know that version.
upstream_line() {
    local name=$1 version=$2
    apt-cache showsrc "$name" 2>/dev/null | awk -v version="$version" '
        /^Package:/ { stanza = ""; sums = 0 }
        /^Version:/ { stanza = $2 }
        /^[^ ]/ && !/^Checksums-Sha256:/ { sums = 0 }
        /^Checksums-Sha256:/ { sums = 1; next }
        sums && stanza == version && $3 ~ /\.orig\.tar\./ { print $1, $2, $3; exit }'
}

# Downloads the upstream tarball of source package `name` at `version` into
# the current folder, unless it is there with the checksum of Debian's
# signed source index, and prints its name. Only that tarball is needed:
# Debian's patch tarball may be missing from the mirror (it is, for
# cfitsio 4.2.0-3), and that must not stop the build.
fetch_upstream() {
    local name=$1 version=$2 line file sum
    line=$(upstream_line "$name" "$version")
    if [[ -z $line ]]; then
        add_source_entry
        update_package_lists
        line=$(upstream_line "$name" "$version")
    fi
    if [[ -z $line ]]; then
        echo "web-deps.sh: Debian's source index has no upstream tarball of $name $version" >&2
        exit 1
    fi
    read -r sum _ file <<<"$line"
    if ! echo "$sum  $file" | sha256sum --status -c - 2>/dev/null; then
        rm -f "$file"
        # apt checks each file's checksum as it downloads it. What it says
        # of the other files matters only when the tarball did not come.
        local said
        said=$(apt-get source --download-only -qq "$name=$version" 2>&1) || true
        if ! echo "$sum  $file" | sha256sum --quiet -c - >&2; then
            echo "$said" >&2
            echo "web-deps.sh: could not download $file, or its checksum is wrong" >&2
            rm -f "$file"
            exit 1
        fi
    fi
    echo "$file"
}

# Unpacks tarball `file` into the fresh folder `into`.
unpack() {
    local file=$1 into=$2
    rm -rf "$into"
    mkdir -p "$into"
    tar -xf "$file" -C "$into" --strip-components=1
}

# Two runs on one folder (two test builds, say) take turns.
mkdir -p "$dir"
exec 9>"$dir/.lock"
flock 9

zlib_version=$(source_version zlib1g)
cfitsio_version=$(source_version libcfitsio-dev)
prefix=$dir/wasm32
stamp=$prefix/built-from
wanted="zlib $zlib_version, cfitsio $cfitsio_version, emcc $(emcc -dumpversion), patches $(cat "$patches"/*.patch | sha256sum | cut -c1-16)"
if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
    echo "web-deps.sh: $prefix is up to date ($wanted)"
    exit 0
fi

mkdir -p "$dir/sources"
cd "$dir/sources"
echo "web-deps.sh: building zlib $zlib_version and cfitsio $cfitsio_version for WebAssembly in $dir"
zlib_tarball=$dir/sources/$(fetch_upstream zlib "$zlib_version")
cfitsio_tarball=$dir/sources/$(fetch_upstream cfitsio "$cfitsio_version")

rm -rf "$prefix"
jobs=$(nproc)
((jobs <= 2)) || jobs=2  # the machine is shared
log=$dir/build.log
: >"$log"

# Runs a build step with its output in the log, shown when the step fails.
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "web-deps.sh: failed: $*; the whole output is in $log" >&2
        exit 1
    fi
}

echo "== zlib $zlib_version for wasm32"
unpack "$zlib_tarball" "$dir/zlib"
cd "$dir/zlib"
quietly emconfigure ./configure --static --prefix="$prefix"
quietly emmake make -j"$jobs" libz.a
quietly emmake make install

echo "== cfitsio $cfitsio_version for wasm32"
unpack "$cfitsio_tarball" "$dir/cfitsio"
for patch in "$patches"/cfitsio-*.patch; do
    quietly patch -d "$dir/cfitsio" -p1 --forward -i "$patch"
done
# No network access, threads, Fortran or programs: the library alone.
# cfortran.h, used by the Fortran wrappers that are always compiled, stops
# when it knows no Fortran compiler's conventions, so it is given one.
rm -rf "$dir/cfitsio-build"
quietly emcmake cmake -S "$dir/cfitsio" -B "$dir/cfitsio-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DUSE_CURL=OFF -DUSE_PTHREADS=OFF -DTESTS=OFF -DUTILS=OFF \
    -DM_LIB=-lm -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DCMAKE_C_FLAGS=-DgFortran
quietly cmake --build "$dir/cfitsio-build" -j"$jobs"
quietly cmake --install "$dir/cfitsio-build"

echo "$wanted" >"$stamp"
echo "web-deps.sh: built $prefix ($wanted)"
