#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: the quiz as it starts, on an X server of exactly
# the window's size, so the picture is the window and nothing else.
# Run after a build (bash scripts/bootstrap.sh test or run).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
program=${1:-build/dev/app/hardware-quiz}
for tool in xvfb-run import; do
    command -v "$tool" >/dev/null || {
        echo "screenshot: needs $tool (apt-get install xvfb xauth imagemagick)" >&2
        exit 1
    }
done
xvfb-run --auto-servernum --server-args="-screen 0 578x367x24 -nolisten tcp" bash -c '
    "$1" & app=$!
    sleep 3
    import -window root "$2"
    kill "$app"
' _ "$program" docs/screenshot.png
echo "wrote docs/screenshot.png"
