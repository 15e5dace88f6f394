#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers)
# in build-fuzz/ and runs each for a time or a number of inputs, starting from its
# checked-in corpus fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/,
# a crashing input to build-fuzz/crashes/. Prints runs and coverage per target; fails
# when any target crashed.
# Usage: scripts/fuzz.sh [-t seconds] [-r runs] [target ...]
# (default: -t 60, every target; with both, whichever comes first ends a target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=""
runs=""
while getopts "t:r:" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    *) echo "usage: $0 [-t seconds] [-r runs] [target ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ ! -f build-fuzz/build.ninja ]; then
  CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALEIDON_FUZZ=ON >/dev/null
fi
cmake --build build-fuzz -j2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

[ -z "$seconds$runs" ] && seconds=60
limit=()
[ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
[ -n "$runs" ] && limit+=(-runs="$runs")
mkdir -p build-fuzz/crashes
# Leaks are looked for by the sanitizer build of the tests; libFuzzer's own leak check
# stops at caches the toolkit keeps for the life of the process.
export ASAN_OPTIONS=detect_leaks=0
# Scratch files of the targets that read a path live in memory when it can.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/fuzz_$target.log"
  # The fuzz build holds a picture to 4 MiB; the rest is the libraries' and the fuzzer's own.
  if "build-fuzz/bin/fuzz_$target" "${limit[@]}" -rss_limit_mb=2048 -timeout=60 \
      -artifact_prefix="build-fuzz/crashes/$target-" -print_final_stats=1 \
      "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    done_line=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1 || true)
    echo "$target: $(echo "$done_line" | grep -oE '^#[0-9]+' | tr -d '#') runs," \
      "$(echo "$done_line" | grep -oE 'cov: [0-9]+ ft: [0-9]+'), no crash"
  else
    status=1
    echo "$target: CRASHED, see $log and build-fuzz/crashes/" >&2
    grep -E 'ERROR|fuzz check failed|SUMMARY|runtime error' "$log" | head -5 >&2 || true
  fi
done
exit "$status"
