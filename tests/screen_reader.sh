#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind learner hears: runs the quiz with the Orca screen reader on the
# desktop of desktop.sh (its own X server and session bus) under a window
# manager, with a private accessibility bus, presses the keys a keyboard user
# would, each once Orca has said what the last one brought, and hears Orca
# through its own speech-dispatcher. "Изведи", with nothing picked, must
# speak the one right verdict, "Грешен избор!", and "Изчисти" the prompt,
# while the focus stays on the button; and a Tab, a pick or an arrow must
# announce nothing. Beside Orca, the messages every
# screen reader is handed must be what the program's Qt sends: from Qt 6.8 on,
# polite announcements, said without a role; before, a notification that
# appears, which Orca names.
#   screen_reader.sh VALUES PROGRAM QT_VERSION   (VALUES: the build's quiz-values.sh)
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
program=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/orca_session.sh
source "$here/orca_session.sh"
# shellcheck source=tests/lib/window.sh
source "$here/lib/window.sh"
# shellcheck source=tests/lib/texts.sh
source "$here/lib/texts.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=''
# Nothing is picked when "Изведи" is pressed: the verdict is the wrong one.
verdict=$(quiz_text_pattern 'wrong message')
prompt=$(quiz_text_pattern 'clear prompt')
# Any of the quiz's messages, none of which a Tab, a pick or an arrow brings.
message_words="($(quiz_text_pattern 'right heading')|$verdict|$prompt)"
qt_version=$3
if printf '%s\n' 6.8 "$qt_version" | sort -V -C; then
    message=announcement role='' shown='announcement polite '
else
    message=notification role='notification ' shown='shown notification '
fi
start_window_manager
start_orca
messages=$work/messages
/usr/bin/python3 "$here/atspi_messages.py" >"$messages" &
pids+=($!)
await "$messages" 0 '^listening$' "what the listener wrote as it started"

from=$(wc -l <"$speech")
"$program" &
quiz=$!
pids+=("$quiz")
window=$(await_window "$quiz" --name "$QUIZ_WINDOW_TITLE") || exit 1
await "$speech" "$from" '^Резултат' "what Orca said as the quiz's window opened" # the focus, in the box

key shift+Tab 1 '^Изчисти'
key shift+Tab 1 '^Изведи'
key Return 1 "^$role$verdict"
key Return 1 "^$role$verdict" # the same verdict once more
key Tab 1 '^Изчисти'
key Return 1 "^$role$prompt"
key shift+Tab 1 '^Изведи'
key shift+Tab 1 '^Скорост на печат'
key space 1 '^selected$' # picks it
key Up 1 '^Разрядност'   # and picks it
# Whatever the arrow brought comes before the focus the next key reports.
key Tab 1 '^Честота на опресняване'
stop_orca

# In order: the focus on "Изведи", its verdict twice, the focus on "Изчисти",
# its prompt, then the two option buttons reached without a word of the box's
# text. Orca 43 says a notification's role and text as one utterance, Orca 48
# as two, and an announcement's text alone; between a key and what it brings
# Orca may only echo the key.
export verdict prompt role message_words
if ! spoken | awk '
    BEGIN { verdict = "^" ENVIRON["role"] ENVIRON["verdict"]; prompt = "^" ENVIRON["role"] ENVIRON["prompt"] }
    /^(return|tab|left shift|space|up) *$/ { next }
    ENVIRON["role"] != "" && /^notification *$/ { next }
    step <= 1 && /^Изведи/ { step = 2; next }
    (step == 2 || step == 3) && $0 ~ verdict { step++; next }
    (step == 2 || step == 3) { exit }
    step == 4 && /^Изчисти/ { step = 5; next }
    step == 5 && $0 ~ prompt { step = 6; next }
    step == 5 { exit }
    step >= 6 && $0 ~ ENVIRON["message_words"] { exit }
    step == 6 && /^Скорост на печат/ { step = 7; next }
    step == 7 && /^Разрядност/ { step = 8; next }
    END { exit step == 8 ? 0 : 1 }'; then
    echo "screen reader: Orca did not say what a learner must hear" >&2
    said
    exit 1
fi
# Every message, as every screen reader is handed it, and nothing else: the
# two verdicts, then the prompt.
export shown
if ! grep -v -x listening "$messages" | awk '
    { want = "^" ENVIRON["shown"] (NR <= 2 ? ENVIRON["verdict"] : ENVIRON["prompt"]) "$" }
    NR > 3 || $0 !~ want { wrong = 1; exit }
    END { exit wrong || NR != 3 }'; then
    echo "screen reader: a screen reader was not handed the 3 messages as ${message}s, but:" >&2
    sed 's/^/  /' "$messages" >&2
    exit 1
fi
echo "screen reader: Orca said, in order:"
spoken | sed 's/^/  /'
