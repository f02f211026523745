#!/usr/bin/env bash
# build.sh x64|x86 [extra cmake args...]: configures (once) and builds one target in build/<arch>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="$1"; shift
dir="$root/build/$arch"
if [ ! -f "$dir/build.ninja" ] || [ "$#" -gt 0 ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" "$@" >/dev/null
fi
cmake --build "$dir" -- -j"$(nproc)"
