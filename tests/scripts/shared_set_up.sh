#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-ups that share a machine: bootstrap.sh's installs against stand-ins of
# dpkg, dpkg-query and apt-get, which keep their packages in a folder and
# refuse what the real ones refuse: an apt-get beside another, an update
# while another program holds apt's lists, an install whose lists were
# fetched for other architectures than dpkg's. Two set-ups at once, one of
# them adding an architecture, both needing cmake, both succeed and install
# cmake once; a set-up waits for another program's hold on the lists; a
# user's set-up (run with sudo) takes its turn at the lock that root's made;
# and a set-up holds its turn only while it installs, not while it then
# builds and tests.
#   shared_set_up.sh
set -euo pipefail
work=$(mktemp -d)
# The set-ups started, each leading a process group of its own, so that a
# failing test stops them with what they started.
runs=()
# shellcheck disable=SC2317 # run by the trap
stop() {
    local run
    for run in "${runs[@]}"; do kill -- "-$run" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop EXIT
# A copy of the project for the set-ups, which an unprivileged user can read
# wherever the clone is, with a stand-in for the action of the lint mode,
# which runs until the test lets it end.
project=$work/project
mkdir -p "$project/scripts"
cp "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bootstrap.sh" "$project/scripts/"
bootstrap=$project/scripts/bootstrap.sh
# Everything here is the set-ups' to write, whichever user runs them; the
# lock's folder is as /run/lock is.
umask 000
chmod 1777 "$work"
state=$work/state bin=$work/bin
mkdir -p "$state/missing" "$bin"
: >"$state/architectures"
fail() {
    echo "shared set-up: $*" >&2
    exit 1
}

# shellcheck disable=SC2016 # the stand-ins' own variables
{
    echo '#!'"$BASH"
    echo 'exec "$@"'
} >"$bin/sudo"
# shellcheck disable=SC2016
cat >"$bin/dpkg" <<STAND_IN
#!$BASH
state=$state
STAND_IN
cat >>"$bin/dpkg" <<'STAND_IN'
case $1 in
--print-architecture) echo amd64 ;;
--print-foreign-architectures) cat "$state/architectures" ;;
--add-architecture) echo "$2" >>"$state/architectures" ;;
*) exit 2 ;;
esac
STAND_IN
cat >"$bin/dpkg-query" <<STAND_IN
#!$BASH
state=$state
STAND_IN
cat >>"$bin/dpkg-query" <<'STAND_IN'
package=${*: -1}
[[ ! -e $state/missing/$package ]] || exit 1
arch=amd64
[[ $package != *:* ]] || arch=${package#*:}
echo "install ok installed $arch"
STAND_IN
cat >"$bin/apt-get" <<STAND_IN
#!$BASH
state=$state
STAND_IN
cat >>"$bin/apt-get" <<'STAND_IN'
while [[ $1 == -o ]]; do shift 2; done
verb=$1
mkdir "$state/apt-busy" 2>/dev/null || { echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2; exit 100; }
trap 'rmdir "$state/apt-busy"' EXIT
case $verb in
update)
    if [[ -e $state/lists-held ]]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
        echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
        exit 100
    fi
    cp "$state/architectures" "$state/lists"
    # Held here until the test has seen the other set-up wait for its turn.
    until [[ -e $state/go || ! -d $state ]]; do sleep 0.05; done
    ;;
install)
    cmp -s "$state/architectures" "$state/lists" ||
        { echo "E: The package cache was built for different architectures" >&2; exit 100; }
    for package in "$@"; do
        [[ $package == -* || $package == install ]] && continue
        echo "$package" >>"$state/installed"
        rm -f "$state/missing/$package"
    done
    ;;
