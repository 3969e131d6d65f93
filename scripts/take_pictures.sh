#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the quiz's pictures on the current X display, each the window and
# nothing else: of the Linux program (KIND linux), screenshot.png as it
# starts and screenshot-menu.png with the output box's context menu open; of
# the Windows program under Wine (KIND windows), screenshot-windows.png after
# a right choice. The program sees only the fonts of pictures-fonts.conf,
# beside this script.
#   take_pictures.sh VALUES KIND DIR PROGRAM...
# VALUES is the build's quiz-values.sh.
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
# shellcheck source=tests/lib/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/window.sh"
kind=$2 dir=$3
shift 3
work=$(mktemp -d)
app=
trap '[[ -z $app ]] || kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work XDG_RUNTIME_DIR=$work
# Wine hands the QT_ variables on to the Windows program, which has only its
# own platform.
[[ $kind != linux ]] || export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=''
export FONTCONFIG_FILE
FONTCONFIG_FILE=$(realpath "$(dirname "${BASH_SOURCE[0]}")/pictures-fonts.conf")
mkdir -p "$dir"
# A picture as PNG, without the time it was made: the same window, the same file.
png() { convert "$1" -define png:exclude-chunk=date,time "$dir/$2"; }

# Waits until what a step changes in the window has been drawn whole: for a
# frame that differs from the one before the step ($1) and is the same as the
# frame after it, which it writes to $2. Nothing on the screen tells when the
# program has drawn (an X window's parts are not painted all at once, and a
# newly mapped one shows what lay below it until then), so frames are taken
# until two in a row agree.
settled() {
    local before=$1 frame=$2 last=$work/last.ppm
    import -window root -crop "$area" "ppm:$last"
    while :; do
        kill -0 "$app" 2>/dev/null || { echo "pictures: the program ended" >&2; exit 1; }
        import -window root -crop "$area" "ppm:$frame"
        ! cmp -s "$frame" "$last" || cmp -s "$frame" "$before" || return 0
        mv "$frame" "$last"
    done
}

import -window root "ppm:$work/empty.ppm"
"$@" &
app=$!
window=$(await_window "$app" --onlyvisible --name "$QUIZ_WINDOW_TITLE")
# The window's place on the screen (Wine leaves room for a frame).
area=$(xwininfo -id "$window" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
area+=$(xwininfo -id "$window" | awk '/Absolute upper-left [XY]:/ { printf "+%d", $4 }')
convert "$work/empty.ppm" -crop "$area" "$work/before.ppm"
settled "$work/before.ppm" "$work/start.ppm"
case $kind in
linux)
    png "$work/start.ppm" screenshot.png
    # A right click in the middle of the output box, where the menu has room
    # below it.
    click_control "$window" Text1_0 3
    settled "$work/start.ppm" "$work/menu.ppm"
    png "$work/menu.ppm" screenshot-menu.png
    ;;
windows)
    # "bps", "Модем", "Скорост на трансфер", then "Изведи", each drawn
    # before the next.
    cp "$work/start.ppm" "$work/drawn.ppm"
    for control in Option1_3 Option2_3 Option3_3 Command1_0; do
        click_control "$window" "$control"
        settled "$work/drawn.ppm" "$work/next.ppm"
        mv "$work/next.ppm" "$work/drawn.ppm"
    done
    png "$work/drawn.ppm" screenshot-windows.png
    ;;
*) echo "pictures: no pictures of the kind '$kind'" >&2; exit 2 ;;
esac
