#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind learner hears from the web page: opens it in a browser with the
# Orca screen reader on the desktop of desktop.sh (its own X server and session
# bus) with a private accessibility bus, presses the keys a keyboard user
# would, each once Orca has said what the last one brought, and hears Orca
# through its own speech-dispatcher. Every press of
# "Изведи" speaks its verdict, the same verdict twice and after a pick that
# keeps it wrong included, "Изчисти" its prompt, and after a right answer the
# arrow keys read the paragraph from the box, line by line.
#   screen_reader.sh BROWSER PAGE      (BROWSER: Chromium or Firefox)
set -euo pipefail
browser=$1
page=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/orca_session.sh
source "$here/../orca_session.sh"
# shellcheck source=tests/lib/texts.sh
source "$here/../lib/texts.sh"
# shellcheck source=tests/lib/window.sh
source "$here/../lib/window.sh"
start_orca
loads=$work/loads
/usr/bin/python3 "$here/atspi_loads.py" >"$loads" &
pids+=($!)
await "$loads" 0 '^listening$' "what the listener of page loads wrote as it started"

case $(basename "$browser") in
firefox*)
    # A profile of its own that asks nothing on its first start, and loads no
    # new tab unasked, which Orca would announce amid the page's words.
    mkdir "$work/firefox"
    cp "$here/firefox_first_start.js" "$work/firefox/user.js"
    GNOME_ACCESSIBILITY=1 "$browser" --no-remote --new-instance --profile "$work/firefox" \
        --width 900 --height 700 "file://$page" >"$work/browser.out" 2>&1 &
    class=firefox
    ;;
*)
    # --test-type: no bar about the sandbox, which would take a Tab stop.
    "$browser" --no-sandbox --test-type --user-data-dir="$work/chromium" --no-first-run \
        --no-default-browser-check --disable-gpu --force-renderer-accessibility \
        --window-size=900,700 --app="file://$page" >"$work/browser.out" 2>&1 &
    class=chromium
    ;;
esac
pids+=($!)
window=$(await_window "${pids[-1]}" --onlyvisible --class "$class")
# The first key waits until the page has loaded (its last event, the
# load-complete, has been sent to Orca) and Orca has the focus in the box,
# where keys go to the page. Orca then takes in the load before what the
# keys bring; before, keys met a page whose core had not started (Tab then
# stops once a frame, as the browser's own does) and an Orca that, taking in
# the load, put its focus back on the box.
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$page")
await "$loads" 0 "^loaded $(text_pattern "$title")\$" "the pages the browser said it loaded"
await "$speech" 0 '^Focus mode' "what Orca said as the page opened"

# The quiz's texts (tests/quiz_texts.txt): the verdicts, the prompt, the
# captions of the printer's row, and the printer's paragraph, whose first
# line (as the box wraps it) starts with its first five words and whose
# second with its tenth to fourteenth.
right=$(quiz_text 'right heading') wrong=$(quiz_text 'wrong message') prompt=$(quiz_text 'clear prompt')
speed=$(quiz_text 'caption 3/5') ppm=$(quiz_text 'caption 1/5') printer=$(quiz_text 'caption 2/5')
read -r -a paragraph <<<"$(quiz_text 'explanation 5')"
first_line=${paragraph[*]:0:5} second_line=${paragraph[*]:9:5}

# The page starts in the box; the buttons come after the 18 option buttons,
# the first of which is the first frame's first.
key Tab 1 "^$(quiz_text_pattern 'caption 1/0')"
key Tab 18 '^Изведи push button'
key Return 1 "^$(text_pattern "$wrong")" # wrong: nothing picked
key Return 1 "^$(text_pattern "$wrong")" # the same verdict again
key shift+Tab 1 "^$speed"
key space 1 '^selected' # picks it: still wrong
key Tab 1 '^Изведи push button'
key Return 1 "^$(text_pattern "$wrong")"
key Tab 1 '^Изчисти push button'
key Return 1 "^$(text_pattern "$prompt")"
key shift+Tab 4 "^$ppm"
key space 1 '^selected'
key Tab 1 "^$printer"
key space 1 '^selected'
key Tab 1 "^$speed"
key space 1 '^selected'
key Tab 1 '^Изведи push button'
key Return 1 "^$(text_pattern "$right")"
key shift+Tab 19 '^Резултат read only entry' # back to the box
key Down 1 "^$(text_pattern "$first_line")" # the paragraph's first line
key Down 1 "^$(text_pattern "$second_line")"
stop_orca

# What must be said, in order. A "!" marks words that must be the very next
# thing said, past the keys' own names: the verdict or prompt of a press, or
# the line an arrow reaches.
want=("$(quiz_text 'caption 1/0')" 'Изведи push button' "!$wrong" "!$wrong"
    "$speed" 'selected' 'Изведи push button' "!$wrong"
    'Изчисти push button' "!$prompt"
    "$ppm" 'Изведи push button' "!$right"
    "Резултат read only entry $right" "$first_line"
    "!$second_line")
if ! spoken | WANT=$(printf '%s\n' "${want[@]}") awk '
    BEGIN { count = split(ENVIRON["WANT"], want, "\n"); step = 1 }
    /^(return|tab|left shift|space|down) *$/ || /^(Focus|Browse) mode$/ { next }
    step <= count {
        sub(/^notification /, "")
        strict = substr(want[step], 1, 1) == "!"
        words = strict ? substr(want[step], 2) : want[step]
        if (index($0, words) == 1) ++step
        else if (strict) exit
    }
    END { exit step > count ? 0 : 1 }'; then
    echo "screen reader: Orca did not say what a learner must hear" >&2
    said
    exit 1
fi
echo "screen reader: Orca said, in order:"
spoken | sed 's/^/  /'
