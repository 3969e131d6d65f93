#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program as a learner would, on an X server (run it under
# desktop.sh), and uses it: checks its window (its caption, its size, neither
# smaller nor larger allowed), clicks a right triple, judges it, clears, and
# closes the window as its close button does. The program must then end by
# itself, with status 0.
#   run_program.sh VALUES X11_CLOSE PROGRAM [RUNNER...]
# VALUES is the build's quiz-values.sh; a RUNNER (strace, say) is put in
# front of the program.
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
closer=$2 program=$3
shift 3
app=
trap '[[ -z $app ]] || kill "$app" 2>/dev/null || true' EXIT
fail() {
    echo "run_program: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=

"$@" "$program" &
app=$!
# The window comes when it comes (under strace on a busy machine, late):
# wait for it to be shown, which it is before it takes a click, while the
# program runs; desktop.sh's time limit bounds the wait.
window=
while [[ -z $window ]] && kill -0 "$app" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --name "$QUIZ_WINDOW_TITLE" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] || sleep 0.1
done
[[ -n $window ]] || fail "the program ended without showing its window"
name=$(xdotool getwindowname "$window")
[[ $name == "$QUIZ_WINDOW_CAPTION" ]] || fail "the caption is '$name', not '$QUIZ_WINDOW_CAPTION'"
geometry=$(xwininfo -id "$window" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
[[ $geometry == "$QUIZ_WINDOW_SIZE" ]] || fail "window is $geometry"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
size=${QUIZ_WINDOW_SIZE/x/ by }
grep -q "program specified minimum size: $size" <<<"$hints" || fail "minimum size: $hints"
grep -q "program specified maximum size: $size" <<<"$hints" || fail "maximum size: $hints"

# "bps", "Модем", "Скорост на трансфер" (the top rows of the frames, and the
# fifth of the last), then "Изведи", then "Изчисти", and the close. The X
# server hands the program the clicks and the close in the order they are
# made, so none waits for the one before; clicks on other spots are no
# double click however fast they come.
for spot in "30 72" "240 72" "370 136" "84 196" "500 212"; do
    read -r x y <<<"$spot"
    xdotool mousemove --window "$window" "$x" "$y" click 1
done
"$closer" "$window"
# The program ends by itself: wait for it. At desktop.sh's time limit its
# TERM ends the wait.
trap 'fail "the program did not end when its window was closed"' TERM
status=0
wait "$app" || status=$?
trap - TERM
app=
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "run_program: the window '$QUIZ_WINDOW_CAPTION' is $QUIZ_WINDOW_SIZE and fixed, and closing it ended the program"
