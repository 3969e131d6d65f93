# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The session's accessibility bus, over which screen readers, and the tests
# that read the program as they do, hear and read the program. Source this
# file on the desktop of desktop.sh (its own session bus).

# Starts the bus and waits until the session bus names it, while it runs
# (the caller's time limit bounds the wait). Its process id is then in
# accessibility_bus, for the caller to stop.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    accessibility_bus=$!
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1; do
        kill -0 "$accessibility_bus" 2>/dev/null || { echo "the accessibility bus did not start" >&2; return 1; }
        sleep 0.1
    done
}
