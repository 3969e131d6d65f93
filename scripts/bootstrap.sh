#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One-step set-up on Debian 12 or 13: installs whatever the mode needs, then
# does it. The modes are the table below; the desktop build's are CMake
# workflows (CMakePresets.json), and each platform's steps live with the
# platform (packaging/debian/build.sh, packaging/windows/build.sh,
# web/build.sh). Under CI=true warnings are errors.
#   bootstrap.sh [--install-only] MODE
# With --install-only it installs what the mode needs and stops (to make a
# machine ready).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Each mode: the groups of packages it needs (below), what it does, and its
# line of help.
modes=()
declare -A mode_needs mode_action mode_help
mode() {
    modes+=("$1")
    mode_needs[$1]=$2 mode_action[$1]=$3 mode_help[$1]=$4
}
mode run build start_quiz \
    "start the quiz"
mode test "build test" "suite dev" \
    "pass the whole test suite"
mode sanitize "build test" "suite asan" \
    "pass the whole test suite built with ASan, UBSan and LSan"
mode coverage "build test coverage" coverage_figures \
    "run the test suite with coverage counters and print the figures"
mode bench "build bench" benchmarks \
    "start-up and memory against a bare Qt window under Xvfb, then the judgement benchmarks"
mode bench-windows "build bench windows" windows_benchmarks \
    "the Windows program's file size and start-up under Wine against a bare window of the same static Qt"
mode package "build package" debian_package \
    "build the Debian package and check it (under CI=true also install it, use its program and remove it)"
mode test-debian13 "build package debian13" debian13_check \
    "as root, in a Debian 13 root kept in the cache: the suite, the package built and checked, this one installed"
mode lint lint "bash scripts/lint.sh" \
    "clang-format, clang-tidy, shellcheck, eslint, pyflakes, licence lines and the paths the documents name"
mode windows "build windows" "bash packaging/windows/build.sh windows" \
    "the Windows program and both installers in build/windows, signed given QUIZ_SIGN_PKCS12; their checks under Wine"
mode web web "bash web/build.sh test" \
    "the web page, build/web/hardware-quiz.html, and its tests in node, Chromium and Firefox"
mode bench-web web "bash web/build.sh bench" \
    "the web page's size, first paint, first pick and judgements against a plain form, also slowed 6 times"
# A Raspberry Pi's Debian architectures (64-bit, and the older 32-bit ones).
cross_arches=(arm64 armhf)
for arch in "${cross_arches[@]}"; do
    mode "$arch" "build test package cross-$arch" "cross_build $arch" \
        "cross-build for Debian's $arch, pass the suite under qemu-user, check the package and use its program"
done
mode test-apt "build package ${cross_arches[*]/#/cross-} apt" apt_check \
    "as root: the release's signatures and apt repository, used from Debian 12 and 13 roots over HTTP"
mode release "build package windows web release ${cross_arches[*]/#/cross-}" \
    "at_commit_time bash scripts/release.sh ${cross_arches[*]}" \
    "every file that ships, made anew and checked, with the sources, the apt repository and SHA256SUMS (signed given QUIZ_SIGN_OPENPGP_KEY), in dist/"

