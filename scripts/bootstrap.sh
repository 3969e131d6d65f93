#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One-step set-up on Debian 12: installs whatever the mode needs, then does it.
# The desktop build's modes are CMake workflows (CMakePresets.json); each
# platform's steps live with the platform (packaging/debian/build.sh,
# packaging/windows/build.sh, web/build.sh).
#   run       start the quiz
#   test      pass the whole test suite
#   sanitize  pass the whole test suite built with ASan, UBSan and LSan
#   coverage  run the test suite with coverage counters and print the figures
#   bench     run the benchmarks (start-up and memory against a bare Qt
#             window under Xvfb, then the judgement benchmarks)
#   bench-windows  the Windows program's file size and start-up under Wine
#             against a bare window built with the same static Qt
#   package   build the Debian package and check it
#   test-debian13  as root: in a Debian 13 root made from Debian's archive and
#             kept in the cache (packaging/debian13/check.sh), pass the whole
#             test suite on a clean copy of the current commit, build and
#             check the Debian package there, then install the one built
#             here, start it and remove it again
#   lint      check every language we write: formatting and lint of the C++
#             (clang-format, clang-tidy), the shell scripts (shellcheck), the
#             JavaScript (eslint), the Python (pyflakes), and the licence lines
#   windows   cross-build the Windows program, its installer and its Windows
#             Installer package into build/windows (with a static Qt built
#             once from Debian's qtbase sources and cached), signed when
#             QUIZ_SIGN_PKCS12 and QUIZ_SIGN_PASSWORD_FILE name a certificate
#             and its password file, then pass the Windows test suite and the
#             checks of both installers under Wine and of the signing
#   web       build the quiz as one web page, build/web/hardware-quiz.html
#             (the core compiled with emscripten), then pass its tests: the
#             core's tests under node and the page in Chromium and Firefox
#   bench-web the web page's size, its first paint, first pick and first
#             judgement against the same form as plain HTML, and a judgement
#             in the page, each also with the processor slowed down 6 times
#   arm64, armhf  cross-build the program for that Debian architecture (a
#             Raspberry Pi's: 64-bit, or the older and 32-bit ones) with
#             Debian's multiarch cross compiler and Qt, pass the test suite
#             under qemu-user, build the Debian package, check it, and use the
#             program it holds under the emulator
#   release   build every file that ships, from scratch, with the checks of
#             the files themselves (the package's, the installers' under
#             Wine), the Debian packages for amd64, arm64 and armhf among them,
#             and put them into dist/hardware-quiz-VERSION/ with the
#             source archive, the source package of the Qt inside the Windows
#             programs and SHA256SUMS; the same commit gives the same files
#             (signatures aside). Refuses a work tree with uncommitted changes.
# Under CI=true warnings are errors, and `package` also installs the package,
# starts the installed program and removes the package again.
set -euo pipefail

usage() {
    echo "usage: $0 run|test|sanitize|coverage|bench|bench-windows|package|test-debian13|lint|windows|web|bench-web|arm64|armhf|release" >&2
    exit 2
}
[[ $# -eq 1 ]] || usage
mode=$1

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# libxkbcommon-dev: Qt's CMake files look for it and say so when it is missing.
build_packages=(cmake ninja-build g++ qt6-base-dev libxkbcommon-dev qt6-qpa-plugins qt6-translations-l10n
    fonts-liberation python3)
test_packages=(libgtest-dev strace valgrind orca at-spi2-core dbus xdotool xvfb x11-utils imagemagick openbox fonts-liberation2
    pkg-config libxcb1-dev)
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 nsis wixl msitools python3-olefile osslsigncode openssl devscripts debian-keyring
    googletest dpkg-dev icoutils xvfb dbus x11-utils)
package_packages=(dpkg-dev file desktop-file-utils appstream lintian man-db)
bench_packages=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev pkg-config xvfb xauth valgrind)
# The page's font is Liberation Serif 2, under the SIL Open Font License;
# node-acorn checks the page's scripts against the oldest browsers' syntax;
# Orca, on an X server and bus of the test's own, reads the page aloud.
web_packages=(cmake ninja-build emscripten googletest chromium firefox-esr python3 python3-fonttools python3-jinja2
    python3-brotli fonts-liberation2 node-acorn orca at-spi2-core dbus xdotool xvfb procps util-linux)
# The browser tab's icon comes from the program's icon tool (Qt, for the build
# machine); the printout test reads the PDF's text with pdftotext.
web_packages+=(g++ qt6-base-dev libxkbcommon-dev poppler-utils)
# A Raspberry Pi's architectures, cross-built: the compiler and Qt of that
# architecture beside the build machine's (multiarch), whose Qt tools (moc and
# the like) serve, and the emulator that runs the programs built.
cross_arches=(arm64 armhf)
cross_packages() {
    local arch
    for arch in "$@"; do
        echo crossbuild-essential-"$arch" {qt6-base-dev,libxkbcommon-dev,qt6-qpa-plugins,libxcb1-dev}:"$arch"
    done
    echo qt6-base-dev-tools qemu-user-static googletest
}
# Node.js and npm come from Debian unless the machine already has them.
command -v npm >/dev/null || web_packages+=(nodejs npm)
# Lint builds the desktop program with its tests and benchmarks, and
# configures the web page, for the compile commands that clang-tidy reads.
lint_packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}" emscripten fonts-liberation2
    clang-format clang-tidy shellcheck eslint python3-pyflakes git)

