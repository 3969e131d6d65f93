#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's pictures of KIND, taken as scripts/screenshot.sh takes
# them (run this under desktop.sh, for the Linux program with a screen of the
# window's size), against the committed ones: the Linux window at start and
# with the output box's context menu open (in Bulgarian), or the Windows
# window under Wine after a right choice. Layout, colours, font and captions
# are all in them. A picture may differ from its reference in at most a few
# pixels (the text cursor blinks in the output box); when one differs more,
# the new picture and a difference image stay in OUT_DIR, beside the test log.
#   pictures_match.sh VALUES KIND REFERENCE_DIR OUT_DIR PROGRAM...
set -euo pipefail
values=$1 kind=$2 reference=$3 out=$4
shift 4
here=$(dirname "${BASH_SOURCE[0]}")
# Pixels more than 10 % away from the reference's colour, at most this many.
tolerance=40
rm -rf "$out"
bash "$here/../scripts/take_pictures.sh" "$values" "$kind" "$out" "$@"
status=0
for new in "$out"/*.png; do
    picture=$(basename "$new")
    differing=$(compare -metric AE -fuzz 10% "$reference/$picture" "$new" \
        "$out/${picture%.png}-difference.png" 2>&1) || true
    if [[ ! $differing =~ ^[0-9]+$ ]] || ((differing > tolerance)); then
        echo "pictures: $picture differs from $reference/$picture in $differing pixels (at most" \
            "$tolerance may); the new picture is $new, the difference" \
            "$out/${picture%.png}-difference.png. A change meant to alter the picture commits" \
            "the new one (bash scripts/screenshot.sh)." >&2
        status=1
    else
        echo "pictures: $picture matches its reference ($differing pixels differ)"
        rm -f "$out/${picture%.png}-difference.png"
    fi
done
exit $status
