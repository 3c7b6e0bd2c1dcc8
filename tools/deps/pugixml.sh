#!/usr/bin/env bash
# Cross-builds pugixml (the updater's manifest reader) from Debian's source package as a
# static library for our toolchain, once per pinned version; later runs find it cached.
#   pugixml.sh <cache folder>   prints the install prefix (include/, lib/libpugixml.a)
# The cache lives outside the build folder (default ~/.cache/kiv-deps) so a fresh clone
# or a fresh build folder reuses it.
set -euo pipefail
version=1.13-0.2
upstream=1.13
cache=${1:-${KIV_DEPS_CACHE:-$HOME/.cache/kiv-deps}}
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$cache/pugixml-$version-i686
if [ -f "$prefix/lib/libpugixml.a" ] && [ -f "$prefix/include/pugixml.hpp" ]; then
  echo "$prefix"; exit 0
fi
mkdir -p "$cache"
exec 9>"$cache/pugixml.lock"
flock 9
[ -f "$prefix/lib/libpugixml.a" ] && { echo "$prefix"; exit 0; }

work=$(mktemp -d "$cache/pugixml-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A private apt configuration: bookworm main's source index only, in our own folders, so
# the machine's own lists and sources are left alone.
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources"
cat >"$apt/sources/bookworm.sources" <<SRC
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
apt-get "${opts[@]}" -q update >&2
(cd "$work" && apt-get "${opts[@]}" -q source --download-only "pugixml=$version" >&2)
(cd "$work" && dpkg-source --no-check -x pugixml_$version.dsc src >&2)
cmake -S "$work/src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$work/prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
  -DCMAKE_CXX_FLAGS="-msse2 -mfpmath=sse" >&2
cmake --build "$work/build" -j"$(nproc)" >&2
cmake --install "$work/build" >&2
grep -q "PUGIXML_VERSION $(echo $upstream | tr -d .)0" "$work/prefix/include/pugixml.hpp" || {
  echo "pugixml: unpacked source is not $upstream" >&2; exit 1; }
rm -rf "$prefix"
mv "$work/prefix" "$prefix"
echo "$prefix"
