#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the window's committed pictures from a build: from a Linux build
# (build/dev unless named), docs/screenshot.png (the quiz as it starts) and
# docs/screenshot-menu.png (its output box's context menu open), on an X
# server of exactly the window's size; from the Windows build (build/windows),
# docs/screenshot-windows.png, the program under Wine after a right choice.
# The picture tests compare the programs with them, so a change meant to
# alter the window commits the new pictures with it.
# Run after a build (bash scripts/bootstrap.sh test, run or windows).
#   screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build/dev}
for tool in Xvfb import xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "screenshot: needs $tool (apt-get install xvfb imagemagick xdotool dbus)" >&2
        exit 1
    }
done
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
if [[ -f $build/hardware-quiz.exe ]]; then
    # Wine places the window where a frame would fit round it. In a Wine
    # prefix of its own, no other program takes its active window.
    bash scripts/desktop.sh bash scripts/take_pictures.sh "$build/quiz-values.sh" windows docs \
        "$build/wine-run" --own-prefix "$build/hardware-quiz.exe"
    echo "wrote docs/screenshot-windows.png"
else
    bash scripts/desktop.sh --screen "${QUIZ_WINDOW_SIZE}x24" \
        bash scripts/take_pictures.sh "$build/quiz-values.sh" linux docs "$build/app/hardware-quiz"
    echo "wrote docs/screenshot.png and docs/screenshot-menu.png"
fi
