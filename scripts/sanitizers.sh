#!/usr/bin/env bash
# Builds the program, the viewer and the unit and gui tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs those tests there. Every process
# the tests start (kaleidon, qp) is built the same way and writes its reports to
# build-asan/sanitizer-reports/; any report fails the run, and is printed. A failed test
# runs once more, as in test.sh.
# Usage: scripts/sanitizers.sh [ctest argument ...]   (e.g. -R Registry)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-asan/build.ninja ] || cmake -S . -B build-asan -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALEIDON_SANITIZE=ON >/dev/null
cmake --build build-asan

reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

status=0
(cd build-asan && ctest --repeat until-pass:2 --output-on-failure --timeout 900 -j"$(nproc)" -LE e2e "$@") || status=1
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:" >&2
  for report in "$reports"/*; do
    echo "== $report" >&2
    head -60 "$report" >&2
  done
  status=1
fi
exit "$status"
