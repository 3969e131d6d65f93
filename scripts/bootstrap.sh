#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One-step set-up on Debian 12: installs whatever is missing, builds,
# then does what the mode asks:
#   run       start the quiz
#   test      pass the whole test suite
#   sanitize  pass the whole test suite built with ASan, UBSan and LSan
#   coverage  run the test suite with coverage counters and print the figures
#   bench     run the benchmarks (start-up and memory against a bare Qt
#             window under Xvfb, then the judgement benchmarks)
#   bench-windows  the Windows program's file size and start-up under Wine
#             against a bare window built with the same static Qt
#   package   build the Debian package and check it
#   lint      check formatting (clang-format) and lint (clang-tidy)
#   windows   cross-build the Windows program, its installer and its Windows
#             Installer package into build/windows (with a static Qt built
#             once from Debian's qtbase sources and cached), signed when
#             QUIZ_SIGN_PKCS12 and QUIZ_SIGN_PASSWORD_FILE name a certificate
#             and its password file, then pass the Windows test suite and the
#             checks of both installers under Wine and of the signing
#   web       build the quiz as one web page, build/web/hardware-quiz.html
#             (the core compiled with emscripten), then pass its tests: the
#             core's tests under node and the page in Chromium and Firefox
#   bench-web the web page's size, its time to a drawn, filled form against
#             the same form as plain HTML, and a judgement in the page, each
#             also with the processor slowed down 6 times
#   release   build every file that ships, from scratch, with the checks of
#             the files themselves (the package's, the installers' under
#             Wine), and put them into dist/hardware-quiz-VERSION/ with the
#             source archive, the source package of the Qt inside the Windows
#             programs and SHA256SUMS; the same commit gives the same files
#             (signatures aside). Refuses a work tree with uncommitted changes.
# Under CI=true warnings are errors, and `package` also installs the package,
# starts the installed program and removes the package again.
set -euo pipefail

usage() {
    echo "usage: $0 run|test|sanitize|coverage|bench|bench-windows|package|lint|windows|web|bench-web|release" >&2
    exit 2
}
[[ $# -eq 1 ]] || usage
mode=$1

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# libxkbcommon-dev: Qt's CMake files look for it and say so when it is missing.
build_packages=(cmake ninja-build g++ qt6-base-dev libxkbcommon-dev qt6-qpa-plugins qt6-translations-l10n
    fonts-liberation python3)
test_packages=(libgtest-dev strace valgrind orca at-spi2-core dbus xdotool xvfb x11-utils imagemagick
    pkg-config libxcb1-dev)
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 nsis wixl msitools osslsigncode openssl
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
# Node.js and npm come from Debian unless the machine already has them.
command -v npm >/dev/null || web_packages+=(nodejs npm)

case $mode in
run) packages=("${build_packages[@]}") presets=(release) ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}") presets=(dev) ;;
sanitize) packages=("${build_packages[@]}" "${test_packages[@]}") presets=(asan) ;;
coverage) packages=("${build_packages[@]}" "${test_packages[@]}" gcovr) presets=(coverage) ;;
bench) packages=("${build_packages[@]}" "${bench_packages[@]}") presets=(bench) ;;
package) packages=("${build_packages[@]}" "${package_packages[@]}") presets=(release) ;;
lint)
    packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
        clang-format clang-tidy)
    presets=(dev bench)
    ;;
windows) packages=("${build_packages[@]}" "${windows_packages[@]}") presets=() ;;
web | bench-web) packages=("${web_packages[@]}") presets=(web) ;;
bench-windows)
    packages=("${build_packages[@]}" "${bench_packages[@]}" "${windows_packages[@]}")
    presets=(bench)
    ;;
release)
    packages=("${build_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" git)
    presets=()
    ;;
*) usage ;;
esac

# Installing and removing packages takes root.
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# A release is made of committed sources only, and from them alone.
if [[ $mode == release && -n $(git status --porcelain) ]]; then
    echo "release: the work tree has uncommitted changes; commit or stash them first" >&2
    exit 1
