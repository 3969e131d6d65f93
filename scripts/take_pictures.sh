#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the quiz's pictures on the current X display (one exactly the window's
# size, so that a picture is the window and nothing else): screenshot.png as
# it starts, and screenshot-menu.png with the output box's context menu open.
# The program sees only the fonts of pictures-fonts.conf, beside this script.
#   take_pictures.sh PROGRAM DIR
set -euo pipefail
program=$1 dir=$2
work=$(mktemp -d)
app=
trap '[[ -z $app ]] || kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' XDG_CACHE_HOME=$work XDG_RUNTIME_DIR=$work
export FONTCONFIG_FILE
FONTCONFIG_FILE=$(realpath "$(dirname "${BASH_SOURCE[0]}")/pictures-fonts.conf")
mkdir -p "$dir"

# Waits until what a step changes on the screen has been drawn whole: for a
# frame that differs from the screen before the step ($1) and is the same as
# the frame after it, which it writes to $2. Nothing on the screen tells when
# the program has drawn (an X window's parts are not painted all at once, and
# a newly mapped one shows what lay below it until then), so frames are taken
# until two in a row agree.
settled() {
    local before=$1 frame=$2 last=$work/last.ppm
    import -window root "ppm:$last"
    while :; do
        kill -0 "$app" 2>/dev/null || { echo "pictures: the program ended" >&2; exit 1; }
        import -window root "ppm:$frame"
        ! cmp -s "$frame" "$last" || cmp -s "$frame" "$before" || return 0
        mv "$frame" "$last"
    done
}

import -window root "ppm:$work/empty.ppm"
"$program" &
app=$!
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
settled "$work/empty.ppm" "$work/start.ppm"
convert "$work/start.ppm" "$dir/screenshot.png"
# A right click in the output box, where the menu has room below it.
xdotool mousemove --window "$window" 200 290 click 3
settled "$work/start.ppm" "$work/menu.ppm"
convert "$work/menu.ppm" "$dir/screenshot-menu.png"
