# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of the Windows installers share (source this file after
# setting `build`, the Windows build folder, and `check`, the check's name):
# the build's values, its Wine in a prefix of the check's own, how to read an
# installed program's entry and see its window, how to run an installer for
# the status Windows gives, and how to see an installer refuse an older
# Windows. A scratch folder, `work`, and the prefix in it go when the check
# ends, however it ends, so that no check leaves Wine with an installed
# program or set to an older Windows.
: "${build:?}" "${check:?}"
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
# shellcheck source=packaging/windows/installer-values.sh.in
source "$build/installer-values.sh"
# shellcheck source=tests/lib/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
wine=$build/wine-run
work=$(mktemp -d)
export QUIZ_WINE_PREFIX=$work/prefix
prefix=$QUIZ_WINE_PREFIX
program_dir="$prefix/drive_c/Program Files/$QUIZ_INSTALL_FOLDER"
program_path="C:\\Program Files\\$QUIZ_INSTALL_FOLDER\\hardware-quiz.exe"

fail() {
    echo "$check: $*" >&2
    exit 1
}
# shellcheck disable=SC2317 # run by the trap
finish() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP
# A command that stops the check (errexit) says which, here and in the
# functions below, where it would otherwise end the check in silence.
set -o errtrace
trap 'echo "$check: stopped by \"$BASH_COMMAND\" (status $?) at line $LINENO of ${BASH_SOURCE[0]##*/}" >&2' ERR
# The check's prefix, made by the wrapper.
"$wine" --wait cmd /c exit
# The Windows that Wine says it is, also in the registry (win7, win81, win10),
# for whatever starts after winecfg has ended.
windows_version() { "$wine" winecfg -v "$1"; }

# Runs the Windows command that follows to its end and prints the status it
# ended with as Windows gives it, whole ("status N"), where Wine's own
# status keeps only its last 8 bits; a command that never started prints
# Windows' status for that instead, never the command's own.
status_file=$work/status.bat
printf '@start "" /wait %%*\r\n@echo status %%errorlevel%%\r\n' >"$status_file"
windows_status() {
    "$wine" --wait cmd /c "Z:${status_file//\//\\}" "$@" | tr -d '\r' | grep '^status ' || true
}

# A registry key as UTF-8 text ("reg query" prints in the console's code
# page, which turns Cyrillic into question marks).
registry_key() {
    local exported=$work/entry.reg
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
    local app window size
    cmp -s "$program_dir/hardware-quiz.exe" "$build/hardware-quiz.exe" ||
        fail "the installed program is not the build's hardware-quiz.exe"
    "$wine" "$program_path" &
    app=$!
    window=$(await_window "$app" --onlyvisible --name "$QUIZ_WINDOW_TITLE") ||
        fail "the installed program showed no window titled '$QUIZ_WINDOW_TITLE'"
    size=$(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')
    "$wine" taskkill /im hardware-quiz.exe /f >/dev/null 2>&1 || true
    { wait "$app"; } 2>/dev/null || true
    [[ $size == "$QUIZ_WINDOW_SIZE" ]] ||
        fail "the installed program's window titled '$QUIZ_WINDOW_TITLE' is $size, not $QUIZ_WINDOW_SIZE"
    echo "$check: the installed program showed its $size window titled '$QUIZ_WINDOW_TITLE'"
}

# The program's folder is gone, as an uninstaller leaves it (run with
# --wait, which returns once every program in the prefix has ended, the
# uninstaller's copy of itself too).
program_folder_gone() {
    [[ ! -e $program_dir ]] || fail "$program_dir is still there"
}

# Under Wine set to Windows 7, then 8.1, the installer that the Windows
# command which follows runs silently must end with the status $1, as
# Windows gives it, and install nothing (the check then reads its own
# entry); last, Wine is set to Windows 10, where the program runs.
refused_on_older_windows() {
    local expected=$1 version status
    shift
    for version in win7 win81; do
        windows_version "$version"
        status=$(windows_status "$@")
        [[ $status == "status $expected" ]] || fail "on Wine's $version it ended with ${status:-no status}, not $expected"
        [[ ! -e $program_dir ]] || fail "on Wine's $version it left $program_dir"
        echo "$check: refused on Wine's $version, with $status"
    done
    windows_version win10
}
