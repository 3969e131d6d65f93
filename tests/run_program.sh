#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program as a learner would, on an X server (run it under
# xvfb-run), and uses it: checks its window (title, 578 x 367, neither smaller
# nor larger allowed), clicks a right triple, judges it, clears, and closes the
# window as its close button does. The program must then end by itself, with
# status 0.
#   run_program.sh X11_CLOSE PROGRAM [RUNNER...]
# A RUNNER (strace, say) is put in front of the program.
set -euo pipefail
closer=$1 program=$2
shift 2
fail() {
    echo "run_program: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=

"$@" "$program" &
app=$!
title="https://www.example.org ИТ - параметри на храдуер и периферни устройства"
window=
for _ in $(seq 1 100); do
    window=$(xdotool search --name 'ИТ - параметри' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || fail "no window appeared"
name=$(xdotool getwindowname "$window")
[[ $name == *" ИТ - параметри на храдуер и периферни устройства" ]] || fail "title is '$name'"
geometry=$(xwininfo -id "$window" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
[[ $geometry == 578x367 ]] || fail "window is $geometry"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 578 by 367' <<<"$hints" || fail "minimum size: $hints"
grep -q 'program specified maximum size: 578 by 367' <<<"$hints" || fail "maximum size: $hints"

# "bps", "Модем", "Скорост на трансфер" (the top rows of the frames, and the
# fifth of the last), then "Изведи", then "Изчисти".
for spot in "30 72" "240 72" "370 136" "84 196" "500 212"; do
    read -r x y <<<"$spot"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.2
done
"$closer" "$window"
for _ in $(seq 1 150); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    kill "$app"
    fail "the program did not end when its window was closed"
fi
wait "$app" || fail "the program ended with status $?"
echo "run_program: the window '$title' is 578 x 367 and fixed, and closing it ended the program"
