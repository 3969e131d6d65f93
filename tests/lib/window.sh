# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Waiting for a program's window, for every test and check that uses one on
# an X server (desktop.sh's). Source this file.

# How long a window may take to come, in seconds: far beyond a start under
# strace, the emulator or Wine (whose first start also makes its prefix) on a
# busy machine, and only ever reached by a program that shows none.
window_limit=300

# Prints the id of the first window that `xdotool search ARGS...` finds,
# once there is one, while the process $1 (if not empty) runs, up to
# window_limit seconds. Fails, saying why, when the process ends first or the
# limit passes.
await_window() {
    local pid=$1 window deadline=$((SECONDS + window_limit))
    shift
    while :; do
        window=$(xdotool search "$@" 2>/dev/null | head -n 1) || true
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
            echo "await_window: the program ended without a window ($*)" >&2
            return 1
        fi
        if ((SECONDS >= deadline)); then
            echo "await_window: no window ($*) came in $window_limit s" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Clicks the control named $2 (Option1_3, Command1_0, Text1_0, ...) in the
# window $1 where the build's QUIZ_SPOT (quiz-values.sh) says, with the mouse
# button $3 (the first unless given).
click_control() {
    local x y
    read -r x y <<<"${QUIZ_SPOT[$2]}"
    xdotool mousemove --window "$1" "$x" "$y" click "${3:-1}"
}
