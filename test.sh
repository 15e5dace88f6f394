#!/usr/bin/env bash
# Installs what is missing, checks the format and the layers, builds, runs clang-tidy
# over src/ (scripts/check-tidy.sh), and runs every test (unit, gui, and e2e on a
# private virtual X server, so the tests never touch the user's own desktop).
# The e2e tests run even when a unit or gui test failed; the status covers both.
# Then every fuzz target runs a few seconds. With --sanitizers the unit and gui tests
# also run in a second build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: ./test.sh [--sanitizers]
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=0
for argument in "$@"; do
  case "$argument" in
    --sanitizers) sanitizers=1 ;;
    *) echo "usage: $0 [--sanitizers]" >&2; exit 2 ;;
  esac
done
scripts/deps.sh
scripts/check-format.sh
scripts/check-layers.sh
scripts/check-owners.sh
scripts/build.sh
scripts/check-tidy.sh

. scripts/xserver.sh
start_virtual_display
trap stop_virtual_display EXIT

cd build
# Parameterised cases print their names: a name holding raw bytes changes from run to run.
if ctest -N | grep -q 'object <'; then
  echo "parameterised tests without readable names (give their case a PrintTo):" >&2
  ctest -N | grep 'object <' | cut -c1-120 >&2
  exit 1
fi
status=0
ctest --output-on-failure --timeout 300 -j"$(nproc)" -LE e2e || status=1
ctest --output-on-failure --timeout 300 -L e2e || status=1
cd ..
scripts/fuzz.sh -t 3 || status=1
if [ "$sanitizers" -eq 1 ]; then
  scripts/sanitizers.sh || status=1
fi
exit "$status"
