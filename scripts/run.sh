#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Starloom and starloom-sim into build-run/ and starts Starloom.
# Needs a desktop session (or see CONTRIBUTING.md for running it headless under
# xvfb-run, after `run.sh --no-start`). Installs only what building and
# running need, and builds neither tests nor benchmarks; a compiler warning
# (a newer compiler may find new ones) does not stop it. The test command,
# scripts/test.sh, is the strict one. Each command builds in a folder of its
# own (build/ and build-sanitize/ for the tests), so that none rebuilds what
# another built with other settings.
# usage: run.sh [--no-start]
set -euo pipefail
cd "$(dirname "$0")/.."
start=true
case ${1:-} in
    '') ;;
    --no-start) start=false ;;
    *) echo "usage: run.sh [--no-start]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTARLOOM_WERROR=OFF -DSTARLOOM_BUILD_TESTS=OFF -DSTARLOOM_BUILD_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target Starloom starloom-sim
echo "Built build-run/ui/Starloom and build-run/tools/starloom-sim/starloom-sim"
$start || exit 0
exec ./build-run/ui/Starloom
