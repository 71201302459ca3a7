#!/usr/bin/env bash
# Signing as a release is signed: a certificate and key made on the spot
# (openssl), tools/sign-windows on copies of maillor.exe, maillor.com and the
# MSI, then osslsigncode verify against that certificate; the signed
# maillor.com still runs, and a changed byte breaks the signature.
#   sign.sh BUILD_FOLDER MSI WINE_RUN VERSION
set -uo pipefail
build=$1
msi=$2
wine_run=$3
version=$4
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout key.pem -out cert.pem \
    -subj "/CN=Maillor test/O=The Maillor developers" -addext extendedKeyUsage=codeSigning \
    2>openssl.err || { cat openssl.err >&2; exit 1; }
cp "$build/maillor.exe" "$build/maillor.com" "$msi" .
files=(maillor.exe maillor.com "$(basename "$msi")")
for file in "${files[@]}"; do
    osslsigncode verify -CAfile cert.pem -in "$file" >/dev/null 2>&1 && fail "$file verified before signing"
done
MAILLOR_SIGN_CERT=cert.pem MAILLOR_SIGN_KEY=key.pem "$tools/sign-windows" "${files[@]}" >/dev/null ||
    fail "sign-windows failed"
for file in "${files[@]}"; do
    osslsigncode verify -CAfile cert.pem -in "$file" >verify.txt 2>&1
    grep -q '^Signature verification: ok' verify.txt || { fail "$file:"; cat verify.txt >&2; }
    grep -q 'Subject: /CN=Maillor test/O=The Maillor developers' verify.txt ||
        fail "$file is not signed by the test certificate"
done
expect_version=$("$wine_run" "$work/maillor.com" --version </dev/null 2>/dev/null | tr -d '\r')
[ "$expect_version" = "maillor $version" ] || fail "the signed maillor.com answered «$expect_version»"

# One byte of the program changed after signing: the signature must not hold.
printf 'X' | dd of=maillor.com bs=1 seek=4096 conv=notrunc 2>/dev/null
osslsigncode verify -CAfile cert.pem -in maillor.com >/dev/null 2>&1 &&
    fail "a changed maillor.com still verified"

[ "$failures" -eq 0 ] || exit 1