esac
STAND_IN
cat >"$project/scripts/lint.sh" <<STAND_IN
echo "lint is running"
until [[ -e $state/lint-go || ! -d $state ]]; do sleep 0.05; done
STAND_IN
chmod +x "$bin"/*
# The set-ups' files keep this time rather than the commit's, which the copy
# of the project cannot tell.
export PATH=$bin:$PATH QUIZ_APT_LOCK=$work/apt.lock SOURCE_DATE_EPOCH=0

# Starts bootstrap.sh with the arguments after the log $1, as the user that
# set_up_as names (empty: this one).
set_up_as=()
set_up() {
    local log=$1
    shift
    setsid "${set_up_as[@]}" bash "$bootstrap" "$@" >"$log" 2>&1 &
    runs+=($!)
}
# Waits for a line in one of the logs named, while every set-up runs: each is
# held until the line comes.
await_line() {
    local line=$1 run
    shift
    until grep -qF "$line" "$@" 2>/dev/null; do
        for run in "${runs[@]}"; do
            kill -0 "$run" 2>/dev/null || fail "a set-up ended before saying '$line': $(cat "$@")"
        done
        sleep 0.05
    done
}
# Waits for every set-up started, each of which must succeed.
all_succeed() {
    local run
    for run in "${runs[@]}"; do
        wait "$run" || fail "a set-up failed: $(cat "$work"/*.log)"
    done
    runs=()
}

# Two at once: the Raspberry Pi's set-up adds arm64, lint's does not; both
# need cmake. The first to have its turn is held in its update until the
# other waits for its turn.
touch "$state/missing/cmake" "$state/missing/qt6-base-dev:arm64" "$state/missing/shellcheck"
set_up "$work/arm64.log" --install-only arm64
set_up "$work/lint.log" --install-only lint
await_line "Waiting for another set-up of the quiz to finish with apt" "$work/arm64.log" "$work/lint.log"
touch "$state/go"
all_succeed
[[ -z $(ls "$state/missing") ]] || fail "left uninstalled: $(ls "$state/missing")"
[[ $(grep -cx cmake "$state/installed") -eq 1 ]] || fail "cmake installed $(grep -cx cmake "$state/installed") times"
grep -qx arm64 "$state/architectures" || fail "arm64 not added"
echo "shared set-up: two at once took turns, one added arm64, and cmake was installed once"

# Another program holds apt's lists: the set-up waits, and goes on once it is free.
touch "$state/lists-held" "$state/missing/shellcheck"
set_up "$work/held.log" --install-only lint
await_line "to finish with apt's lists: held by process 4242" "$work/held.log"
rm "$state/lists-held"
all_succeed
[[ ! -e $state/missing/shellcheck ]] || fail "shellcheck not installed"
echo "shared set-up: waited for another program's hold on apt's lists"

# A user's set-up, run with sudo, takes its turn at the lock that a set-up
# run as root made: it opens the file for reading, which a lock needs and
# the file's owner cannot refuse.
if [[ $(id -u) -eq 0 ]]; then
    rm -f "$QUIZ_APT_LOCK"
    touch "$state/missing/shellcheck"
    set_up "$work/root.log" --install-only lint
    all_succeed
    [[ $(stat -c %U "$QUIZ_APT_LOCK") == root ]] || fail "the root set-up did not make $QUIZ_APT_LOCK"
    touch "$state/missing/shellcheck"
    set_up_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    set_up "$work/user.log" --install-only lint
    set_up_as=()
    all_succeed
    [[ ! -e $state/missing/shellcheck ]] || fail "shellcheck not installed by the user's set-up"
    echo "shared set-up: a user's set-up took its turn at the lock that root's set-up made"
else
    echo "shared set-up: a user's turn at root's lock is checked as root only"
fi

# Once a set-up has installed what it needs, the next takes its turn while
# the first builds and tests (here, its lint runs until let go).
touch "$state/missing/shellcheck" "$state/missing/qt6-base-dev:arm64"
set_up "$work/lint-run.log" lint
await_line "lint is running" "$work/lint-run.log"
second_log=$work/second.log
set_up "$second_log" --install-only arm64
second=${runs[-1]}
while kill -0 "$second" 2>/dev/null; do
    ! grep -q "Waiting for another set-up" "$second_log" ||
        fail "a set-up waited for another's turn while that one was past its install: $(cat "$second_log")"
    sleep 0.05
done
wait "$second" || fail "the second set-up failed: $(cat "$second_log")"
unset 'runs[-1]'
touch "$state/lint-go"
all_succeed
[[ -z $(ls "$state/missing") ]] || fail "left uninstalled: $(ls "$state/missing")"
echo "shared set-up: a set-up took its turn while another's action ran past its install"
