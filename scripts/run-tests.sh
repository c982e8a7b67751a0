#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite three times:
#   build/       the normal build, warnings failing it;
#   build-asan/  the same under AddressSanitizer and UndefinedBehaviorSanitizer
#                (HOLLOWTYPE_SANITIZE=ON, without the benchmarks);
#   build-fuzz/  the fuzz targets built with clang and libFuzzer
#                (HOLLOWTYPE_FUZZ=ON), each run for a few seconds.
# The tests of the drawing host talk over D-Bus: they run on a private session
# bus that dbus-run-session starts for them and ends afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh -DHOLLOWTYPE_WERROR=ON
dbus-run-session -- ctest --test-dir build --output-on-failure --parallel "$jobs"

if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOWTYPE_SANITIZE=ON \
    -DHOLLOWTYPE_BUILD_BENCH=OFF
fi
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1 \
  dbus-run-session -- ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DHOLLOWTYPE_FUZZ=ON
fi
cmake --build build-fuzz --parallel "$jobs"
ctest --test-dir build-fuzz --output-on-failure --parallel "$jobs"
