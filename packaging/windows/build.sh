#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built with MinGW-w64 against a static Qt for
# Windows (static_qt.sh builds it once and caches it), and what is done with it:
#   build.sh windows          the program and both installers in build/windows,
#                             signed when a certificate is given (sign.sh),
#                             then the suite under Wine and every check
#   build.sh release DIR      the release's program and installers in DIR,
#                             with the checks of the files themselves
#   build.sh bench BENCH_DIR  the program's file size and start-up under Wine
#                             against a bare window, by the desktop build's
#                             benchmark in BENCH_DIR
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
here=packaging/windows
checks=tests/release_checks
# Runs a command on an X server and a session bus of its own.
xvfb=(bash scripts/desktop.sh --time-limit 3000)

# Configures a Windows build in $1 (with the options that follow) by the
# `windows` preset, with the cached static Qt for Windows.
configure() {
    QUIZ_WINDOWS_QT=$(bash "$here/static_qt.sh")
    export QUIZ_WINDOWS_QT
    cmake --preset windows -B "$@"
}

# Builds the program and both installers in $1 (configured with the options
# that follow), signed when a certificate is given, and checks the program
# file.
make_files() {
    local build=$1
    configure "$@"
    cmake --build "$build"
    # With a certificate the program is signed before the installers take it
    # in, and then the installers themselves.
    local sign=()
    if [[ -n ${QUIZ_SIGN_PKCS12:-} ]]; then
        sign=(bash "$here/sign.sh" "$build")
        "${sign[@]}" "$build/hardware-quiz.exe"
    else
        echo "signing: QUIZ_SIGN_PKCS12 and QUIZ_SIGN_PASSWORD_FILE are not set, so the Windows files are not signed"
    fi
    cmake --build "$build" --target installer msi
    # shellcheck source=scripts/quiz-values.sh.in
    source "$build/quiz-values.sh"
    installers=("$build/hardware-quiz-$QUIZ_VERSION-setup.exe" "$build/hardware-quiz-$QUIZ_VERSION.msi")
    [[ ${#sign[@]} -eq 0 ]] || "${sign[@]}" "${installers[@]}"
    bash "$checks/windows_program.sh" "$build"
}

# Checks both installers in $1 under Wine, one after the other (each check has
# a Wine prefix and an X display of its own); the installed program shows its
# window, which needs an X display. Side by side they once failed in CI with
# nothing said, which rounds run by hand did not show again: until that is
# understood, they take turns.
check_installers() {
    "${xvfb[@]}" bash "$checks/windows_installer.sh" "$1"
    "${xvfb[@]}" bash "$checks/windows_msi.sh" "$1"
}

case ${1:-} in
windows)
    build=build/windows
    make_files "$build"
    # The window tests run once more on the Windows platform plug-in, which
    # needs an X display for Wine.
    "${xvfb[@]}" ctest --preset windows
    /usr/bin/python3 scripts/suite_summary.py "$build"
    check_installers "$build"
    bash "$checks/windows_signing.sh" "$build"
    echo "windows: $build/hardware-quiz.exe, ${installers[*]}"
    ;;
release)
    make_files "$2" -DQUIZ_BUILD_TESTS=OFF
    check_installers "$2"
    ;;
bench)
    # A runtime folder of its own, as a desktop session gives every program.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    windows=build/windows-bench
    configure "$windows" -DQUIZ_BUILD_TESTS=OFF -DQUIZ_BUILD_BENCH=ON
    cmake --build "$windows"
    quiz=$(stat -c %s "$windows/hardware-quiz.exe")
    bare=$(stat -c %s "$windows/bare_window.exe")
    echo "program file size: quiz $quiz bytes, bare $bare bytes, ratio quiz/bare" \
        "$(awk -v q="$quiz" -v b="$bare" 'BEGIN { printf "%.3f", q / b }')"
    # The first start of Wine makes its prefix; that is no part of the figures.
    "$windows/wine-run" --wait cmd /c exit
    "${xvfb[@]}" "$2/bench/startup_bench" --rounds "${QUIZ_BENCH_ROUNDS:-40}" \
        --runner "$windows/wine-run" "$windows/hardware-quiz.exe" "$windows/bare_window.exe"
    ;;
*)
    echo "usage: $0 windows | release DIR | bench BENCH_DIR" >&2
    exit 2
    ;;
esac
