#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, gui, and e2e on a
# private virtual X server, so the tests never touch the user's own desktop).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/check-format.sh
scripts/build.sh

. scripts/xserver.sh
start_virtual_display
trap stop_virtual_display EXIT

cd build
ctest --output-on-failure --timeout 300 -j"$(nproc)" -LE e2e
ctest --output-on-failure --timeout 300 -L e2e
