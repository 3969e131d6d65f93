#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader on Windows is handed: the program runs under Wine with
# a stand-in for UI Automation (STAND_IN, built as UIAutomationCore.dll),
# which writes down each notification it is given and from which file it was
# loaded; a learner presses "Изведи" and "Изчисти" with the mouse and from
# the keyboard, each twice in a row, and each press must hand UI Automation,
# from the window, the box's first line, once. Only the system's library may
# be taken: the program runs from a folder (as from Downloads or a USB stick)
# where a file of that name, the same stand-in, lies beside it, and it starts
# in another folder that holds one too. Runs in a Wine prefix of its own (the
# stand-in replaces Wine's library in its system32, and the program alone is
# told to take it), on an X server of its own (run it under desktop.sh).
#   uia_notification_test.sh VALUES WINE_RUN PROGRAM STAND_IN
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/lib/texts.sh
source "$here/../lib/texts.sh"
# shellcheck source=tests/lib/window.sh
source "$here/../lib/window.sh"
wine=$2 program=$3 stand_in=$4
fail() {
    echo "UI Automation: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/quiz-uia.XXXXXX")
export QUIZ_WINE_PREFIX=$work/prefix
app=
# shellcheck disable=SC2317 # run by the trap
stop() {
    [[ -z $app ]] || kill "$app" 2>/dev/null || true
    WINEPREFIX=$QUIZ_WINE_PREFIX wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
# The test's prefix, made by the wrapper.
"$wine" --wait cmd /c exit
cp "$stand_in" "$QUIZ_WINE_PREFIX/drive_c/windows/system32/uiautomationcore.dll"
system_copy='C:\windows\system32\uiautomationcore.dll'
mkdir -p "$work/downloads" "$work/started-in"
cp "$program" "$work/downloads/"
cp "$stand_in" "$work/downloads/UIAutomationCore.dll"
cp "$stand_in" "$work/started-in/UIAutomationCore.dll"
log=$work/notifications.txt
: >"$log"
(cd "$work/started-in" && QUIZ_UIA_LOG="Z:${log//\//\\}" WINEDLLOVERRIDES="uiautomationcore=n" \
    exec "$wine" "$work/downloads/$(basename "$program")") &
app=$!
window=$(await_window "$app" --onlyvisible --name "$QUIZ_WINDOW_TITLE") || fail "the program showed no window"

expected=()
wrong=$(quiz_text "wrong message") right=$(quiz_text "right heading") prompt=$(quiz_text "clear prompt")
# Presses as $1 says ("click CONTROL", where the design puts it, or "key
# KEY"); when $2 is given, it is the text that the press must hand over, and
# this waits until it is there (the program writes it as it handles the
# press), while the program runs. A press that hands nothing over leaves nothing to wait for:
# after a minute, far beyond the split second a press takes, it fails.
press() {
    local how=$1 deadline=$((SECONDS + 60))
    case $how in
    click\ *) click_control "$window" "${how#click }" ;;
    key\ *) xdotool key "${how#key }" ;;
    esac
    [[ $# -eq 2 ]] || return 0
    expected+=("$2")
    while [[ $(wc -l <"$log") -lt ${#expected[@]} ]]; do
        kill -0 "$app" 2>/dev/null || fail "the program ended after '$how'"
        ((SECONDS < deadline)) || fail "'$how' handed over nothing in 60 s; before it:
$(cat "$log")"
        sleep 0.1
    done
}
press "click Command1_0" "$wrong"  # "Изведи", nothing picked
press "key Return" "$wrong"        # once more, from the keyboard
press "click Option1_3"            # "bps"
press "click Option2_3"            # "Модем"
press "click Option3_3"            # "Скорост на трансфер"
press "click Command1_0" "$right"  # "Изведи"
press "key Return" "$right"        # once more, from the keyboard
press "key Tab"                    # to "Изчисти"
press "key space" "$prompt"
press "key Return" "$prompt"       # once more
press "click Command1_1" "$prompt" # and with the mouse
kill "$app"
wait "$app" 2>/dev/null || true
app=

# Each press once, in order, and nothing else: an action done, spoken when
# the screen reader can, the newest of its activity (one, named, for all of
# them) in place of an older one not yet spoken, from the window.
want=$(for text in "${expected[@]}"; do printf '2\t3\t%s\t%s\n' "$QUIZ_WINDOW_CAPTION" "$text"; done)
[[ $(cut -f 1,2,4,5 "$log") == "$want" ]] || fail "the notifications were not the presses' verdicts and prompts:
$(diff <(echo "$want") <(cut -f 1,2,4,5 "$log") || true)"
loaded=$(cut -f 6 "$log" | tr -d '\r' | sort -u)
[[ ${loaded,,} == "${system_copy,,}" ]] || fail "the program took UI Automation's library from '$loaded', not only the system's $system_copy"
activities=$(cut -f 3 "$log" | sort -u)
[[ -n $activities && $activities != *$'\n'* ]] || fail "the notifications' activities were '$activities', not one name"
echo "UI Automation: the window handed over each press's first line, once, in order (activity '$activities'), to the system's library alone:"
cut -f 5 "$log" | sed 's/^/  /'
