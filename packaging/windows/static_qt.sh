#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the static Qt for Windows that the Windows program links against:
# Debian's own qtbase sources (the version of the system's Qt, so its host
# tools, moc and the like, serve the cross build), cross-compiled with
# MinGW-w64. The result is cached outside the work tree, keyed by the Qt
# version and the configure options, and reused while both stay the same.
# The Debian source package it is built from (its .dsc and archives) is kept
# in the cache too, for the release, which carries the sources of the Qt that
# the Windows programs contain.
# Prints the installed Qt's prefix on standard output (with --sources: the
# folder of the source package, fetched if it is not there); everything else
# it says, the build's progress included, goes to standard error.
#   static_qt.sh [--sources]
set -euo pipefail
toolchain=$(realpath "$(dirname "${BASH_SOURCE[0]}")/mingw-w64-x86_64.cmake")
exec 3>&1 1>&2

package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=$(sed 's/+.*//; s/-.*//' <<<"$package_version")
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
options=(-release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent -no-libjpeg -no-gif)
# Debian's sources lack the tablet header the Windows platform plug-in needs,
# hence no tablet events; the rest is left out because neither the program
# nor its tests use it.

key=$( (printf '%s\n' "$qt_version" "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/hardware-quiz
prefix=$cache/qt-$qt_version-mingw-static-$key
# The source package of a built Qt is the one it was built from, which it
# names (a Qt built before it did so was built from the installed version).
source_version=$package_version
[[ -f $prefix/.source-version ]] && source_version=$(<"$prefix/.source-version")
sources=$cache/qt6-base-$source_version-source

# Fetches the source package into $sources, unless it is there. The machine's
# apt sources list binary packages only; a private apt state with a source
# entry for every binary one fetches the sources without touching the
# system's own configuration.
fetch_sources() {
    [[ -f $sources/.complete ]] && return 0
    local apt_state
    apt_state=$(mktemp -d "$cache/apt-XXXXXX")
    mkdir -p "$apt_state/sources.list.d" "$apt_state/lists/partial"
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $list ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
    done >"$apt_state/sources.list.d/src.list"
    for entries in /etc/apt/sources.list.d/*.sources; do
        [[ -f $entries ]] || continue
        sed 's/^Types:.*/Types: deb-src/' "$entries" >"$apt_state/sources.list.d/$(basename "$entries")"
    done
    local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts="$apt_state/sources.list.d"
        -o Dir::State::Lists="$apt_state/lists" -o Debug::NoLocking=true
        -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update
    rm -rf "$sources"
    mkdir -p "$sources"
    (cd "$sources" && "${apt[@]}" source --download-only "qt6-base=$source_version")
    rm -rf "$apt_state"
    touch "$sources/.complete"
}

mkdir -p "$cache"
if [[ ${1:-} == --sources ]]; then
    fetch_sources
    echo "$sources" >&3
    exit 0
fi
if [[ -f $prefix/.complete ]]; then
    echo "Qt $qt_version for Windows: cached in $prefix"
    echo "$prefix" >&3
    exit 0
fi

source_version=$package_version
sources=$cache/qt6-base-$source_version-source
fetch_sources
work=$cache/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
src=$work/qt6-base
dpkg-source -x "$sources"/*.dsc "$src"

mkdir -p "$work/build"
(cd "$work/build" &&
    "$src/configure" -prefix "$prefix" "${options[@]}" -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" &&
    cmake --build . --parallel "$(nproc)" &&
    cmake --install .)
echo "$source_version" >"$prefix/.source-version"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix" >&3