fi
# Files that keep a time keep the commit's, not the build's (the
# reproducible-builds convention's SOURCE_DATE_EPOCH, which CMake, CPack,
# Qt's resource compiler and fontTools read): the time that `git archive`
# wrote into the source archive, or git's in a clone. A release takes it from
# its commit whatever the environment says.
if [[ $mode == release || -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' cmake/commit-time.txt)
    if [[ -z $SOURCE_DATE_EPOCH ]] && git rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    fi
    [[ -z $SOURCE_DATE_EPOCH ]] || export SOURCE_DATE_EPOCH
fi

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
if [[ $mode == web || $mode == bench-web ]]; then
    # The browser tests' own packages, exactly as the lockfile pins them.
    npm ci --no-audit --no-fund --loglevel=error
fi
for preset in "${presets[@]}"; do
    cmake --preset "$preset" -DQUIZ_WERROR=$werror
    cmake --build --preset "$preset"
done
dir="build/${presets[0]:-windows}"

# Configures a Windows build in $1 with the cached static Qt for Windows.
configure_windows() {
    local qt
    qt=$(bash scripts/windows_qt.sh)
    "$qt/bin/qt-cmake" -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_WERROR=$werror "${@:2}"
}
# Runs a command on an X server and a session bus of its own.
xvfb=(bash tests/desktop.sh --time-limit 3000)

# Packs the Debian package from the build in $1 and checks it. CPack takes the
# members' modes from the files it writes, so under the umask that Debian's
# own package builds use.
make_package() {
    rm -f "$1"/*.deb
    (umask 022 && cd "$1" && cpack -G DEB)
    deb=$(ls "$1"/*.deb)
    bash scripts/check_package.sh "$deb"
}

# Builds the Windows program and both installers in $1 (configured with the
# options that follow), signed when a certificate is given, and checks the
# program file.
make_windows_files() {
    local build=$1
    configure_windows "$@"
    cmake --build "$build"
    # With a certificate the program is signed before the installers take it
    # in, and then the installers themselves.
    local sign=()
    if [[ -n ${QUIZ_SIGN_PKCS12:-} ]]; then
        sign=(bash scripts/sign_windows.sh "$build")
        "${sign[@]}" "$build/hardware-quiz.exe"
    else
        echo "signing: QUIZ_SIGN_PKCS12 and QUIZ_SIGN_PASSWORD_FILE are not set, so the Windows files are not signed"
    fi
    cmake --build "$build" --target installer msi
    source "$build/quiz-values.sh"
    installers=("$build/hardware-quiz-$QUIZ_VERSION-setup.exe" "$build/hardware-quiz-$QUIZ_VERSION.msi")
    [[ ${#sign[@]} -eq 0 ]] || "${sign[@]}" "${installers[@]}"
    bash scripts/check_windows_program.sh "$build"
}

# Checks both installers under Wine; the installed program shows its window,
# which needs an X display.
check_windows_installers() {
    "${xvfb[@]}" bash scripts/check_windows_installer.sh "$1"
    "${xvfb[@]}" bash scripts/check_windows_msi.sh "$1"
}

# Runs the suite (under the given wrapper, if any) and closes on its count,
# after the random walk's seed and the reason of any test that skipped itself.
run_suite() {
    local log="$dir/ctest-output.txt"
    "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error --label-exclude release \
        -j "$(nproc)" | tee "$log"
    { grep -h -e "random walk:" -e ": skipped, " "$dir/Testing/Temporary/LastTest.log" || true; } |
        sed 's/^QINFO *: *//'
    local total skipped
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")
    skipped=$(grep -c '(Skipped)$' "$log" || true)
    echo "$(basename "$dir"): $((total - skipped)) passed, $skipped skipped, 0 failed"
}

case $mode in
run)
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "hardware-quiz needs a graphical desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec "$dir/app/hardware-quiz"
    ;;
test | sanitize)
    run_suite
    ;;
web)
    run_suite
    echo "web page: $dir/hardware-quiz.html ($(stat -c %s "$dir/hardware-quiz.html") bytes)"
    ;;
bench-web)
    QUIZ_CHROMIUM=$(command -v chromium) node bench/web_bench.mjs "$dir/hardware-quiz.html" \
        "$dir/bench/floor.html" "${QUIZ_BENCH_ROUNDS:-40}"
    ;;
coverage)
    find "$dir" -name '*.gcda' -delete
    ctest --preset coverage
    for report in --print-summary --branches; do
        gcovr --root . --object-directory "$dir" --filter 'quiz/' --filter 'ui/' \
            --exclude-unreachable-branches --exclude-throw-branches "$report"
    done
    ;;
bench)
    # A runtime folder of its own, as a desktop session gives every program.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -nolisten tcp" \
        "$dir/bench/startup_bench" --rounds "${QUIZ_BENCH_ROUNDS:-100}" --instructions \
        "$dir/app/hardware-quiz" "$dir/bench/bare_window"
    QT_QPA_PLATFORM=offscreen "$dir/bench/judgement_bench"
    ;;
