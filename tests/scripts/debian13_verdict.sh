#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian 13 check passes only when every part inside the root passes, and
# runs every part whatever the others gave: packaging/debian13/in_root.sh on
# stand-ins of the suite, the package's build, apt-get and the use of the
# installed program, each made to fail in turn. The stand-ins note
# that they ran; only the shell itself is on their PATH.
#   debian13_verdict.sh
set -euo pipefail
in_root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../packaging/debian13/in_root.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/scripts" "$work/src/tests/release_checks" "$work/deb" "$work/bin"
ln -s "$BASH" "$work/bin/bash"
echo "QUIZ_PACKAGE_NAME=hardware-quiz" >"$work/deb/quiz-values.sh"
: >"$work/deb/hardware-quiz_1.0.0_amd64.deb"
# A stand-in that notes "NAME ARGUMENT" and fails when that is $failing.
stand_in() {
    # shellcheck disable=SC2016 # the stand-in's own variables
    printf '#!%s\necho "%s $1" >>"$ran"\n[[ "%s $1" != "$failing" ]]\n' "$BASH" "$2" "$2" >"$1"
    chmod +x "$1"
}
stand_in "$work/src/scripts/bootstrap.sh" bootstrap
stand_in "$work/src/tests/release_checks/package_program.sh" package_program
stand_in "$work/bin/apt-get" apt-get

# Each case: what fails, and the part the check must name as failed.
cases=("nothing|"
    "bootstrap test|the suite"
    "bootstrap package|building the package"
    "apt-get install|the package check"
    "package_program $work/deb/quiz-values.sh|the package check"
    "apt-get remove|the package check"
    "the program left after its removal|the package check")
status=0
for case in "${cases[@]}"; do
    failing=${case%|*} part=${case#*|}
    rm -f "$work/ran" "$work/bin/hardware-quiz"
    if [[ $failing == "the program left after its removal" ]]; then
        : >"$work/bin/hardware-quiz"
        chmod +x "$work/bin/hardware-quiz"
    fi
    ended=0
    output=$(env -i PATH="$work/bin" ran="$work/ran" failing="$failing" \
        "$BASH" "$in_root" "$work/src" "$work/deb" 2>&1) || ended=$?
    ran=$(tr '\n' ',' <"$work/ran")
    if [[ -z $part && $ended -ne 0 ]] || [[ -n $part && ($ended -eq 0 || $output != *"failed: $part"*) ]]; then
        echo "debian13 verdict: with $failing failing, in_root.sh ended with $ended:" >&2
        echo "$output" >&2
        status=1
    elif [[ $ran != "bootstrap test,bootstrap package,apt-get install,"* ]]; then
        echo "debian13 verdict: with $failing failing, not every part ran: $ran" >&2
        status=1
    else
        echo "debian13 verdict: with $failing failing, in_root.sh ended with $ended${part:+, naming $part}"
    fi
done
exit $status
