#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the portable Windows program file: it imports only DLLs that every
# Windows 10 and 11 has (no Qt, compiler run-time or thread library beside
# it), it is stripped, it is a window (GUI) program, and it carries the quiz
# icon (the very image the build drew) and version information in Bulgarian
# with the Bulgarian names and the version. PROGRAM is the build's
# hardware-quiz.exe unless given.
#   windows_program.sh BUILD_DIR [PROGRAM]
set -euo pipefail
build=$1 program=${2:-$1/hardware-quiz.exe}
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
here=$(dirname "${BASH_SOURCE[0]}")
fail() {
    echo "program check: $*" >&2
    exit 1
}

system_dlls=" advapi32.dll authz.dll comdlg32.dll d3d9.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll
    gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll shcore.dll
    shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
    wtsapi32.dll api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll
    api-ms-win-core-winrt-string-l1-1-0.dll "
imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
for dll in $imports; do
    [[ $system_dlls == *[[:space:]]"$dll"[[:space:]]* ]] || fail "imports $dll, which Windows does not have"
done

x86_64-w64-mingw32-objdump -t "$program" | grep -q 'no symbols' || fail "not stripped"

# The icon in the program is the build's own ICO: its one image, byte for byte.
tail -c +23 "$build/app/hardware-quiz.ico" | cmp -s - <(wrestool -x --raw --type=icon "$program") ||
    fail "the icon is not the quiz icon"
# The version information that Explorer shows is Bulgarian: one string
# table, for Bulgarian (0402) in Unicode (04B0), as the resource script
# writes it, the one its translation table names, with the program's names
# and version.
version=$(wrestool -x --raw --type=version "$program" | /usr/bin/python3 "$here/windows_version_info.py") ||
    fail "no version resource can be read"
[[ $(sed -n 's/^block //p' <<<"$version") == 040204B0 ]] ||
    fail "the version strings are not one table for Bulgarian in Unicode (040204B0):
$version"
[[ $(grep '^translation ' <<<"$version") == "translation 0402 04B0" ]] ||
    fail "the translation table does not name 040204B0 alone:
$version"
for expected in "ProductName=$QUIZ_PRODUCT_NAME" "FileDescription=$QUIZ_DESCRIPTION_BG" \
    "FileVersion=$QUIZ_VERSION" "ProductVersion=$QUIZ_VERSION" "CompanyName=$QUIZ_VENDOR" \
    "OriginalFilename=hardware-quiz.exe"; do
    grep -qxF "$expected" <<<"$version" || fail "the version strings lack $expected:
$version"
done

# A window program, which Windows starts without a console beside it (all of
# objdump's output read: grep -q would end the pipe early).
x86_64-w64-mingw32-objdump -p "$program" | grep -P '^Subsystem\t+00000002\t\(Windows GUI\)$' >/dev/null ||
    fail "it is not built as a Windows GUI program"
echo "program check: $(basename "$program") ($(stat -c %s "$program") bytes) imports" \
    "$(wc -w <<<"$imports") system DLLs only, is stripped, is a GUI program, and has the icon and the Bulgarian" \
    "version information"
