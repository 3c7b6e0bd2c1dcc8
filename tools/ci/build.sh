#!/usr/bin/env bash
# Configures and builds everything into build/ (output folder build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KIV_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)"
