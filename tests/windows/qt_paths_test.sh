#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's Qt takes nothing from the folder the static Qt was
# built for, which Windows finds on the drive of the current folder and any
# user may create there, nor from the current folder: the check of the
# folders Qt names (PROBE, linked with the window and its qt.conf) runs
# under Wine from a folder of its own on C:, started in another, with a
# plug-in and logging rules planted in both. Qt says which logging rules
# files it reads (QT_LOGGING_DEBUG): only the one beside the probe.
#   qt_paths_test.sh WINE_RUN WINE_PREFIX PROBE QT_PREFIX
set -euo pipefail
wine=$1 drive=$2/drive_c probe=$3 qt_prefix=$4
failed=0
problem() {
    echo "Qt's folders: $*" >&2
    failed=1
}
# The build's prefix, made by the wrapper if this is its first program.
"$wine" cmd /c exit
# The folder Qt was built for, on C:, as a user could make it (from its
# first folder on, all gone at the end).
planted=$drive$qt_prefix
made=${qt_prefix#/}
made=$drive/${made%%/*}
rm -rf "$made"
work=$(mktemp -d "$drive/qt-paths-XXXXXX")
trap 'rm -rf "$work" "$made"' EXIT
trap 'exit 1' INT TERM
started_in=$work/started-in
mkdir -p "$planted/plugins/styles" "$started_in/plugins/styles"
for folder in "$planted" "$started_in"; do
    echo planted >"$folder/plugins/styles/qplanted.dll"
    printf '[Rules]\n*.debug=true\n' >"$folder/qtlogging.ini"
done
cp "$probe" "$work/"
printf '[Rules]\n' >"$work/qtlogging.ini"

output=$work/output.txt
status=0
# Folders a user names in QT_PLUGIN_PATH are that user's own choice.
unset QT_PLUGIN_PATH
(cd "$started_in" && QT_QPA_PLATFORM=offscreen QT_LOGGING_DEBUG=1 QT_FORCE_STDERR_LOGGING=1 \
    "$wine" "$work/$(basename "$probe")") >"$output" 2>&1 || status=$?
cat "$output"
[[ $status -eq 0 ]] || problem "the probe failed (status $status)"
read_rules=$(sed -n 's/.*Loading "\(.*\)" \.\.\..*/\1/p' "$output" | tr -d '\r')
own_rules="C:\\$(basename "$work")\\qtlogging.ini"
[[ $read_rules == "$own_rules" ]] || problem "Qt read the logging rules of ${read_rules:-no file}, not only $own_rules"
[[ $failed -eq 0 ]] || exit 1
echo "Qt's folders: all the probe's own; it read only its own logging rules, none planted in $qt_prefix or where it started"
