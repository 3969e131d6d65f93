#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz on Debian 13: in a Debian 13 root made from Debian's archive (its
# signatures checked against debian-archive-keyring), passes the whole
# desktop suite on a clean copy of the current commit, then installs the
# given Debian package (built on this machine), starts the installed program
# on an X server as a learner would, and removes the package again. Run as
# root by `bootstrap.sh test-debian13`.
#   packaging/debian13/check.sh DEB PACKAGE...
# DEB lies beside its build's quiz-values.sh; the PACKAGEs are what the suite
# installs, made part of the root so that a run needs no network.
# The root is kept in ${XDG_CACHE_HOME:-~/.cache}/hardware-quiz/debian13,
# named by what makes it and made anew once a week, so a run on a new day
# gets Debian's updates. Each run works on an overlay of its own over the
# kept root, in a mount and process namespace of its own, and leaves the kept
# root as it was. QUIZ_DEBIAN13_MIRROR names another Debian mirror.
set -euo pipefail
deb=$(realpath "$1")
shift
here=$(dirname "${BASH_SOURCE[0]}")
project=$(realpath "$here/../..")
mirror=${QUIZ_DEBIAN13_MIRROR:-http://deb.debian.org/debian}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
say() { echo "Debian 13 check: $*"; }
[[ $(id -u) -eq 0 ]] || { say "run it as root: it makes a Debian root and mounts it" >&2; exit 1; }

# Debian 13's own sources, as a machine installed from it has them: the
# release, its updates and its security updates.
sources=("deb [signed-by=$keyring] $mirror trixie main"
    "deb [signed-by=$keyring] $mirror trixie-updates main"
    "deb [signed-by=$keyring] http://deb.debian.org/debian-security trixie-security main")
# Without recommended packages, as bootstrap.sh installs on a fresh machine.
make_root=(mmdebstrap --mode=root --variant=apt --aptopt='APT::Install-Recommends "false"'
    --aptopt='Acquire::Retries "3"' --include="$(IFS=,; echo "$*")" trixie)
key=$(printf '%s\n' "${make_root[@]}" "${sources[@]}" | sha256sum | cut -c 1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/hardware-quiz/debian13
root=$cache/$key
mkdir -p "$cache"

# Two runs at once take turns: one may be making the root anew that the
# other would use.
exec 9>"$cache/lock"
flock -n 9 || { say "waiting for the run before this one to end (it holds $cache/lock)"; flock 9; }
if [[ ! -f $root/made || -n $(find "$root/made" -mmin +$((7 * 24 * 60))) ]]; then
    say "making the Debian 13 root in $root"
    started=$SECONDS
    # Made aside, so that a root that cannot be made leaves the kept one as
    # it was; once made, it replaces every other.
    making=$cache/making
    rm -rf "$making" && mkdir "$making"
    if ! "${make_root[@]}" "$making/tree" "${sources[@]}" >"$cache/mmdebstrap.log" 2>&1; then
        rm -rf "$making"
        say "could not make the Debian 13 root from $mirror (is Debian's archive reachable?); see $cache/mmdebstrap.log" >&2
        exit 1
    fi
    touch "$making/made"
    find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name making -exec rm -rf {} +
    mv "$making" "$root"
    say "made the root in $((SECONDS - started)) s"
fi
# shellcheck disable=SC2016 # dpkg-query's own fields
say "$(chroot "$root/tree" dpkg-query -W -f='${Package} ${Version}, ' qt6-base-dev g++-14 cmake orca | sed 's/, $//')"

# The run's own layer over the kept root, with the commit's files and the
# package in it.
run=$(mktemp -d "${TMPDIR:-/var/tmp}/quiz-debian13.XXXXXX")
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/upper/src" "$run/upper/deb" "$run/work" "$run/merged"
git -C "$project" archive --format=tar HEAD | tar -x -C "$run/upper/src"
cp "$deb" "$(dirname "$deb")/quiz-values.sh" "$run/upper/deb/"
say "the suite on commit $(git -C "$project" rev-parse --short HEAD), then $(basename "$deb")"
[[ -z $(git -C "$project" status --porcelain --untracked-files=no) ]] ||
    say "the work tree's uncommitted changes are not part of this run"

# The process space's first process mounts the root, its own /proc, /sys,
# /dev and /tmp, and runs in_root.sh there; when it ends, or this script is
# stopped, all it started ends and its mounts go with it.
status=0
unshare --mount --pid --fork --kill-child --propagation private -- "$BASH" "$here/mount_root.sh" "$root/tree" "$run" ||
    status=$?
if [[ $status -eq 0 ]]; then say "passed"; else say "failed"; fi
exit "$status"
