#!/usr/bin/env bash
# Configures and builds Hollowtype with Ninja into build/. Extra CMake
# arguments (e.g. -DHOLLOWTYPE_WERROR=ON) may be given, and `--target NAME`
# to build only that target and what it needs; configuring again with the
# same arguments rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure+=("$1"); shift ;;
  esac
done
[ -f build/CMakeCache.txt ] || configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}")
cmake -S . -B build "${configure[@]}" >/dev/null
cmake --build build --parallel "$(nproc)" "${targets[@]}"
