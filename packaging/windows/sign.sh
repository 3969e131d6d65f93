#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs Windows files with Authenticode (SHA-256) and verifies each signature:
#   QUIZ_SIGN_PKCS12=CERT.p12 QUIZ_SIGN_PASSWORD_FILE=FILE sign.sh BUILD_DIR FILE...
# The certificate's password is read from its file by osslsigncode itself, so
# it is never on a command line that other users can see, nor printed.
# Signatures are verified against QUIZ_SIGN_CA_FILE when it is set (a school's
# own certificate authority, say), otherwise against the system's authorities.
set -euo pipefail
fail() {
    echo "signing: $*" >&2
    exit 1
}
[[ -n ${QUIZ_SIGN_PKCS12:-} ]] || fail "QUIZ_SIGN_PKCS12 names no certificate"
[[ -f $QUIZ_SIGN_PKCS12 ]] || fail "no certificate file $QUIZ_SIGN_PKCS12"
[[ -n ${QUIZ_SIGN_PASSWORD_FILE:-} && -f $QUIZ_SIGN_PASSWORD_FILE ]] ||
    fail "QUIZ_SIGN_PASSWORD_FILE must name the file that holds the certificate's password"
authorities=${QUIZ_SIGN_CA_FILE:-/etc/ssl/certs/ca-certificates.crt}
# shellcheck source=scripts/quiz-values.sh.in
source "$1/quiz-values.sh"
shift

for file in "$@"; do
    signed=$(mktemp "$file.XXXXXX")
    rm -f "$signed"
    osslsigncode sign -pkcs12 "$QUIZ_SIGN_PKCS12" -readpass "$QUIZ_SIGN_PASSWORD_FILE" -h sha256 \
        -n "$QUIZ_PRODUCT_NAME" -in "$file" -out "$signed" >/dev/null ||
        { rm -f "$signed"; fail "could not sign $file"; }
    mv "$signed" "$file"
    osslsigncode verify -CAfile "$authorities" -in "$file" >/dev/null || fail "the signature of $file does not verify"
    echo "signing: $(basename "$file") signed (SHA-256) and verified"
done
