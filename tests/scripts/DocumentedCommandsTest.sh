#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every starloom-sim command that the README, the docs and the manual page
# show, alone or in a one-line loop, runs as shown and succeeds: a reader
# who copies one gets the files and the report it promises, not a refusal.
# usage: DocumentedCommandsTest.sh SOURCE_DIR STARLOOM_SIM
set -euo pipefail
source_dir=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$tool" "$work/bin/starloom-sim"

# The commands of a Markdown file's sh blocks, continued lines joined.
commands_in_markdown() {
    awk '/^```sh$/ {inside = 1; next} /^```/ {inside = 0} inside' "$1" |
        sed -e 's/[[:space:]]*#.*$//' | sed -e ':a' -e '/\\$/N; s/\\\n//; ta'
}

# The commands of a manual page's examples, in the words a shell reads.
commands_in_manual() {
    awk '/^\.EX$/ {inside = 1; next} /^\.EE$/ {inside = 0} inside' "$1" |
        sed -e 's/\\-/-/g' -e 's/\\e/\\/g' | sed -e ':a' -e '/\\$/N; s/\\\n//; ta'
}

failures=0
for file in README.md docs/lessons.md docs/master-frames.md docs/performance.md docs/class-sets.md \
    tools/starloom-sim/starloom-sim.1; do
    if [[ $file == *.1 ]]; then
        found=$(commands_in_manual "$source_dir/$file")
    else
        found=$(commands_in_markdown "$source_dir/$file")
    fi
    found=$(printf '%s\n' "$found" | sed -E -e 's|^build(-run)?/tools/starloom-sim/starloom-sim |starloom-sim |' |
        grep -E '^(starloom-sim |for .*; do starloom-sim )' || true)
    # The README and the manual page show the tool at work; the lessons
    # give the numbers of their steps with it.
    if [[ -z $found && $file != docs/performance.md ]]; then
        echo "FAIL $file: no starloom-sim command found; has the way it shows them changed?"
        failures=$((failures + 1))
        continue
    fi
    while IFS= read -r command; do
        [[ -z $command ]] && continue
        run=$(mktemp -d "$work/run.XXXX")
        if (cd "$run" && PATH="$work/bin:$PATH" bash -c "$command" >stdout 2>stderr); then
            echo "ok   $file: $command"
        else
            echo "FAIL $file: $command"
            sed 's/^/     /' "$run/stderr"
            failures=$((failures + 1))
        fi
    done <<<"$found"
done
exit $((failures > 0))
