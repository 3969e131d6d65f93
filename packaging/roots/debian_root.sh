# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the checks that run in a Debian root of their own:
#   debian_root NAME CODENAME PACKAGE...
# makes (or finds) the root NAME of the Debian release CODENAME, from
# Debian's archive (its signatures checked against debian-archive-keyring),
# with the PACKAGEs in it, so that a run needs no network, and sets `root` to
# its folder (the tree is $root/tree). Each root is kept in
# ${XDG_CACHE_HOME:-~/.cache}/hardware-quiz/NAME, named by what makes it and
# made anew once a week, so a run on a new day gets Debian's updates. Two
# runs of one NAME take turns: the caller holds the root's lock (file
# descriptor 9) until it ends, so that no other run makes it anew meanwhile.
# QUIZ_DEBIAN_MIRROR names another Debian mirror. Run as root.
debian_root() {
    local name=$1 codename=$2 keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    shift 2
    local mirror=${QUIZ_DEBIAN_MIRROR:-http://deb.debian.org/debian}
    local say="$name root:"
    # The release's own sources, as a machine installed from it has them:
    # the release, its updates and its security updates.
    local sources=("deb [signed-by=$keyring] $mirror $codename main"
        "deb [signed-by=$keyring] $mirror $codename-updates main"
        "deb [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main")
    # Without recommended packages, as bootstrap.sh installs on a fresh machine.
    local make_root=(mmdebstrap --mode=root --variant=apt --aptopt='APT::Install-Recommends "false"'
        --aptopt='Acquire::Retries "3"' --include="$(IFS=,; echo "$*")" "$codename")
    local key cache started making
    key=$(printf '%s\n' "${make_root[@]}" "${sources[@]}" | sha256sum | cut -c 1-16)
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/hardware-quiz/$name
    root=$cache/$key
    mkdir -p "$cache"
    exec 9>"$cache/lock"
    flock -n 9 || { echo "$say waiting for the run before this one to end (it holds $cache/lock)"; flock 9; }
    [[ ! -f $root/made || -n $(find "$root/made" -mmin +$((7 * 24 * 60))) ]] || return 0
    echo "$say making the Debian $codename root in $root"
    started=$SECONDS
    # Made aside, so that a root that cannot be made leaves the kept one as
    # it was; once made, it replaces every other.
    making=$cache/making
    rm -rf "$making" && mkdir "$making"
    if ! "${make_root[@]}" "$making/tree" "${sources[@]}" >"$cache/mmdebstrap.log" 2>&1; then
        rm -rf "$making"
        echo "$say could not make the Debian $codename root from $mirror (is Debian's archive reachable?);" \
            "see $cache/mmdebstrap.log" >&2
        return 1
    fi
    touch "$making/made"
    find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name making -exec rm -rf {} +
    mv "$making" "$root"
    echo "$say made the root in $((SECONDS - started)) s"
}
