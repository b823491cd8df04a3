#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as the README makes it, twice, and the two must be the
# same bytes. Each build runs the README's "Debian package" commands as
# printed (a Release build with warnings as errors, then cpack) in a copy of
# the sources; the second copy lies in a folder of another name and depth,
# its files carry another modification time, and it is built later, in
# another time zone and with another umask. Where the packages differ,
# diffoscope shows how. Neither package may hold the path of its copy.
#
# The README's `sudo apt install` is run as `apt-get install --simulate`:
# apt resolves the package's dependencies but installs nothing, since a
# test must not change the machine.
#
# Both builds go through ccache, with its base folder above both copies, so
# that the second compiles little. That hides nothing the comparison is
# for: a compilation is taken from the cache only when its sources and
# options are the same up to the copy's folder, and what the build
# generates (moc, uic, rcc, lrelease, configured files) is made anew in each
# copy, with whatever time or path it takes in. The compiler then sees
# paths relative to the build folder, so a __FILE__ would not show the
# copy's folder here; the sources use none and the programs hold no debug
# information.
#
# The first copy's build folder is left for DebianPackageTest.sh, which
# checks that package's contents.
# usage: ReproduciblePackageTest.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v git >/dev/null || fail "git is missing (scripts/install-deps.sh --test installs it)"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The commands of the README's "Debian package" section, one a line.
commands=$(awk '/^## / { section = ($0 == "## Debian package") }
                section && /^```sh$/ { inside = 1; next }
                inside && /^```/ { exit }
                inside' "$source_dir/README.md")
grep -q 'cpack' <<<"$commands" || fail "README.md's Debian package section shows no cpack command: $commands"

# The sources as they stand, committed or not: every file git tracks or
# would track, with its modification time.
copy_sources() {
    local into=$1
    mkdir -p "$into"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
        tar -xf - -C "$into"
}

# Runs the README's commands in copy `clone`, their output in `log`.
build_as_readme() {
    local clone=$1 log=$2 line started
    started=$(date +%s)
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        [[ $line != "sudo apt install "* ]] || line="apt-get install --simulate ${line#sudo apt install }"
        echo "\$ $line" >>"$log"
        if ! (cd "$clone" && bash -c "$line") >>"$log" 2>&1; then
            tail -n 60 "$log"
            fail "in $clone, the README's command failed: $line (whole output: $log)"
        fi
    done <<<"$commands"
    echo "built in $clone in $(($(date +%s) - started)) s"
}

# The one package a copy's build made.
package_of() {
    local packages=("$1"/build-package/starloom_*.deb)
    [[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] || fail "expected one package in $1/build-package: ${packages[*]}"
    echo "${packages[0]}"
}

export CCACHE_BASEDIR=$work
first=$work/first/starloom
second=$work/second/elsewhere/starloom-copy
copy_sources "$first"
copy_sources "$second"
# Older than anything: sources from the future would have the build
# regenerate itself without end.
find "$second" -exec touch --no-dereference --date='2001-02-03 04:05:06' {} +

build_as_readme "$first" "$work/first.log"
(umask 0002 && TZ=Pacific/Kiritimati build_as_readme "$second" "$work/second.log")

first_package=$(package_of "$first")
second_package=$(package_of "$second")
if ! cmp -s "$first_package" "$second_package"; then
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$first_package" "$second_package" | head -n 400 || true
    else
        echo "(diffoscope, which scripts/install-deps.sh --test installs, would show the differences)"
    fi
    fail "two builds of one source made different packages: $first_package and $second_package"
fi

# No trace of where it was built, in the files or in the package's control
# files.
for package in "$first_package" "$second_package"; do
    unpacked=$work/unpacked
    rm -rf "$unpacked"
    dpkg-deb --raw-extract "$package" "$unpacked"
    if leaks=$(grep -rlF -e "$first" -e "$second" "$unpacked"); then
        fail "$(basename "$package") names the folder it was built in, in: $leaks"
    fi
done
rm -rf "$unpacked"
# The second copy is no longer needed; the first one's package is checked
# by DebianPackageTest.sh.
rm -rf "$work/second"
echo "two builds of one source made the same package, $(basename "$first_package")"
