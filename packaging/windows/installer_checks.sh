# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of the Windows installers share (source this file after
# setting `build`, the Windows build folder, and `check`, the check's name):
# the build's values, its Wine, and how to read an installed program's entry
# and see its window.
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

# Starts the installed program and sees its window, with its title and size.
installed_program_shows_its_window() {
    local app shown=
    "$wine" "$program_path" &
    app=$!
    for _ in $(seq 1 120); do
        shown=$(xwininfo -root -tree | grep -F "$QUIZ_WINDOW_TITLE" | grep -F "$QUIZ_WINDOW_SIZE") && break
        sleep 0.5
    done
    if [[ -n ${QUIZ_WINE_SCREENSHOT:-} ]]; then
        sleep 1
        import -window root "$QUIZ_WINE_SCREENSHOT"
    fi
    "$wine" taskkill /im hardware-quiz.exe /f >/dev/null 2>&1 || true
    wait "$app" || true
    [[ -n $shown ]] || fail "the installed program showed no $QUIZ_WINDOW_SIZE window titled '$QUIZ_WINDOW_TITLE'"
    echo "$check: the installed program showed its window:$shown"
}

# Waits until the program's folder is gone, as an uninstaller leaves it.
program_folder_goes() {
    for _ in $(seq 1 60); do
        [[ -e $program_dir ]] || return 0
        sleep 0.5
    done
    fail "$program_dir is still there"
}
