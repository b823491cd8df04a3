#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the upstream sources of zlib and cfitsio, of the versions Debian has
# for this machine, into the folder the browser build compiles them from:
# STARLOOM_WEB_SOURCES, by default /var/cache/starloom/web-sources. Each
# tarball comes from Debian's archive and is checked against the checksum of
# Debian's signed source index; when apt knows no source packages yet, a
# deb-src entry for bookworm is added beside the system's deb entry (same
# mirror, suites and keyring, in a file of its own) and the lists are
# updated. Building never does any of this: scripts/install-deps.sh --web
# and --test run this script, and it does nothing when the tarballs are
# there.
# usage: fetch-web-sources.sh
set -euo pipefail
source "$(dirname "$0")/debian-sources.sh"
dir=$(web_sources_dir)

source "$(dirname "$0")/apt-lists.sh"

# A deb-src entry beside the system's deb entry for bookworm, unless one is
# there.
add_source_entry() {
    local sources=/etc/apt/sources.list.d/debian.sources
    local entry=/etc/apt/sources.list.d/starloom-deb-src.sources
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) stanzas=(/etc/apt/sources.list.d/*.sources)
    if grep -qsE '^deb-src .* bookworm ' "${lists[@]}" \
        || awk -v RS= '/(^|\n)Types:[^\n]*deb-src/ && /\nSuites:[^\n]*bookworm( |\n|$)/ { found = 1 }
                       END { exit !found }' "${stanzas[@]}" 2>/dev/null; then
        return
    fi
    if [[ ! -r $sources ]]; then
        echo "fetch-web-sources.sh: no deb-src entry and no $sources to take the mirror from; add a deb-src line for bookworm" >&2
        exit 1
    fi
    # The first stanza whose suites include bookworm itself.
    local stanza
    stanza=$(awk -v RS= '/\nSuites:[^\n]*bookworm( |\n|$)/ { print; exit }' "$sources")
    if [[ -z $stanza ]]; then
        echo "fetch-web-sources.sh: $sources has no entry for bookworm" >&2
        exit 1
    fi
    echo "fetch-web-sources.sh: adding a deb-src entry for bookworm: $entry"
    printf '%s\n' "$stanza" | sed -e 's/^Types:.*/Types: deb-src/' -e '/^#/d' | "${sudo[@]}" tee "$entry" >/dev/null
}

# Puts the upstream tarball of source package `name` at `version` into the
# cache, unless it is there with the checksum of Debian's signed source
# index. Only that tarball is needed: Debian's patch tarball may be missing
# from the mirror (it is, for cfitsio 4.2.0-3), and that must not stop it.
fetch_upstream() {
    local name=$1 version=$2 line file sum
    line=$(upstream_line "$name" "$version")
    if [[ -z $line ]]; then
        add_source_entry
        update_package_lists
        line=$(upstream_line "$name" "$version")
    fi
    if [[ -z $line ]]; then
        echo "fetch-web-sources.sh: Debian's source index has no upstream tarball of $name $version" >&2
        exit 1
    fi
    read -r sum _ file <<<"$line"
    if echo "$sum  $dir/$file" | sha256sum --status -c - 2>/dev/null; then
        return
    fi
    echo "fetch-web-sources.sh: fetching $file into $dir"
    # Downloaded as whoever runs this, then put into the system's folder.
    local download said
    download=$(mktemp -d)
    # apt checks each file's checksum as it downloads it. What it says of
    # the other files matters only when the tarball did not come.
    said=$(cd "$download" && apt-get source --download-only -qq "$name=$version" 2>&1) || true
    if ! echo "$sum  $download/$file" | sha256sum --quiet -c - >&2; then
        echo "$said" >&2
        echo "fetch-web-sources.sh: could not download $file, or its checksum is wrong" >&2
        rm -rf "$download"
        exit 1
    fi
    "${sudo[@]}" mkdir -p "$dir"
    "${sudo[@]}" install -m 644 "$download/$file" "$dir/$file"
    rm -rf "$download"
}

for pair in "${web_source_packages[@]}"; do
    read -r package name <<<"$pair"
    version=$(source_version "$package")
    fetch_upstream "$name" "$version"
done
