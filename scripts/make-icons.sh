#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the desktop icons from the application icon, ui/resources/MAINICON.xpm
# (32 x 32 pixels), in the hicolor layout that desktops and software centres
# read: PNGs of 32, 64, 128 and 256 pixels, each window pixel a square of
# whole pixels (no smoothing, so that the squares keep their sharp edges),
# and a scalable SVG with one rectangle per run of same-coloured pixels in
# a row, which draws the very same picture at any size.
#
# The build runs it (ui/desktop/CMakeLists.txt); it can be run by hand to
# look at the results.
# usage: make-icons.sh ICON.xpm OUTPUT_DIR APP_ID
set -euo pipefail
xpm=$1
out=$2
app_id=$3

# CONVERT, when set, names ImageMagick's convert program.
convert=${CONVERT:-$(command -v convert-im6.q16 || command -v convert)} \
    || { echo "make-icons: ImageMagick's convert is missing" >&2; exit 1; }

for size in 32 64 128 256; do
    dir=$out/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    # -scale replicates pixels; -strip drops the time stamps, so that
    # rebuilds give the same bytes.
    "$convert" "$xpm" -scale "${size}x${size}" -strip "PNG24:$dir/$app_id.png"
done

dir=$out/hicolor/scalable/apps
mkdir -p "$dir"
# ImageMagick lists the pixels row by row as "x,y: (r,g,b)  #RRGGBB  name".
"$convert" "$xpm" txt:- | awk '
    NR == 1 {
        split($5, size, ",")
        width = size[1]; height = size[2]
        printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n", width, height, width, height
        next
    }
    {
        split($1, at, /[,:]/)
        x = at[1] + 0; y = at[2] + 0; colour = $3
        if (x == 0 || colour != runColour) {
            flush()
            runX = x; runY = y; runColour = colour
        }
        runWidth = x - runX + 1
    }
    function flush() {
        if (runColour != "")
            printf "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", runX, runY, runWidth, runColour
    }
    END { flush(); print "</svg>" }
' >"$dir/$app_id.svg"
