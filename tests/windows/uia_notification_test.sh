#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader on Windows is handed: the program runs under Wine with
# a stand-in for UI Automation (STAND_IN, built as UIAutomationCore.dll),
# which writes down each notification it is given; a learner presses
# "Изведи" and "Изчисти" with the mouse and from the keyboard, each twice in
# a row, and each press must hand UI Automation, from the window, the box's
# first line, once. Runs in a Wine prefix of its own (the stand-in replaces
# Wine's library there, and the program alone is told to take it), on an X
# server of its own (run it under desktop.sh).
#   uia_notification_test.sh VALUES PROGRAM STAND_IN
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
program=$2 stand_in=$3
fail() {
    echo "UI Automation: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/quiz-uia.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
app=
# shellcheck disable=SC2317 # run by the trap
stop() {
    [[ -z $app ]] || kill "$app" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
wineboot -i >/dev/null 2>&1
wineserver -w
cp "$stand_in" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
log=$work/notifications.txt
: >"$log"
QUIZ_UIA_LOG="Z:${log//\//\\}" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n" wine "$program" &
app=$!

# The window comes when it comes; two minutes without it is a failure.
window='' deadline=$((SECONDS + 120))
while [[ -z $window ]] && kill -0 "$app" 2>/dev/null && ((SECONDS < deadline)); do
    window=$(xdotool search --onlyvisible --name "$QUIZ_WINDOW_TITLE" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] || sleep 0.1
done
[[ -n $window ]] || fail "the program showed no window"

expected=()
wrong='Грешен избор!' right='Верен избор.' prompt='Въведете своя следващ избор.'
# Presses as $1 says ("click X Y" in the window, or "key KEY"); when $2 is
# given, it is the text that the press must hand over, and this waits until
# it is there (the program writes it as it handles the press), while the
# program runs. A press that hands nothing over leaves nothing to wait for:
# after a minute, far beyond the split second a press takes, it fails.
press() {
    local how=$1 x y deadline=$((SECONDS + 60))
    case $how in
    click\ *)
        read -r _ x y <<<"$how"
        xdotool mousemove --window "$window" "$x" "$y" click 1
        ;;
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
# "Изведи", "Изчисти" and three picks stand where run_program.sh clicks them.
press "click 84 196" "$wrong"     # "Изведи", nothing picked
press "key Return" "$wrong"       # once more, from the keyboard
press "click 30 72"               # "bps"
press "click 240 72"              # "Модем"
press "click 370 136"             # "Скорост на трансфер"
press "click 84 196" "$right"     # "Изведи"
press "key Return" "$right"       # once more, from the keyboard
press "key Tab"                   # to "Изчисти"
press "key space" "$prompt"
press "key Return" "$prompt"      # once more
press "click 500 212" "$prompt"   # and with the mouse
kill "$app"
wait "$app" 2>/dev/null || true
app=

# Each press once, in order, and nothing else: an action done, spoken when
# the screen reader can, the newest of its activity (one, named, for all of
# them) in place of an older one not yet spoken, from the window.
want=$(for text in "${expected[@]}"; do printf '2\t3\t%s\t%s\n' "$QUIZ_WINDOW_CAPTION" "$text"; done)
[[ $(cut -f 1,2,4,5 "$log") == "$want" ]] || fail "the notifications were not the presses' verdicts and prompts:
$(diff <(echo "$want") <(cut -f 1,2,4,5 "$log") || true)"
activities=$(cut -f 3 "$log" | sort -u)
[[ -n $activities && $activities != *$'\n'* ]] || fail "the notifications' activities were '$activities', not one name"
echo "UI Automation: the window handed over each press's first line, once, in order (activity '$activities'):"
cut -f 5 "$log" | sed 's/^/  /'
