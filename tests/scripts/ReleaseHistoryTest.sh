#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The releases agree everywhere they are listed: CHANGELOG.md, the Debian
# changelog and the AppStream description made from it, version for version
# and date for date, newest first, each release a higher version than the
# one before it and never older, every one the programs' own version or
# that version with +N. And the generator refuses a changelog it cannot read
# rather than making a package of it.
# usage: ReleaseHistoryTest.sh SOURCE_DIR DEBIAN_CHANGELOG METAINFO VERSION AWK
set -euo pipefail
source_dir=$1
debian_changelog=$2
metainfo=$3
version=$4
awk=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

# "VERSION DATE" a line, newest first, as each file lists them.
from_changelog=$(sed -nE 's/^## ([^ ]+) - ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\1 \2/p' "$source_dir/CHANGELOG.md")
parsed=$(dpkg-parsechangelog -l "$debian_changelog" --all --format rfc822 2>&1) \
    || fail "dpkg-parsechangelog cannot read the Debian changelog: $parsed"
from_debian=$(
    while IFS= read -r line; do
        case $line in
        Version:\ *) release=${line#Version: } ;;
        Date:\ *)
            stamp=${line#Date: }
            day=$(date -u -d "$stamp" +%F)
            # The day of the week must be the date's own.
            [[ $stamp == "$(date -u -R -d "$day")" ]] || fail "the Debian changelog's date '$stamp' is not $day"
            echo "$release $day"
            ;;
        esac
    done <<<"$parsed"
)
from_metainfo=$(python3 -c '
import sys, xml.etree.ElementTree as tree
for release in tree.parse(sys.argv[1]).getroot().iter("release"):
    print(release.get("version"), release.get("date"))' "$metainfo")

[[ -n $from_changelog ]] || fail "CHANGELOG.md lists no release"
[[ $from_debian == "$from_changelog" ]] \
    || fail "the Debian changelog lists other releases than CHANGELOG.md:"$'\n'"$from_debian"$'\n'"against"$'\n'"$from_changelog"
[[ $from_metainfo == "$from_changelog" ]] \
    || fail "the AppStream description lists other releases than CHANGELOG.md:"$'\n'"$from_metainfo"$'\n'"against"$'\n'"$from_changelog"

# Newest first: each release above the next one down, in version and date.
newer_version='' newer_date=''
while read -r release day; do
    [[ $release =~ ^${version//./\\.}(\+[1-9][0-9]*)?$ ]] \
        || fail "release $release is neither $version nor $version+N"
    if [[ -n $newer_version ]]; then
        dpkg --compare-versions "$newer_version" gt "$release" \
            || fail "release $newer_version does not upgrade $release: apt would not install it"
        [[ ! $newer_date < $day ]] || fail "release $newer_version ($newer_date) is dated before $release ($day)"
    fi
    newer_version=$release newer_date=$day
done <<<"$from_changelog"

# A changelog the generator cannot read stops the build with a message
# naming the line.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
refused() {
    local what=$1 text=$2 expected=$3
    printf '%s\n' "$text" >"$work/CHANGELOG.md"
    if "$awk" -v what="$what" -v 'maintainer=A <a@b.invalid>' -f "$source_dir/cmake/Releases.awk" \
        "$work/CHANGELOG.md" >"$work/out" 2>"$work/err"; then
        fail "the generator ($what) took: $text"
    fi
    grep -q "$expected" "$work/err" || fail "the generator's message '$(cat "$work/err")' does not say '$expected'"
}
refused latest $'# Changelog\n\n## 1.0.0.0+2 - 13 December 2026\n\nA summary.' 'CHANGELOG.md:3: a release heading'
refused debian $'## 1.0.0.0+2 - 2026-12-13\n\nA summary.\n\n### Added\n- An item.\nA stray line.' \
    'CHANGELOG.md:7: .*neither an item'
refused appstream $'## 1.0.0.0+2 - 2026-12-13\n\n### Added\n- An item.' 'release 1.0.0.0+2 has no summary'
refused debian $'## Unreleased\n\n- Work in progress.' 'no release'
echo "releases agree: $(tr '\n' ' ' <<<"$from_changelog")"
