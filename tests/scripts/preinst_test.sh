#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The armhf package's preinst refuses the ARMv6 Raspberry Pis, and only
# them. Given the script, with a PROGRAM of the build and the EMULATOR, first
# the reason, under the emulator: a program of this build dies at its first
# instructions on an ARM1176 (the Pi 1's and Zero's processor), and runs on a
# Cortex-A7 (the Pi 2's). Given a built package (DEB), its own preinst member,
# which dpkg runs as a program. The emulator cannot run the preinst itself as
# an ARMv6 Pi would: Debian has no ARMv6 shell to run it with, its armhf dies
# there as the program does. So the preinst runs with this machine's shell,
# told each machine's name (`uname -m`) as that machine's kernel says it.
#   preinst_test.sh PREINST PROGRAM EMULATOR...
#   preinst_test.sh DEB
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
problem() {
    echo "armhf preinst: $*" >&2
    failed=1
}

if [[ $1 == *.deb ]]; then
    deb=$1 run=()
    dpkg-deb -e "$deb" "$work/control"
    preinst=$work/control/preinst
    [[ -f $preinst ]] || { echo "armhf preinst: $(basename "$deb") has no preinst" >&2; exit 1; }
    [[ -x $preinst ]] || problem "the package's preinst is not executable, so dpkg cannot run it"
    what="$(basename "$deb")'s own preinst"
else
    preinst=$1 program=$2 run=(sh)
    shift 2
    emulator=("$@")
    status=0
    "${emulator[0]}" -cpu arm1176 "${emulator[@]:1}" "$program" --gtest_list_tests >/dev/null 2>&1 || status=$?
    [[ $status -eq 132 ]] || problem "on an ARM1176 the program ended with status $status, not 132 (Illegal instruction)"
    "${emulator[0]}" -cpu cortex-a7 "${emulator[@]:1}" "$program" --gtest_list_tests >/dev/null ||
        problem "on a Cortex-A7 the program did not run"
    what="the program dies on an ARM1176 and runs on a Cortex-A7; the preinst"
fi

# shellcheck disable=SC2016 # the stand-in's own variable
printf '#!/bin/sh\necho "$QUIZ_MACHINE"\n' >"$work/uname"
chmod +x "$work/uname"
# machine, action, the status the preinst must end with, and what it must say
cases=(
    "armv6l install 1 Raspberry Pi 1, Zero и Zero W (ARMv6) не могат"
    "armv6l upgrade 1 The Raspberry Pi 1, Zero and Zero W (ARMv6) cannot run it"
    "armv7l install 0 "
    "aarch64 install 0 "
    "armv6l abort-upgrade 0 "
)
for case in "${cases[@]}"; do
    read -r machine action expected said <<<"$case"
    status=0
    output=$(PATH=$work:$PATH QUIZ_MACHINE=$machine "${run[@]}" "$preinst" "$action" 2>&1) || status=$?
    [[ $status -eq $expected ]] || problem "on $machine, '$action' ended with $status, not $expected"
    if [[ -n $said ]]; then
        [[ $output == *"$said"* ]] || problem "on $machine, '$action' did not say '$said': $output"
    else
        [[ -z $output ]] || problem "on $machine, '$action' said: $output"
    fi
done
[[ $failed -eq 0 ]] || exit 1
echo "armhf preinst: $what refuses armv6l, with its message in Bulgarian and English, and lets" \
    "armv7l and aarch64 install"
