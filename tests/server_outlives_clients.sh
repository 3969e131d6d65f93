#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server that desktop.sh starts serves every client that comes, however
# the tests' clients come and go. A server that resets when its last client
# leaves drops or refuses the clients that connect meanwhile (the program
# starting while xdotool polls for its window); it also forgets what the last
# client left on its root window, which shows the reset every time.
# Run it under desktop.sh.
set -euo pipefail
xprop -root -f QUIZ_MARK 8s -set QUIZ_MARK kept
if ! xprop -root QUIZ_MARK | grep -q '"kept"'; then
    echo "the X server reset when its last client left" >&2
    exit 1
fi
echo "the X server kept its state when its last client left"
