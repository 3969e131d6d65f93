#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release of a repository's HEAD twice, each in a fresh clone of its
# own: in folders of different names and lengths, one after the other (so at
# different times), under a different umask and time zone, as two builders
# with home folders of their own: the first with the caller's cache, the
# second with a cache elsewhere that holds a copy of the first one's static Qt
# for Windows (so that Qt is built once, and yet no file may name the folder
# that holds it). The first signs its release with a throw-away OpenPGP key
# made here, the second makes it unsigned. Every file of the two releases
# but the signatures and the key must be the same, byte for byte, as their
# SHA256SUMS say; the first's signatures must check, and the second must
# have none. Where
# one is not, diffoscope shows what differs. The clones are removed when the
# releases agree and kept for a look when they do not.
#   release_reproducible.sh REPOSITORY WORK_DIR
set -euo pipefail
repository=$1 work=$2
commit=$(git -C "$repository" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"

cache=${XDG_CACHE_HOME:-$HOME/.cache}
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
trap 'gpgconf --kill gpg-agent 2>/dev/null || true' EXIT
gpg --batch --quiet --passphrase '' --quick-gen-key "Release check (throw-away) <release@example.org>" ed25519 sign never \
    2>/dev/null
key=$(gpg --with-colons --list-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')

# Makes the release in the clone $1 under umask $2 and time zone $3, with the
# home folder $4 and the cache $5, signed with the key $6 (none if empty).
release() {
    local clone=$work/$1 start=$SECONDS
    git clone --quiet --no-hardlinks "$repository" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    mkdir -p "$4" "$5"
    if ! (cd "$clone" && umask "$2" && HOME=$4 XDG_CACHE_HOME=$5 TZ=$3 QUIZ_SIGN_OPENPGP_KEY=$6 \
        bash scripts/bootstrap.sh release) \
        >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log"
        echo "release in $clone failed (log: $clone.log)" >&2
        exit 1
    fi
    # Wine's server stays a moment after the installers' checks; its prefix
    # is gone only once it has ended.
    WINEPREFIX=$clone/build/release-windows/wine-prefix wineserver -w
    echo "release of ${commit:0:12} in $clone (umask $2, TZ=$3, HOME=$4, cache $5): $((SECONDS - start)) s"
}
release a 022 UTC "$work/home-a" "$cache" "$key"
# The second builder's cache, with the first one's Qt and its sources.
second_cache=$work/home-of-the-second-builder/.cache
mkdir -p "$second_cache/hardware-quiz"
for folder in "$(XDG_CACHE_HOME=$cache bash "$work/a/packaging/windows/static_qt.sh")" \
    "$(XDG_CACHE_HOME=$cache bash "$work/a/packaging/windows/static_qt.sh" --sources)"; do
    cp -a "$folder" "$second_cache/hardware-quiz/"
done
release second-clone-in-a-longer-folder 077 Pacific/Kiritimati "$work/home-of-the-second-builder" "$second_cache" ""

# The first release's files that the second, unsigned, has not: the
# signatures (not in SHA256SUMS) and the publisher's key.
keyring_files='(^|/)[^/]*-archive-keyring\.(pgp|asc)$'
signatures=(SHA256SUMS.sign apt/dists/stable/InRelease apt/dists/stable/Release.gpg)
sums() { (cd "$work/$1"/dist/* && awk -v keyring="$keyring_files" '$2 !~ keyring' SHA256SUMS); }
signed() {
    local dist file
    dist=$(echo "$work"/a/dist/*)
    for file in "${signatures[@]}"; do
        [[ -f $dist/$file ]] || { echo "the signed release has no $file" >&2; return 1; }
    done
    grep -Eq "$keyring_files" "$dist/SHA256SUMS" ||
        { echo "the signed release's SHA256SUMS lists no key" >&2; return 1; }
    (cd "$dist" && gpgv --keyring ./*-archive-keyring.pgp SHA256SUMS.sign SHA256SUMS) ||
        { echo "the signed release's SHA256SUMS.sign does not check" >&2; return 1; }
}
unsigned() {
    local dist file
    dist=$(echo "$work"/second-clone-in-a-longer-folder/dist/*)
    for file in "${signatures[@]}"; do
        [[ ! -e $dist/$file ]] || { echo "the unsigned release has $file" >&2; return 1; }
    done
    grep -q '^release: unsigned' "$work/second-clone-in-a-longer-folder.log" ||
        { echo "the unsigned release does not say that it is unsigned" >&2; return 1; }
}
signed
unsigned
if [[ $(sums a) == "$(sums second-clone-in-a-longer-folder)" ]]; then
    echo "the two releases are the same, the signatures and the key of the first aside: $(sums a | wc -l) files"
    sums a
    gpgconf --kill gpg-agent
    rm -rf "$work"
    exit 0
fi
echo "the two releases differ:" >&2
diff <(sums a) <(sums second-clone-in-a-longer-folder) >&2 || true
for file in $(diff <(sums a) <(sums second-clone-in-a-longer-folder) | sed -n 's/^< [0-9a-f]*  //p'); do
    first=$(echo "$work"/a/dist/*/"$file") second=$(echo "$work"/second-clone-in-a-longer-folder/dist/*/"$file")
    [[ -f $second ]] || continue
    echo "--- what differs in $file:" >&2
    timeout 600 diffoscope --no-progress --max-diff-block-lines 10 --text - "$first" "$second" |
        cut -c 1-160 | head -n 60 >&2 || true
done
exit 1
