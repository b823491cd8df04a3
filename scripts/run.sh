#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Starloom and starts it. Needs a desktop session (or see CONTRIBUTING.md for
# running it headless under xvfb-run). Installs only what building and
# running need, and builds neither tests nor benchmarks; a compiler warning
# (a newer compiler may find new ones) does not stop it. The test command,
# scripts/test.sh, is the strict one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTARLOOM_WERROR=OFF -DSTARLOOM_BUILD_TESTS=OFF -DSTARLOOM_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target Starloom
exec ./build/ui/Starloom
