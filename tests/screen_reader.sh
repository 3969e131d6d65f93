#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind learner hears: runs the quiz with the Orca screen reader on the
# desktop of desktop.sh (its own X server and session bus) with a private
# accessibility bus, presses the keys a keyboard user would, and reads what
# Orca spoke from its debug log. "Изведи" must speak the verdict and
# "Изчисти" the prompt, while the focus stays on the button; and a Tab, a
# pick or an arrow must announce nothing.
#   screen_reader.sh VALUES PROGRAM      (VALUES: the build's quiz-values.sh)
# An Orca of this user that already runs (the user's own screen reader, or
# another suite's) is left alone: the test then reports itself skipped.
set -euo pipefail
# shellcheck source=cmake/quiz-values.sh.in
source "$1"
program=$2
skip=77
if running=$(pgrep -u "$(id -u)" -x orca); then
    echo "screen reader: skipped, an Orca of this user already runs (pid ${running//$'\n'/ }); starting another would disturb it"
    exit $skip
fi
work=$(mktemp -d)
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' LANGUAGE=en
log=$work/orca.log

spoken() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/p" "$log"; }
# Orca writes its log in blocks, so the keys go at a steady pace and the log is
# read once Orca has ended.
key() {
    xdotool windowfocus --sync "$window" key "$1"
    sleep 2
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
orca --enable speech --debug-file="$log" >"$work/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
sleep 3
if ! kill -0 "$orca" 2>/dev/null; then
    # Another suite's Orca started in the same moment; Orca itself refused.
    grep -q 'already running' "$work/orca.out" || { cat "$work/orca.out" >&2; exit 1; }
    echo "screen reader: skipped, another Orca of this user started at the same time"
    exit $skip
fi
"$program" &
pids+=($!)
window=
for _ in $(seq 1 100); do
    window=$(xdotool search --name "$QUIZ_WINDOW_TITLE" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.2
done
[[ -n $window ]] || { echo "screen reader: the quiz showed no window" >&2; exit 1; }
sleep 3 # Orca reads the new window before the first key

key shift+Tab # to "Изчисти"
key shift+Tab # to "Изведи"
key Return
key Tab # to "Изчисти"
key Return
key shift+Tab # to "Изведи"
key shift+Tab # to "Скорост на печат"
key space     # picks it
key Up        # to "Разрядност", and picks it
kill -TERM "$orca"
for _ in $(seq 1 50); do
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$orca" 2>/dev/null || true

# In order: the focus on "Изведи", its verdict, the focus on "Изчисти", its
# prompt, then the two option buttons reached without a word of the box's text.
if ! spoken | awk '
    step <= 1 && /^Изведи/ { step = 2; next }
    step == 2 && /^(notification )?(Верен избор\.|Грешен избор!)/ { step = 3; next }
    step == 2 && /./ && !/^return/ { exit }
    step == 3 && /^Изчисти/ { step = 4; next }
    step == 4 && /^(notification )?Въведете своя следващ избор\./ { step = 5; next }
    step == 4 && /./ && !/^return/ { exit }
    step >= 5 && /^(notification )?(Въведете|Верен|Грешен)/ { exit }
    step == 5 && /^Скорост на печат/ { step = 6; next }
    step == 6 && /^Разрядност/ { step = 7; next }
    END { exit step == 7 ? 0 : 1 }'; then
    echo "screen reader: Orca did not say what a learner must hear; it said:" >&2
    spoken | sed 's/^/  /' >&2
    exit 1
fi
echo "screen reader: Orca said, in order:"
spoken | sed 's/^/  /'