usage() {
    echo "usage: $0 [--install-only] MODE, one of:" >&2
    local name
    for name in "${modes[@]}"; do
        printf '  %-14s %s\n' "$name" "${mode_help[$name]}" >&2
    done
    exit 2
}
install_only=
[[ ${1:-} != --install-only ]] || { install_only=yes; shift; }
[[ $# -eq 1 && -v mode_action[$1] ]] || usage
chosen=$1

# The packages of each group, from Debian's archive.
declare -A group
# libxkbcommon-dev: Qt's CMake files look for it and say so when it is missing.
group[build]="cmake ninja-build g++ qt6-base-dev libxkbcommon-dev qt6-qpa-plugins qt6-translations-l10n
    fonts-liberation python3"
# Orca speaks through speech-dispatcher, whose generic module writes down what
# it says; python3-gi with gir1.2-atspi-2.0 hears what the accessibility bus
# hands a screen reader.
group[test]="libgtest-dev strace valgrind orca speech-dispatcher at-spi2-core dbus xdotool xvfb x11-utils
    python3-gi gir1.2-atspi-2.0 imagemagick openbox fonts-liberation2 pkg-config libxcb1-dev"
group[coverage]="gcovr"
group[windows]="g++-mingw-w64-x86-64-posix wine wine64 nsis wixl msitools python3-olefile osslsigncode openssl
    devscripts debian-keyring googletest dpkg-dev icoutils xvfb dbus x11-utils xdotool imagemagick"
group[package]="dpkg-dev file desktop-file-utils appstream lintian man-db"
group[debian13]="mmdebstrap debian-archive-keyring git"
# The apt repository's check: Debian roots, the repository and its throw-away
# keys, and the HTTP server that serves it.
group[apt]="${group[debian13]} apt-utils gnupg gpgv python3"
group[bench]="libbenchmark-dev libxcb1-dev libxcb-damage0-dev pkg-config xvfb xauth valgrind"
# The page's font is Liberation Serif 2, under the SIL Open Font License;
# node-acorn checks the page's scripts against the oldest browsers' syntax;
# Orca, on an X server and bus of the test's own, reads the page aloud through
# speech-dispatcher;
# nlohmann-json3-dev writes the page's data; webkit2gtk-driver (WebKitWebDriver,
# with WebKitGTK's MiniBrowser) drives the page in WebKit.
group[web]="cmake ninja-build emscripten googletest chromium firefox-esr python3 python3-fonttools python3-jinja2
    python3-brotli fonts-liberation2 node-acorn orca speech-dispatcher at-spi2-core dbus xdotool xvfb procps
    util-linux nlohmann-json3-dev webkit2gtk-driver"
# The browser tab's icon comes from the program's icon tool (Qt, for the build
# machine); the printout test reads the PDF's text with pdftotext.
group[web]+=" g++ qt6-base-dev libxkbcommon-dev poppler-utils"
# A cross build: the compiler and Qt of the architecture beside the build
# machine's (multiarch), whose Qt tools (moc and the like) serve, and the
# emulator that runs the programs built.
for arch in "${cross_arches[@]}"; do
    group[cross-$arch]="crossbuild-essential-$arch qt6-base-dev:$arch libxkbcommon-dev:$arch qt6-qpa-plugins:$arch
        libxcb1-dev:$arch qt6-base-dev-tools qemu-user-static googletest"
done
# Node.js and npm come from Debian unless the machine already has them.
command -v npm >/dev/null || group[web]+=" nodejs npm"
# Lint builds the desktop program with its tests and benchmarks, and
# configures the web page, for the compile commands that clang-tidy reads;
# MinGW-w64's compiler names the C++ library of the Windows-only files.
group[lint]="${group[build]} ${group[test]} ${group[bench]} emscripten fonts-liberation2
    nlohmann-json3-dev clang-format clang-tidy shellcheck eslint python3-pyflakes git g++-mingw-w64-x86-64-posix"
# The release's apt repository (apt-ftparchive) and its OpenPGP signatures.
group[release]="git apt-utils gnupg gpgv"

# The packages of the groups named, one a line.
packages_of() {
    local name members
    for name in "$@"; do
        read -ra members <<<"${group[$name]//$'\n'/ }"
        printf '%s\n' "${members[@]}"
    done
}

# Installing and removing packages takes root. Other programs may hold apt's
# locks for a while: dpkg's and the lists' are each waited for, up to
# apt_patience seconds.
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt_patience=900
apt=(apt-get -o "DPkg::Lock::Timeout=$apt_patience")
# The project's set-ups, in any clone and of any user, take turns at apt by
# this lock. Whoever comes first makes the file; the others open it for
# reading only, which a lock needs and the file's owner cannot refuse, so root
# and every user share it. (QUIZ_APT_LOCK names another, for the tests.)
apt_turn=${QUIZ_APT_LOCK:-/run/lock/hardware-quiz-apt.lock}

# The packages named that dpkg does not hold installed, one a line.
not_installed() {
    local p arch own
    own=$(dpkg --print-architecture)
    for p in "$@"; do
        # A name without an architecture is the machine's own package (or one
        # for every architecture), not another architecture's beside it.
        arch=$own
        [[ $p != *:* ]] || arch=${p#*:}
        dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null |
            grep -qE "^install ok installed ($arch|all)$" || echo "$p"
    done
}

# Waits for the project's turn at apt (fd 8 holds it until closed).
take_apt_turn() {
    [[ -d ${apt_turn%/*} ]] || "${sudo[@]}" install -d -m 1777 "${apt_turn%/*}"
    [[ -e $apt_turn ]] || (umask 022 && : >>"$apt_turn") 2>/dev/null || true
    exec 8<"$apt_turn"
    flock -n 8 && return 0
    echo "Waiting for another set-up of the quiz to finish with apt (it holds $apt_turn)"
    flock 8
}

# apt-get update, waiting while another program holds apt's lists, whose lock
# DPkg::Lock::Timeout does not cover. That lock is a record lock, which
# flock(1) cannot wait for and whose release nothing announces, so the update
# is tried again each second.
update_lists() {
    local errors status deadline=$((SECONDS + apt_patience)) waiting=
    while :; do
        status=0
        { errors=$("${sudo[@]}" env LC_ALL=C "${apt[@]}" update -q 2>&1 >&3 3>&-) || status=$?; } 3>&1
        if [[ $status -eq 0 ]] || ! grep -q 'Could not get lock /var/lib/apt/lists/' <<<"$errors" ||
            ((SECONDS >= deadline)); then
            [[ -z $errors ]] || echo "$errors" >&2
            return "$status"
        fi
        [[ -n $waiting ]] || echo "Waiting up to $apt_patience s for another program to finish with apt's lists:" \
            "$(grep -m 1 -o 'held by .*' <<<"$errors")"
        waiting=yes
        sleep 1
    done
}

install_missing() {
    local missing arch own
    mapfile -t missing < <(not_installed "$@")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    # Another set-up may be installing them, or adding an architecture, which
    # must not come between this one's update and its install ("The package
    # cache was built for different architectures"): from here on each waits
    # for its turn, and sees anew what is missing once it has it.
    take_apt_turn
    mapfile -t missing < <(not_installed "$@")
    if [[ ${#missing[@]} -gt 0 ]]; then
        # Another architecture's packages need it among dpkg's, before the
        # update fetches its lists.
        own=$(dpkg --print-architecture)
        for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*://p' | sort -u); do
            [[ $arch == "$own" ]] || dpkg --print-foreign-architectures | grep -qx "$arch" ||
                "${sudo[@]}" dpkg --add-architecture "$arch"
        done
        echo "Installing: ${missing[*]}"
        update_lists
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            "${apt[@]}" install -y -q --no-install-recommends --no-remove "${missing[@]}"
    fi
    exec 8<&-
}

# The actions that take more than one command.
start_quiz() {
    cmake --workflow --preset release
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "hardware-quiz needs a graphical desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec build/release/app/hardware-quiz
}
# The suite of the preset $1, and its summary.
suite() {
    cmake --workflow --preset "$1"
    /usr/bin/python3 scripts/suite_summary.py "build/$1"
}
coverage_figures() {
    # Only this run's counters.
    [[ ! -d build/coverage ]] || find build/coverage -name '*.gcda' -delete
    cmake --workflow --preset coverage
    local report
    for report in --print-summary --branches; do
        gcovr --root . --object-directory build/coverage --filter 'quiz/' --filter 'ui/' \
            --exclude-unreachable-branches --exclude-throw-branches "$report"
    done
}
benchmarks() {
    cmake --workflow --preset bench
    bash bench/run.sh build/bench
}
windows_benchmarks() {
    cmake --workflow --preset bench
    bash packaging/windows/build.sh bench build/bench
}
debian_package() {
    cmake --workflow --preset release
    local install=() needed
    if [[ ${CI:-} == true ]]; then
        # The installed program is used as the suite uses the built one.
        mapfile -t needed < <(packages_of test)
        install_missing "${needed[@]}"
        install=(--install)
    fi
    bash packaging/debian/build.sh build/release "${install[@]}"
}
# The Debian 13 root gets what the suite and the package's build need.
debian13_check() {
    cmake --workflow --preset release
    bash packaging/debian/build.sh build/release
    local needed
    mapfile -t needed < <(packages_of build test package)
    bash packaging/debian13/check.sh build/release/*.deb "${needed[@]}"
}
# The apt check takes the packages of this machine's release build and of
# the cross builds.
apt_check() {
    cmake --workflow --preset release
    bash packaging/debian/build.sh build/release
    local arch builds=(build/release)
    for arch in "${cross_arches[@]}"; do
        cmake --preset "$arch" -B "build/$arch"
        cmake --build "build/$arch"
        bash packaging/debian/build.sh "build/$arch"
        builds+=("build/$arch")
    done
    bash tests/apt/check.sh "${builds[@]}"
}
# The cross build for the architecture $1, its suite under the emulator, and
# its package, checked and its program used under the emulator.
cross_build() {
    suite "$1"
    bash packaging/debian/build.sh "build/$1" --emulated
}
# Runs a command with the commit's time, whatever the environment says.
at_commit_time() {
    local time
    time=$(commit_time)
    [[ -n $time ]] || { echo "$chosen: neither a source archive nor a clone gives the commit's time" >&2; exit 1; }
    SOURCE_DATE_EPOCH=$time "$@"
}

# Files that keep a time keep the commit's, not the build's (the
# reproducible-builds convention's SOURCE_DATE_EPOCH, which CMake, CPack,
# Qt's resource compiler and fontTools read), as the release record's build
# module tells it; an environment that sets it has its way, except where an
# action says otherwise (at_commit_time).
commit_time() { cmake -P tools/release_record/commit_time.cmake; }

read -ra groups <<<"${mode_needs[$chosen]}"
mapfile -t packages < <(packages_of "${groups[@]}")
install_missing "${packages[@]}"
[[ -z $install_only ]] || exit 0

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(commit_time)
    if [[ -n $SOURCE_DATE_EPOCH ]]; then export SOURCE_DATE_EPOCH; else unset SOURCE_DATE_EPOCH; fi
fi
# The presets read QUIZ_WERROR; the tests run side by side on every core.
QUIZ_WERROR=OFF
[[ ${CI:-} == true ]] && QUIZ_WERROR=ON
CTEST_PARALLEL_LEVEL=$(nproc)
export QUIZ_WERROR CTEST_PARALLEL_LEVEL

read -ra action <<<"${mode_action[$chosen]}"
"${action[@]}"
