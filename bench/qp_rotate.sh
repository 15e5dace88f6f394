#!/usr/bin/env bash
# Runs the qp rotation bench (installs nothing): builds qp and the bench in the build
# folder (default build/, or $1), then prints the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target qp bench_qp_rotate
exec "$build/bin/bench_qp_rotate"
