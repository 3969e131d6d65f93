#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows installer under Wine, as a room roll-out would use it:
# a silent install, the Start-menu shortcut and the entry in the list of
# installed programs, the installed program showing its window, and a silent
# uninstall that takes all of it away again. Needs an X display (the window is
# a real one) and the build's Wine wrapper.
#   check_windows_installer.sh BUILD_DIR
set -euo pipefail
build=$1
wine=$build/wine-run
setup=$(ls "$build"/hardware-quiz-*-setup.exe)
version=${setup##*/hardware-quiz-}
version=${version%-setup.exe}
prefix=$build/wine-prefix
program_dir="$prefix/drive_c/Program Files/HardwareQuiz"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ИТ - хардуер, периферни устройства.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.HardwareQuiz'
title="ИТ - параметри на храдуер и периферни устройства"
fail() {
    echo "installer check: $*" >&2
    exit 1
}
# The registry entry as UTF-8 text ("reg query" prints in the console's code page).
uninstall_entry() {
    local exported=$build/uninstall-entry.reg
    rm -f "$exported"
    "$wine" reg export "$key" 'Z:'"${exported//\//\\}" /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r'
}

"$wine" --wait "$setup" /S || fail "the silent install failed"
[[ -f $program_dir/hardware-quiz.exe ]] || fail "no program in $program_dir"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
entry=$(uninstall_entry) || fail "no entry in the list of installed programs"
for value in '"DisplayName"="ИТ - хардуер, периферни устройства"' '"DisplayVersion"="'"$version"'"' \
    '"Publisher"="The hardware quiz developers"' \
    '"DisplayIcon"="C:\\Program Files\\HardwareQuiz\\hardware-quiz.exe,0"' \
    '"QuietUninstallString"="\"C:\\Program Files\\HardwareQuiz\\uninstall.exe\" /S"'; do
    grep -qxF "$value" <<<"$entry" || fail "the uninstall entry lacks $value:
$entry"
done
echo "installer check: installed silently, with its shortcut and uninstall entry"

"$wine" "C:\\Program Files\\HardwareQuiz\\hardware-quiz.exe" &
app=$!
shown=
for _ in $(seq 1 120); do
    shown=$(xwininfo -root -tree | grep -F "$title" | grep -F '578x367') && break
    sleep 0.5
done
if [[ -n ${QUIZ_WINE_SCREENSHOT:-} ]]; then
    sleep 1
    import -window root "$QUIZ_WINE_SCREENSHOT"
fi
"$wine" taskkill /im hardware-quiz.exe /f >/dev/null 2>&1 || true
wait "$app" || true
[[ -n $shown ]] || fail "the installed program showed no 578 x 367 window titled '$title'"
echo "installer check: the installed program showed its window:$shown"

# The uninstaller runs as a copy of itself and returns at once; wait for it.
"$wine" --wait "C:\\Program Files\\HardwareQuiz\\uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 1 60); do
    [[ -e $program_dir ]] || break
    sleep 0.5
done
[[ ! -e $program_dir ]] || fail "the uninstaller left $program_dir"
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut"
! uninstall_entry >/dev/null || fail "the uninstaller left its entry in the registry"
echo "installer check: $(basename "$setup") installs, starts and uninstalls silently"
