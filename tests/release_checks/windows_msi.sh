#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows Installer package under Wine, as a school's central
# roll-out uses it: a silent install with the program, its Start-menu
# shortcut and its entry in the list of installed programs, after it refused
# Windows 7 and 8.1; the installed
# program showing its window; a newer package (made here from the built one,
# with a raised version) replacing it, leaving one entry; the older package
# then refused; and a silent uninstall that leaves nothing behind. Needs an X
# display and the build's Wine wrapper.
#   windows_msi.sh BUILD_DIR
set -euo pipefail
build=$1 check="msi check"
# shellcheck source=tests/release_checks/windows_installers.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows_installers.sh"
msi=$build/hardware-quiz-$QUIZ_VERSION.msi
# Wine puts a per-machine package's shortcut into the user's Start menu (a
# known gap in its msi); a real Windows puts it into the one for all users.
menus=("$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    "$prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
shortcut_name="$QUIZ_PRODUCT_NAME.lnk"

# Reads all of its input: with grep -q, a producer still writing after the
# match would die of a broken pipe, failing the pipeline now and then.
has() { grep "$@" >/dev/null; }
property() { msiinfo export "$1" Property | sed -n "s/^$2\t//p" | tr -d '\r'; }
entry_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(property "$1" ProductCode)"; }
has_shortcut() {
    local menu
    for menu in "${menus[@]}"; do [[ -f $menu/$shortcut_name ]] && return 0; done
    return 1
}
msiexec() { "$wine" --wait msiexec "$@"; }
new_guid() { tr '[:lower:]' '[:upper:]' </proc/sys/kernel/random/uuid; }

# The package as built: Bulgarian, 64-bit, its refusal messages in Bulgarian.
[[ $(property "$msi" ProductLanguage) == 1026 ]] || fail "the package is not in Bulgarian"
[[ $(property "$msi" ProductName) == "$QUIZ_PRODUCT_NAME" ]] || fail "ProductName is '$(property "$msi" ProductName)'"
msiinfo suminfo "$msi" | has -x 'Template: x64;1026' || fail "the package is not marked x64, Bulgarian"
msiinfo export "$msi" _ForceCodepage | has '^1251' || fail "the package's codepage is not 1251"
{ [[ $(property "$msi" ARPPRODUCTICON) == QuizIcon ]] && msiinfo streams "$msi" | has -x 'Icon.QuizIcon'; } ||
    fail "the installed-programs entry has no icon"
# A 64-bit component (attribute 256), or Windows would put the program under Program Files (x86).
msiinfo export "$msi" Component | has -P '^Program\t\{[0-9A-F-]+\}\tINSTALLFOLDER\t256\t' ||
    fail "the program's component is not 64-bit"
msiinfo export "$msi" LaunchCondition | has -F 'Вече е инсталирана по-нова версия на [ProductName].' ||
    fail "no Bulgarian message refuses an older package"
msiinfo export "$msi" LaunchCondition | has -F "$QUIZ_WINDOWS_TOO_OLD_BG" ||
    fail "no Bulgarian message refuses a Windows older than 10"

# A newer package: the same with a new product code, package code and a raised version.
IFS=. read -r major minor patch <<<"$QUIZ_VERSION"
raised=$major.$minor.$((patch + 1))
newer=$work/hardware-quiz-$raised.msi
cp "$msi" "$newer"
# The versions in the Upgrade table are part of its key, so the table goes
# out as text and comes back in with the raised version.
msiinfo export "$msi" Upgrade | sed "s/\t$QUIZ_VERSION\t/\t$raised\t/" >"$work/Upgrade.idt"
WINDOWS_LANGUAGE='bg' msibuild "$newer" -i "$work/Upgrade.idt" \
    -q "UPDATE Property SET Value = '$raised' WHERE Property = 'ProductVersion'" \
    -q "UPDATE Property SET Value = '{$(new_guid)}' WHERE Property = 'ProductCode'" \
    -s "$QUIZ_PRODUCT_NAME" "$QUIZ_VENDOR" "x64;1026" "{$(new_guid)}"
msiinfo export "$newer" Upgrade | has "$raised" || fail "could not raise the Upgrade table's versions"
[[ $(property "$newer" ProductVersion) == "$raised" ]] || fail "could not make the newer package"

refused_on_older_windows "$QUIZ_MSI_OLD_WINDOWS_STATUS" msiexec /i "Z:${msi//\//\\}" /qn
! registry_key "$(entry_key "$msi")" >/dev/null || fail "refused on an older Windows, it left its entry"
msiexec /i "$msi" /qn || fail "the silent install failed"
[[ -f $program_dir/hardware-quiz.exe ]] || fail "no program in $program_dir"
has_shortcut || fail "no Start-menu shortcut"
entry=$(registry_key "$(entry_key "$msi")") || fail "no entry in the list of installed programs"
has_values "$entry" "\"DisplayName\"=\"$QUIZ_PRODUCT_NAME\"" "\"DisplayVersion\"=\"$QUIZ_VERSION\"" \
    "\"Publisher\"=\"$QUIZ_VENDOR\""
echo "$check: installed silently, with its shortcut and its entry '$QUIZ_PRODUCT_NAME'"
installed_program_shows_its_window

msiexec /i "$newer" /qn || fail "the newer package did not install over the older"
! registry_key "$(entry_key "$msi")" >/dev/null || fail "the older package's entry stayed beside the newer"
entry=$(registry_key "$(entry_key "$newer")") || fail "the newer package has no entry"
has_values "$entry" "\"DisplayVersion\"=\"$raised\""
echo "$check: $raised replaced $QUIZ_VERSION, one entry remains"

if msiexec /i "$msi" /qn; then
    fail "the older package installed over the newer"
fi
registry_key "$(entry_key "$newer")" >/dev/null || fail "refusing the older package removed the newer"
! registry_key "$(entry_key "$msi")" >/dev/null || fail "the refused package left an entry"
echo "$check: $QUIZ_VERSION refused over $raised"

msiexec /x "$newer" /qn || fail "the silent uninstall failed"
program_folder_gone
! has_shortcut || fail "the uninstall left the shortcut"
! registry_key "$(entry_key "$newer")" >/dev/null || fail "the uninstall left its entry"
echo "$check: $(basename "$msi") installs, upgrades, refuses a downgrade and uninstalls silently"
