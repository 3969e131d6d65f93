#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png (the quiz as it starts) and docs/screenshot-menu.png
# (its output box's context menu open) on an X server of exactly the window's
# size, so the pictures are the window and nothing else. The picture test
# compares the program with them, so a change meant to alter the window
# commits the new pictures with it.
# Run after a build (bash scripts/bootstrap.sh test or run).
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
bash scripts/desktop.sh --screen "${QUIZ_WINDOW_SIZE}x24" \
    bash scripts/take_pictures.sh "$build/app/hardware-quiz" docs
echo "wrote docs/screenshot.png and docs/screenshot-menu.png"
