# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The session's accessibility bus, over which screen readers, and the tests
# that read the program as they do, hear and read the program. Source this
# file on the desktop of desktop.sh (its own session bus).

# Starts the bus and waits until it owns its name on the session bus, while
# it runs (the caller's time limit bounds the wait). Its process id is then in
# accessibility_bus, for the caller to stop. (A call to the bus itself would
# have the session bus start another, which the first then cannot be.)
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    accessibility_bus=$!
    until [[ $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) == *'boolean true'* ]]; do
        kill -0 "$accessibility_bus" 2>/dev/null || { echo "the accessibility bus did not start" >&2; return 1; }
        sleep 0.1
    done
}
