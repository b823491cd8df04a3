#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's commands as docs/web.md prints them, in a copy of the
# sources: `bash scripts/web.sh --build DIR` makes the site, the commands
# "by hand" build it again in build-web/ and install it, and
# `bash scripts/web.sh` serves it at http://127.0.0.1:8000/. The copy's
# build-web/ starts with the C libraries that the test build's own web build
# made (THIRD_PARTY), as a second build on one machine would keep them: they
# are built from the same sources by the same script.
# usage: WebCommandsTest.sh SOURCE_DIR THIRD_PARTY WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
third_party=$2
work=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
copy=$work/starloom
mkdir "$copy"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$copy"
mkdir -p "$copy/build-web"
cp -a "$third_party" "$copy/build-web/third_party"

# The commands of docs/web.md's sh blocks, in order, DIR a folder of the
# copy; the one that serves runs last, on its own.
mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$source_dir/docs/web.md" |
    sed -e 's/[[:space:]]*#.*$//' -e 's/\bDIR\b/site/g' | grep -v '^$')
# One shell, as a reader types them: the export holds for what follows.
serve=
: >"$work/commands.sh"
for command in "${commands[@]}"; do
    if [[ $command == "bash scripts/web.sh" ]]; then
        serve=$command
    else
        printf '%s\n' "$command" >>"$work/commands.sh"
    fi
done
(cd "$copy" && bash -ex "$work/commands.sh") >"$work/out" 2>&1 \
    || { tail -n 40 "$work/out"; fail "one of docs/web.md's commands failed (whole output: $work/out)"; }
[[ -n $serve ]] || fail "docs/web.md no longer shows bash scripts/web.sh"
for page in index.html starloom.js; do
    [[ -s $copy/site/$page ]] || fail "the site holds no $page: $(ls "$copy/site")"
done

# Served: the page that the site holds.
if (exec 3<>/dev/tcp/127.0.0.1/8000) 2>/dev/null; then
    echo "port 8000 is taken by another program; bash scripts/web.sh cannot be tried here"
    exit 77
fi
# In a process group of its own, so that the server goes with the script.
(cd "$copy" && exec setsid bash -c "$serve") >"$work/serve.log" 2>&1 &
server=$!
trap 'kill -- "-$server" 2>/dev/null || true' EXIT
served=
for _ in $(seq 120); do
    served=$(python3 -c 'import sys, urllib.request; sys.stdout.write(urllib.request.urlopen("http://127.0.0.1:8000/").read().decode())' 2>/dev/null) && break
    kill -0 "$server" 2>/dev/null || { cat "$work/serve.log"; fail "bash scripts/web.sh ended without serving"; }
    sleep 1
done
[[ $served == "$(cat "$copy/build-web/public/index.html")" ]] || { cat "$work/serve.log"; fail "http://127.0.0.1:8000/ does not serve the site's index.html"; }
echo "docs/web.md's commands build, install and serve the site"
