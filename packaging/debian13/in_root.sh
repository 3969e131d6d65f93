#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run inside the Debian 13 root by mount_root.sh, in the commit's files
# (SOURCES): the README's test command; the Debian package built and checked
# here (`package`); then the package in DEB_DIR, built on Debian 12,
# installed, its program started on an X server and used as a learner would
# (the suite's run_program.sh), and removed. Each part builds what it needs
# and runs whatever the others gave, and says how long it took; the check
# passes only if every part did.
#   in_root.sh SOURCES DEB_DIR
set -uo pipefail
cd "$1" || exit 1
deb=$2
failed=()

# Runs the part named $1, the command that follows, and says how it went.
part() {
    local name=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "Debian 13 check: $name took $((SECONDS - started)) s and ended with status $status"
    [[ $status -eq 0 ]] || failed+=("$name")
}

# The package built on Debian 12, installed, used (building what that
# takes), and removed with its program.
debian12_package() {
    # shellcheck source=scripts/quiz-values.sh.in
    source "$deb/quiz-values.sh" &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"/*.deb &&
        bash tests/release_checks/package_program.sh "$deb/quiz-values.sh" /usr/bin/hardware-quiz &&
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$QUIZ_PACKAGE_NAME" &&
        ! command -v hardware-quiz
}

part "the suite" bash scripts/bootstrap.sh test
# The package as Debian 13 builds it, with its checks and its install.
part "building the package" bash scripts/bootstrap.sh package
part "the package check" debian12_package
[[ ${#failed[@]} -eq 0 ]] || { echo "Debian 13 check: failed: ${failed[*]}" >&2; exit 1; }
