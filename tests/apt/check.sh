#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's signatures and its apt repository, used as a school's
# administrator would, with throw-away keys made here: the release's
# packages (from the BUILD folders: the machine's and the cross-built ones)
# sealed into a release by scripts/seal_release.sh, as the release does, and
# a later version's (a clone of HEAD whose releases.toml has one more entry;
# its package for this machine only, put into a repository by the same
# script). gpgv takes SHA256SUMS.sign with the release's keyring and refuses
# it once SHA256SUMS changes by one character. Then, in a Debian 12 root and
# a Debian 13 root (packaging/roots/), whose own archive is left out so that
# a run needs no network, the repository is served over HTTP on the loopback
# and added exactly as the README says; each case below must pass: the
# release's version installed, the arm64 and armhf indexes naming the
# release's packages by their hashes, a higher package of the system's held
# back by the pin file, a repository signed by another key refused, a
# changed index and a changed package refused, the later version taken by
# unattended-upgrades (its dry run) and by apt-get upgrade; and the
# repository added from a folder (a USB stick's) with a file: address. Run
# as root.
#   tests/apt/check.sh BUILD...
set -euo pipefail
here=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
project=$(realpath "$here/../..")
say() { echo "apt check: $*"; }
[[ $(id -u) -eq 0 ]] || { say "run it as root: it makes Debian roots and mounts them" >&2; exit 1; }
builds=("$@")
# shellcheck source=scripts/quiz-values.sh.in
source "${builds[0]}/quiz-values.sh"
name=$QUIZ_PACKAGE_NAME version=$QUIZ_VERSION
keyring=$name-archive-keyring.pgp
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quiz-apt.XXXXXX")
server=
finish() {
    [[ -z $server ]] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
    GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# The publisher's key has a passphrase, which gpg-agent holds (as it does a
# publisher's typed once): signing must never need it on a command line.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
echo allow-preset-passphrase >"$GNUPGHOME/gpg-agent.conf"
passphrase=$(head -c 18 /dev/urandom | base64)
new_key() {
    gpg --batch --quiet --pinentry-mode loopback --passphrase-fd 3 --quick-gen-key "$1" ed25519 sign never \
        3<<<"${2:-}" 2>/dev/null
    gpg --with-colons --list-keys "$1" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'
}
publisher=$(new_key "Quiz publisher (throw-away) <publisher@example.org>" "$passphrase")
stranger=$(new_key "Someone else (throw-away) <stranger@example.org>")
grip=$(gpg --with-colons --with-keygrip --list-secret-keys "$publisher" | awk -F: '$1 == "grp" { print $10; exit }')
/usr/lib/gnupg/gpg-preset-passphrase --preset "$grip" <<<"$passphrase"

# Seals the release folder $1 from the packages that follow with the key $2.
release() {
    local folder=$1 dist=$work/$1 key=$2
    shift 2
    mkdir -p "$dist"
    cp "$@" "$dist/"
    QUIZ_SIGN_OPENPGP_KEY=$key bash "$project/scripts/seal_release.sh" "$dist" "$name" >"$dist.log" 2>&1 ||
        { cat "$dist.log"; say "sealing $folder failed" >&2; exit 1; }
    ! grep -qF "$passphrase" "$dist.log" || { say "sealing $folder printed the passphrase" >&2; exit 1; }
}
debs=()
for build in "${builds[@]}"; do debs+=("$build"/*.deb); done
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(cd "$project" && cmake -P tools/release_record/commit_time.cmake)}
release release "$publisher" "${debs[@]}"
say "release $version signed by $publisher: $(wc -l <"$work/release/SHA256SUMS") files in SHA256SUMS"

# The later version: one more entry at the top of releases.toml, committed.
git clone --quiet "$project" "$work/later-source"
later=$(python3 - "$work/later-source/releases.toml" <<'EOF'
import datetime, sys, tomllib
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
newest = tomllib.loads(text)["release"][0]
major, minor, patch = newest["version"].split(".")
later = f"{major}.{minor}.{int(patch) + 1}"
date = max(datetime.date.today(), newest["date"] + datetime.timedelta(days=1))
entry = f'[[release]]\nversion = "{later}"\ndate = {date}\nnotes = ["A later version."]\n\n'
at = text.index("[[release]]")
open(path, "w", encoding="utf-8").write(text[:at] + entry + text[at:])
print(later)
EOF
)
git -C "$work/later-source" -c user.name=publisher -c user.email=publisher@example.org commit --quiet -am "$later"
say "building the later version, $later, for $(dpkg --print-architecture) only"
(cd "$work/later-source" && cmake --preset release -B build/later -DQUIZ_BUILD_TESTS=OFF &&
    cmake --build build/later && bash packaging/debian/build.sh build/later) >"$work/later-build.log" 2>&1 ||
    { tail -n 30 "$work/later-build.log"; say "the later version's build failed" >&2; exit 1; }
later_deb=$(echo "$work"/later-source/build/later/*.deb)
SOURCE_DATE_EPOCH=$(git -C "$work/later-source" log -1 --format=%ct) release later "$publisher" "$later_deb"
# The bad inputs: the later version signed by another key; the later
# version with its package changed in one byte after its indexes were made,
# and with its index of this machine's packages changed in one byte (both
# forms of it: apt fetches one), its Release as it was; and the release with
# a package that claims to be a higher version of one of the system's.
release foreign "$stranger" "$later_deb"
# Inverts the bits of the byte $2 bytes before the end of the file $1.
change_byte() {
    local at byte
    at=$(($(stat -c %s "$1") - $2))
    byte=$(od -An -tu1 -j "$at" -N 1 "$1" | tr -d ' ')
    # shellcheck disable=SC2059 # the byte's escape
    printf "\\x$(printf %02x $((255 - byte)))" | dd of="$1" bs=1 seek="$at" conv=notrunc status=none
}
cp -a "$work/later" "$work/changed"
change_byte "$(echo "$work"/changed/apt/pool/main/*/"$name"/*.deb)" 100
cp -a "$work/later" "$work/changed-index"
for index in "$work/changed-index/apt/dists/stable/main/binary-$(dpkg --print-architecture)"/Packages*; do
    change_byte "$index" 10
done
impostor=$work/impostor
mkdir -p "$impostor/DEBIAN"
printf '%s\n' "Package: fonts-liberation" "Version: 99:1.0" "Architecture: all" "Maintainer: someone@example.org" \
    "Description: a package of the system's name" " It must never replace the system's own." >"$impostor/DEBIAN/control"
dpkg-deb --root-owner-group --build "$impostor" "$work/fonts-liberation_1.0_all.deb" >/dev/null
release system-package "$publisher" "${debs[@]}" "$work/fonts-liberation_1.0_all.deb"

failed=()
# Runs the case named $1, the command that follows, and says how it went:
# all that the command said when it fails, and when it passes the lines in
# which a tool refused a bad input or took the later version.
check() {
    local title=$1 status said
    shift
    # Each command of the case must pass: errexit holds inside only outside
    # of a condition.
    set +e
    said=$(set -e; "$@" 2>&1)
    status=$?
    set -e
    if [[ $status -eq 0 ]]; then
        say "passed: $title"
        grep -E '^(E|Err|W):|Hash Sum|(BAD|Good) signature|already the newest|99:1.0 -1|will be upgraded|index names|Periodic' \
            <<<"$said" | sed 's/^/    /' || true
    else
        echo "$said" | tail -n 30
        say "FAILED: $title" >&2
        failed+=("$title")
    fi
}

# The README's blocks marked <!-- $1 -->, one a line (lines joined by \x1e).
readme_blocks() {
    awk -v marker="<!-- $1 -->" '$0 == marker { marked = 1; next }
        marked && /^```/ { if (inside) { print block; marked = inside = 0; block = "" } else inside = 1; next }
        inside { block = block (block == "" ? "" : "\x1e") $0 }' "$project/README.md"
}
# The README's block marked $1: the same in Bulgarian and English.
readme_block() {
    local blocks
    blocks=$(readme_blocks "$1")
    [[ -n $blocks && $(sort -u <<<"$blocks" | wc -l) -eq 1 ]] ||
        { say "the README's blocks marked $1 are missing or differ:"$'\n'"$(tr '\036' '\n' <<<"$blocks")" >&2; return 1; }
    head -n 1 <<<"$blocks" | tr '\036' '\n'
}
# The release's signature, checked with the README's commands (the key's
# fingerprint, gpgv with the release's keyring, the sums), and again once
# one character of SHA256SUMS has changed.
signature() {
    local commands first
    commands=$(readme_block release-check)
    cd "$work/release"
    bash -c "set -e; $commands" | grep -F "$publisher"
    mkdir "$work/one-change" && cp SHA256SUMS SHA256SUMS.sign "$keyring" "$work/one-change/"
    cd "$work/one-change"
    first=$(head -c 1 SHA256SUMS)
    sed -i "1s/^./$([[ $first == 0 ]] && echo 1 || echo 0)/" SHA256SUMS
    echo "with one character changed:"
    ! gpgv --keyring "./$keyring" SHA256SUMS.sign SHA256SUMS
}
check "gpgv takes SHA256SUMS.sign with the release's keyring and refuses it once SHA256SUMS changes" signature

setup=$(readme_block apt-repository-setup)
unattended=$(readme_block apt-unattended-upgrades)

# The HTTP server of the check, on a free port of the loopback, serving the
# repository copied into $work/served/apt; the check waits for it to listen.
# Each repository is published as a server gets it, its files newer than
# those of the one before (the server answers "not modified" to a file no
# newer than the copy that apt holds).
mkdir -p "$work/served"
published=$(($(date +%s) - 24 * 3600))
serve() {
    rm -rf "$work/served/apt"
    cp -r "$work/$1/apt" "$work/served/apt"
    published=$((published + 60))
    find "$work/served/apt" -exec touch -d "@$published" {} +
}
serve release
coproc http { exec python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 2>"$work/http.log"; }
# shellcheck disable=SC2154 # set by coproc
server=$http_PID
read -r -t 60 -u "${http[0]}" listening || { say "the HTTP server did not start: $(cat "$work/http.log")" >&2; exit 1; }
port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' <<<"$listening")
address=http://127.0.0.1:$port/apt
say "serving the repositories at $address"

# The Debian root $1 (codename $2) with what the package needs and
# unattended-upgrades, and each case in it.
in_root() {
    unshare --mount --pid --fork --kill-child --propagation private -- "$BASH" \
        "$project/packaging/roots/mount_root.sh" "$root/tree" "$run" /bin/bash -c \
        "set -euo pipefail; source /test/machine.sh; cd /test; $1"
}
# shellcheck source=packaging/roots/debian_root.sh
source "$project/packaging/roots/debian_root.sh"
mapfile -t needs < <(dpkg-deb --field "${debs[0]}" Depends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/ //g')
for debian in "Debian 12 bookworm" "Debian 13 trixie"; do
    read -r _ number codename <<<"$debian"
    debian_root "apt-debian$number" "$codename" "${needs[@]}" unattended-upgrades
    run=$work/run-$codename
    mkdir -p "$run/upper/test" "$run/work"
    cp "$here/machine.sh" "$run/upper/test/"
    cp -a "$work/release" "$run/upper/test/release"
    # shellcheck disable=SC2001 # a line of many
    sed "s|^address=.*|address=$address|" <<<"$setup" >"$run/upper/test/setup.sh"
    # shellcheck disable=SC2001 # a line of many
    sed "s|^address=.*|address=file:/test/release/apt|" <<<"$setup" >"$run/upper/test/setup-usb.sh"
    printf '%s\n' "$unattended" >"$run/upper/test/unattended.sh"
    # The computer's own archive is left out: the root holds all that the
    # package needs, so that a run needs no network.
    in_root 'rm -f /etc/apt/sources.list /etc/apt/sources.list.d/*'
    say "in $debian ($(in_root 'installed apt') of apt):"

    serve release
    check "$codename: added as the README says, apt-get update passes without a warning" \
        in_root 'cd release/apt && sudo() { "$@"; } && source /test/setup.sh && update_cleanly'
    check "$codename: apt-get install $name installs $version from the repository" \
        in_root "apt_get install $name && has_version $name $version"
    indexes() {
        local arch deb hash
        in_root 'dpkg --add-architecture arm64 && dpkg --add-architecture armhf && update_cleanly'
        for arch in arm64 armhf; do
            deb=$work/release/${name}_${version}_$arch.deb
            hash=$(in_root "apt-cache show $name:$arch=$version" | sed -n 's/^SHA256: //p')
            [[ $hash == "$(sha256sum <"$deb" | cut -d ' ' -f 1)" ]] ||
                { echo "the $arch index gives $name $version the hash '$hash', not that of $deb"; return 1; }
            echo "the $arch index names ${deb##*/} by its SHA-256, $hash"
        done
        in_root 'dpkg --remove-architecture arm64 && dpkg --remove-architecture armhf && update_cleanly'
    }
    check "$codename: the arm64 and armhf indexes, signed, name the release's packages by their hashes" indexes

    serve system-package
    check "$codename: a higher fonts-liberation in the repository is held back by the pin file" \
        in_root "fonts=\$(installed fonts-liberation) && update_cleanly && apt_get upgrade &&
            apt_get install fonts-liberation && has_version fonts-liberation \"\$fonts\" && has_version $name $version &&
            apt-cache policy fonts-liberation | grep -E '^ +99:1.0 -1$'"

    serve foreign
    check "$codename: the later version signed by another key is refused" \
        in_root "update_refused 'NO_PUBKEY|Missing key' && apt_get upgrade && has_version $name $version"
    serve changed-index
    check "$codename: the later version with a changed index is refused" \
        in_root "update_refused 'Hash Sum mismatch' && apt_get upgrade && has_version $name $version"
    serve changed
    check "$codename: the later version with a changed package is refused" \
        in_root "update_cleanly && upgrade_refused 'Hash Sum mismatch' && has_version $name $version"

    serve later
    check "$codename: unattended-upgrades, set up as the README says, runs daily and would take $later" \
        in_root "update_cleanly && cd release/apt && sudo() { \"\$@\"; } && source /test/unattended.sh &&
            apt-config dump | grep -x 'APT::Periodic::Unattended-Upgrade \"1\";' &&
            unattended-upgrades --dry-run --debug >/tmp/said 2>&1; cat /tmp/said;
            grep -qx 'Packages that will be upgraded: $name' /tmp/said"
    check "$codename: apt-get upgrade takes $later" in_root "apt_get upgrade && has_version $name $later"
    check "$codename: from a USB stick, the set-up with a file: address passes apt-get update without a warning" \
        in_root "cd release/apt && sudo() { \"\$@\"; } && source /test/setup-usb.sh && update_cleanly &&
            apt-cache policy $name | grep -F 'file:/test/release/apt stable/main'"
    exec 9>&-
done

if [[ ${#failed[@]} -gt 0 ]]; then
    say "${#failed[@]} cases failed: ${failed[*]}" >&2
    exit 1
fi
say "every case passed"
