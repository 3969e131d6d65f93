#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program as a learner would, on an X server (run it under
# desktop.sh), and uses it: checks its window (its caption, its size, neither
# smaller nor larger allowed); clicks a right triple ("bps", "Модем",
# "Скорост на трансфер") and "Изведи", then "Изчисти", and after each hears
# the message a screen reader is handed and reads the output box as a screen
# reader does, over the accessibility bus: "Верен избор." with the modem's
# paragraph, then the prompt; and closes the window as its close button does.
# The program must then end by itself, with status 0.
#   run_program.sh VALUES X11_CLOSE PROGRAM [RUNNER...]
# VALUES is the build's quiz-values.sh; a RUNNER (strace, say) is put in
# front of the program.
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
closer=$2 program=$3
shift 3
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/lib/window.sh
source "$here/lib/window.sh"
# shellcheck source=tests/lib/texts.sh
source "$here/lib/texts.sh"
# shellcheck source=tests/lib/accessibility.sh
source "$here/lib/accessibility.sh"
app='' reader='' accessibility_bus=''
reader_log=$(mktemp)
trap 'for pid in $app $reader $accessibility_bus; do kill "$pid" 2>/dev/null || true; done; rm -f "$reader_log"' EXIT
fail() {
    echo "run_program: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Waits until the reader has said LINE, while it runs; else ends the test
# with what it said (after STEP).
#   reader_says LINE STEP
reader_says() {
    until grep -qx "$1" "$reader_log"; do
        if ! kill -0 "$reader" 2>/dev/null; then
            grep -qx "$1" "$reader_log" && return 0
            fail "after $2, $(grep -v -x -e listening -e "read [0-9]*" "$reader_log")"
        fi
        sleep 0.05
    done
}
# The options of the same index belong together; those of index 3 are "bps",
# "Модем" and "Скорост на трансфер", whose paragraph is the modem's. The
# reader listens before the program starts, which learns of it then.
index=3
start_accessibility_bus
/usr/bin/python3 "$here/atspi_box.py" "$(quiz_text 'right heading')"$'\n'"$(quiz_text "explanation $index")" \
    "$(quiz_text 'clear prompt')" >"$reader_log" 2>&1 &
reader=$!
reader_says listening "the reader's start"

"$@" "$program" &
app=$!
window=$(await_window "$app" --onlyvisible --name "$QUIZ_WINDOW_TITLE") || fail "the program showed no window"
name=$(xdotool getwindowname "$window")
[[ $name == "$QUIZ_WINDOW_CAPTION" ]] || fail "the caption is '$name', not '$QUIZ_WINDOW_CAPTION'"
geometry=$(xwininfo -id "$window" | sed -n 's/^ *-geometry \([0-9]*x[0-9]*\).*/\1/p')
[[ $geometry == "$QUIZ_WINDOW_SIZE" ]] || fail "window is $geometry"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
size=${QUIZ_WINDOW_SIZE/x/ by }
grep -q "program specified minimum size: $size" <<<"$hints" || fail "minimum size: $hints"
grep -q "program specified maximum size: $size" <<<"$hints" || fail "maximum size: $hints"

# Clicks the controls named, in order. The X server hands the program the
# clicks in the order they are made, so none waits for the one before;
# clicks on other spots are no double click however fast they come.
click() {
    local control
    for control in "$@"; do click_control "$window" "$control"; done
}
click "Option1_$index" "Option2_$index" "Option3_$index" Command1_0
reader_says "read 1" '"Изведи" on a right triple'
click Command1_1
reader_says "read 2" '"Изчисти"'
"$closer" "$window"
# The program ends by itself: wait for it. At desktop.sh's time limit its
# TERM ends the wait.
trap 'fail "the program did not end when its window was closed"' TERM
status=0
wait "$app" || status=$?
trap - TERM
app=
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "run_program: the window '$QUIZ_WINDOW_CAPTION' is $QUIZ_WINDOW_SIZE and fixed; it judged a right" \
    "triple right, with its paragraph, and cleared to the prompt, and said both to a screen reader;" \
    "closing it ended the program"
