#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind learner hears: runs the quiz with the Orca screen reader on an X
# server of its own and a private accessibility bus, presses the keys a
# keyboard user would, and reads what Orca spoke from its debug log. Pressing
# "Изведи" must speak the verdict and "Изчисти" the prompt, while the focus
# stays on the button.
#   screen_reader.sh PROGRAM      (run under xvfb-run and dbus-run-session)
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LANGUAGE=en
log=$work/orca.log

spoken() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/p" "$log"; }
# Orca writes its log in blocks, so the keys go at a steady pace and the log is
# read once Orca has ended.
key() {
    xdotool windowfocus --sync "$window" key "$1"
    sleep 2
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
orca --replace --enable speech --debug-file="$log" >/dev/null 2>&1 &
orca=$!
sleep 3
"$program" &
window=
for _ in $(seq 1 100); do
    window=$(xdotool search --name 'ИТ - параметри' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.2
done
[[ -n $window ]] || { echo "screen reader: the quiz showed no window" >&2; exit 1; }
sleep 3 # Orca reads the new window before the first key

key shift+Tab # to "Изчисти"
key shift+Tab # to "Изведи"
key Return
key Tab # to "Изчисти"
key Return
kill -TERM "$orca"
wait "$orca" || true

# In order: the focus on "Изведи", its verdict, the focus on "Изчисти", its prompt.
if ! spoken | awk '
    step == 0 && /^Изведи/ { step = 1; next }
    step == 1 && /^(notification )?(Верен избор\.|Грешен избор!)/ { step = 2; next }
    step == 1 && /./ && !/^return/ { exit }
    step == 2 && /^Изчисти/ { step = 3; next }
    step == 3 && /^(notification )?Въведете своя следващ избор\./ { step = 4; next }
    step == 3 && /./ && !/^return/ { exit }
    END { exit step == 4 ? 0 : 1 }'; then
    echo "screen reader: Orca did not speak the verdict and the prompt; it said:" >&2
    spoken | sed 's/^/  /' >&2
    exit 1
fi
echo "screen reader: Orca said, in order:"
spoken | sed 's/^/  /'
