#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every language the project is written in, printing only findings and
# failing on any: the C++'s formatting (clang-format) and lint (clang-tidy),
# the shell scripts (shellcheck), the JavaScript (eslint), the Python
# (pyflakes), a licence line in every file, and that every path of the tree
# that the documents name is there. Run by `bootstrap.sh lint`,
# which installs the tools.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The project's files, new ones not yet committed included.
files() { git ls-files --cached --others --exclude-standard -- "$@"; }

files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "clang-format: clean"

# clang-tidy reads each file's compile command from the build that compiles
# it: the desktop program and its tests, the benchmarks, and the web page,
# whose commands name em++, so emscripten's own target and system headers are
# given as well. clang-tidy counts the warnings it found in system headers and
# then suppressed ("N warnings generated."); only its findings are printed.
cmake --preset dev
cmake --build --preset dev
cmake --preset bench
cmake --build --preset bench
# The web build's compile commands, in a folder of their own without the
# browser tests (the web mode's build keeps them).
cmake --preset web -B build/lint-web -DQUIZ_BUILD_TESTS=OFF
emscripten=()
for flag in $(em++ --cflags); do
    emscripten+=(--extra-arg-before="$flag")
done
generated_counts() { grep -v '^[0-9]* warnings\? generated\.$' || true; }
tidy() {
    xargs -r -P "$(nproc)" -n 1 clang-tidy --quiet "$@" 2>&1 | generated_counts
}
# The Windows build's own C++ is plain Qt code, read with the command that
# clang-tidy infers from the desktop build's nearest file.
desktop=('quiz/*.cpp' 'ui/*.cpp' 'app/*.cpp' 'tests/*.cpp' 'tools/icon/*.cpp' 'tests/windows/*.cpp')
# The calls into Windows itself, in files of their own, are read as MinGW-w64
# compiles them, with its C++ library.
windows_only=(ui/uia_notification.cpp tests/windows/uia_stand_in.cpp)
files "${desktop[@]}" "${windows_only[@]/#/:!:}" | tidy -p build/dev
mingw=(--target=x86_64-w64-mingw32 -std=c++17 -Iui)
for folder in $(x86_64-w64-mingw32-g++-posix -xc++ -E -v - </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./p' | grep '/c++'); do
    mingw+=(-isystem "$folder")
done
files "${windows_only[@]}" | xargs -r -P "$(nproc)" -I '{}' clang-tidy --quiet '{}' -- "${mingw[@]}" 2>&1 |
    generated_counts
files 'bench/*.cpp' | tidy -p build/bench
files 'web/*.cpp' | tidy -p build/lint-web "${emscripten[@]}"
# The design's printer is compiled by CMake at configure time, as here.
clang-tidy --quiet tools/design_values/print_design_values.cpp -- -std=c++17 -Iquiz 2>&1 | generated_counts
untidied=$(files '*.cpp' "${desktop[@]/#/:!:}" ':!:bench/*.cpp' ':!:web/*.cpp' ':!:tools/design_values/print_design_values.cpp')
[[ -z $untidied ]] || { echo "clang-tidy: no build compiles $untidied" >&2; exit 1; }
echo "clang-tidy: clean"

files '*.sh' '*.sh.in' .ci/run | xargs shellcheck --external-sources --format gcc
echo "shellcheck: clean"

# Debian's eslint finds its modules in /usr/share/nodejs, which only Debian's
# own node searches by itself; its default report needs a module that Debian
# leaves out (chalk), so it reports one line a finding (unix).
files '*.js' '*.mjs' | NODE_PATH=/usr/share/nodejs xargs eslint --format unix --max-warnings 0
echo "eslint: clean"

files '*.py' | xargs /usr/bin/python3 -m pyflakes
echo "pyflakes: clean"

# Every file says under which licence it is, in its first lines or, where
# the format has no comments, in a FILE.license beside it.
unlicensed=$(files | grep -v -e '^LICENSE$' -e '\.license$' | while read -r file; do
    [[ -f $file.license ]] || head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' ||
        echo "$file"
done)
[[ -z $unlicensed ]] || { echo "no SPDX licence line in: $unlicensed" >&2; exit 1; }
echo "licence lines: every file"

# Every path of the tree that the documents name (in `code`) is there.
mapfile -t documents < <(files '*.md')
# shellcheck disable=SC2016 # the backquotes are Markdown's
named=$(grep -ohP '`[^`]+`' "${documents[@]}" |
    grep -oP '(?<![\w./-])(?:\.ci|app|bench|cmake|docs|LICENSES|packaging|quiz|scripts|tests|tools|ui|web)/[\w.*/-]*[\w*/]' |
    sort -u)
missing=$(while read -r path; do compgen -G "$path" >/dev/null || echo "$path"; done <<<"$named")
[[ -z $missing ]] || { echo "the documents name paths that are not there: $missing" >&2; exit 1; }
echo "named paths: all $(wc -l <<<"$named") in ${documents[*]} are there"
