#!/usr/bin/env bash
# Checks a built Debian package: its control fields, its file list, and that
# the desktop entry and AppStream metadata it ships pass their validators.
set -euo pipefail
deb=$1
fail() {
    echo "package check: $*" >&2
    exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == hardware-quiz ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)'"
depends=$(field Depends)
for needed in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    [[ ,$depends, == *", $needed"[\ ,]* || $depends == "$needed"[\ ,]* ]] ||
        fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
expected="./usr/bin/hardware-quiz
./usr/share/applications/org.example.HardwareQuiz.desktop
./usr/share/icons/hicolor/32x32/apps/org.example.HardwareQuiz.png
./usr/share/metainfo/org.example.HardwareQuiz.metainfo.xml"
[[ $(sort <<<"$files") == "$(sort <<<"$expected")" ]] || fail "unexpected files:
$files"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree/usr/share/applications/org.example.HardwareQuiz.desktop"
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.example.HardwareQuiz.metainfo.xml"
file "$tree/usr/share/icons/hicolor/32x32/apps/org.example.HardwareQuiz.png" | grep -q '32 x 32' ||
    fail "the icon is not 32 x 32"
echo "package check: $(basename "$deb") is sound (Depends: $depends)"
