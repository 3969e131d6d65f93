#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run inside the Debian 13 root by mount_root.sh, in the commit's files
# (/src): the README's test command; the Debian package built and checked
# here (`package`); then the package in /deb, built on Debian 12, installed,
# its program started on an X server and used as a learner would (the
# suite's run_program.sh), and removed. Each part runs whatever the others
# gave, and says how long it took.
set -uo pipefail
cd /src || exit 1
started=$SECONDS
suite=0
bash scripts/bootstrap.sh test || suite=$?
echo "Debian 13 check: the suite took $((SECONDS - started)) s and ended with status $suite"

# The package as Debian 13 builds it, with its checks and its install.
started=$SECONDS
built=0
bash scripts/bootstrap.sh package || built=$?
echo "Debian 13 check: building the package took $((SECONDS - started)) s and ended with status $built"

started=$SECONDS
package=1
# shellcheck source=scripts/quiz-values.sh.in
source /deb/quiz-values.sh
if DEBIAN_FRONTEND=noninteractive apt-get install -y -q /deb/*.deb &&
    bash scripts/desktop.sh bash tests/run_program.sh /deb/quiz-values.sh build/dev/tests/x11_close \
        /usr/bin/hardware-quiz &&
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$QUIZ_PACKAGE_NAME" &&
    [[ ! -e /usr/bin/hardware-quiz ]]; then
    package=0
fi
echo "Debian 13 check: the package check took $((SECONDS - started)) s and ended with status $package"
[[ $suite -eq 0 && $built -eq 0 && $package -eq 0 ]]