case $mode in
run) packages=("${build_packages[@]}") ;;
test | sanitize) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
coverage) packages=("${build_packages[@]}" "${test_packages[@]}" gcovr) ;;
bench) packages=("${build_packages[@]}" "${bench_packages[@]}") ;;
package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
test-debian13) packages=("${build_packages[@]}" "${package_packages[@]}" mmdebstrap debian-archive-keyring git) ;;
lint) packages=("${lint_packages[@]}") ;;
windows) packages=("${build_packages[@]}" "${windows_packages[@]}") ;;
web | bench-web) packages=("${web_packages[@]}") ;;
bench-windows) packages=("${build_packages[@]}" "${bench_packages[@]}" "${windows_packages[@]}") ;;
arm64 | armhf)
    cross_arches=("$mode")
    read -r -a packages <<<"$(cross_packages "$mode")"
    packages+=("${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}")
    ;;
release)
    read -r -a packages <<<"$(cross_packages "${cross_arches[@]}")"
    packages+=("${build_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" git)
    ;;
*) usage ;;
esac

# Installing and removing packages takes root.
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

install_missing() {
    local missing=() p arch
    for p in "$@"; do
        # A name without an architecture is the machine's own package (or one
        # for every architecture), not another architecture's beside it.
        arch=$(dpkg --print-architecture)
        [[ $p != *:* ]] || arch=${p#*:}
        dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null |
            grep -qE "^install ok installed ($arch|all)$" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends --no-remove "${missing[@]}"
}

# The cross builds' libraries are the other architectures' own packages.
if [[ $mode == arm64 || $mode == armhf || $mode == release ]]; then
    for arch in "${cross_arches[@]}"; do
        dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo[@]}" dpkg --add-architecture "$arch"
    done
fi
install_missing "${packages[@]}"

# Files that keep a time keep the commit's, not the build's (the
# reproducible-builds convention's SOURCE_DATE_EPOCH, which CMake, CPack,
# Qt's resource compiler and fontTools read), as the release record's build
# module tells it. A release takes it from its commit whatever the
# environment says.
if [[ $mode == release || -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(cmake -P tools/release_record/commit_time.cmake)
    if [[ -n $SOURCE_DATE_EPOCH ]]; then export SOURCE_DATE_EPOCH; else unset SOURCE_DATE_EPOCH; fi
fi
# The presets read QUIZ_WERROR; the tests run side by side on every core.
QUIZ_WERROR=OFF
[[ ${CI:-} == true ]] && QUIZ_WERROR=ON
CTEST_PARALLEL_LEVEL=$(nproc)
export QUIZ_WERROR CTEST_PARALLEL_LEVEL

case $mode in
run)
    cmake --workflow --preset release
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "hardware-quiz needs a graphical desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec build/release/app/hardware-quiz
    ;;
test | sanitize)
    preset=dev
    [[ $mode == sanitize ]] && preset=asan
    cmake --workflow --preset "$preset"
    /usr/bin/python3 scripts/suite_summary.py "build/$preset"
    ;;
coverage)
    # Only this run's counters.
    [[ ! -d build/coverage ]] || find build/coverage -name '*.gcda' -delete
    cmake --workflow --preset coverage
    for report in --print-summary --branches; do
        gcovr --root . --object-directory build/coverage --filter 'quiz/' --filter 'ui/' \
            --exclude-unreachable-branches --exclude-throw-branches "$report"
    done
    ;;
bench)
    cmake --workflow --preset bench
    bash bench/run.sh build/bench
    ;;
package)
    cmake --workflow --preset release
    install=()
    [[ ${CI:-} == true ]] && install=(--install)
    bash packaging/debian/build.sh build/release "${install[@]}"
    ;;
test-debian13)
    cmake --workflow --preset release
    bash packaging/debian/build.sh build/release
    bash packaging/debian13/check.sh build/release/*.deb "${build_packages[@]}" "${test_packages[@]}" \
        "${package_packages[@]}"
    ;;
lint) bash scripts/lint.sh ;;
windows) bash packaging/windows/build.sh windows ;;
bench-windows)
    cmake --workflow --preset bench
    bash packaging/windows/build.sh bench build/bench
    ;;
web) bash web/build.sh test ;;
bench-web) bash web/build.sh bench ;;
arm64 | armhf)
    cmake --workflow --preset "$mode"
    /usr/bin/python3 scripts/suite_summary.py "build/$mode"
    bash packaging/debian/build.sh "build/$mode" --emulated
    ;;
release) bash scripts/release.sh "${cross_arches[@]}" ;;
esac
