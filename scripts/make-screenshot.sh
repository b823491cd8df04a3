#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot-start.png (the README's screenshot): Starloom in a virtual X server, スタート clicked, the window
# cut out of the screen. Builds with scripts/run.sh --no-start first.
# Needs xvfb, xauth, xdotool and imagemagick (install-deps.sh --test).
# usage: make-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/run.sh --no-start >/dev/null
work=$(mktemp -d)
trap 'kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
# The designed Japanese windows, at scale 1, in Qt's default style.
env -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 LANGUAGE= \
    xvfb-run -n 98 -f "$work/xauth" -s "-screen 0 1280x1024x24" build-run/ui/Starloom &
program=$!
export DISPLAY=:98 XAUTHORITY=$work/xauth
until window=$(xdotool search --onlyvisible --name '^Starloom$' 2>/dev/null); do sleep 1; done
eval "$(xdotool getwindowgeometry --shell "$window")"
# スタート, at the middle of its designed place below the menu bar.
menu=$((HEIGHT - 513))
xdotool mousemove --sync $((X + 520 + 36)) $((Y + menu + 416 + 44)) click 1
xdotool mousemove --sync 0 0
sleep 2
import -silent -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip docs/screenshot-start.png
xdotool windowfocus --sync "$window" key alt+f x
wait "$program" || true
echo "docs/screenshot-start.png: ${WIDTH} x ${HEIGHT}"
