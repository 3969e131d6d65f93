#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind learner hears: runs the quiz with the Orca screen reader on the
# desktop of desktop.sh (its own X server and session bus) under a window
# manager, with a private
# accessibility bus, presses the keys a keyboard user would, and reads what
# Orca spoke from its debug log. "Изведи" must speak the verdict and
# "Изчисти" the prompt, while the focus stays on the button; and a Tab, a
# pick or an arrow must announce nothing.
#   screen_reader.sh VALUES PROGRAM      (VALUES: the build's quiz-values.sh)
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
program=$2
# shellcheck source=tests/orca_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/orca_session.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=''
start_window_manager
start_orca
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
key Return    # the same verdict once more
key Tab       # to "Изчисти"
key Return
key shift+Tab # to "Изведи"
key shift+Tab # to "Скорост на печат"
key space     # picks it
key Up        # to "Разрядност", and picks it
stop_orca

# In order: the focus on "Изведи", its verdict twice, the focus on "Изчисти",
# its prompt, then the two option buttons reached without a word of the box's
# text. Orca 43 says a notification's role and text as one utterance, Orca 48
# as two, and an announcement's text alone; between a key and what it brings
# Orca may only echo the key.
verdict='^(notification )?(Верен избор\.|Грешен избор!)'
prompt='^(notification )?Въведете своя следващ избор\.'
export verdict prompt
if ! spoken | awk '
    /^(return|tab|left shift|space|notification) *$/ { next }
    step <= 1 && /^Изведи/ { step = 2; next }
    (step == 2 || step == 3) && $0 ~ ENVIRON["verdict"] { step++; next }
    (step == 2 || step == 3) { exit }
    step == 4 && /^Изчисти/ { step = 5; next }
    step == 5 && $0 ~ ENVIRON["prompt"] { step = 6; next }
    step == 5 { exit }
    step >= 6 && ($0 ~ ENVIRON["verdict"] || $0 ~ ENVIRON["prompt"]) { exit }
    step == 6 && /^Скорост на печат/ { step = 7; next }
    step == 7 && /^Разрядност/ { step = 8; next }
    END { exit step == 8 ? 0 : 1 }'; then
    echo "screen reader: Orca did not say what a learner must hear; it said:" >&2
    spoken | sed 's/^/  /' >&2
    exit 1
fi
echo "screen reader: Orca said, in order:"
spoken | sed 's/^/  /'
