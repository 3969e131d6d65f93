#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the signing of the Windows files with a throw-away self-signed
# code-signing certificate made here: copies of the program, the installer
# and the .msi are signed by packaging/windows/sign.sh, and each signature must verify
# with SHA-256 against that certificate (and the unsigned files must not),
# while the password appears in nothing the signing printed.
#   windows_signing.sh BUILD_DIR
set -euo pipefail
build=$1
sign=$(dirname "${BASH_SOURCE[0]}")/../../packaging/windows/sign.sh
# shellcheck source=scripts/quiz-values.sh.in
source "$build/quiz-values.sh"
fail() {
    echo "signing check: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

password=$(head -c 24 /dev/urandom | base64)
(umask 077 && printf '%s' "$password" >"$work/password")
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=$QUIZ_VENDOR test" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
    -out "$work/cert.p12"

files=()
for name in hardware-quiz.exe "hardware-quiz-$QUIZ_VERSION-setup.exe" "hardware-quiz-$QUIZ_VERSION.msi"; do
    cp "$build/$name" "$work/$name"
    ! osslsigncode verify -CAfile "$work/cert.pem" -in "$work/$name" >/dev/null 2>&1 ||
        fail "$name verifies before it is signed"
    files+=("$work/$name")
done
output=$(QUIZ_SIGN_PKCS12=$work/cert.p12 QUIZ_SIGN_PASSWORD_FILE=$work/password \
    QUIZ_SIGN_CA_FILE=$work/cert.pem bash "$sign" "$build" "${files[@]}" 2>&1) ||
    fail "signing failed: $output"
! grep -qF "$password" <<<"$output" || fail "the signing printed the password"
for file in "${files[@]}"; do
    verified=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$file" 2>&1) ||
        fail "$(basename "$file") does not verify: $verified"
    grep -q 'Message digest algorithm *: SHA256' <<<"$verified" ||
        fail "$(basename "$file") is not signed with SHA-256: $verified"
done
echo "$output"
echo "signing check: the program, the installer and the .msi signed with a test certificate and verified"
