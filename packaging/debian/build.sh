#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Debian package from a release build and checks it; with --install
# (as CI does) also installs it, finds its files and manual pages where the
# system looks for them, uses the installed program as run_program.sh does the
# built one, and removes the package again; with --emulated (a cross build's package, with its tests built)
# unpacks it and uses the program it holds, under the emulator, on the
# system's libraries of its architecture, as run_program.sh does the built
# one. Prints the package's path last.
#   packaging/debian/build.sh BUILD_DIR [--install | --emulated]
set -euo pipefail
build=$1
here=$(dirname "${BASH_SOURCE[0]}")

# CPack takes the members' modes from the files it writes, so under the umask
# that Debian's own package builds use.
rm -f "$build"/*.deb
(umask 022 && cd "$build" && cpack -G DEB)
deb=$(ls "$build"/*.deb)
bash "$here/../../tests/release_checks/debian_package.sh" "$deb"

# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
if [[ ${2:-} == --emulated ]]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    dpkg-deb -x "$deb" "$tree"
    bash "$here/../../tests/release_checks/package_program.sh" "$build/quiz-values.sh" "$tree/usr/bin/hardware-quiz" \
        "$build/tests/emulated/x11_close" "${QUIZ_EMULATOR[@]}"
    echo "package check: the packed program, under ${QUIZ_EMULATOR[0]}, showed its window, took a" \
        "right triple, cleared and closed"
elif [[ ${2:-} == --install ]]; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    # This file, even where a package of the same version is installed.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "$(realpath "$deb")"
    # Removed again whatever the checks find, so that a failing one leaves
    # the machine as it was.
    # shellcheck disable=SC2317 # run by the trap
    remove() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$QUIZ_PACKAGE_NAME"; }
    trap remove EXIT
    for installed in "/usr/share/applications/$QUIZ_APP_ID.desktop" \
        "/usr/share/doc/$QUIZ_PACKAGE_NAME/copyright" "/usr/share/doc/$QUIZ_PACKAGE_NAME/changelog.gz"; do
        test -f "$installed"
    done
    man -w hardware-quiz >/dev/null && LANGUAGE='bg' man -w hardware-quiz | grep -q /bg/
    bash "$here/../../tests/release_checks/package_program.sh" "$build/quiz-values.sh" /usr/bin/hardware-quiz
    trap - EXIT
    remove
    echo "package check: installed with its copyright, changelog and manual pages; the installed" \
        "program showed its window, took a right triple, cleared and closed"
fi
echo "package: $deb"
