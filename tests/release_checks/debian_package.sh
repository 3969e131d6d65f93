#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package: its control fields, its file list, that its
# changelog and AppStream releases agree with its version, that the desktop
# entry and AppStream metadata it ships pass their validators, its manual
# pages, the armhf package's preinst, and lintian.
#   debian_package.sh DEB      (made in a build folder, beside its quiz-values.sh)
set -euo pipefail
deb=$1
# shellcheck source=scripts/quiz-values.sh.in
source "$(dirname "$deb")/quiz-values.sh"
fail() {
    echo "package check: $*" >&2
    exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == "$QUIZ_PACKAGE_NAME" ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)'"
depends=$(field Depends)
# The packages it names, without their versions; where a library's ABI
# changed with 64-bit time (Debian 13's libqt6core6t64) without its suffix.
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | sed 's/t64$//')
for needed in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
expected="./usr/bin/hardware-quiz
./usr/share/applications/$QUIZ_APP_ID.desktop
./usr/share/doc/$QUIZ_PACKAGE_NAME/changelog.gz
./usr/share/doc/$QUIZ_PACKAGE_NAME/copyright
./usr/share/icons/hicolor/32x32/apps/$QUIZ_APP_ID.png
./usr/share/lintian/overrides/$QUIZ_PACKAGE_NAME
./usr/share/man/bg/man1/hardware-quiz.1.gz
./usr/share/man/man1/hardware-quiz.1.gz
./usr/share/metainfo/$QUIZ_APP_ID.metainfo.xml"
[[ $(sort <<<"$files") == "$(sort <<<"$expected")" ]] || fail "unexpected files:
$files"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree/usr/share/applications/$QUIZ_APP_ID.desktop"
# AppStream 1.0 (Debian 13) warns of metadata without a homepage; a build
# given no publisher's address has none to name (the tag is new in 1.0).
metainfo=$tree/usr/share/metainfo/$QUIZ_APP_ID.metainfo.xml
homepage=()
grep -q '<url type="homepage">' "$metainfo" || [[ $(appstreamcli --version) == *'version: 0.'* ]] ||
    homepage=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${homepage[@]}" "$metainfo"
# The changelog and the AppStream releases are made from the record of the
# releases: their newest entries are this version, of the record's day.
changelog=$tree/usr/share/doc/$QUIZ_PACKAGE_NAME/changelog.gz
[[ $(zcat "$changelog" | dpkg-parsechangelog -l - -S Version) == "$(field Version)" ]] ||
    fail "the changelog's newest version is not $(field Version)"
[[ $(date -u -d "@$(zcat "$changelog" | dpkg-parsechangelog -l - -S Timestamp)" +%F) == "$QUIZ_RELEASE_DATE" ]] ||
    fail "the changelog's newest entry is not of $QUIZ_RELEASE_DATE"
grep -o -m 1 '<release [^>]*>' "$metainfo" |
    grep -qxF "<release version=\"$(field Version)\" date=\"$QUIZ_RELEASE_DATE\">" ||
    fail "the AppStream metadata's newest release is not $(field Version) of $QUIZ_RELEASE_DATE"
# The program finds Qt where Debian keeps it, with no run path of its own.
! readelf -d "$tree/usr/bin/hardware-quiz" | grep -E 'RPATH|RUNPATH' || fail "the program carries a run path"
file "$tree/usr/share/icons/hicolor/32x32/apps/$QUIZ_APP_ID.png" | grep -q '32 x 32' ||
    fail "the icon is not 32 x 32"
for page in usr/share/man/man1 usr/share/man/bg/man1; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$tree/$page/hardware-quiz.1.gz" 2>&1 >/dev/null |
        (! grep .) || fail "the manual page in $page has errors"
done

# The armhf package's own preinst refuses the ARMv6 Raspberry Pis.
[[ $(field Architecture) != armhf ]] || bash "$(dirname "${BASH_SOURCE[0]}")/../scripts/preinst_test.sh" "$deb"

# Debian's own package checker, failing on errors and warnings. It still
# gives one tag of the level below, and may keep it:
#   I: binary-has-unneeded-section .comment  CPack's strip keeps the compiler's
#      version notes, where dh_strip would remove them; they are harmless.
options=()
[[ $(id -u) -ne 0 ]] || options=(--allow-root)
# Lintian runs the AppStream validator too, without the override above.
[[ ${#homepage[@]} -eq 0 ]] || options+=(--suppress-tags appstream-metadata-validation-failed)
lintian "${options[@]}" --fail-on error,warning --display-info "$deb"
echo "package check: $(basename "$deb") is sound (Depends: $depends)"
