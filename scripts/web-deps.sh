#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the C libraries that the browser build links, zlib and cfitsio, as
# static WebAssembly libraries, from Debian's own sources of the versions
# this machine has: the browser then writes FITS files with the very
# cfitsio that the desktop programs load, byte for byte.
#
# Emscripten's ports would download their sources from elsewhere. Here the
# upstream tarballs come from the cache folder that installing the
# dependencies fills from Debian's archive (scripts/fetch-web-sources.sh,
# run by scripts/install-deps.sh --web): this script downloads nothing and
# changes nothing outside DIR. It checks the tarballs against the checksums
# of Debian's signed source index again, unpacks and builds them in DIR
# (default build-web/third_party, in the repository; the web build names its
# own build folder's), into DIR/wasm32/include and DIR/wasm32/lib. Run
# again, it does nothing unless a version, emcc or the patches have changed.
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

source "$repo/scripts/debian-sources.sh"
sources=$(web_sources_dir)
install_command="bash scripts/install-deps.sh --web"

# The upstream tarball of source package `name` at `version` in the cache
# folder, checked against Debian's signed source index.
cached_upstream() {
    local name=$1 version=$2 line file sum
    line=$(upstream_line "$name" "$version")
    if [[ -z $line ]]; then
        echo "web-deps.sh: apt knows no source of $name $version; run \`$install_command\` first" \
            "(it adds Debian's source index and fetches the sources into $sources)" >&2
        exit 1
    fi
    read -r sum _ file <<<"$line"
    if [[ ! -f $sources/$file ]]; then
        echo "web-deps.sh: $sources/$file is missing; run \`$install_command\` first" \
            "(it fetches the sources of zlib and cfitsio from Debian's archive)" >&2
        exit 1
    fi
    if ! echo "$sum  $sources/$file" | sha256sum --quiet -c - >&2; then
        echo "web-deps.sh: $sources/$file does not have the checksum of Debian's source index;" \
            "run \`$install_command\` again" >&2
        exit 1
    fi
    echo "$sources/$file"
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

zlib_tarball=$(cached_upstream zlib "$zlib_version")
cfitsio_tarball=$(cached_upstream cfitsio "$cfitsio_version")
echo "web-deps.sh: building zlib $zlib_version and cfitsio $cfitsio_version for WebAssembly in $dir"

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
