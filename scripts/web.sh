#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starloom for web browsers. Installs what is missing (Debian's emscripten
# among it), builds the site with Emscripten into build-web/, and serves it
# at http://127.0.0.1:8000/ until stopped (Ctrl+C). With --build DIR, only
# builds the site into DIR, index.html at its root, to copy to any static
# web host or a USB stick (docs/web.md).
# usage: web.sh [--build DIR]
set -euo pipefail

target=
case ${1:-} in
    '') ;;
    --build)
        [[ $# -eq 2 && -n $2 ]] || { echo "usage: web.sh [--build DIR]" >&2; exit 2; }
        target=$(realpath -m -- "$2") ;;  # as given from where the command runs
    *) echo "usage: web.sh [--build DIR]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --web
# Debian's emscripten finds its JavaScript parser (node-acorn) there; a node
# that comes from elsewhere does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"

if [[ -n $target ]]; then
    # Only the site's files: what an earlier build left in DIR stays, and a
    # file of the same name is replaced.
    cmake --install build-web --prefix "$target" >/dev/null
    echo "The site is in $target (open $target/index.html, or put the folder on a web server)."
    exit 0
fi

echo "Serving Starloom at http://127.0.0.1:8000/ (Ctrl+C stops it)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/public
