# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What both screen-reader tests share, sourced on the desktop of desktop.sh
# (its own X server and session bus): a home and runtime folder of their own,
# a private accessibility bus, a window manager, an Orca that speaks into its
# debug log, the keys at a steady pace, and what Orca spoke. Everything started here is
# stopped on exit, and nothing else.
# Orca refuses to start beside another Orca of the same user (the user's own
# screen reader, or another suite's), so this one runs in a process space of
# its own, where it sees no other.
work=$(mktemp -d)
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config LANGUAGE=en
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$work/orca.log

# What Orca spoke, one utterance a line, in Orca 43's log and Orca 48's alike.
spoken() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/p" "$log"; }
# Orca writes its log in blocks, so the keys go at a steady pace (`pace`
# seconds, 2 unless set) and the log is read once Orca has ended. They go to
# the window the sourcing test has found, `window`.
#   key KEY [COUNT]
key() {
    local count=${2:-1}
    for _ in $(seq 1 "$count"); do
        # shellcheck disable=SC2154 # `window` is set by the sourcing test
        xdotool windowfocus --sync "$window" key "$1"
        sleep "${pace:-2}"
    done
}

# A window manager, as a learner's desktop has one: it gives the quiz's window
# the focus and makes it the active window, which Orca follows. On a busy
# machine its first connection to a server just started may fail; it is then
# started again, a few times at most.
start_window_manager() {
    local manager='' starts=0
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        if [[ -z $manager ]] || ! kill -0 "$manager" 2>/dev/null; then
            ((++starts <= 5)) || break
            openbox --sm-disable >>"$work/openbox.out" 2>&1 &
            manager=$!
            pids+=("$manager")
        fi
        sleep 0.1
    done
    echo "screen reader: the window manager did not start" >&2
    cat "$work/openbox.out" >&2
    exit 1
}

start_orca() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 1 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
    local namespace=(unshare --pid --fork --kill-child --mount-proc)
    [[ $(id -u) -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --kill-child --mount-proc)
    "${namespace[@]}" orca --enable speech --debug-file="$log" >"$work/orca.out" 2>&1 &
    space=$!
    pids+=("$space")
    orca=
    for _ in $(seq 1 50); do
        orca=$(ps -o pid= --ppid "$space" | tr -d ' ') && [[ -n $orca ]] && break
        sleep 0.1
    done
    sleep 3
    kill -0 "$orca" 2>/dev/null || { echo "screen reader: Orca did not start" >&2; cat "$work/orca.out" >&2; exit 1; }
}

# Orca is stopped itself, not its namespace's leader, so that it writes its log.
stop_orca() {
    kill -TERM "$orca"
    for _ in $(seq 1 50); do
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$orca" 2>/dev/null || true
    wait "$space" 2>/dev/null || true
}
