#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's command for building without a desktop, as printed:
# `bash scripts/run.sh --no-start`, in a copy of the sources, builds the
# window and the tool in build-run/ and returns (with no display to start a
# window on, it would fail otherwise); the tool built there gives the frames
# of the test build's, digest for digest.
# usage: RunScriptTest.sh SOURCE_DIR STARLOOM_SIM WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
tested_tool=$2
work=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q '^bash scripts/run.sh --no-start' "$source_dir/CONTRIBUTING.md" \
    && grep -q 'bash scripts/run.sh --no-start' "$source_dir/README.md" \
    || fail "the README or CONTRIBUTING no longer shows bash scripts/run.sh --no-start"

rm -rf "$work"
mkdir -p "$work/starloom"
copy=$work/starloom
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$copy"

(cd "$copy" && bash scripts/run.sh --no-start) >"$work/out" 2>&1 \
    || { tail -n 40 "$work/out"; fail "bash scripts/run.sh --no-start failed (whole output: $work/out)"; }
for program in ui/Starloom tools/starloom-sim/starloom-sim; do
    [[ -x $copy/build-run/$program ]] || fail "build-run/$program was not built"
done

actions=(start=300,-10,4 dark=300,-10,4 closed=0,-10)
built=$("$copy/build-run/tools/starloom-sim/starloom-sim" --digest "${actions[@]}")
tested=$("$tested_tool" --digest "${actions[@]}")
[[ $built == "$tested" ]] || fail "build-run's starloom-sim gives other frames than the test build's:
$built
--- the test build's:
$tested"
rm -rf "$work"
echo "bash scripts/run.sh --no-start builds build-run/ with the test build's frames"
