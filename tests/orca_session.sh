# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What both screen-reader tests share, sourced on the desktop of desktop.sh
# (its own X server and session bus): a home and runtime folder of their own,
# a private accessibility bus, a window manager, an Orca that speaks through
# a speech-dispatcher of the test's own, as a learner's Orca speaks, and keys
# that each wait for what Orca says to them. Everything started here is
# stopped on exit, by its process id, and nothing else.
# Orca refuses to start beside another Orca of the same user (the user's own
# screen reader, or another suite's), so this one runs in a process space of
# its own, where it sees no other.
# shellcheck source=tests/lib/accessibility.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/accessibility.sh"
work=$(mktemp -d)
pids=()
orca='' space=''
stop() {
    local pid
    stop_orca
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config LANGUAGE=en
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# Every wait below polls for its condition and gives up, loudly, after this
# many seconds, which only a test that has gone wrong reaches.
limit=30
# What Orca said, one utterance a line, in the order speech-dispatcher handed
# them on to be spoken.
speech=$work/speech
touch "$speech"
spoken() { cat "$speech"; }
said() {
    echo "screen reader: Orca said:" >&2
    sed 's/^/  /' "$speech" >&2
    echo "screen reader: Orca's own output:" >&2
    sed 's/^/  /' "$work/orca.out" >&2
}

# The test's own speech-dispatcher, on its own socket in the test's runtime
# folder, with one output module: the generic one, whose command here writes
# each message down as it comes instead of giving it to a synthesizer. The
# generic module cuts messages at its delimiters, and recodes them to the
# charset named for the message's language (else Latin-1): the delimiter is
# a control character no speech holds, and every language Orca may speak in
# here is UTF-8: Orca 43 names the language LANGUAGE gives (en-us), Orca 48
# that of its locale, which is pinned to C (c). The module opens a sound output it never plays on; libao's
# opens on a machine without sound.
start_speech() {
    local config=$XDG_CONFIG_HOME/speech-dispatcher socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
    local language
    mkdir -p "$config/modules" "$work/speech-logs"
    printf '%s\n' "LogDir \"$work/speech-logs\"" 'AddModule "record" "sd_generic" "record.conf"' \
        'DefaultModule "record"' 'AudioOutputMethod "libao"' >"$config/speechd.conf"
    {
        cat <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' | paste -s -d ' ' >>$speech"
GenericDelimiters "$(printf '\037')"
GenericMaxChunkLength 1000000
AddVoice "en" "MALE1" "record"
EOF
        for language in en-us c; do
            printf 'GenericLanguage "%s" "%s" "utf-8"\n' "$language" "$language"
        done
    } >"$config/modules/record.conf"
    # speech-dispatcher refuses to start in a locale the machine lacks.
    LC_ALL=C.UTF-8 speech-dispatcher --run-single --config-dir "$config" --communication-method unix_socket \
        --socket-path "$socket" --timeout 0 >"$work/speech.out" 2>&1 &
    local speaker=$!
    pids+=("$speaker")
    export SPEECHD_ADDRESS=unix_socket:$socket
    for _ in $(seq 1 $((limit * 10))); do
        [[ -S $socket ]] && return 0
        kill -0 "$speaker" 2>/dev/null || break
        sleep 0.1
    done
    echo "screen reader: speech-dispatcher did not start" >&2
    cat "$work/speech.out" "$work/speech-logs/"* >&2
    exit 1
}

# Waits until FILE (what Orca said, `speech`, or another record) has, past
# its line FROM, a line that matches the extended regular expression WORDS,
# while Orca runs; else names the record and the moment (WHAT), shows what
# Orca said, and ends the test.
#   await FILE FROM WORDS WHAT
await() {
    for _ in $(seq 1 $((limit * 10))); do
        tail -n "+$(($2 + 1))" "$1" | grep -qE -- "$3" && return 0
        kill -0 "$orca" 2>/dev/null || { echo "screen reader: Orca ended" >&2; break; }
        sleep 0.1
    done
    echo "screen reader: nothing in $4 matched '$3' within $limit s" >&2
    said
    exit 1
}

# Presses KEY COUNT times in the window the sourcing test has found,
# `window`, and waits until Orca says WORDS (an extended regular expression)
# in answer to the last press: the focus it reports, a verdict, or its echo
# of the key where the key brings nothing else.
#   key KEY COUNT WORDS
key() {
    local from what="after $1"
    (($2 == 1)) || what+=" pressed $2 times"
    from=$(wc -l <"$speech")
    # shellcheck disable=SC2154 # `window` is set by the sourcing test
    xdotool windowfocus --sync "$window" key --repeat "$2" "$1"
    await "$speech" "$from" "$3" "what Orca said $what"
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

# The accessibility bus, speech, and Orca, which is ready once it has said
# so.
start_orca() {
    start_accessibility_bus || exit 1
    pids+=("$accessibility_bus")
    start_speech
    local namespace=(unshare --pid --fork --kill-child --mount-proc)
    [[ $(id -u) -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --kill-child --mount-proc)
    LC_ALL=C.UTF-8 "${namespace[@]}" orca --enable speech >"$work/orca.out" 2>&1 &
    space=$!
    for _ in $(seq 1 $((limit * 10))); do
        orca=$(ps -o pid= --ppid "$space" | tr -d ' ') && [[ -n $orca ]] && break
        sleep 0.1
    done
    [[ -n $orca ]] || { echo "screen reader: Orca did not start" >&2; cat "$work/orca.out" >&2; exit 1; }
    await "$speech" 0 '^Screen reader on\.' "what Orca said as it started"
}

# Orca is stopped by its own process id, at once: it reads TERM only when
# an event wakes it, which an idle Orca may wait for for ever, and nothing of
# it needs keeping, as its speech is written down as it comes. The
# namespace's unshare, which ignores TERM while Orca runs, then ends. Only if
# Orca was never found is unshare killed: at KILL, its child is killed with
# it (--kill-child).
stop_orca() {
    [[ -n $space ]] || return 0
    if [[ -n $orca ]]; then kill -KILL "$orca" 2>/dev/null || true; else kill -KILL "$space" 2>/dev/null || true; fi
    wait "$space" 2>/dev/null || true
    orca='' space=''
}
