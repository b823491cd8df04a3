#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, as whoever installs the lab
# machines would, and checks it: every file it must hold, its control
# fields, lintian's verdict (nothing at all to say, pedantic remarks and
# information included), the hardening of the programs, the versions in the
# documents, and that the packaged programs run from where the package puts
# them. VERSION is the programs' own, PACKAGE_VERSION the release's.
# usage: DebianPackageTest.sh BUILD_DIR VERSION PACKAGE_VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
package_version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb lintian readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# A folder of its own, so that a package made by hand in the build folder
# is neither used nor overwritten.
out=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$out/starloom_${package_version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { ls "$out"; fail "cpack did not make $(basename "$deb")"; }
# Reproducible: a second package of the same tree, a moment later, is the
# same bytes.
sleep 1
(cd "$build" && cpack -G DEB -B "$out/again" >"$out/cpack-again.log" 2>&1) \
    || { cat "$out/cpack-again.log"; fail "the second cpack failed"; }
cmp -s "$deb" "$out/again/$(basename "$deb")" || fail "two packages of one tree differ"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
echo "$contents"
for pattern in \
    '^\./usr/bin/Starloom$' \
    '^\./usr/bin/starloom-sim$' \
    '^\./usr/share/applications/[^/]+\.desktop$' \
    '^\./usr/share/icons/hicolor/[^/]+/apps/[^/]+\.(png|svg|xpm)$' \
    '^\./usr/share/metainfo/[^/]+\.(metainfo|appdata)\.xml$' \
    '^\./usr/share/doc/starloom/copyright$' \
    '^\./usr/share/doc/starloom/changelog\.gz$'; do
    grep -Eq "$pattern" <<<"$contents" || fail "the package holds nothing matching $pattern"
done

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == starloom ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$package_version" ]] || fail "Version is '$(field Version)'"
[[ $(field Section) == science ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
echo "Depends: $depends"
# One dependency a line, without versions.
depends=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/ .*//')
# The fonts by hand, the libraries found by dpkg-shlibdeps in the programs.
for package in fonts-ipafont-gothic fonts-ipafont-mincho fonts-urw-base35 fonts-dejavu-core qt6-translations-l10n 'libcfitsio[0-9]+' libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
    grep -Eq "^$package$" <<<"$depends" || fail "Depends lacks $package"
done

# As root lintian wants to be told that root is meant. Whatever it says,
# even as information or a pedantic remark, is a fault.
verdict=$(lintian --allow-root --display-info --pedantic --fail-on error,warning,info,pedantic \
    --tag-display-limit 0 "$deb" 2>&1) && [[ -z $verdict ]] || { echo "$verdict"; fail "lintian has something to say"; }

dpkg-deb --extract "$deb" "$out/root"

# Debian's hardening (stack protector, fortified functions, read-only
# relocations bound at start) and its way of stripping: no symbols and no
# compiler .comment.
for program in Starloom starloom-sim; do
    binary=$out/root/usr/bin/$program
    headers=$(readelf --program-headers --dynamic --wide "$binary")
    grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no read-only relocations (relro)"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$headers" || fail "$program does not bind at start (now)"
    symbols=$(readelf --dyn-syms --wide "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program is not built with the stack protector"
    grep -Eq '__[a-z0-9_]+_chk' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" \
        || fail "$program calls no fortified function (_FORTIFY_SOURCE)"
    sections=$(readelf --section-headers --wide "$binary")
    ! grep -Eq '\.comment|\.symtab|\.debug' <<<"$sections" || fail "$program is not stripped of .comment, symbols or debug data"
done

# The package's changelog opens with this release; everywhere else a user
# reads the programs' own version.
[[ $(zcat "$out/root/usr/share/doc/starloom/changelog.gz" | head -1) == "starloom ($package_version) "* ]] \
    || fail "the changelog's latest entry is not for $package_version"
for page in Starloom starloom-sim; do
    zcat "$out/root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"Starloom $version\" " \
        || fail "the manual page $page(1) does not say version $version"
done
[[ $("$out/root/usr/bin/starloom-sim" --version | head -1) == "starloom-sim (Starloom) $version" ]] \
    || fail "the packaged starloom-sim --version does not say $version"

# The programs must run from the package's own tree, with no build paths.
"$out/root/usr/bin/starloom-sim" --fits "$out/check.fits" start=60,-10,4 >/dev/null \
    || fail "the packaged starloom-sim does not run"
[[ -s $out/check.fits ]] || fail "the packaged starloom-sim wrote no FITS file"
echo "package $(basename "$deb") is complete"
