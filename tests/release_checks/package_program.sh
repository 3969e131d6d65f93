#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A package's program, installed or unpacked from the package, used on an X
# server of its own as the suite's run_program.sh uses the built one: its
# window, a right triple judged with its paragraph, a clear, and a normal
# close. A cross build's program runs under the RUNNER (its emulator), with
# the CLOSER of that build's tests; without a CLOSER, the one run_program.sh
# closes the window with is built here, in the development build (configured
# if need be), since a package's own build has no tests.
#   package_program.sh VALUES PROGRAM [CLOSER [RUNNER...]]
# VALUES is the package's build's quiz-values.sh.
set -euo pipefail
values=$(realpath "$1") program=$2 closer=''
shift 2
if (($#)); then
    closer=$(realpath "$1")
    shift
fi
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if [[ -z $closer ]]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target x11_close
    closer=build/dev/tests/x11_close
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime bash scripts/desktop.sh --time-limit 100 \
    bash tests/run_program.sh "$values" "$closer" "$program" "$@"
