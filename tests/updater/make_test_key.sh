#!/usr/bin/env bash
# The updater tests' signing key, made at build time and kept in the build folder: the
# private half signs the tests' manifests, the public half (base64 DER) is what the tests
# give the updater through its setting.
set -euo pipefail
out=$1
mkdir -p "$out"
openssl genrsa -out "$out/test-key.pem.tmp" 2048 2>/dev/null
openssl pkey -in "$out/test-key.pem.tmp" -pubout -outform DER | base64 -w0 >"$out/test-key.pub"
# A second key that nobody trusts, for signatures by the wrong publisher.
openssl genrsa -out "$out/other-key.pem" 2048 2>/dev/null
mv "$out/test-key.pem.tmp" "$out/test-key.pem"
