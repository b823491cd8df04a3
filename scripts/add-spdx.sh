#!/usr/bin/env bash
# Puts an SPDX licence line at the top of every source file that git knows
# and that has none yet: GPL-3.0-or-later for Starloom's own files, CC0-1.0
# for the desktop entry and the AppStream description. The line goes after
# a "#!" line or an XML declaration, which must stay first. Files whose
# format has no comments (pictures, Designer forms, the licence text) are
# left alone. Running it again changes nothing.
# usage: add-spdx.sh [--check]   (--check: list the files without a line, change none)
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[[ ${1:-} == --check ]] && check=true

licence_of() {
    case $1 in
        ui/desktop/*.desktop | ui/desktop/*.metainfo.xml.in) echo CC0-1.0 ;;
        *) echo GPL-3.0-or-later ;;
    esac
}

comment_for() {  # comment_for FILE TEXT: TEXT as a comment in FILE's language
    case $1 in
        *.c | *.cpp | *.h) echo "// $2" ;;
        *.cmake | *.cmake.in | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.desktop | *.supp | .gitignore | \
            .clang-format | .editorconfig | .ci/*) echo "# $2" ;;
        *.xml.in) echo "<!-- $2 -->" ;;
        *.1) echo ".\\\" $2" ;;
        *) return 1 ;;
    esac
}

missing=0
while IFS= read -r file; do
    grep -q 'SPDX-License-Identifier:' "$file" && continue
    line=$(comment_for "$file" "SPDX-License-Identifier: $(licence_of "$file")") || continue
    missing=$((missing + 1))
    if $check; then
        echo "$file"
        continue
    fi
    # After a first line that must stay first, else before everything;
    # sed's text takes a backslash as an escape.
    where=1i
    head -1 "$file" | grep -Eq '^(#!|<\?xml)' && where=1a
    sed -i "$where\\
${line//\\/\\\\}" "$file"
done < <(git ls-files)
if $check && ((missing > 0)); then
    exit 1
fi
