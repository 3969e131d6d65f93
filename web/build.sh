#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz as one web page, built by the `web` preset (emscripten):
#   build.sh test        the page in build/web, then its suite: the core's
#                        tests under node and the page in Chromium and Firefox
#   build.sh bench       the page's size, its first paint, first pick and first
#                        judgement against the same form as plain HTML, and a
#                        judgement
#   build.sh page DIR    the page alone, no tests, in DIR (for the release)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/web

# The browser tests' own packages, exactly as the lockfile pins them.
npm_packages() {
    npm ci --no-audit --no-fund --loglevel=error
}

case ${1:-} in
test)
    npm_packages
    cmake --workflow --preset web
    /usr/bin/python3 scripts/suite_summary.py "$build"
    echo "web page: $build/hardware-quiz.html ($(stat -c %s "$build/hardware-quiz.html") bytes)"
    ;;
bench)
    npm_packages
    cmake --preset web
    cmake --build --preset web
    QUIZ_CHROMIUM=$(command -v chromium) node bench/web_bench.mjs "$build/hardware-quiz.html" \
        "$build/bench/floor.html" "$build/web/design.json" "${QUIZ_BENCH_ROUNDS:-40}"
    ;;
page)
    cmake --preset web -B "$2" -DQUIZ_BUILD_TESTS=OFF
    # The build runs emscripten's tools, which need Debian's node modules.
    NODE_PATH=/usr/share/nodejs cmake --build "$2"
    ;;
*)
    echo "usage: $0 test | bench | page DIR" >&2
    exit 2
    ;;
esac
