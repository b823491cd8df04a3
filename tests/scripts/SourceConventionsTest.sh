#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file carries its licence line and is formatted as
# .clang-format says, so that neither drifts as files come and go.
# usage: SourceConventionsTest.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: nothing tells which files are the sources"
    exit 77
fi

status=0
if ! missing=$(bash scripts/add-spdx.sh --check); then
    echo "files without an SPDX-License-Identifier line (scripts/add-spdx.sh adds it):"
    echo "$missing"
    status=1
fi
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "files not formatted as .clang-format says (clang-format -i FILE formats them)"
    status=1
fi
exit $status
