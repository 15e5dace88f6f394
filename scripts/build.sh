#!/usr/bin/env bash
# Configures (once) and builds Kaleidon into build/; binaries land in build/bin/.
# Usage: scripts/build.sh [target ...]  (no target: everything, tests and benchmarks too)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
