#!/usr/bin/env bash
# One-step set-up on Debian or Ubuntu: installs whatever is missing, builds,
# then does what the mode asks:
#   run       start the quiz
#   test      pass the whole test suite
#   sanitize  pass the whole test suite built with ASan, UBSan and LSan
#   coverage  run the test suite with coverage counters and print the figures
#   bench     run the benchmarks (start-up and memory against a bare Qt
#             window under Xvfb, then the judgement benchmarks)
# Under CI=true warnings are errors.
set -euo pipefail

usage() {
    echo "usage: $0 run|test|sanitize|coverage|bench" >&2
    exit 2
}
[[ $# -eq 1 ]] || usage
mode=$1

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-liberation)
test_packages=(libgtest-dev strace valgrind)

case $mode in
run) packages=("${build_packages[@]}") preset=dev ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}") preset=dev ;;
sanitize) packages=("${build_packages[@]}" "${test_packages[@]}") preset=asan ;;
coverage) packages=("${build_packages[@]}" "${test_packages[@]}" gcovr) preset=coverage ;;
bench)
    packages=("${build_packages[@]}" libbenchmark-dev libxcb1-dev libxcb-damage0-dev xvfb xauth valgrind)
    preset=bench
    ;;
*) usage ;;
esac

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
cmake --preset "$preset" -DQUIZ_WERROR=$werror
cmake --build --preset "$preset"

case $mode in
run)
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "hardware-quiz needs a graphical desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec "build/$preset/app/hardware-quiz"
    ;;
test | sanitize)
    log="build/$preset/ctest-output.txt"
    ctest --preset "$preset" | tee "$log"
    # The random walk's size and seed for the record, then the count again so
    # the run still closes on the test summary.
    grep -h "random walk:" "build/$preset/Testing/Temporary/LastTest.log" | sed 's/^QINFO *: *//'
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")
    echo "$preset: $total passed, 0 failed"
    ;;
bench)
    dir="build/$preset"
    xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -nolisten tcp" \
        "$dir/bench/startup_bench" --rounds "${QUIZ_BENCH_ROUNDS:-100}" --instructions \
        "$dir/app/hardware-quiz" "$dir/bench/bare_window"
    QT_QPA_PLATFORM=offscreen "$dir/bench/judgement_bench"
    ;;
coverage)
    find "build/$preset" -name '*.gcda' -delete
    ctest --preset "$preset"
    gcovr --root . --object-directory "build/$preset" --filter 'quiz/' --filter 'ui/' \
        --exclude-unreachable-branches --exclude-throw-branches --print-summary
    gcovr --root . --object-directory "build/$preset" --filter 'quiz/' --filter 'ui/' \
        --exclude-unreachable-branches --exclude-throw-branches --branches
    ;;
esac
