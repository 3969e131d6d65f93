# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The quiz's fixed texts for the shell tests, read from tests/quiz_texts.txt
# (its head describes the format), so that no test types them again. Source
# this file.

quiz_texts_file=$(dirname "${BASH_SOURCE[0]}")/../quiz_texts.txt

# Prints the text named $1 ("right heading", "caption 2/3", ...), its lines
# joined with LF (the quiz joins them with CR LF); fails on a name the file
# does not hold.
quiz_text() {
    awk -v name="[$1]" '
        { sub(/\r$/, "") }
        $0 == name { found = 1; inside = 1; next }
        inside && /\|$/ { lines[++count] = substr($0, 1, length($0) - 1); next }
        { inside = 0 }
        END {
            for (i = 1; i <= count; ++i) printf "%s%s", lines[i], (i < count ? "\n" : "")
            exit !found
        }' "$quiz_texts_file" || { echo "quiz_text: no text '$1' in $quiz_texts_file" >&2; return 1; }
}

# Prints the words $1 as an extended regular expression that matches them
# letter for letter.
text_pattern() {
    sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"
}

# Prints the text named $1 as an extended regular expression that matches it
# letter for letter.
quiz_text_pattern() {
    local text
    text=$(quiz_text "$1") || return 1
    text_pattern "$text"
}
