#!/usr/bin/env bash
# Installs what is missing, checks the format and the layers, builds, runs clang-tidy
# over src/ (scripts/check-tidy.sh), and runs every test (unit, gui, and e2e on a
# private virtual X server, so the tests never touch the user's own desktop).
# The e2e tests run even when a unit or gui test failed; a failed test runs once more,
# and the end names every failed step and test (and any that passed only the second time).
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
# The desktop shells only the e2e tests start are large downloads: they install while
# the rest builds and runs.
mkdir -p build
scripts/deps.sh --shells >build/shells-install.log 2>&1 &
shells_install=$!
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
# Each failed step is named again at the end, with its failed tests: CI shows a log's tail.
# A test that fails is run once more (a loaded machine's timing); one that then passes
# is named at the end too, so a flaky test stays in sight. A failed run's status starts
# with "***" (a skipped test's too, which is no failure); a test's name may hold "Failed".
failed_steps=()
failed_tests=()
flaky_tests=()
run_tests() {
  local step=$1 log
  shift
  log=$(mktemp)
  if ! ctest --repeat until-pass:2 "$@" | tee "$log"; then
    failed_steps+=("$step")
    [ -f Testing/Temporary/LastTestsFailed.log ] \
      && mapfile -t -O "${#failed_tests[@]}" failed_tests \
        < <(cut -d: -f2- Testing/Temporary/LastTestsFailed.log)
  fi
  mapfile -t -O "${#flaky_tests[@]}" flaky_tests \
    < <(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*(Failed|Timeout|Exception)' "$log" \
      | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: //; s/ +\.{3,}.*//' | sort -u)
  rm -f "$log"
}
run_tests "unit and gui tests" --output-on-failure --timeout 300 -j"$(nproc)" -LE e2e
if ! wait "$shells_install"; then
  failed_steps+=("installing the desktop shells (build/shells-install.log)")
  tail -20 shells-install.log >&2
fi
run_tests "e2e tests" --output-on-failure --timeout 300 -L e2e
cd ..
scripts/fuzz.sh -t 3 || failed_steps+=("fuzz targets (see above)")
if [ "$sanitizers" -eq 1 ]; then
  scripts/sanitizers.sh || failed_steps+=("sanitizer build (see above)")
fi
for test in "${flaky_tests[@]}"; do
  printf '%s\n' "${failed_tests[@]}" | grep -qxF -- "$test" || echo "failed once, then passed: $test" >&2
done
if [ ${#failed_steps[@]} -gt 0 ]; then
  echo "FAILED: ${failed_steps[*]}" >&2
  for test in "${failed_tests[@]}"; do echo "  failed test $test" >&2; done
  exit 1
fi
echo "all steps passed"
