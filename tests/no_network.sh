#!/usr/bin/env bash
# The quiz talks to no network: run it for a few seconds (offscreen, so no
# display connection is involved) under strace and fail on any IPv4 or IPv6
# socket it or any of its threads and children opens.
set -euo pipefail
program=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=socket,connect -o "$log" \
    timeout -s INT 3 "$program" || status=$?
# timeout reports 124 when it had to stop the program, which is the plan.
if [[ ${status:-0} -ne 124 ]]; then
    echo "the program ended on its own (status ${status:-0}) before the time was up" >&2
    cat "$log" >&2
    exit 1
fi
if ! grep -q 'killed by SIGINT' "$log"; then
    echo "strace did not see the program run to its end" >&2
    exit 1
fi
if grep -E 'socket\((AF|PF)_INET6?,' "$log"; then
    echo "the program opened an internet socket" >&2
    exit 1
fi
echo "no internet socket in $(grep -c . "$log") traced lines"
