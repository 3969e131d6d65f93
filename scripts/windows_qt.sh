#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the static Qt for Windows that the Windows program links against:
# Debian's own qtbase sources (the version of the system's Qt, so its host
# tools, moc and the like, serve the cross build), cross-compiled with
# MinGW-w64. The result is cached outside the work tree, keyed by the Qt
# version and the configure options, and reused while both stay the same.
# Prints the installed Qt's prefix on standard output; everything else it
# says, the build's progress included, goes to standard error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
exec 3>&1 1>&2

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')
toolchain=$root/cmake/mingw-w64-x86_64.cmake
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
if [[ -f $prefix/.complete ]]; then
    echo "Qt $qt_version for Windows: cached in $prefix"
    echo "$prefix" >&3
    exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial"

# The machine's apt sources list binary packages only. A private apt state
# with a source entry for every binary one fetches the sources without
# touching the system's own configuration.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $list ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
done >"$work/apt/sources.list.d/src.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f $sources ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/apt/sources.list.d/$(basename "$sources")"
done
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
    -o Dir::State::Lists="$work/apt/lists" -o Debug::NoLocking=true
    -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update
(cd "$work" && "${apt[@]}" source "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)")
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

mkdir -p "$work/build"
(cd "$work/build" &&
    "$src/configure" -prefix "$prefix" "${options[@]}" -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" &&
    cmake --build . --parallel "$(nproc)" &&
    cmake --install .)
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix" >&3
