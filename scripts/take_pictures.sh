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
"$program" &
app=$!
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
sleep 3
import -window root "$dir/screenshot.png"
# A right click in the output box, where the menu has room below it.
xdotool mousemove --window "$window" 200 290 click 3
sleep 1
import -window root "$dir/screenshot-menu.png"
