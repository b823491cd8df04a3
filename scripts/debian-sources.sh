# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by fetch-web-sources.sh, which puts the upstream sources of zlib
# and cfitsio into a cache folder when Starloom's dependencies are
# installed, and by web-deps.sh, which builds them from there: both name
# the same versions, files and folder.

# The folder of the cached sources: STARLOOM_WEB_SOURCES, or the system's
# cache.
web_sources_dir() {
    echo "${STARLOOM_WEB_SOURCES:-/var/cache/starloom/web-sources}"
}

# The source version of the installed binary package `package`, or of the
# one that would be installed.
source_version() {
    local package=$1 version
    version=$(dpkg-query -W -f='${source:Version}' "$package" 2>/dev/null || true)
    if [[ -z $version ]]; then
        version=$(apt-cache policy "$package" | awk '/Candidate:/ { print $2 }')
        [[ $version != "(none)" ]] || version=
        version=${version%+b[0-9]*}  # a binary-only rebuild has its source's version
    fi
    if [[ -z $version ]]; then
        echo "Debian knows no package $package" >&2
        return 1
    fi
    echo "$version"
}

# The "SHA256 size name" line of the upstream tarball of source package
# `name` at `version`, from Debian's signed source index; empty when the
# index does not know that version (no deb-src entry, say).
upstream_line() {
    local name=$1 version=$2
    # apt-cache fails without any deb-src entry, and may lose its reader
    # once the line is found: neither is an error here.
    { apt-cache showsrc "$name" 2>/dev/null || true; } | awk -v version="$version" '
        /^Package:/ { stanza = ""; sums = 0 }
        /^Version:/ { stanza = $2 }
        /^[^ ]/ && !/^Checksums-Sha256:/ { sums = 0 }
        /^Checksums-Sha256:/ { sums = 1; next }
        sums && stanza == version && $3 ~ /\.orig\.tar\./ { print $1, $2, $3; exit }'
}

# The binary packages whose sources the browser build compiles, each with
# its source package's name.
web_source_packages=("zlib1g zlib" "libcfitsio-dev cfitsio")
