#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release of a repository's HEAD twice, each in a fresh clone of its
# own: in folders of different names and lengths, one after the other (so at
# different times), under a different umask and time zone, as two builders
# with home folders of their own: the first with the caller's cache, the
# second with a cache elsewhere that holds a copy of the first one's static Qt
# for Windows (so that Qt is built once, and yet no file may name the folder
# that holds it). Every file of the
# two releases must be the same, byte for byte, as their SHA256SUMS say; where
# one is not, diffoscope shows what differs. The clones are removed when the
# releases agree and kept for a look when they do not.
#   release_reproducible.sh REPOSITORY WORK_DIR
set -euo pipefail
repository=$1 work=$2
commit=$(git -C "$repository" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"

cache=${XDG_CACHE_HOME:-$HOME/.cache}

# Makes the release in the clone $1 under umask $2 and time zone $3, with the
# home folder $4 and the cache $5.
release() {
    local clone=$work/$1 start=$SECONDS
    git clone --quiet --no-hardlinks "$repository" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    mkdir -p "$4" "$5"
    if ! (cd "$clone" && umask "$2" && HOME=$4 XDG_CACHE_HOME=$5 TZ=$3 bash scripts/bootstrap.sh release) \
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
release a 022 UTC "$work/home-a" "$cache"
# The second builder's cache, with the first one's Qt and its sources.
second_cache=$work/home-of-the-second-builder/.cache
mkdir -p "$second_cache/hardware-quiz"
for folder in "$(XDG_CACHE_HOME=$cache bash "$work/a/packaging/windows/static_qt.sh")" \
    "$(XDG_CACHE_HOME=$cache bash "$work/a/packaging/windows/static_qt.sh" --sources)"; do
    cp -a "$folder" "$second_cache/hardware-quiz/"
done
release second-clone-in-a-longer-folder 077 Pacific/Kiritimati "$work/home-of-the-second-builder" "$second_cache"

sums() { (cd "$work/$1"/dist/* && cat SHA256SUMS); }
if [[ $(sums a) == "$(sums second-clone-in-a-longer-folder)" ]]; then
    echo "the two releases are the same: $(sums a | wc -l) files"
    sums a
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
