#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release's apt repository in OUT (made anew) from the Debian
# packages given, with apt-ftparchive: suite stable, component main, an index
# for each architecture a Raspberry Pi or a PC runs, and a Release file dated
# at the commit's time (SOURCE_DATE_EPOCH), so that every file but the
# signatures is the same bytes whoever builds it. With QUIZ_SIGN_OPENPGP_KEY
# (a key's fingerprint in the builder's GnuPG keyring) it signs the Release
# file (InRelease and Release.gpg) and puts the key at the repository's root
# as a binary keyring; without it the repository has no signatures. Beside
# them go what a computer needs to use it: the deb822 sources entry (whose
# address the school fills in), the pin file that lets the repository give
# this package and nothing else, and the unattended-upgrades setting that
# keeps it current. Prints the keyring's path when it made one.
#   apt_repository.sh NAME OUT DEB...
# NAME is the package's: the repository's origin and the names of its files.
set -euo pipefail
name=$1 out=$2
shift 2
key=${QUIZ_SIGN_OPENPGP_KEY:-}
[[ -n ${SOURCE_DATE_EPOCH:-} ]] || { echo "apt repository: SOURCE_DATE_EPOCH must give the commit's time" >&2; exit 1; }
suite=stable component=main architectures=(amd64 arm64 armhf)
keyring=/usr/share/keyrings/$name-archive-keyring.pgp
# apt trusts neither MD5 nor SHA-1.
strong_hashes=(-o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false)

rm -rf "$out"
pool=pool/$component/${name:0:1}/$name
mkdir -p "$out/$pool"
cp "$@" "$out/$pool/"
cd "$out"
# apt-ftparchive writes its indexes in the order of the files it finds and
# the Release file with the hashes of what is in the suite's folder.
for arch in "${architectures[@]}"; do
    index=dists/$suite/$component/binary-$arch
    mkdir -p "$index"
    LC_ALL=C apt-ftparchive "${strong_hashes[@]}" --arch "$arch" packages pool >"$index/Packages"
    gzip -9 --no-name --keep "$index/Packages"
done
LC_ALL=C apt-ftparchive "${strong_hashes[@]}" \
    -o APT::FTPArchive::Release::Origin="$name" -o APT::FTPArchive::Release::Label="$name" \
    -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
    -o APT::FTPArchive::Release::Architectures="${architectures[*]}" \
    -o APT::FTPArchive::Release::Components="$component" \
    -o APT::FTPArchive::Release::Description="$name, from its publisher's releases" \
    -o APT::FTPArchive::Release::Date="$(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%a, %d %b %Y %H:%M:%S UTC')" \
    release "dists/$suite" >Release
mv Release "dists/$suite/Release"

# The school's computers: the repository added as Debian's guidance for other
# archives says (its own keyring, named by the entry alone), pinned so that
# it never replaces a package of the system's.
cat >"$name.sources" <<EOF
# The $name apt repository. Put the address where this folder is served
# (http://..., https://... or file:/...) in place of REPOSITORY-ADDRESS.
Types: deb
URIs: REPOSITORY-ADDRESS
Suites: $suite
Components: $component
Signed-By: $keyring
EOF
cat >"$name.pref" <<EOF
# The $name repository gives $name, and no other package.
Package: $name
Pin: release o=$name,l=$name
Pin-Priority: 500

Package: *
Pin: release o=$name,l=$name
Pin-Priority: -1
EOF
cat >"$name-unattended-upgrades.conf" <<EOF
// unattended-upgrades takes $name from its repository too.
Unattended-Upgrade::Origins-Pattern:: "origin=$name,label=$name,suite=$suite";
EOF

[[ -n $key ]] || exit 0
gpg --batch --export --export-options export-minimal "$key" >"${keyring##*/}"
[[ -s ${keyring##*/} ]] || { echo "apt repository: GnuPG has no key $key" >&2; exit 1; }
for signature in "--clearsign --output dists/$suite/InRelease" "--detach-sign --armor --output dists/$suite/Release.gpg"; do
    # shellcheck disable=SC2086 # the options of each signature
    gpg --batch --yes --quiet --local-user "$key" --digest-algo SHA512 $signature "dists/$suite/Release"
done
echo "$out/${keyring##*/}"
