#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows installer under Wine, as a room roll-out would use it:
# Windows 7 and 8.1 refused (by hand, with its message, and silently), then a
# silent install, the Start-menu shortcut and the entry in the list of
# installed programs, the installed program showing its window, and a silent
# uninstall that takes all of it away again. Needs an X display (the window is
# a real one) and the build's Wine wrapper.
#   windows_installer.sh BUILD_DIR
set -euo pipefail
build=$1 check="installer check"
# shellcheck source=tests/release_checks/windows_installers.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows_installers.sh"
setup=$build/hardware-quiz-$QUIZ_VERSION-setup.exe
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$QUIZ_PRODUCT_NAME.lnk"
key="HKLM\\$QUIZ_UNINSTALL_KEY"
installed="C:\\\\Program Files\\\\$QUIZ_INSTALL_FOLDER"

# Started by hand on Windows 7, it says why it installs nothing, in
# Bulgarian (the texts Wine is asked to show, from its trace, its \xxxx
# escapes undone; it shortens long ones), until the message is closed, and
# then ends with its refusal's status, as Windows gives it.
windows_version win7
trace=$work/installer-trace.txt
shown_texts() {
    sed -n 's/.*:set_window_text L"\(.*\)"\(\.\.\.\)\?\r\?$/\1/p' "$trace" |
        /usr/bin/python3 -c 'import re, sys; print(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m[1], 16)), sys.stdin.read()), end="")'
}
WINEDEBUG=trace+win,trace+event windows_status "Z:${setup//\//\\}" >"$work/by-hand-status.txt" 2>"$trace" &
setup_run=$!
box=$(await_window "$setup_run" --onlyvisible --name "$QUIZ_PRODUCT_NAME") ||
    fail "on Wine's win7 the installer showed no window; it showed the texts: $(shown_texts)"
said=''
while IFS= read -r text; do
    [[ ${#text} -ge 40 && $QUIZ_WINDOWS_TOO_OLD_BG == "$text"* ]] && said=$text
done < <(shown_texts)
[[ -n $said ]] || fail "on Wine's win7 the installer showed no message '$QUIZ_WINDOWS_TOO_OLD_BG'; it showed: $(shown_texts)"
# A key is the box's once Wine has taken in that its window is shown (a key
# pressed earlier may go nowhere); X sends it to the window under the pointer.
mapped="MapNotify for hwnd/window 0x[0-9a-f]*/$(printf '%x' "$box")\b"
deadline=$((SECONDS + window_limit))
until grep -q "$mapped" "$trace"; do
    ((SECONDS < deadline)) || fail "on Wine's win7 Wine never took in that the message box was shown"
    kill -0 "$setup_run" 2>/dev/null || fail "on Wine's win7 the installer ended before its message was closed"
    sleep 0.1
done
xdotool mousemove --window "$box" 10 10 key Return
deadline=$((SECONDS + window_limit))
while kill -0 "$setup_run" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "on Wine's win7 the installer did not end in $window_limit s after its message was closed"
    sleep 0.1
done
wait "$setup_run"
status=$(<"$work/by-hand-status.txt")
[[ $status == "status $QUIZ_SETUP_OLD_WINDOWS_STATUS" ]] ||
    fail "on Wine's win7, its message closed, it ended with ${status:-no status}, not $QUIZ_SETUP_OLD_WINDOWS_STATUS"
[[ ! -e $program_dir ]] || fail "on Wine's win7 it left $program_dir"
echo "$check: on Wine's win7 it said '$said…', ended with $status when it was closed, and installed nothing"

refused_on_older_windows "$QUIZ_SETUP_OLD_WINDOWS_STATUS" "Z:${setup//\//\\}" /S
! registry_key "$key" >/dev/null || fail "refused on an older Windows, it left its entry"
"$wine" --wait "$setup" /S || fail "the silent install failed"
[[ -f $program_dir/hardware-quiz.exe ]] || fail "no program in $program_dir"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
entry=$(registry_key "$key") || fail "no entry in the list of installed programs"
has_values "$entry" "\"DisplayName\"=\"$QUIZ_PRODUCT_NAME\"" "\"DisplayVersion\"=\"$QUIZ_VERSION\"" \
    "\"Publisher\"=\"$QUIZ_VENDOR\"" "\"DisplayIcon\"=\"$installed\\\\hardware-quiz.exe,0\"" \
    "\"QuietUninstallString\"=\"\\\"$installed\\\\uninstall.exe\\\" /S\""
echo "$check: installed silently, with its shortcut and uninstall entry"

installed_program_shows_its_window

# The uninstaller runs as a copy of itself and returns at once; wait for it.
"$wine" --wait "C:\\Program Files\\$QUIZ_INSTALL_FOLDER\\uninstall.exe" /S || fail "the silent uninstall failed"
program_folder_gone
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut"
! registry_key "$key" >/dev/null || fail "the uninstaller left its entry in the registry"
echo "$check: $(basename "$setup") installs, starts and uninstalls silently"
