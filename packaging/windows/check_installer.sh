#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows installer under Wine, as a room roll-out would use it:
# a silent install, the Start-menu shortcut and the entry in the list of
# installed programs, the installed program showing its window, and a silent
# uninstall that takes all of it away again. Needs an X display (the window is
# a real one) and the build's Wine wrapper.
#   check_installer.sh BUILD_DIR
set -euo pipefail
build=$1 check="installer check"
# shellcheck source=packaging/windows/installer_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/installer_checks.sh"
setup=$build/hardware-quiz-$QUIZ_VERSION-setup.exe
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$QUIZ_PRODUCT_NAME.lnk"
key="HKLM\\$QUIZ_UNINSTALL_KEY"
installed="C:\\\\Program Files\\\\$QUIZ_INSTALL_FOLDER"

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
program_folder_goes
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut"
! registry_key "$key" >/dev/null || fail "the uninstaller left its entry in the registry"
echo "$check: $(basename "$setup") installs, starts and uninstalls silently"
