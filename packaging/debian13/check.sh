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
# The root is kept in ${XDG_CACHE_HOME:-~/.cache}/hardware-quiz/debian13
# (packaging/roots/debian_root.sh). Each run works on an overlay of its own
# over the kept root, in a mount and process namespace of its own, and leaves
# the kept root as it was.
set -euo pipefail
deb=$(realpath "$1")
shift
here=$(dirname "${BASH_SOURCE[0]}")
project=$(realpath "$here/../..")
say() { echo "Debian 13 check: $*"; }
[[ $(id -u) -eq 0 ]] || { say "run it as root: it makes a Debian root and mounts it" >&2; exit 1; }
# shellcheck source=packaging/roots/debian_root.sh
source "$project/packaging/roots/debian_root.sh"
debian_root debian13 trixie "$@"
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
unshare --mount --pid --fork --kill-child --propagation private -- "$BASH" "$project/packaging/roots/mount_root.sh" \
    "$root/tree" "$run" /bin/bash /src/packaging/debian13/in_root.sh /src /deb ||
    status=$?
if [[ $status -eq 0 ]]; then say "passed"; else say "failed"; fi
exit "$status"
