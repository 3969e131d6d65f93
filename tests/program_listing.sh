#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How a desktop lists the program, as the build writes it: the menu entry and
# the software centre name it in Bulgarian by the window's label (the window's
# title is another text), and the Windows program's product name, shortcut and
# installers take the same name; the manual pages, in English and in
# Bulgarian, are dated by the month of the newest release.
#   program_listing.sh QUIZ_VALUES
set -euo pipefail
# shellcheck source=scripts/quiz-values.sh.in
source "$1"
# shellcheck source=tests/lib/texts.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/texts.sh"
linux=$(dirname "$1")/packaging/linux
label=$(quiz_text label)
failed=0
fail() {
    echo "$1" >&2
    failed=1
}

[[ $QUIZ_PRODUCT_NAME == "$label" ]] || fail "the product name is '$QUIZ_PRODUCT_NAME', not '$label'"
grep -qxF "Name=$label" "$linux/$QUIZ_APP_ID.desktop" ||
    fail "the menu entry's name is '$(grep '^Name=' "$linux/$QUIZ_APP_ID.desktop")', not '$label'"
grep -qxF "  <name xml:lang=\"bg\">$label</name>" "$linux/$QUIZ_APP_ID.metainfo.xml" ||
    fail "the software centre's Bulgarian name is not '$label'"

# The date a manual page shows: the second field of its title line.
page_date() { awk -F'"' '/^\.TH /{ print $2; exit }' "$1"; }
month=$(LC_ALL=C date -u -d "$QUIZ_RELEASE_DATE" '+%B %Y')
[[ $(page_date "$linux/hardware-quiz.1") == "$month" ]] ||
    fail "the English manual page is dated '$(page_date "$linux/hardware-quiz.1")', not '$month'"
# The Bulgarian month in lower case Cyrillic, of the same year.
[[ $(page_date "$linux/hardware-quiz.bg.1") =~ ^[абвгдежзийклмнопрстуфхцчшщъьюя]+\ ${month#* }$ ]] ||
    fail "the Bulgarian manual page is dated '$(page_date "$linux/hardware-quiz.bg.1")'"

[[ $failed -eq 0 ]] &&
    echo "listed as '$label' in the menu, the software centre and on Windows; manual pages of $month"
exit "$failed"
