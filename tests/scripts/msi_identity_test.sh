#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The step that gives a Windows Installer package the package code and times
# that its contents decide (msi_identity.py), on small packages
# that wixl makes here: two packages of the same contents, which wixl makes
# different, become the same file; other contents get another code; the code
# is a name-based UUID and the summary shows it with the given time; the
# package still reads; and the step changes nothing on a package it has done.
# NAMESPACE is the product's UpgradeCode, which the fixtures take as theirs.
#   msi_identity_test.sh PYTHON TOOL WIXL NAMESPACE
set -euo pipefail
python=$1 tool=$2 wixl=$3 namespace=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "msi identity: $*" >&2
    exit 1
}
time=1797630102 # Fri 18 December 2026, 21:41:42 UTC

echo "payload" >payload.txt
# Makes the package $2 of version $1 with the one file payload.txt.
make_package() {
    cat >"$2.wxs" <<EOF
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="6B1F0B7E-3E4C-4F43-9E0B-7C0F4C1C2D10" Name="Fixture" Version="$1" Manufacturer="Tests"
           Language="1033" UpgradeCode="$namespace">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="fixture.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFilesFolder">
        <Directory Id="INSTALLFOLDER" Name="Fixture">
          <Component Id="Payload" Guid="0D6E9F4B-8C5A-4E1B-9C3D-2A7B6E5F4D3C">
            <File Id="PayloadFile" Name="payload.txt" Source="payload.txt" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Main" Level="1"><ComponentRef Id="Payload"/></Feature>
  </Product>
</Wix>
EOF
    "$wixl" -o "$2" "$2.wxs"
}
make_package 1.0.0 first.msi
make_package 1.0.0 second.msi
make_package 1.0.1 other.msi
! cmp -s first.msi second.msi || fail "wixl made the same package twice, so this test shows nothing"

first=$("$python" "$tool" first.msi "$namespace" "$time")
second=$("$python" "$tool" second.msi "$namespace" "$time")
other=$("$python" "$tool" other.msi "$namespace" "$time")
cmp first.msi second.msi || fail "the same contents gave two different packages"
[[ $first == "$second" ]] || fail "the same contents gave the codes $first and $second"
[[ $first != "$other" ]] || fail "other contents kept the package code $first"
[[ $first =~ ^\{[0-9A-F]{8}-[0-9A-F]{4}-5[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\}$ ]] ||
    fail "$first is not a name-based (version 5) UUID"

summary=$(TZ=UTC msiinfo suminfo first.msi)
for line in "Revision number (UUID): $first" "Created: Fri Dec 18 21:41:42 2026" \
    "Last saved: Fri Dec 18 21:41:42 2026"; do
    grep -qxF "$line" <<<"$summary" || fail "the summary lacks '$line':
$summary"
done
grep -qP '^ProductVersion\t1\.0\.0\r?$' <<<"$(msiinfo export first.msi Property)" ||
    fail "the package's tables no longer read"

cp first.msi again.msi
{ [[ $("$python" "$tool" again.msi "$namespace" "$time") == "$first" ]] && cmp -s first.msi again.msi; } ||
    fail "the step changed a package it had already done"
echo "msi identity: the same contents give the same package, code $first; other contents $other"
