#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The check of the Windows program file (tests/release_checks/windows_program.sh)
# takes the program as built and refuses copies of it built wrong
# (miswritten_program.py), each with the message that names its fault: a
# program that needs a DLL beside it, one without the quiz icon, a console
# program, whose console would open beside the window, and version
# information that Explorer would not show as Bulgarian.
#   program_check_test.sh BUILD_DIR PROGRAM
set -euo pipefail
build=$1 program=$2
here=$(dirname "${BASH_SOURCE[0]}")
check=$here/../release_checks/windows_program.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

bash "$check" "$build" "$program" >/dev/null || { echo "program check test: the program as built is refused" >&2; exit 1; }

# Each fault, and what the check must say of it.
declare -A refusal=(
    [qt-import]="imports qt6core.dll, which Windows does not have"
    [icon]="the icon is not the quiz icon"
    [console]="it is not built as a Windows GUI program"
    [english]="the version strings are not one table for Bulgarian in Unicode"
    [windows-1251]="the version strings are not one table for Bulgarian in Unicode"
    [translation]="the translation table does not name 040204B0 alone"
)
for fault in "${!refusal[@]}"; do
    copy=$work/$fault/hardware-quiz.exe
    mkdir -p "$(dirname "$copy")"
    /usr/bin/python3 "$here/miswritten_program.py" "$program" "$copy" "$fault" "$build/app/hardware-quiz.ico"
    if said=$(bash "$check" "$build" "$copy" 2>&1); then
        echo "program check test: a program built wrong ($fault) passed: $said" >&2
        failed=1
    elif [[ $said != *"${refusal[$fault]}"* ]]; then
        echo "program check test: a program built wrong ($fault) was refused, but not with" \
            "'${refusal[$fault]}': $said" >&2
        failed=1
    else
        echo "program check test: refused the program built wrong ($fault): ${said%%$'\n'*}"
    fi
done
exit $failed