bench-windows)
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    windows=build/windows-bench
    configure_windows "$windows" -DQUIZ_BUILD_TESTS=OFF -DQUIZ_BUILD_BENCH=ON
    cmake --build "$windows"
    quiz=$(stat -c %s "$windows/hardware-quiz.exe")
    bare=$(stat -c %s "$windows/bare_window.exe")
    echo "program file size: quiz $quiz bytes, bare $bare bytes, ratio quiz/bare" \
        "$(awk -v q="$quiz" -v b="$bare" 'BEGIN { printf "%.3f", q / b }')"
    # The first start of Wine makes its prefix; that is no part of the figures.
    "$windows/wine-run" --wait cmd /c exit
    "${xvfb[@]}" "$dir/bench/startup_bench" --rounds "${QUIZ_BENCH_ROUNDS:-40}" \
        --runner "$windows/wine-run" "$windows/hardware-quiz.exe" "$windows/bare_window.exe"
    ;;
package)
    make_package "$dir"
    if [[ ${CI:-} == true ]]; then
        source "$dir/quiz-values.sh"
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
        for installed in "/usr/share/applications/$QUIZ_APP_ID.desktop" \
            "/usr/share/doc/$QUIZ_PACKAGE_NAME/copyright" "/usr/share/doc/$QUIZ_PACKAGE_NAME/changelog.gz"; do
            test -f "$installed"
        done
        man -w hardware-quiz >/dev/null && LANGUAGE=bg man -w hardware-quiz | grep -q /bg/
        XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout -s INT 3 /usr/bin/hardware-quiz ||
            [[ $? -eq 124 ]]
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$QUIZ_PACKAGE_NAME"
        echo "package check: installed with its copyright, changelog and manual pages; the program" \
            "started and ran until stopped"
    fi
    ;;
windows)
    make_windows_files "$dir"
    # The window tests run once more on the Windows platform plug-in, which
    # needs an X display for Wine.
    run_suite "${xvfb[@]}"
    check_windows_installers "$dir"
    bash scripts/check_windows_signing.sh "$dir"
    echo "windows: $dir/hardware-quiz.exe, ${installers[*]}"
    ;;
release)
    # Each file from a build folder of its own, made anew, so that nothing of
    # an earlier build (of another commit) goes into the release.
    linux=build/release-linux web=build/release-web windows=build/release-windows
    rm -rf "$linux" "$web" "$windows"
    cmake --preset release -B "$linux" -DQUIZ_WERROR=$werror
    cmake --build "$linux"
    make_package "$linux"
    cmake --preset web -B "$web" -DQUIZ_BUILD_TESTS=OFF -DQUIZ_WERROR=$werror
    NODE_PATH=/usr/share/nodejs cmake --build "$web"
    make_windows_files "$windows" -DQUIZ_BUILD_TESTS=OFF
    check_windows_installers "$windows"

    source "$linux/quiz-values.sh"
    dist=dist/$QUIZ_PACKAGE_NAME-$QUIZ_VERSION
    rm -rf "$dist"
    mkdir -p "$dist/qt-source"
    cp "$deb" "$windows/hardware-quiz.exe" "${installers[@]}" "$web/hardware-quiz.html" "$dist/"
    git archive --format=tar.gz --prefix="$QUIZ_PACKAGE_NAME-$QUIZ_VERSION/" \
        -o "$dist/$QUIZ_PACKAGE_NAME-$QUIZ_VERSION.tar.gz" HEAD
    # The Windows programs contain Qt: its sources go with them, as Debian
    # publishes them (the .dsc and the archives it names).
    qt_sources=$(bash scripts/windows_qt.sh --sources)
    find "$qt_sources" -maxdepth 1 -type f ! -name '.*' -exec cp -t "$dist/qt-source" {} +
    (cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS &&
        sha256sum --check --quiet SHA256SUMS)
    echo "release: $dist, $(wc -l <"$dist/SHA256SUMS") files, checked against its SHA256SUMS:"
    cat "$dist/SHA256SUMS"
    ;;
lint)
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
    echo "clang-format: clean"
    # clang-tidy counts the warnings it found in system headers and then
    # suppressed ("N warnings generated."); only its findings are printed.
    tidy() {
        xargs -P "$(nproc)" -n 1 clang-tidy -p "$1" --quiet 2>&1 |
            { grep -v '^[0-9]* warnings\? generated\.$' || true; }
    }
    git ls-files 'quiz/*.cpp' 'ui/*.cpp' 'app/*.cpp' 'tests/*.cpp' | tidy build/dev
    git ls-files 'bench/*.cpp' | tidy build/bench
    echo "clang-tidy: clean"
    # Every file says under which licence it is, in its first lines or, where
    # the format has no comments, in a FILE.license beside it.
    unlicensed=$(git ls-files | grep -v -e '^LICENSE$' -e '\.license$' | while read -r file; do
        [[ -f $file.license ]] || head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' ||
            echo "$file"
    done)
    [[ -z $unlicensed ]] || { echo "no SPDX licence line in: $unlicensed" >&2; exit 1; }
    echo "licence lines: every file"
    ;;
esac
