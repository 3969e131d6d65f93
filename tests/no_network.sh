#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz talks to no network: it is used from start to a normal close (see
# run_program.sh; run this under desktop.sh) under strace, which must see no
# IPv4 or IPv6 socket opened by it or any of its threads and children.
#   no_network.sh VALUES X11_CLOSE PROGRAM
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

bash "$here/run_program.sh" "$1" "$2" "$3" strace -f -q -e trace=socket,connect -o "$log"
if ! grep -q '+++ exited with 0 +++' "$log"; then
    echo "strace did not see the program run to its end" >&2
    exit 1
fi
if grep -E 'socket\((AF|PF)_INET6?,' "$log"; then
    echo "the program opened an internet socket" >&2
    exit 1
fi
echo "no internet socket in $(grep -c . "$log") traced lines"
