#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program's benchmarks from the `bench` build in BUILD_DIR:
# start-up and memory against a bare Qt window under Xvfb, then the
# judgement benchmarks.
#   bench/run.sh BUILD_DIR
set -euo pipefail
build=$1
# A runtime folder of its own, as a desktop session gives every program.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -nolisten tcp -noreset" \
    "$build/bench/startup_bench" --rounds "${QUIZ_BENCH_ROUNDS:-100}" --instructions \
    "$build/app/hardware-quiz" "$build/bench/bare_window"
QT_QPA_PLATFORM=offscreen "$build/bench/judgement_bench"
