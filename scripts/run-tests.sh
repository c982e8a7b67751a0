#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. The tests
# of the drawing host talk over D-Bus: they run on a private session bus that
# dbus-run-session starts for them and ends afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
# Warnings fail the build here, so that none creeps in unnoticed.
bash scripts/build.sh -DHOLLOWTYPE_WERROR=ON
export QT_QPA_PLATFORM=offscreen
dbus-run-session -- ctest --test-dir build --output-on-failure --parallel "$(nproc)"
