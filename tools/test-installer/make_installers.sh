#!/usr/bin/env bash
# make_installers.sh <TestInstaller.exe> <out folder>
# Makes the download tests' files from the built stand-in installer, with keys of this
# build only (never checked in):
#   keys/test-root.cer      the test root (DER), which the tests add to their prefix's store
#   Signed.exe              signed by a code-signing certificate of that root
#   Unsigned.exe            as built
#   Altered.exe             Signed.exe with one byte changed after signing
#   Foreign.exe             signed under another root that nobody trusts
#   keys/server.pem/.key    an HTTPS certificate for 127.0.0.1 under the test root
set -euo pipefail
in=$1
out=$2
mkdir -p "$out/keys"
k=$out/keys
cd "$k"
days=3650
subj() { echo "/O=Kiv Test/CN=$1"; }

make_root() { # name
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days $days -sha256 \
    -subj "$(subj "$1")" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
make_leaf() { # name root extensions...
  local name=$1 root=$2
  shift 2
  printf '%s\n' "$@" > "$name.ext"
  openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "$(subj "$name")" 2>/dev/null
  openssl x509 -req -in "$name.csr" -CA "$root.pem" -CAkey "$root.key" -CAcreateserial -days $days -sha256 \
    -extfile "$name.ext" -out "$name.pem" 2>/dev/null
}
sign() { # leaf root input output
  cat "$1.pem" "$2.pem" > "$1.chain.pem"
  rm -f "$4"
  osslsigncode sign -certs "$1.chain.pem" -key "$1.key" -h sha256 -n "Kiv Test Installer" \
    -in "$3" -out "$4" >/dev/null
}

make_root test-root
make_root foreign-root
make_leaf publisher test-root "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
  "extendedKeyUsage=codeSigning"
make_leaf foreign-publisher foreign-root "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
  "extendedKeyUsage=codeSigning"
# Wine matches a host of digits against the DNS names only, so the address is one too.
make_leaf 127.0.0.1 test-root "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
  "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost"
mv 127.0.0.1.pem server.pem
mv 127.0.0.1.key server.key
openssl x509 -in test-root.pem -outform DER -out test-root.cer

sign publisher test-root "$in" "$out/Signed.exe"
sign foreign-publisher foreign-root "$in" "$out/Foreign.exe"
cp "$in" "$out/Unsigned.exe"
cp "$out/Signed.exe" "$out/Altered.exe"
at=$(grep -obUa 'KIV-ALTER-HERE' "$out/Altered.exe" | head -n 1 | cut -d: -f1)
[ -n "$at" ] || { echo "make_installers: no marker in $in" >&2; exit 1; }
printf 'X' | dd of="$out/Altered.exe" bs=1 seek=$((at + 20)) conv=notrunc status=none
# One copy under the lobby's own installer name, for the kind 0 path.
cp "$out/Signed.exe" "$out/Quenby.exe"
