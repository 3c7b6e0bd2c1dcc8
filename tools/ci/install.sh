#!/usr/bin/env bash
# Installs what building and running needs from Debian's packages; a second run installs nothing.
set -euo pipefail
packages=(g++-mingw-w64-i686 cmake make googletest wine wine32:i386 wine64 xvfb xauth x11-utils
          imagemagick fonts-wqy-microhei libz-mingw-w64-dev dpkg-dev procps util-linux
          python3 openssl osslsigncode debian-archive-keyring)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "packages: all present"; exit 0; }

sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
echo "packages: installing ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
