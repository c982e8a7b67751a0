#!/usr/bin/env bash
# Configures and builds Hollowtype with Ninja into build/. Extra CMake
# arguments (e.g. -DHOLLOWTYPE_WERROR=ON) may be given; configuring again
# with the same arguments rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B build "${generator[@]}" "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
