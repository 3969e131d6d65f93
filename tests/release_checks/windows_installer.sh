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
# escapes undone; it shortens long ones), until the message is closed. A
# minute without it, far more than the installer takes to start, fails.
older_windows=yes
windows_version win7
trace=$work/installer-trace.txt
shown_texts() {
    sed -n 's/.*:set_window_text L"\(.*\)"\(\.\.\.\)\?\r\?$/\1/p' "$trace" |
        /usr/bin/python3 -c 'import re, sys; print(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m[1], 16)), sys.stdin.read()), end="")'
}
WINEDEBUG=trace+win "$wine" "$setup" 2>"$trace" &
setup_run=$!
said='' deadline=$((SECONDS + 60))
while [[ -z $said ]] && kill -0 "$setup_run" 2>/dev/null && ((SECONDS < deadline)); do
    while IFS= read -r text; do
        [[ ${#text} -ge 40 && $QUIZ_WINDOWS_TOO_OLD_BG == "$text"* ]] && said=$text
    done < <(shown_texts)
    [[ -n $said ]] || sleep 0.1
done
if [[ -z $said ]]; then
    "$wine" taskkill /im "$(basename "$setup")" /f >/dev/null 2>&1 || true
    fail "on Wine's win7 the installer showed no message '$QUIZ_WINDOWS_TOO_OLD_BG'; it showed: $(shown_texts)"
fi
xdotool key Return
status=0
wait "$setup_run" || status=$?
[[ $status -eq $((1150 % 256)) ]] || fail "on Wine's win7, its message closed, it ended with status $status"
[[ ! -e $program_dir ]] || fail "on Wine's win7 it left $program_dir"
echo "$check: on Wine's win7 it said '$said…' and installed nothing"

# ERROR_OLD_WIN_VERSION (1150), which Wine hands on as 1150 mod 256.
refused_on_older_windows $((1150 % 256)) "$wine" --wait "$setup" /S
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
