#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release of the commit that is checked out: every file that ships,
# from scratch, with the checks of the files themselves, into
# dist/hardware-quiz-VERSION/ with the source archive, the source package of
# the Qt inside the Windows programs, the apt repository and SHA256SUMS,
# signed given QUIZ_SIGN_OPENPGP_KEY (scripts/seal_release.sh); the Debian package for
# this machine's architecture and for each one named (cross-built). Run by
# `bootstrap.sh release`, which installs the tools and sets SOURCE_DATE_EPOCH.
#   release.sh [DEBIAN_ARCHITECTURE...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# A release is made of committed sources only, and from them alone.
if [[ -n $(git status --porcelain) ]]; then
    echo "release: the work tree has uncommitted changes; commit or stash them first" >&2
    exit 1
fi

# Each file from a build folder of its own, made anew, so that nothing of an
# earlier build (of another commit) goes into the release.
linux=build/release-linux web=build/release-web windows=build/release-windows
rm -rf "$linux" "$web" "$windows"
cmake --preset release -B "$linux"
cmake --build "$linux"
bash packaging/debian/build.sh "$linux"
packages=("$linux")
for arch in "$@"; do
    cross=build/release-$arch
    rm -rf "$cross"
    cmake --preset "$arch" -B "$cross" -DQUIZ_BUILD_TESTS=OFF
    cmake --build "$cross"
    bash packaging/debian/build.sh "$cross"
    packages+=("$cross")
done
bash web/build.sh page "$web"
bash packaging/windows/build.sh release "$windows"

# shellcheck source=scripts/quiz-values.sh.in
source "$linux/quiz-values.sh"
dist=dist/$QUIZ_PACKAGE_NAME-$QUIZ_VERSION
rm -rf "$dist"
mkdir -p "$dist/qt-source"
for build in "${packages[@]}"; do
    cp "$build"/*.deb "$dist/"
done
cp "$windows/hardware-quiz.exe" "$windows/hardware-quiz-$QUIZ_VERSION-setup.exe" \
    "$windows/hardware-quiz-$QUIZ_VERSION.msi" "$web/hardware-quiz.html" "$dist/"
git archive --format=tar.gz --prefix="$QUIZ_PACKAGE_NAME-$QUIZ_VERSION/" \
    -o "$dist/$QUIZ_PACKAGE_NAME-$QUIZ_VERSION.tar.gz" HEAD
# The Windows programs contain Qt: its sources go with them, as Debian
# publishes them (the .dsc and the archives it names).
qt_sources=$(bash packaging/windows/static_qt.sh --sources)
find "$qt_sources" -maxdepth 1 -type f ! -name '.*' -exec cp -t "$dist/qt-source" {} +
# The apt repository of the packages, SHA256SUMS, and the signatures given a
# key; each checked.
bash scripts/seal_release.sh "$dist" "$QUIZ_PACKAGE_NAME"
echo "release: $dist, $(wc -l <"$dist/SHA256SUMS") files, checked against its SHA256SUMS:"
cat "$dist/SHA256SUMS"
