#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the portable Windows program file: it imports only DLLs that every
# Windows 10 and 11 has (no Qt, compiler run-time or thread library beside
# it), it is stripped, and it carries the quiz icon (the very image the build
# drew) and a version resource with the Bulgarian names and the version.
#   check_program.sh BUILD_DIR
set -euo pipefail
build=$1
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
program=$build/hardware-quiz.exe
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
strings=$(wrestool -x --raw --type=version "$program" | iconv -c -f UTF-16LE -t UTF-8 | tr '\0' '\n')
for expected in "$QUIZ_PRODUCT_NAME" "$QUIZ_DESCRIPTION_BG" "$QUIZ_VERSION" "hardware-quiz.exe"; do
    grep -qF "$expected" <<<"$strings" || fail "the version resource lacks '$expected'"
done
echo "program check: $(basename "$program") ($(stat -c %s "$program") bytes) imports" \
    "$(wc -w <<<"$imports") system DLLs only, is stripped, and has the icon and version resource"
