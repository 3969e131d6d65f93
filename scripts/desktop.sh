#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server and a session bus of its own, as a desktop
# session gives a program. The server picks a free display number itself
# (-displayfd), so suites run at once on one machine never share one. The
# command gets a time limit; when it is over, or this script is stopped,
# everything started here is stopped by its process ids, and nothing else.
# The server does not reset when its last client leaves (-noreset): a reset
# drops the clients that connect meanwhile, such as a program starting while
# a test polls for its window.
#   desktop.sh [--screen WxHxD] [--time-limit SECONDS] COMMAND...
set -euo pipefail
screen=1024x768x24 limit=120
while [[ ${1:-} == --* ]]; do
    case $1 in
    --screen) screen=$2 ;;
    --time-limit) limit=$2 ;;
    *) echo "desktop: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
work=$(mktemp -d)
server='' session='' status=0
# shellcheck disable=SC2317 # run by the trap below, which shellcheck does not follow
stop() {
    # The command's process group has the id of its leader, timeout.
    [[ -z $session ]] || kill -TERM -- "-$session" 2>/dev/null || true
    [[ -z $server ]] || kill -TERM "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP

# The server writes its display's number down a pipe once it takes clients;
# one that fails closes the pipe instead.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$work/display" 2>"$work/server.log" &
server=$!
read -r number <"$work/display" || { cat "$work/server.log" >&2; exit 1; }
DISPLAY=:$number
export DISPLAY

# timeout leads a process group of its own, and at the limit it stops the
# whole group: the bus, the command and whatever the command started.
timeout "$limit" dbus-run-session -- "$@" &
session=$!
wait "$session" || status=$?
session=
[[ $status -ne 124 ]] || echo "desktop: '$*' ran out of its $limit s" >&2
exit "$status"
