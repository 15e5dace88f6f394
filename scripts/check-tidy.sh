#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the sources of the given folders,
# one file per core at a time, and fails on any finding. Reads the compile commands of
# build/ (scripts/build.sh writes them) without the precompiled headers: clang cannot read
# gcc's, and each source must include what it uses. Generated files (moc) are never under
# src/.
# Usage: scripts/check-tidy.sh [folder ...]   (default: src)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/compile_commands.json ]; then
  echo "no build/compile_commands.json: run scripts/build.sh first" >&2
  exit 2
fi
[ $# -eq 0 ] && set -- src

# Largest first, so that no long file is left to run alone at the end.
mapfile -t files < <(find "$@" -name '*.cpp' ! -name 'moc_*' ! -path '*_autogen/*' \
  -printf '%s %p\n' | sort -rn | cut -d' ' -f2-)
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ sources under: $*" >&2
  exit 2
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
mkdir "$logs/commands"
python3 - build/compile_commands.json "$logs/commands/compile_commands.json" <<'PYTHON'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
json.dump(entries, open(sys.argv[2], "w"))
PYTHON
# Each file's report goes to its own log, so the reports of parallel runs do not mix.
# The compile commands are g++'s: clang ignores the warnings it does not know.
tidy_one() {
  local log
  log="$2/$(echo "$1" | tr / _).log"
  clang-tidy -p "$2/commands" --quiet --extra-arg=-Wno-unknown-warning-option "$1" >"$log" 2>&1 \
    || touch "$log.failed"
}
export -f tidy_one
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} bash -c 'tidy_one "$1" "$2"' _ {} "$logs"
shopt -s nullglob
failed=("$logs"/*.failed)
if [ ${#failed[@]} -eq 0 ]; then
  echo "clang-tidy: ${#files[@]} files clean"
  exit 0
fi
# A finding in a header shows in the log of every file that includes it: each finding
# (its line and the notes and source lines below it) is printed once; whatever else a
# log holds (clang-tidy's own failure) is printed as it is.
awk '
  FNR == 1 { shown = 1 }
  /^[0-9]+ (warnings?|errors?) (and [0-9]+ (warnings?|errors?) )?generated\.$/ { next }
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { shown = !seen[$0]++ }
  shown' "${failed[@]%.failed}" >&2
echo "clang-tidy: findings in ${#failed[@]} of ${#files[@]} files" >&2
exit 1
