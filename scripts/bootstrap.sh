#!/usr/bin/env bash
# One-step set-up on Debian or Ubuntu: installs whatever is missing, builds,
# then either starts the quiz (run) or passes the whole test suite (test).
# Under CI=true warnings are errors.
set -euo pipefail

usage() {
    echo "usage: $0 run|test" >&2
    exit 2
}
[[ $# -eq 1 ]] || usage
mode=$1

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-liberation)
test_packages=(libgtest-dev xvfb xauth)

case $mode in
run) packages=("${build_packages[@]}") ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
*) usage ;;
esac

install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
build_dir=build/dev
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_WERROR=$werror
cmake --build "$build_dir"

case $mode in
run)
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "hardware-quiz needs a graphical desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec "$build_dir/app/hardware-quiz"
    ;;
test)
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
    ;;
esac
