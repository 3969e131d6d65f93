# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced inside a Debian root by tests/apt/check.sh: what an administrator
# does on one of the school's computers, and what the check reads back.

# apt-get update, which must pass with neither a warning, an error nor a
# notice; prints what apt said.
update_cleanly() {
    local said status=0
    said=$(apt-get update 2>&1) || status=$?
    echo "$said"
    if [[ $status -ne 0 ]] || grep -qE '^(W|E|N):' <<<"$said"; then
        echo "apt-get update ended with $status and warned or failed" >&2
        return 1
    fi
}

# apt-get update that must refuse the repository with a message that
# matches $1 (apt warns or fails, keeps the indexes it had, and may still end
# with 0); prints what apt said.
update_refused() {
    local said
    said=$(apt-get update 2>&1) || true
    echo "$said"
    grep -qE "^(W|E): .*($1)" <<<"$said" || { echo "apt-get update did not refuse the repository ($1)" >&2; return 1; }
}

# apt-get upgrade that must fail with a message that matches $1; prints what
# apt said.
upgrade_refused() {
    local said status=0
    said=$(apt_get upgrade 2>&1) || status=$?
    echo "$said"
    if [[ $status -eq 0 ]] || ! grep -qE "^E: .*($1)" <<<"$said"; then
        echo "apt-get upgrade ended with $status, not refusing ($1)" >&2
        return 1
    fi
}

# The version of the package $1 that dpkg holds installed (nothing if none).
# shellcheck disable=SC2016 # dpkg-query's own field
installed() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }

# Fails unless the package $1 is installed at the version $2.
has_version() {
    local version
    version=$(installed "$1")
    [[ $version == "$2" ]] || { echo "$1 is at '$version', not at $2" >&2; return 1; }
    echo "$1 $version is installed"
}

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
