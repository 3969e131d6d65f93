# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of the Windows installers share (source this file after
# setting `build`, the Windows build folder, and `check`, the check's name):
# the build's values, its Wine, how to read an installed program's entry and
# see its window, and how to see an installer refuse an older Windows. A
# scratch folder, `work`, goes when the check ends.
: "${build:?}" "${check:?}"
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
# shellcheck source=packaging/windows/installer-values.sh.in
source "$build/installer-values.sh"
wine=$build/wine-run
prefix=$build/wine-prefix
program_dir="$prefix/drive_c/Program Files/$QUIZ_INSTALL_FOLDER"
program_path="C:\\Program Files\\$QUIZ_INSTALL_FOLDER\\hardware-quiz.exe"

fail() {
    echo "$check: $*" >&2
    exit 1
}
work=$(mktemp -d)
# The Windows that Wine says it is, also in the registry (win7, win81, win10),
# for whatever starts after winecfg has ended.
windows_version() { "$wine" winecfg -v "$1"; }
# A check that ends early leaves Wine as the suite needs it, Windows 10.
older_windows=
# shellcheck disable=SC2317 # run by the trap
finish() {
    [[ -z $older_windows ]] || windows_version win10
    rm -rf "$work"
}
trap finish EXIT

# A registry key as UTF-8 text ("reg query" prints in the console's code
# page, which turns Cyrillic into question marks).
registry_key() {
    local exported=$build/$check-entry.reg
    rm -f "$exported"
    "$wine" reg export "$1" 'Z:'"${exported//\//\\}" /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r'
}

# Fails unless the text $1 holds every line that follows.
has_values() {
    local entry=$1 value
    shift
    for value in "$@"; do
        grep -qxF "$value" <<<"$entry" || fail "the entry lacks $value:
$entry"
    done
}

# Starts the installed program and sees its window, with its title and size,
# which must be the build's own program file.
installed_program_shows_its_window() {
    local app shown='' deadline=$((SECONDS + 120))
    cmp -s "$program_dir/hardware-quiz.exe" "$build/hardware-quiz.exe" ||
        fail "the installed program is not the build's hardware-quiz.exe"
    "$wine" "$program_path" &
    app=$!
    # The window comes when it comes; two minutes without it is a failure.
    while [[ -z $shown ]] && kill -0 "$app" 2>/dev/null && ((SECONDS < deadline)); do
        shown=$(xwininfo -root -tree | grep -F "$QUIZ_WINDOW_TITLE" | grep -F "$QUIZ_WINDOW_SIZE") || sleep 0.1
    done
    "$wine" taskkill /im hardware-quiz.exe /f >/dev/null 2>&1 || true
    wait "$app" || true
    [[ -n $shown ]] || fail "the installed program showed no $QUIZ_WINDOW_SIZE window titled '$QUIZ_WINDOW_TITLE'"
    echo "$check: the installed program showed its window:$shown"
}

# The program's folder is gone, as an uninstaller leaves it (run with
# --wait, which returns once every program in the prefix has ended, the
# uninstaller's copy of itself too).
program_folder_gone() {
    [[ ! -e $program_dir ]] || fail "$program_dir is still there"
}

# Under Wine set to Windows 7, then 8.1, the installer that the command
# which follows runs silently must end with the status $1 and install
# nothing (the check then reads its own entry); last, Wine is set to Windows
# 10, where the program runs.
refused_on_older_windows() {
    local expected=$1 version status
    shift
    older_windows=yes
    for version in win7 win81; do
        windows_version "$version"
        status=0
        "$@" || status=$?
        [[ $status -eq $expected ]] || fail "on Wine's $version it ended with status $status, not $expected"
        [[ ! -e $program_dir ]] || fail "on Wine's $version it left $program_dir"
        echo "$check: refused on Wine's $version, with status $status"
    done
    windows_version win10
    older_windows=
}
