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
# shellcheck source=tests/orca_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../orca_session.sh"
start_orca

case $(basename "$browser") in
firefox*)
    # A profile of its own that asks nothing on its first start, and loads no
    # new tab unasked, which Orca would announce amid the page's words.
    mkdir "$work/firefox"
    printf 'user_pref("%s", %s);\n' browser.shell.checkDefaultBrowser false \
        browser.startup.homepage_override.mstone '"ignore"' datareporting.policy.dataSubmissionEnabled false \
        toolkit.telemetry.reportingpolicy.firstRun false browser.aboutwelcome.enabled false \
        browser.newtab.preload false >"$work/firefox/user.js"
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
window=
for _ in $(seq 1 150); do
    window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | tail -n 1) && [[ -n $window ]] && break
    sleep 0.2
done
[[ -n $window ]] || { echo "screen reader: $browser showed no window" >&2; exit 1; }
await "$speech" 0 '^Focus mode' "what Orca said as the page opened" # the focus in the box, where keys go to the page

# The page starts in the box; the buttons come after the 18 option buttons.
key Tab 19 '^Изведи push button'
key Return 1 '^Грешен избор!' # wrong: nothing picked
key Return 1 '^Грешен избор!' # the same verdict again
key shift+Tab 1 '^Скорост на печат'
key space 1 '^selected' # picks it: still wrong
key Tab 1 '^Изведи push button'
key Return 1 '^Грешен избор!'
key Tab 1 '^Изчисти push button'
key Return 1 '^Въведете своя следващ избор\.' # the prompt
key shift+Tab 4 '^ppm'
key space 1 '^selected'
key Tab 1 '^Принтер'
key space 1 '^selected'
key Tab 1 '^Скорост на печат'
key space 1 '^selected'
key Tab 1 '^Изведи push button'
key Return 1 '^Верен избор\.' # right
key shift+Tab 19 '^Резултат read only entry' # back to the box
key Down 1 '^Принтерите са изходни периферни устройства' # the paragraph's first line
key Down 1 '^\(или на други материали\) документи'
stop_orca

# What must be said, in order. A "!" marks words that must be the very next
# thing said, past the keys' own names: the verdict or prompt of a press, or
# the line an arrow reaches.
want=('Изведи push button' '!Грешен избор!' '!Грешен избор!'
    'Скорост на печат' 'selected' 'Изведи push button' '!Грешен избор!'
    'Изчисти push button' '!Въведете своя следващ избор.'
    'ppm' 'Изведи push button' '!Верен избор.'
    'Резултат read only entry Верен избор.' 'Принтерите са изходни периферни устройства'
    '!(или на други материали) документи')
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
