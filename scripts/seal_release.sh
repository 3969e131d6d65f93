#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Seals the release folder DIST, which holds every file that ships: the apt
# repository of its Debian packages (apt/, packaging/debian/apt_repository.sh),
# then SHA256SUMS of every file but the signatures. With
# QUIZ_SIGN_OPENPGP_KEY (a key's fingerprint in the builder's GnuPG keyring,
# GNUPGHOME as usual; a key with a passphrase asks for it through gpg-agent)
# SHA256SUMS gets its detached signature, SHA256SUMS.sign, and the public key
# goes beside it, binary and ASCII-armoured; without it the release says that
# it is unsigned. Then it checks the release as a school would: the sums, and
# each signature against the keyring that the release holds.
#   seal_release.sh DIST NAME
# NAME is the package's, which names the repository and its files.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
dist=$1 name=$2
key=${QUIZ_SIGN_OPENPGP_KEY:-}
if [[ -n $key && ! $key =~ ^([0-9A-Fa-f]{40}|[0-9A-Fa-f]{64})$ ]]; then
    echo "release: QUIZ_SIGN_OPENPGP_KEY must be the whole fingerprint of the signing key (40 or 64 hex digits)" >&2
    exit 1
fi

keyring=$(bash "$here/../packaging/debian/apt_repository.sh" "$name" "$dist/apt" "$dist"/*.deb)
keyring=${keyring##*/}
cd "$dist"
if [[ -n $key ]]; then
    cp "apt/$keyring" .
    gpg --batch --armor --export --export-options export-minimal "$key" >"${keyring%.pgp}.asc"
fi
# The signatures are left out: each signing makes them anew.
rm -f SHA256SUMS SHA256SUMS.sign
sums=$(find . -type f ! -path ./apt/dists/stable/InRelease ! -path ./apt/dists/stable/Release.gpg -printf '%P\n' |
    LC_ALL=C sort | xargs sha256sum)
echo "$sums" >SHA256SUMS
sha256sum --check --quiet SHA256SUMS
if [[ -z $key ]]; then
    echo "release: unsigned (QUIZ_SIGN_OPENPGP_KEY is not set): no SHA256SUMS.sign, and the apt repository has no InRelease or Release.gpg"
    exit 0
fi
gpg --batch --yes --quiet --local-user "$key" --digest-algo SHA512 --detach-sign --output SHA256SUMS.sign SHA256SUMS

# Each signature, checked against the keyring that the release gives the
# schools and by the key that signed it; InRelease must be the Release file.
keyring=./$keyring
for signed in "SHA256SUMS.sign SHA256SUMS" "apt/dists/stable/Release.gpg apt/dists/stable/Release"; do
    # shellcheck disable=SC2086 # the signature and its file
    gpgv --quiet --keyring "$keyring" $signed 2>/dev/null ||
        { echo "release: the signature ${signed%% *} does not check against $keyring" >&2; exit 1; }
done
gpgv --quiet --keyring "$keyring" --output - apt/dists/stable/InRelease 2>/dev/null | cmp -s - apt/dists/stable/Release ||
    { echo "release: apt/dists/stable/InRelease is not the Release file signed by $keyring" >&2; exit 1; }
cmp -s "$keyring" "apt/$keyring" || { echo "release: the repository's keyring is not the release's" >&2; exit 1; }
echo "release: signed by the OpenPGP key $key: SHA256SUMS.sign and the apt repository's InRelease and Release.gpg check against $keyring"
