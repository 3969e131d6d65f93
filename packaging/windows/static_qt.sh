#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the static Qt for Windows that the Windows program links against:
# Debian's own qtbase sources (the version of the system's Qt, so its host
# tools, moc and the like, serve the cross build), cross-compiled with
# MinGW-w64. The result is cached outside the work tree, keyed by the Qt
# version and the configure options, and reused while both stay the same.
# The Debian source package it is built from (its .dsc and archives) is kept
# in the cache too, for the release, which carries the sources of the Qt that
# the Windows programs contain; its signature is checked against Debian's
# keyring when it is fetched and again when it is unpacked.
# Nothing of the builder's own paths goes into Qt: it is built to believe it
# lives in one fixed folder, whatever cache holds it, and the compiler writes
# its source paths relative to a fixed name. Builds that share a cache take
# turns on it.
# Prints the installed Qt's prefix on standard output (with --sources: the
# folder of the source package, fetched if it is not there); everything else
# it says, the build's progress included, goes to standard error.
#   static_qt.sh [--sources]
set -euo pipefail
toolchain=$(realpath "$(dirname "${BASH_SOURCE[0]}")/mingw-w64-x86_64.cmake")
exec 3>&1 1>&2

# The build machine's own Qt, whichever other architectures' Qt is beside it.
package_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_version=$(sed 's/+.*//; s/-.*//' <<<"$package_version")
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
# The folder Qt names as its own (its prefix, qt_prfxpath in the program);
# nothing is installed there, the files go into the cache (-extprefix). The
# program never looks there: its qt.conf names the program's folder instead.
fixed_prefix=/opt/qt-$qt_version-mingw-static
options=(-prefix "$fixed_prefix" -release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent -no-libjpeg -no-gif -no-feature-mimetype-database)
# Debian's sources lack the tablet header the Windows platform plug-in needs,
# hence no tablet events; the rest is left out because neither the program
# nor its tests use it. The MIME database built into Qt would be compressed
# with the time of Qt's build in its header.

# The source paths that Qt's files carry (assertions' file names), the same
# whoever builds it.
fixed_sources=/usr/src/qt-$qt_version-mingw-static

key=$( (printf '%s\n' "$qt_version" "${options[@]}" "$fixed_sources"; cat "$toolchain") | sha256sum | cut -c1-12)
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
    # The .dsc is signed by the Debian member who uploaded it, and names the
    # archives' checksums: both checked against Debian's keyring alone.
    local keyrings=() keyring
    for keyring in /usr/share/keyrings/debian-{keyring,maintainers,nonupload}.gpg; do
        keyrings+=(--keyring "$keyring")
    done
    dscverify --no-default-keyrings "${keyrings[@]}" "$sources"/*.dsc
    touch "$sources/.complete"
}

mkdir -p "$cache"
# One build at a time in a cache: a second one waits, and says so, rather
# than share (and first delete) the first one's work folder.
exec 4>"$cache/.lock"
if ! flock --nonblock 4; then
    echo "Qt for Windows: another build is using $cache; waiting for it to finish"
    flock 4
fi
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
dpkg-source --require-valid-signature -x "$sources"/*.dsc "$src"

mkdir -p "$work/build"
map=-ffile-prefix-map=$work=$fixed_sources
(cd "$work/build" &&
    "$src/configure" -extprefix "$prefix" "${options[@]}" -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" &&
    cmake --build . --parallel "$(nproc)" &&
    cmake --install .)
echo "$source_version" >"$prefix/.source-version"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix" >&3
