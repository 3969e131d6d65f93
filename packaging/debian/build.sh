#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Debian package from a release build and checks it; with --install
# (as CI does) also installs it, finds its files and manual pages where the
# system looks for them, starts the installed program, and removes the package
# again. Prints the package's path last.
#   packaging/debian/build.sh BUILD_DIR [--install]
set -euo pipefail
build=$1
here=$(dirname "${BASH_SOURCE[0]}")

# CPack takes the members' modes from the files it writes, so under the umask
# that Debian's own package builds use.
rm -f "$build"/*.deb
(umask 022 && cd "$build" && cpack -G DEB)
deb=$(ls "$build"/*.deb)
bash "$here/check_package.sh" "$deb"

if [[ ${2:-} == --install ]]; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    # shellcheck source=cmake/quiz-values.sh.in
    source "$build/quiz-values.sh"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$(realpath "$deb")"
    for installed in "/usr/share/applications/$QUIZ_APP_ID.desktop" \
        "/usr/share/doc/$QUIZ_PACKAGE_NAME/copyright" "/usr/share/doc/$QUIZ_PACKAGE_NAME/changelog.gz"; do
        test -f "$installed"
    done
    man -w hardware-quiz >/dev/null && LANGUAGE='bg' man -w hardware-quiz | grep -q /bg/
    XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout -s INT 3 /usr/bin/hardware-quiz ||
        [[ $? -eq 124 ]]
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$QUIZ_PACKAGE_NAME"
    echo "package check: installed with its copyright, changelog and manual pages; the program" \
        "started and ran until stopped"
fi
echo "package: $deb"
